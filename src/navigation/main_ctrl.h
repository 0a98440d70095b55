#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "navigation/viewpoint_camera.h"
#include "save/save_data.h"

namespace paw {

// Room 1's camera: the overview in the middle of the room, the loft overview, and every
// close-up the furniture asks for, with the tap targets each viewpoint switches.
class MainCtrl : public ViewpointCamera {
 public:
  void Declare(Declarations& d) override;
  void Start() override;

  void MoveCameraPosition(const std::string& posName) override;
  void OnClickBtnBack() override;
  // After a scripted animation that ends at the overview pose: look-around from there.
  void ResetCameraPosition();
  // Places the camera at a saved overview at once.
  void LoadCameraPosition(const std::string& posName);

  // The ladder device installs these: whether the plant is lifted, and putting it back.
  std::function<bool()> plantLifted;
  std::function<void()> returnPlant;
  // The high-shelf device installs these: opening and closing the telescope view.
  std::function<void()> showTelescope;
  std::function<void()> hideTelescope;

  // The ladder and high-shelf devices; optional until those devices exist.
  GameObject* ladderSwitch = nullptr;
  GameObject* highShelf = nullptr;

  GameObject* sinkCollider = nullptr;
  std::vector<GameObject*> sinkDoorCollider;
  GameObject* chestCollider = nullptr;
  GameObject* chestDrawer2Col = nullptr;
  GameObject* bookDialsCol = nullptr;
  GameObject* coatRackCol = nullptr;
  GameObject* bedCol = nullptr;
  GameObject* leverCol = nullptr;
  GameObject* leverCoverCol = nullptr;
  std::vector<GameObject*> tvShelfDoorCol;
  GameObject* tvShelfCol = nullptr;
  GameObject* hatchCol = nullptr;
  GameObject* hatchPanelCol = nullptr;
  GameObject* basebordCol = nullptr;
  // Slots 0 to 5: the paw plate and paw buttons; slot 6: the ladder switch as a whole.
  std::vector<GameObject*> ladderSwitchCollider;

 private:
  // How a close-up enters its viewpoint: A keeps the angles and shows the back button, L
  // only sets the location.
  enum class Setup { A, L };
  struct Pose {
    std::optional<float> fov;
    Vec3 position;
    Vec2 angles;
  };

  SaveData& save();
  void SaveRecord();
  // The standard close-up: panel, set-up, tap targets, then the timed group that hides the
  // panel when it ends.
  void CloseUp(const std::string& name, Setup setup, const Pose& pose, double time,
               const std::function<void()>& targets = {});
  void EnableTarget(GameObject* target, bool enabled);
  void EnableTargets(const std::vector<GameObject*>& targets, size_t from, size_t to, bool enabled);

  void MoveToDefault();
  void ClimbDown();
  void ClimbUp();
  void MoveToLoftWall();
  void MoveToDefaultLoft();
  void ShowTelescopeView();
  void BackFromTelescope();

  // Stands in for the record in a scene without a game manager.
  SaveData scratchRecord_;
};

}  // namespace paw
