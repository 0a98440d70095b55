#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/controller.h"
#include "platform/ease.h"
#include "platform/math.h"
#include "platform/tween.h"

namespace paw {

class GameManager;

// What every viewpoint camera shares: the named viewpoint the player stands at, the
// look-around drag of the overviews, the blocking panel and back button around moves, and
// the one running camera move. Each room's controller adds its table of viewpoints.
class ViewpointCamera : public Controller {
 public:
  // Look-around tuning; the scene may override the pitch bounds ("minPitch", "maxPitch").
  struct LookLimits {
    float minPitch = -30;
    float maxPitch = 30;
    float yawSensitivity = 0.2f;     // degrees per pixel
    float pitchSensitivity = 0.15f;  // degrees per pixel
    float dragThreshold = 30;        // pixels on one axis before a press becomes a drag
  };

  ViewpointCamera() = default;
  explicit ViewpointCamera(LookLimits limits) : limits_(limits) {}

  // Binds gameManager (optional), blockPanel, BtnBackObject, zoomItemsBack (optional), the
  // pitch bounds and the handlers "MoveCameraPosition" (string) and "OnClickBtnBack".
  void Declare(Declarations& d) override;
  // Hides the blocking panel and installs the game manager's camera hooks.
  void Start() override;
  // The look-around step.
  void Update() override;
  void Describe(StateReport& report) const override;

  // Moves to the named viewpoint when the room's table allows it from the current one.
  virtual void MoveCameraPosition(const std::string& posName) = 0;
  // Leads from the current viewpoint to its parent.
  virtual void OnClickBtnBack() = 0;

  // Enters a viewpoint: location and range of motion; optionally keeps the look-around
  // angles for the return and shows the back button (it never hides it).
  void MoveCameraActions(const std::string& rangeOfMotionType, const std::string& posName,
                         bool isSaveAngle, bool isShowBtnBack);

  GameManager* gameManager = nullptr;
  GameObject* blockPanel = nullptr;
  GameObject* BtnBackObject = nullptr;
  // The inventory's zoom backdrop: look-around pauses while it is shown.
  GameObject* zoomItemsBack = nullptr;
  // Closes the item zoom view; the inventory installs it. Without it the backdrop is hidden.
  std::function<void()> closeZoomView;

  std::string cameraLocation = "default";
  std::string rangeOfMotion = "full";
  Vec3 newAngle{0, 0, 0};
  Vec3 lastAngle{0, 0, 0};
  Vec3 lastMousePosition{0, 0, 0};
  Vec3 touchStartPos{0, 0, 0};
  Vec3 touchEndPos{0, 0, 0};
  bool isDragging = false;
  bool isNotUI = false;
  Tween cameraTween;
  float defaultFov = 53;
  double tweenTime = 1.0;

  const LookLimits& lookLimits() const { return limits_; }

 protected:
  // A request is ignored during a drag and while the item zoom mode is on.
  bool MoveRefused() const;
  // Whether the item zoom view is open.
  bool ZoomViewOpen() const;
  // Closes the zoom view if it is open; true when it was.
  bool CloseZoomViewIfOpen();

  void ShowBlockPanel();
  void HideBlockPanel();
  void ShowBackButton();
  void HideBackButton();

  // The camera's current local angles with the pitch signed (-180..180), as look-around keeps it.
  Vec3 CameraAngles() const;
  // Sets the camera's local angles (roll 0) and the look-around angles together.
  void FaceAt(Vec3 angles);

  // Stops the running move without completing it, then starts the standard timed group:
  // field of view (when given), position and rotation (the short way) together over
  // `duration` with `ease`; `onComplete` runs when the group ends. The group becomes
  // cameraTween.
  Tween StartCameraMove(std::optional<float> fov, Vec3 position, Vec3 angles, double duration,
                        Ease ease = kDefaultEase, std::function<void()> onComplete = {});
  // Stops the running move without completing it and starts an empty sequence as
  // cameraTween, for scripted moves built step by step.
  Tween StartCameraSequence();

  // Save flags the look-around reads; false without a game manager.
  bool ReverseDrag() const;

 private:
  void LookAround();

  LookLimits limits_;
};

}  // namespace paw
