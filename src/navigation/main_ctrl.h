// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "navigation/viewpoint_camera.h"

namespace paw {

// Room 1's camera: the overview in the middle of the room, the loft overview, and every
// close-up the furniture asks for, with the tap targets each viewpoint switches.
class MainCtrl : public ViewpointCamera {
 public:
  void Declare(Declarations& d) override;
  void Start() override;

  using ViewpointCamera::MoveCameraPosition;
  void MoveCameraPosition(Place place) override;
  void OnClickBtnBack() override;
  std::vector<ViewpointLink> Viewpoints() const override { return LinksOf(Rows()); }
  // After a scripted animation that ends at the overview pose: look-around from there.
  void ResetCameraPosition();
  // Places the camera at a saved overview at once and returns it; any other place, or a name
  // no place has, resumes at the main overview.
  Place LoadCameraPosition(std::string_view saved);

  // The ladder device installs these: whether the plant is lifted, and putting it back.
  std::function<bool()> plantLifted;
  std::function<void()> returnPlant;
  // The high-shelf device installs these: opening and closing the telescope view.
  std::function<void()> showTelescope;
  std::function<void()> hideTelescope;

  // The ladder and high-shelf devices and the inventory; optional until they exist.
  GameObject* ladderSwitch = nullptr;
  GameObject* highShelf = nullptr;
  GameObject* itemManager = nullptr;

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
  // What lies on the loft's floor: out of reach, and out of sight, from the room below.
  std::vector<GameObject*> loftItems;
  // What stands on the TV shelf's cabinet, above the button panel: taken from the shelf's
  // view, never reached past the panel while the player stands at it.
  std::vector<GameObject*> tvShelfTop;
  // What lies behind the baseboard: reached only at the baseboard, never from the room.
  std::vector<GameObject*> baseboardItems;

 private:
  using Row = ViewpointRow<MainCtrl>;
  static const std::vector<Row>& Rows();

  // The named set-up steps of the rows that are more than one camera move.
  void ClimbUp();
  void ClimbDown();
  void WalkToLoftWall();
  void ReturnOntoLoft();
  void ShowTelescopeView();
  void BackFromTelescope();
  void AwardBedPhoto();
};

}  // namespace paw
