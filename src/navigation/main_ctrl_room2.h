// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "navigation/viewpoint_camera.h"

namespace paw {

// Room 2's camera: the main floor with the four boxes, the door front across the pool, the
// lower level reached down the stepping stones and the true door at the bottom, with every
// close-up the furniture asks for and the tap targets each viewpoint switches.
class MainCtrl_room2 : public ViewpointCamera {
 public:
  MainCtrl_room2();

  void Declare(Declarations& d) override;
  void Start() override;

  using ViewpointCamera::MoveCameraPosition;
  void MoveCameraPosition(Place place) override;
  void OnClickBtnBack() override;
  std::vector<ViewpointLink> Viewpoints() const override { return LinksOf(Rows()); }
  // After a scripted animation that ends on the main floor: look-around from there.
  void ResetCameraPosition();
  // Places the camera at a saved overview at once and returns it; any other place, or a name
  // no place has, resumes at the main overview.
  Place LoadCameraPosition(std::string_view saved);
  // The descent from the door front to the lower level, hopping down the stepping stones.
  void MoveDown();

  // The inventory; optional until it exists.
  GameObject* itemManager_room2 = nullptr;

  GameObject* door_back_col = nullptr;
  GameObject* door_front_col = nullptr;
  GameObject* box0_col = nullptr;
  GameObject* box1_col = nullptr;
  GameObject* box1_key_col = nullptr;
  // The open box 1 seen from its close-up: a tap into it looks in (and the look-in view
  // lets a tap reach what lies inside).
  GameObject* box1_inside_col = nullptr;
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
  using Row = ViewpointRow<MainCtrl_room2>;
  static const std::vector<Row>& Rows();

  // The named set-up steps of the rows that are more than one camera move.
  void MarkBox1Seen();
  void MoveToDoorZoom();
  void MoveToBlockZoom();
  void MoveToTrueDoorZoom();
  void SayCannotGoBack();
  void SayNoWayOutOfTheWater();
  void HopToDoorFront();
  void MoveToDefaultDoorFront();
  void HopBackToDefault();
  void DescendFromDoorFront();
};

}  // namespace paw
