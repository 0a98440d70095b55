// SPDX-License-Identifier: GPL-3.0-or-later
#include "navigation/main_ctrl_room2.h"

#include <algorithm>
#include <iterator>

#include "platform/engine.h"
#include "platform/object_tweens.h"
#include "shell/game_manager.h"

namespace paw {
namespace {

// Drives room 2's camera from a table of viewpoints. MoveCameraPosition looks a place up in Rows()
// with the redirects. A row either gives a pose and the tap targets to switch, or names a step
// method that builds a longer tween sequence. The back button asks the same table where the
// current place leads back to. Steps that change the overview also store its name in loadPosName,
// from which Start places the camera when the room loads. The steps share cameraLocation,
// rangeOfMotion, lastAngle and newAngle, which must agree with the pose a sequence ends in.
constexpr Vec3 kDefaultPosition{1.4f, 1.6f, 0};
constexpr Vec3 kDoorFrontPosition{-9.5f, 2.9f, 0};
constexpr Vec3 kTrueDoorPosition{-5.5f, -6.4f, 0};
constexpr Vec3 kBlockDownSwitchPosition{-3.6f, -1.623f, 0};
// Facing across the pool towards the door: the heading of every overview but the descent's.
constexpr Vec3 kFacingDoor{0, 270, 0};

// One stepping stone of the descent: the crouch height, then the curve onto the next stone.
struct Hop {
  // An absolute height, not a distance: 0.2 below the height at which the camera stands on the
  // stone. On the first stone it stands at 2.9 and sinks to 2.7.
  float sinkTo;
  // The first point rises back to standing height on the current stone, the second is the top of
  // the leap and the third is the landing.
  Vec3 waypoints[3];
};
// Each landing is also the first point of the next hop, so moving a stone means changing both
// entries. The last landing equals kBlockDownSwitchPosition, so the ride ends where a loaded game
// would place the camera.
constexpr Hop kDescent[] = {
    {2.7f, {{-8.9f, 2.9f, 0}, {-8.3f, 3.0f, 0}, {-7.9f, 1.5f, 0}}},
    {1.3f, {{-7.9f, 1.5f, 0}, {-7.45f, 1.6f, 0}, {-7.0f, 1.0f, 0}}},
    {0.8f, {{-7.0f, 1.0f, 0}, {-6.5f, 1.1f, 0}, {-6.0f, 0.5f, 0}}},
    {0.3f, {{-6.0f, 0.5f, 0}, {-5.45f, 0.6f, 0}, {-4.9f, -0.1f, 0}}},
    {-0.3f, {{-4.9f, -0.1f, 0}, {-4.2f, 0.0f, 0}, {-3.6f, -1.623f, 0}}},
};

// State words of the record members the rows test.
constexpr DoorState kBoxOpen = DoorState::kOpen;    // flag_room2_Box
constexpr DoorState kBoxLocked = DoorState::kLock;  // flag_room2_Box
constexpr ItemState kItemUsed = ItemState::kUsed;   // itemPuzzle, itemSekiban_full
constexpr ItemState kTabletSet = ItemState::kSet;   // itemSekiban_full

bool Box1Open(const SaveData& s) { return s.flag_room2_Box[1] == kBoxOpen; }
// The key dial hangs on box 1's hasp only while the box is locked.
bool Box1Locked(const SaveData& s) { return s.flag_room2_Box[1] == kBoxLocked; }
bool PuzzleUsed(const SaveData& s) { return s.itemPuzzle == kItemUsed; }
// The puzzle sits in box 2's slot while the box is still locked: it can be taken back out.
bool PuzzleSetInLockedBox(const SaveData& s) {
  return PuzzleUsed(s) && s.flag_room2_Box[2] == kBoxLocked;
}
// Box 3's seat takes the joined tablet until the tablet has gone into the door.
bool TabletSeatFree(const SaveData& s) {
  // Just kNone and kSet count as free; kUsed gives false, which closes the seat for good once the
  // door has the tablet.
  return s.itemSekiban_full == ItemState::kNone || s.itemSekiban_full == kTabletSet;
}
bool TabletInDoor(const SaveData& s) { return s.itemSekiban_full == kItemUsed; }
bool RiddleUnsolved(const SaveData& s) { return !s.flagShion; }
bool BridgeUp(const SaveData& s) { return s.flag_bridge; }
bool BridgeDown(const SaveData& s) { return !s.flag_bridge; }

// Once the tablet is in the door, the way back from the door front leads down the stones.
const std::vector<Redirect> kRedirects = {
    {Place::Default, Place::DoorFront, Place::BlockDownSwitch, TabletInDoor},
};

}  // namespace

// The table is built on the first call and shared afterwards; its member pointers are applied to
// the camera in use. A name may have several rows, told apart by from and allowed. Going from
// Default to DoorFront has two: with flag_bridge false BridgeDown holds and the step just shows a
// message, with it true BridgeUp holds and HopToDoorFront runs. The tests are opposites, so
// exactly one row fits. Close-ups reached through another close-up name it in back, as Box1Key
// does with Box1.
const std::vector<MainCtrl_room2::Row>& MainCtrl_room2::Rows() {
  using C = MainCtrl_room2;
  using E = Entry;
  using P = Place;
  // clang-format off
  static const std::vector<Row> rows = {
      // The four boxes on the main floor.
      {.name = P::Box0, .from = {P::Default},
       .position = Vec3{2.65f, 1.6f, -2.07f}, .angles = Vec2{27, 160},
       .switches = {Off(&C::box0_col)}},
      {.name = P::Box1, .from = {P::Default, P::Box1Key, P::Box1Zoom},
       .fov = 53, .position = Vec3{0.29f, 1.6f, -2.07f}, .angles = Vec2{27, 208},
       .switches = {Off(&C::box1_col), OnExactly(&C::box1_key_col, Box1Locked),
                    On(&C::box1_inside_col)}},
      {.name = P::Box1Key, .from = {P::Box1},
       .fov = 16, .position = Vec3{-0.15f, 1.18f, -2.3f}, .angles = Vec2{14, 180},
       .switches = {Off(&C::box1_key_col), Off(&C::box1_inside_col)}, .back = P::Box1},
      {.name = P::Box1Zoom, .from = {P::Box1}, .allowed = Box1Open,
       .fov = 40, .position = Vec3{-0.15f, 1.55f, -2.59f}, .angles = Vec2{56, 180},
       .switches = {Off(&C::box1_inside_col)}, .back = P::Box1, .step = &C::MarkBox1Seen},
      {.name = P::Box2, .from = {P::Default, P::Box2Zoom},
       .fov = 53, .position = Vec3{2.65f, 1.6f, 2.07f}, .angles = Vec2{27, 20},
       .switches = {On(&C::box2Cover_col), On(&C::puzzle_col), Off(&C::box2_col),
                    Show(&C::puzzle_removeBtn).If(PuzzleSetInLockedBox)}},
      // 369 is the heading of 9 reached by turning on past north, as box 2 is approached.
      {.name = P::Box2Zoom, .from = {P::Box2},
       .fov = 24, .position = Vec3{2.88f, 1.49f, 2.5f}, .angles = Vec2{30, 369},
       .switches = {Hide(&C::puzzle_removeBtn).If(PuzzleSetInLockedBox), Off(&C::puzzle_col),
                    Off(&C::box2Cover_col)},
       .back = P::Box2},
      {.name = P::Box3, .from = {P::Default, P::Box3Zoom, P::Box3Screw},
       .fov = 53, .position = Vec3{0.29f, 1.6f, 2.07f}, .angles = Vec2{27, 332},
       .switches = {OnExactly(&C::box3_zoom_col, TabletSeatFree), On(&C::box3Cover_col),
                    Off(&C::box3_col)}},
      {.name = P::Box3Zoom, .from = {P::Box3},
       .fov = 49, .position = Vec3{-0.15f, 1.6f, 2.55f}, .angles = Vec2{51, 0}, .back = P::Box3},
      // Aimed at the screw on the open lid's inside, so that it is what the view shows.
      {.name = P::Box3Screw, .from = {P::Box3},
       .fov = 23, .position = Vec3{-0.15f, 1.6f, 2.55f}, .angles = Vec2{30, 0},
       .switches = {Off(&C::box3Cover_col)}, .back = P::Box3},
      // The lower level and the true door below it.
      {.name = P::BlockDownSwitchZoom, .from = {P::BlockDownSwitch},
       .position = Vec3{-3.75f, -2.2f, 0}, .angles = Vec2{21, 249},
       .switches = {Off(&C::box3Cover_col)}, .back = P::BlockDownSwitch},
      {.name = P::TrueDoorZoom, .from = {P::TrueDoor}, .entry = E::ShowBack,
       .switches = {Off(&C::door_true_col)}, .back = P::TrueDoor, .step = &C::MoveToTrueDoorZoom},
      {.name = P::TrueDoor, .from = {P::TrueDoorZoom},
       .position = kTrueDoorPosition, .angles = Vec2{kFacingDoor.x, kFacingDoor.y},
       .entry = E::Return, .switches = {On(&C::door_true_col)}},
      // The door front on the ledge across the pool.
      {.name = P::Door, .from = {P::DoorFront}, .switches = {Off(&C::door_col)},
       .back = P::DefaultDoorFront, .step = &C::MoveToDoorZoom},
      {.name = P::BlockZoom, .from = {P::DoorFront}, .allowed = RiddleUnsolved,
       .back = P::DefaultDoorFront, .step = &C::MoveToBlockZoom},
      {.name = P::DoorFront, .from = {P::BlockDownSwitch}, .entry = E::Step,
       .step = &C::SayCannotGoBack},
      {.name = P::DoorFront, .from = {P::Default}, .allowed = BridgeDown, .entry = E::Step,
       .step = &C::SayNoWayOutOfTheWater},
      {.name = P::DoorFront, .from = {P::Default}, .allowed = BridgeUp, .entry = E::Step,
       .switches = {On(&C::door_back_col), Off(&C::door_front_col)}, .step = &C::HopToDoorFront},
      {.name = P::DefaultDoorFront, .entry = E::Step, .switches = {On(&C::door_col)},
       .step = &C::MoveToDefaultDoorFront},
      // Between the levels: the hop back from the ledge, the ride down the stones, and the
      // returns to an overview from its close-ups.
      {.name = P::Default, .from = {P::DoorFront}, .entry = E::Step,
       .switches = {Off(&C::door_back_col), On(&C::door_front_col)},
       .step = &C::HopBackToDefault},
      {.name = P::BlockDownSwitch, .from = {P::DoorFront}, .entry = E::Step,
       .switches = {Off(&C::door_back_col), On(&C::door_front_col)},
       .step = &C::DescendFromDoorFront},
      {.name = P::BlockDownSwitch, .from = {P::BlockDownSwitchZoom},
       .position = kBlockDownSwitchPosition, .entry = E::Return},
      {.name = P::Default,
       .fov = 53, .position = kDefaultPosition, .entry = E::Return,
       .switches = {On(&C::box0_col).Leaving(P::Box0), On(&C::box1_col).Leaving(P::Box1),
                    On(&C::box2_col).Leaving(P::Box2),
                    Hide(&C::puzzle_removeBtn).If(PuzzleUsed).Leaving(P::Box2),
                    On(&C::box3_col).Leaving(P::Box3), On(&C::box3_col).Leaving(P::Box3Zoom)}},
  };
  // clang-format on
  return rows;
}

MainCtrl_room2::MainCtrl_room2() : ViewpointCamera(LookLimits{.minPitch = -45, .maxPitch = 30}) {
  // tweenTime belongs to the base class, so it is set here and not in the initializer list.
  tweenTime = 0.8;
}

void MainCtrl_room2::Declare(Declarations& d) {
  ViewpointCamera::Declare(d);
  d.Ref("itemManager_room2", itemManager_room2, Declarations::Need::Optional);
  d.Ref("door_back_col", door_back_col);
  d.Ref("door_front_col", door_front_col);
  d.Ref("box0_col", box0_col);
  d.Ref("box1_col", box1_col);
  d.Ref("box1_key_col", box1_key_col);
  d.Ref("box1_inside_col", box1_inside_col);
  d.Ref("box2_col", box2_col);
  d.Ref("box3_col", box3_col);
  d.Ref("door_col", door_col);
  d.Ref("puzzle_col", puzzle_col);
  d.Ref("box2Cover_col", box2Cover_col);
  d.Ref("box3Cover_col", box3Cover_col);
  d.Ref("box3_zoom_col", box3_zoom_col);
  d.Ref("door_true_col", door_true_col);
  d.Ref("puzzle_removeBtn", puzzle_removeBtn);
  // These two can also be called by name, without going through the rows. MoveDown then leaves
  // cameraLocation and the saved place as they are, since DescendFromDoorFront is what sets them.
  d.Handler("ResetCameraPosition", [this] { ResetCameraPosition(); });
  d.Handler("MoveDown", [this] { MoveDown(); });
}

void MainCtrl_room2::Start() {
  ViewpointCamera::Start();
  cameraLocation = LoadCameraPosition(save().loadPosName);
  // The stored name may be unknown or belong to a close-up, in which case the camera stands at
  // Default. Writing back the place really used keeps the record in step with the camera.
  save().loadPosName = PlaceName(cameraLocation);
}

// Sets the pose at once, without a tween, and restores the door targets that belong to it. It does
// not set cameraLocation: the caller must store the returned place.
Place MainCtrl_room2::LoadCameraPosition(std::string_view saved) {
  struct Overview {
    Place name;
    bool doorBack;
    bool doorFront;
    Vec3 position;
    Vec3 angles;
  };
  // The first entry is the fallback, so Default must stay at the top. The two flags are for
  // door_back_col and door_front_col, in the state the rows leave them in on arrival: at DoorFront
  // the back target is on and the front one off.
  static constexpr Overview kOverviews[] = {
      {Place::Default, false, true, kDefaultPosition, kFacingDoor},
      {Place::DoorFront, true, false, kDoorFrontPosition, kFacingDoor},
      {Place::TrueDoor, false, false, kTrueDoorPosition, kFacingDoor},
      {Place::BlockDownSwitch, false, true, kBlockDownSwitchPosition, {-20, 270, 0}},
  };
  // An unknown name gives an empty optional, which equals no entry's place. The search then runs
  // to the end and the fallback is taken, just as for a known place that is not an overview.
  const std::optional<Place> place = PlaceNamed(saved);
  const auto found = std::find_if(std::begin(kOverviews), std::end(kOverviews),
                                  [&](const Overview& o) { return o.name == place; });
  const Overview& o = found == std::end(kOverviews) ? kOverviews[0] : *found;
  EnableTarget(door_back_col, o.doorBack);
  EnableTarget(door_front_col, o.doorFront);
  object().transform.position = o.position;
  FaceAt(o.angles);
  HideBackButton();
  rangeOfMotion = kFullMotion;
  return o.name;
}

void MainCtrl_room2::MoveCameraPosition(Place place) { MoveByRows(Rows(), kRedirects, place); }

void MainCtrl_room2::OnClickBtnBack() {
  // An open zoom view takes the press for itself, and the camera stays where it is.
  if (CloseZoomViewIfOpen()) return;
  // At Box2Zoom, for example, this leads to Box2, and at Door to DefaultDoorFront.
  MoveCameraPosition(BackOf(Rows(), cameraLocation));
}

// Moves nothing: it takes over the pose the camera already has. Both angles are read from the
// camera, so that look-around and a later return from a close-up start from the present heading.
void MainCtrl_room2::ResetCameraPosition() {
  HideBackButton();
  rangeOfMotion = kFullMotion;
  cameraLocation = Place::Default;
  newAngle = CameraAngles();
  lastAngle = newAngle;
}

void MainCtrl_room2::MarkBox1Seen() {
  // Writes the record just the first time; later looks into the box cost no save.
  if (save().flag_box1Pass) return;
  save().flag_box1Pass = true;
  SaveRecord();
}

void MainCtrl_room2::MoveToDoorZoom() {
  ShowBlockPanel();
  TweenManager& tweens = engine().tweens;
  Tween seq = StartCameraSequence();
  // All three tweens are done by 1.4 seconds: the zoom starts at 0.6 and lasts 0.8, ending
  // together with the walk. The block panel comes down then.
  seq.Insert(0, MoveTo(tweens, object(), {-12.8f, 2.9f, 0}, 1.4))
      .Insert(0, RotateTo(tweens, object(), {1, 270, 0}, 0.8))
      .Insert(0.6, FieldOfViewTo(tweens, object(), 40, 0.8))
      .OnComplete([this] { HideBlockPanel(); });
}

void MainCtrl_room2::MoveToBlockZoom() {
  ShowBlockPanel();
  TweenManager& tweens = engine().tweens;
  Tween seq = StartCameraSequence();
  // The first leg turns the camera round to heading 90 and is linear, so it does not slow down at
  // the joint at 0.6. The second leg ends at 1.4, but the zoom runs from 1.0 to 1.8 and sets when
  // the panel is hidden.
  seq.Insert(0, MoveTo(tweens, object(), {-7.8f, 2.4f, 0}, 0.6).SetEase(Ease::Linear))
      .Insert(0, RotateTo(tweens, object(), {50, 90, 0}, 0.6))
      .Insert(0.6, MoveTo(tweens, object(), {-7.55f, 1.4f, -0.08f}, 0.8))
      .Insert(0.6, RotateTo(tweens, object(), {53, 106, 0}, 0.8))
      .Insert(1.0, FieldOfViewTo(tweens, object(), 45, 0.8))
      .OnComplete([this] { HideBlockPanel(); });
}

void MainCtrl_room2::MoveToTrueDoorZoom() {
  ShowBlockPanel();
  TweenManager& tweens = engine().tweens;
  Tween seq = StartCameraSequence();
  // A level glide for 0.8 seconds, then a slight rise towards the door. The downward tilt starts
  // at 1.0, after the rise has begun, and ends with it at 1.6.
  seq.Insert(0, MoveTo(tweens, object(), {-7.6f, -6.4f, 0}, 0.8).SetEase(Ease::Linear))
      .Insert(0.8, MoveTo(tweens, object(), {-8.4f, -6.1f, 0}, 0.8))
      .Insert(1.0, RotateTo(tweens, object(), {27, 270, 0}, 0.6))
      .OnComplete([this] { HideBlockPanel(); });
}

// Shows a message and leaves the camera and its state alone, so the player remains at
// BlockDownSwitch. Without a game manager nothing happens.
void MainCtrl_room2::SayCannotGoBack() {
  if (gameManager) gameManager->DisplayMessage("もう戻る事はできない", "You can't go back.");
}

void MainCtrl_room2::SayNoWayOutOfTheWater() {
  if (gameManager) {
    gameManager->DisplayMessage("水中から岸に上がるのは無理そうだ",
                                "It's impossible to get to\nshore from underwater.");
  }
}

void MainCtrl_room2::HopToDoorFront() {
  ShowBlockPanel();
  // Saved before the hop starts, so a game closed halfway across resumes at the door front.
  save().loadPosName = PlaceName(Place::DoorFront);
  SaveRecord();
  cameraLocation = Place::DoorFront;
  // Both angles are set to the heading the hop ends in, so look-around continues from there when
  // the motion is freed.
  lastAngle = kFacingDoor;
  newAngle = kFacingDoor;
  rangeOfMotion = kFixedMotion;
  TweenManager& tweens = engine().tweens;
  Tween seq = StartHeldCameraSequence();
  // The camera walks to the edge by 0.6, crosses from x -2 to -8.3 in six jumps over 2.0 seconds,
  // and settles at the door front from 2.6 to 3.0. Each part starts where the one before ends, so
  // changing one duration means shifting the later start times.
  seq.Insert(0, MoveTo(tweens, object(), {-2, 1.6f, 0}, 0.6))
      .Insert(0, RotateTo(tweens, object(), {30, 270, 0}, 0.6))
      .Insert(0.6, JumpTo(tweens, object(), {-8.3f, 2.9f, 0}, 0.3f, 6, 2.0).SetEase(Ease::Linear))
      .Insert(2.6, MoveTo(tweens, object(), kDoorFrontPosition, 0.4))
      .Insert(2.6, RotateTo(tweens, object(), kFacingDoor, 0.4))
      .OnComplete([this] {
        HideBlockPanel();
        rangeOfMotion = kFullMotion;
      });
}

// Return from the door and block close-ups. DefaultDoorFront is just the name of this move: the
// camera's place and the saved one become DoorFront, so later requests are matched against that.
void MainCtrl_room2::MoveToDefaultDoorFront() {
  ShowBlockPanel();
  save().loadPosName = PlaceName(Place::DoorFront);
  SaveRecord();
  HideBackButton();
  cameraLocation = Place::DoorFront;
  TweenManager& tweens = engine().tweens;
  Tween seq = StartCameraSequence();
  // Turn and zoom take 0.8 seconds but the move takes 1.2, so FinishReturn runs at 1.2. The turn
  // goes back to the heading in lastAngle.
  seq.Insert(0, FieldOfViewTo(tweens, object(), defaultFov, 0.8))
      .Insert(0, MoveTo(tweens, object(), kDoorFrontPosition, 1.2))
      .Insert(0, RotateTo(tweens, object(), {lastAngle.x, lastAngle.y, 0}, 0.8))
      .OnComplete([this] { FinishReturn(); });
  newAngle = lastAngle;
}

void MainCtrl_room2::HopBackToDefault() {
  ShowBlockPanel();
  HideBackButton();
  save().loadPosName = PlaceName(Place::Default);
  SaveRecord();
  rangeOfMotion = kFixedMotion;
  TweenManager& tweens = engine().tweens;
  Tween seq = StartHeldCameraSequence();
  // The crossing in reverse, with the camera turned to heading 90, away from the door. It steps to
  // the edge by 0.4, makes six jumps until 2.4 and reaches the overview at 3.0.
  seq.Insert(0, MoveTo(tweens, object(), {-8.2f, 2.9f, 0}, 0.4))
      .Insert(0, RotateTo(tweens, object(), {30, 90, 0}, 0.4))
      .Insert(0.4, JumpTo(tweens, object(), {-2, 1.6f, 0}, 0.3f, 6, 2.0).SetEase(Ease::Linear))
      .Insert(2.4, RotateTo(tweens, object(), {10, 90, 0}, 0.6).SetEase(Ease::Linear))
      .Insert(2.4, MoveTo(tweens, object(), kDefaultPosition, 0.6))
      .OnComplete([this] {
        HideBlockPanel();
        rangeOfMotion = kFullMotion;
      });
  cameraLocation = Place::Default;
  // The same angles as the last turn of the sequence; if one changes, the other must follow, or
  // the view would jump at the next drag.
  lastAngle = {10, 90, 0};
  newAngle = lastAngle;
}

void MainCtrl_room2::DescendFromDoorFront() {
  // The panel raised here is taken down when MoveDown's sequence completes.
  ShowBlockPanel();
  save().loadPosName = PlaceName(Place::BlockDownSwitch);
  SaveRecord();
  cameraLocation = Place::BlockDownSwitch;
  MoveDown();
}

void MainCtrl_room2::MoveDown() {
  rangeOfMotion = kFixedMotion;
  // Set ahead to the level heading that the final turn of the ride reaches.
  newAngle = {0, 90, 0};
  TweenManager& tweens = engine().tweens;
  Tween seq = StartHeldCameraSequence();
  seq.Insert(0, MoveTo(tweens, object(), {-8.9f, 2.9f, 0}, 0.6))
      .Insert(0, RotateTo(tweens, object(), {40, 90, 0}, 0.6));
  // Running start time in seconds. Each hop adds 0.2 of rest, 0.4 of crouch and 0.8 of leap, 1.4
  // in all. The first crouch starts at 0.8 and its leap at 1.2; after five hops t is 7.6, and the
  // final turn ends the ride at 8.0.
  double t = 0.6;
  for (const Hop& hop : kDescent) {
    t += 0.2;
    seq.Insert(t, MoveYTo(tweens, object(), hop.sinkTo, 0.4));
    t += 0.4;
    // The easing starts slowly and gathers speed, so that the leap lands like a fall.
    seq.Insert(t,
               PathTo(tweens, object(), {hop.waypoints[0], hop.waypoints[1], hop.waypoints[2]}, 0.8)
                   .SetEase(Ease::InSine));
    t += 0.8;
  }
  // Levels the view from the downward tilt of 40 held during the hops; look-around is freed only
  // after that.
  seq.Insert(t, RotateTo(tweens, object(), {0, 90, 0}, 0.4)).OnComplete([this] {
    HideBlockPanel();
    rangeOfMotion = kFullMotion;
  });
}

}  // namespace paw
