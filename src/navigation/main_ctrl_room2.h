#pragma once

#include <functional>
#include <optional>
#include <string>

#include "navigation/viewpoint_camera.h"
#include "save/save_data.h"

namespace paw {

// Room 2's camera: the main floor with the four boxes, the door front across the pool, the
// lower level reached down the stepping stones and the true door at the bottom, with every
// close-up the furniture asks for and the tap targets each viewpoint switches.
class MainCtrl_room2 : public ViewpointCamera {
 public:
  MainCtrl_room2();

  void Declare(Declarations& d) override;
  void Start() override;

  void MoveCameraPosition(const std::string& posName) override;
  void OnClickBtnBack() override;
  // After a scripted animation that ends on the main floor: look-around from there.
  void ResetCameraPosition();
  // Places the camera at a saved overview at once.
  void LoadCameraPosition(const std::string& posName);
  // The descent from the door front to the lower level, hopping down the stepping stones.
  void MoveDown();

  GameObject* door_back_col = nullptr;
  GameObject* door_front_col = nullptr;
  GameObject* box0_col = nullptr;
  GameObject* box1_col = nullptr;
  GameObject* box1_key_col = nullptr;
  GameObject* box2_col = nullptr;
  GameObject* box3_col = nullptr;
  GameObject* door_col = nullptr;
  GameObject* puzzle_col = nullptr;
  GameObject* box2Cover_col = nullptr;
  GameObject* box3Cover_col = nullptr;
  GameObject* box3_zoom_col = nullptr;
  GameObject* door_true_col = nullptr;
  GameObject* puzzle_removeBtn = nullptr;

 private:
  struct Pose {
    std::optional<float> fov;
    Vec3 position;
    Vec2 angles;
  };

  SaveData& save();
  void SaveRecord();
  bool PlayingMovie() const;
  void SetInput(bool enabled);
  void EnableTarget(GameObject* target, bool enabled);
  // Whether the puzzle sits in box 2's slot while the box is still locked.
  bool PuzzleSetInLockedBox();

  // The standard close-up (set-up "A"): panel, location, kept angles and back button, the
  // row's tap targets, then the timed group that hides the panel when it ends.
  void CloseUp(const std::string& name, const Pose& pose, const std::function<void()>& targets);
  void MoveToDoorZoom();
  void MoveToBlockZoom();
  void MoveToTrueDoorZoom();
  void MoveToTrueDoor();
  void MoveToDoorFront();
  void HopToDoorFront();
  void MoveToDefaultDoorFront();
  void MoveToDefault();
  void HopBackToDefault();
  void MoveToBlockDownSwitch();
  // Hides the panel and hands the view back to look-around unless a movie holds it.
  void FinishReturn();

  SaveData scratchRecord_;
};

}  // namespace paw
