// SPDX-License-Identifier: GPL-3.0-or-later
#include "navigation/main_ctrl.h"

#include "audio/sound_manager.h"
#include "platform/engine.h"
#include "platform/object_tweens.h"
#include "shell/game_manager.h"

namespace paw {
namespace {

// Shared by loading, the "default" row and the end of ClimbDown, so the three agree on where the
// overview is.
const Vec3 kDefaultPosition{0, 1.6f, 0.9f};
// Used only when a saved game is loaded. A climb down ends at the same position but still facing
// along kLadderAngles.
const Vec3 kDefaultAngles{11, 180, 0};
// The end of ClimbUp, the end of ReturnOntoLoft and a load on the loft all use this point; the
// fixed waypoints in the loft moves are chosen around it and need checking if it changes.
const Vec3 kLoftPosition{2.35f, 3.5f, 1.35f};
// Climbing the ladder always ends facing along it, towards the loft.
const Vec3 kLadderAngles{0, 90, 0};

// State words of the record members the rows test.
constexpr DoorState kSinkDoorOpen = DoorState::kOpen;     // flagSinkDoor
constexpr TVLever kLeverDown = TVLever::kDown;            // flagTVLever
constexpr DoorBtn kHatchDoorOpen = DoorBtn::kHatchOpen;   // flagDoorBtn
constexpr HatchLock kHatchUnlocked = HatchLock::kUnlock;  // flagHatch
constexpr ItemState kItemUsed = ItemState::kUsed;         // itemDriver, itemWatergun

bool SinkDoorOpen(const SaveData& s) { return s.flagSinkDoor == kSinkDoorOpen; }
bool SinkDoorShut(const SaveData& s) { return !SinkDoorOpen(s); }
// The TV shelf opens once its lever has been unscrewed and stands up.
bool LeverRaised(const SaveData& s) {
  return s.flagTVLever != TVLever::kScrewed && s.flagTVLever != kLeverDown;
}
bool LeverUntouched(const SaveData& s) { return s.flagTVLever == TVLever::kScrewed; }
bool DriverUsed(const SaveData& s) { return s.itemDriver == kItemUsed; }
bool DriverUnused(const SaveData& s) { return !DriverUsed(s); }
// With the driver spent the lever is held only until it is first moved.
bool LeverStillScrewed(const SaveData& s) { return DriverUnused(s) || LeverUntouched(s); }
bool LeverCoverOff(const SaveData& s) { return s.flagLeverCover; }
bool HatchDoorOpen(const SaveData& s) { return s.flagDoorBtn == kHatchDoorOpen; }
bool HatchLocked(const SaveData& s) { return s.flagHatch != kHatchUnlocked; }
bool DoorButtonUnfound(const SaveData& s) { return s.flagDoorBtn == DoorBtn::kHidden; }
bool WallWashed(const SaveData& s) { return s.itemWatergun == kItemUsed; }
bool BaseboardLifted(const SaveData& s) { return s.flagBaseboard; }

// Furniture the overview shows but the record still keeps shut: asked for from there, it
// says why instead of staying silent.
struct Refusal {
  Place request;
  Place at;
  RecordTest refused;
  const char* jp;
  const char* en;
  bool locked;  // rattles with the lock's sound
};
bool TVLow(const SaveData& s) { return !LeverRaised(s); }
bool HatchDoorShut(const SaveData& s) { return !HatchDoorOpen(s); }
bool DoorButtonFound(const SaveData& s) { return !DoorButtonUnfound(s); }
bool Always(const SaveData&) { return true; }
constexpr const char* kOutOfReachJp = "ここからは届かない";
constexpr const char* kOutOfReachEn = "I can't reach it from here.";
const Refusal kRefusals[] = {
    {Place::TvShelf, Place::Default, TVLow, "テレビが邪魔で開かない", "The TV is in the way.",
     false},
    {Place::Hatch, Place::Default, HatchDoorShut, "開かない", "It won't open.", true},
    {Place::HatchPanel, Place::Default, HatchDoorShut, "開かない", "It won't open.", true},
    {Place::HatchZoom, Place::Default, HatchDoorShut, "開かない", "It won't open.", true},
    {Place::HatchNeji, Place::Default, HatchDoorShut, "開かない", "It won't open.", true},
    // The loft's furniture and the shelf's contents are reached from the loft and the shelf.
    {Place::Bed, Place::Default, Always, kOutOfReachJp, kOutOfReachEn, false},
    {Place::LoftWall, Place::Default, Always, kOutOfReachJp, kOutOfReachEn, false},
    // Once the pet furniture has been pushed aside, its stand holds nothing more.
    {Place::PetFoodStand, Place::Default, DoorButtonFound, "もう何もない", "Nothing more here.",
     false},
    {Place::Table, Place::Table, Always, "何もない", "Nothing here.", false},
    {Place::LeverSwitch, Place::LeverSwitch, LeverUntouched, "ビスが締められている",
     "The screws are tight.", false},
    {Place::LeverSwitch, Place::LeverSwitch, Always, "レバーの箱だ", "It's the lever's housing.",
     false},
    {Place::DialSwitch, Place::DialSwitch, Always, "数字を合わせるダイヤルだ",
     "Dials to set a number.", false},
    {Place::TvShelfBtns, Place::TvShelfBtns, Always, "ボタンが16個ある", "Sixteen buttons.", false},
    // Close-ups side by side show a corner of each other: from one, the other is out of reach.
    {Place::LeverCover, Place::Sink, Always, kOutOfReachJp, kOutOfReachEn, false},
    {Place::Sink, Place::LeverCover, Always, kOutOfReachJp, kOutOfReachEn, false},
};

// Furniture seen from the overview first brings the player to the piece it belongs to, and
// a second look at the sink goes down to its valves.
const std::vector<Redirect> kRedirects = {
    // The hatch's parts seen from the room lead to the hatch first, and the lifted
    // baseboard's heart to the baseboard.
    {Place::HatchPanel, Place::Default, Place::Hatch, HatchDoorOpen},
    {Place::HatchZoom, Place::Default, Place::Hatch, HatchDoorOpen},
    {Place::HatchNeji, Place::Default, Place::Hatch, HatchDoorOpen},
    {Place::BaseboardZoom, Place::Default, Place::Baseboard, WallWashed},
    {Place::Books, Place::Default, Place::Chest},
    {Place::BookDial, Place::Default, Place::Chest},
    {Place::DialSwitch, Place::Default, Place::Sink},
    {Place::Sink, Place::Sink, Place::SinkValves},
};

}  // namespace

const std::vector<MainCtrl::Row>& MainCtrl::Rows() {
  using C = MainCtrl;
  using E = Entry;
  using P = Place;
  // clang-format off
  static const std::vector<Row> rows = {
      // The sink and its parts: from the tap down to the dial switch, both cabinet doors.
      {.name = P::Sink, .from = {P::Default, P::DialSwitch, P::Sink, P::SinkValves, P::SinkDoor, P::LeverCover},
       .fov = 64, .position = Vec3{-0.4f, 1.5f, 1.406f}, .angles = Vec2{30, 270},
       .entry = E::KeepAnglesFromOverview,
       .switches = {On(&C::sinkDoorCollider, 0, 2), OnExactly(&C::sinkCollider, SinkDoorOpen)}},
      {.name = P::SinkValves, .from = {P::Sink},
       .fov = 45, .position = Vec3{-1.3f, 0.5f, 1.11f}, .angles = Vec2{0, 270},
       .entry = E::LocationOnly, .switches = {Off(&C::sinkCollider)}, .back = P::Sink},
      {.name = P::SinkDoor, .from = {P::Default, P::Sink},
       .fov = 45, .position = Vec3{-1.64f, 0.72f, 1.36f}, .angles = Vec2{8, 10}, .back = P::Sink},
      {.name = P::DialSwitch, .from = {P::Sink}, .allowed = SinkDoorShut,
       .fov = 16, .position = Vec3{-1.5f, 0.17f, 1.386f}, .angles = Vec2{0, 270},
       .entry = E::LocationOnly, .switches = {Off(&C::sinkDoorCollider, 0, 2)}, .back = P::Sink},
      // The chest and its books: from the books down to the open lower drawer, all above the
      // item bar.
      {.name = P::Chest, .from = {P::Default, P::Books, P::BookDial},
       .fov = 53, .position = Vec3{1.6f, 1.3f, -1.3f}, .angles = Vec2{37, 180},
       .entry = E::KeepAnglesFromOverview,
       .switches = {Off(&C::chestCollider), On(&C::chestDrawer2Col).Leaving(P::BookDial),
                    On(&C::bookDialsCol).Leaving(P::BookDial)}},
      {.name = P::Books, .from = {P::Chest},
       .fov = 45, .position = Vec3{1.6f, 0.84f, -2}, .angles = Vec2{11, 180},
       .entry = E::LocationOnly, .back = P::Chest},
      // Wide enough for all five sliders and the return button, clear of the screen's edges.
      {.name = P::BookDial, .from = {P::Chest},
       .fov = 33, .position = Vec3{1.42f, 0.52f, -2}, .angles = Vec2{30, 180},
       .entry = E::LocationOnly, .switches = {Off(&C::chestDrawer2Col), Off(&C::bookDialsCol)},
       .back = P::Chest},
      // The TV shelf and the lever beside it.
      {.name = P::TvShelf, .from = {P::Default, P::TvShelfBtns}, .allowed = LeverRaised,
       .position = Vec3{0, 1.6f, 1.84f}, .angles = Vec2{0, 0},
       .switches = {Off(&C::tvShelfCol), On(&C::tvShelfTop, 0, 0)}},
      {.name = P::TvShelfBtns, .from = {P::TvShelf},
       .position = Vec3{0, 1.5f, 2.25f}, .angles = Vec2{0, 0},
       .entry = E::LocationOnly,
       .switches = {Off(&C::tvShelfDoorCol, 0, 1), Off(&C::tvShelfTop, 0, 0)}, .back = P::TvShelf},
      {.name = P::LeverSwitch, .from = {P::Default},
       .fov = 30, .position = Vec3{-1.55f, 1.05f, 1.9f}, .angles = Vec2{25, 335},
       .switches = {On(&C::leverCoverCol).If(DriverUsed), Off(&C::leverCol).If(LeverStillScrewed)}},
      {.name = P::LeverCover, .from = {P::Default, P::Sink},
       .fov = 45, .position = Vec3{-1.3f, 0.58f, 1.88f}, .angles = Vec2{40, 302},
       .switches = {Off(&C::leverCoverCol).If(LeverCoverOff)}},
      // The hatch, its dog panel and the door button.
      {.name = P::Hatch, .from = {P::Default, P::HatchPanel, P::HatchZoom}, .allowed = HatchDoorOpen,
       .fov = 53, .position = Vec3{2.2f, 1.6f, -0.3f}, .angles = Vec2{25, 90},
       .switches = {Off(&C::hatchCol), On(&C::hatchPanelCol)}},
      {.name = P::HatchPanel, .from = {P::Hatch, P::HatchNeji, P::HatchPanelZoom},
       .allowed = HatchLocked,
       .fov = 25, .position = Vec3{3.5f, 1.35f, -0.3f}, .angles = Vec2{20, 90},
       .entry = E::LocationOnly, .switches = {Off(&C::hatchPanelCol)}, .back = P::Hatch},
      {.name = P::HatchNeji, .from = {P::HatchPanel},
       .fov = 10, .position = Vec3{3.5f, 1.41f, 0.86f}, .angles = Vec2{20, 130},
       .entry = E::LocationOnly, .switches = {Off(&C::hatchPanelCol)}, .back = P::HatchPanel},
      {.name = P::HatchPanelZoom, .from = {P::HatchPanel},
       .fov = 18, .position = Vec3{3.5f, 1.04f, -0.3f}, .angles = Vec2{6, 90},
       .entry = E::LocationOnly, .switches = {Off(&C::hatchPanelCol)}, .back = P::HatchPanel},
      {.name = P::HatchZoom, .from = {P::Hatch},
       .position = Vec3{3.39f, 1.2f, -0.3f}, .angles = Vec2{50, 90},
       .entry = E::LocationOnly, .switches = {Off(&C::hatchPanelCol)}, .back = P::Hatch},
      {.name = P::DoorBtn, .from = {P::Default},
       .fov = 40, .position = Vec3{2.1f, 0.47f, -0.425f}, .angles = Vec2{50, 90}},
      // The stand from above: the bowls, the bone sockets and into the open drawer.
      {.name = P::PetFoodStand, .from = {P::Default}, .allowed = DoorButtonUnfound,
       .position = Vec3{1.9f, 0.75f, 0.02f}, .angles = Vec2{52, 90}},
      // The ladder switch: a slow approach, a quick step back from its zoom; the lamps, the
      // paws and the plate's hollow all between the header and the item bar.
      {.name = P::LadderSwitch, .from = {P::Default, P::LadderSwitchZoom},
       .fov = 17, .position = Vec3{2.37f, 1.252f, 1.527f}, .angles = Vec2{14.3f, 90},
       .time = 1.4, .backTime = 0.5,
       .switches = {On(&C::ladderSwitchCollider, 0, 5), Off(&C::ladderSwitchCollider, 6, 6)}},
      {.name = P::LadderSwitchZoom, .from = {P::LadderSwitch},
       .fov = 9, .position = Vec3{2.5f, 1.185f, 1.527f}, .angles = Vec2{15, 90}, .time = 0.5,
       .back = P::LadderSwitch},
      // Single close-ups around the room.
      {.name = P::Plant, .from = {P::Default},
       .position = Vec3{-1.28f, 0.9f, -1.6f}, .angles = Vec2{30, 200}},
      {.name = P::CoatRack, .from = {P::Default},
       .position = Vec3{-1.5f, 1.6f, -0.24f}, .angles = Vec2{11, 234},
       .switches = {Off(&C::coatRackCol)}},
      {.name = P::HighShelf, .from = {P::Default},
       .position = Vec3{-1.3f, 1.6f, 0.85f}, .angles = Vec2{-40, 253}},
      {.name = P::Cushion, .from = {P::Default, P::Table},
       .position = Vec3{-0.26f, 1.26f, -0.6f}, .angles = Vec2{30, 186}},
      {.name = P::Socket, .from = {P::Default},
       .fov = 35, .position = Vec3{2.9f, 1.41f, -2.6f}, .angles = Vec2{34, 161}, .time = 1.4},
      {.name = P::Baseboard, .from = {P::Default, P::BaseboardZoom}, .allowed = WallWashed,
       .fov = 53, .position = Vec3{2.8f, 0.55f, -2.33f}, .angles = Vec2{31, 166},
       .switches = {On(&C::basebordCol), On(&C::baseboardItems, 0, 0)}},
      {.name = P::BaseboardZoom, .from = {P::Baseboard},
       .fov = 25, .position = Vec3{2.855f, 0.55f, -2.55f}, .angles = Vec2{34, 166},
       .switches = {Off(&C::basebordCol).If(BaseboardLifted), On(&C::baseboardItems, 0, 0)},
       .back = P::Baseboard},
      // The table is only looked at, but the panel must not outlive the move: hidden at its end.
      {.name = P::Table, .from = {P::Default, P::Cushion},
       .position = Vec3{0, 1.4f, 0.4f}, .angles = Vec2{45, 180}},
      // The loft: the climb, its close-ups and the ways back onto it.
      {.name = P::Loft, .from = {P::Default}, .entry = E::Step, .step = &C::ClimbUp},
      {.name = P::Bed, .from = {P::Loft},
       .position = Vec3{2.82f, 2.73f, 1.35f}, .angles = Vec2{0, 180},
       .switches = {Off(&C::bedCol)}, .back = P::DefaultLoft, .arrive = &C::AwardBedPhoto},
      {.name = P::LoftWall, .from = {P::Loft}, .switches = {Off(&C::bedCol)},
       .back = P::DefaultLoft, .step = &C::WalkToLoftWall},
      {.name = P::Telescope, .from = {P::Loft}, .back = P::BackTelescope,
       .step = &C::ShowTelescopeView},
      {.name = P::DefaultLoft, .entry = E::Step, .switches = {On(&C::bedCol)},
       .step = &C::ReturnOntoLoft},
      {.name = P::BackTelescope, .entry = E::Step, .switches = {On(&C::bedCol)},
       .step = &C::BackFromTelescope},
      // Back to the main overview: down the ladder from the loft, else straight back,
      // making the furniture just left tappable again.
      {.name = P::Default, .from = {P::Loft}, .entry = E::Step, .step = &C::ClimbDown},
      {.name = P::Default,
       .fov = 53, .position = kDefaultPosition, .entry = E::Return,
       .switches = {On(&C::leverCol).Leaving(P::LeverSwitch), On(&C::sinkCollider).Leaving(P::Sink),
                    On(&C::coatRackCol).Leaving(P::CoatRack), On(&C::tvShelfCol).Leaving(P::TvShelf),
                    On(&C::hatchCol).Leaving(P::Hatch), On(&C::chestCollider).Leaving(P::Chest),
                    On(&C::leverCoverCol).Leaving(P::LeverCover),
                    Off(&C::ladderSwitchCollider, 0, 5).Leaving(P::LadderSwitch),
                    Off(&C::baseboardItems, 0, 0),
                    On(&C::ladderSwitchCollider, 6, 6).Leaving(P::LadderSwitch)}},
  };
  // clang-format on
  return rows;
}

void MainCtrl::Declare(Declarations& d) {
  using Need = Declarations::Need;
  ViewpointCamera::Declare(d);
  d.Ref("ladderSwitch", ladderSwitch, Need::Optional);
  d.Ref("highShelf", highShelf, Need::Optional);
  d.Ref("itemManager", itemManager, Need::Optional);
  d.Ref("sinkCollider", sinkCollider);
  d.Refs("sinkDoorCollider", sinkDoorCollider);
  d.Ref("chestCollider", chestCollider);
  d.Ref("chestDrawer2Col", chestDrawer2Col);
  d.Ref("bookDialsCol", bookDialsCol);
  d.Ref("coatRackCol", coatRackCol);
  d.Ref("bedCol", bedCol);
  d.Ref("leverCol", leverCol);
  d.Ref("leverCoverCol", leverCoverCol);
  d.Refs("tvShelfDoorCol", tvShelfDoorCol);
  d.Ref("tvShelfCol", tvShelfCol);
  d.Ref("hatchCol", hatchCol);
  d.Ref("hatchPanelCol", hatchPanelCol);
  d.Ref("basebordCol", basebordCol);
  d.Refs("ladderSwitchCollider", ladderSwitchCollider);
  d.Refs("loftItems", loftItems, Declarations::Need::Optional);
  d.Refs("tvShelfTop", tvShelfTop, Declarations::Need::Optional);
  d.Refs("baseboardItems", baseboardItems, Declarations::Need::Optional);
}

void MainCtrl::Start() {
  ViewpointCamera::Start();
  const Place saved = LoadCameraPosition(save().loadPosName);
  save().loadPosName = PlaceName(saved);
  cameraLocation = saved;
  EnableTargets(ladderSwitchCollider, 0, 5, false);
  if (save().flagLadder) EnableTargets(ladderSwitchCollider, 6, 6, false);
  if (!loftItems.empty()) EnableTargets(loftItems, 0, loftItems.size() - 1, saved == Place::Loft);
  EnableTargets(baseboardItems, 0, 0, false);
}

Place MainCtrl::LoadCameraPosition(std::string_view saved) {
  const Place place = PlaceNamed(saved) == Place::Loft ? Place::Loft : Place::Default;
  if (place == Place::Default) {
    HideBackButton();
    object().transform.position = kDefaultPosition;
    object().transform.euler = kDefaultAngles;
  } else {
    ShowBackButton();
    object().transform.position = kLoftPosition;
    object().transform.euler = kLadderAngles;
  }
  rangeOfMotion = kFullMotion;
  newAngle = CameraAngles();
  return place;
}

void MainCtrl::ResetCameraPosition() {
  HideBackButton();
  rangeOfMotion = kFullMotion;
  cameraLocation = Place::Default;
  newAngle = CameraAngles();
}

void MainCtrl::MoveCameraPosition(Place place) {
  if (!isDragging && gameManager &&
      (cameraLocation != Place::Default || rangeOfMotion == kFullMotion)) {
    for (const Refusal& r : kRefusals) {
      if (place != r.request || cameraLocation != r.at || !r.refused(save())) continue;
      if (r.locked) PlaySound(lock_00);
      gameManager->DisplayMessage(r.jp, r.en);
      return;
    }
  }
  MoveByRows(Rows(), kRedirects, place);
}

void MainCtrl::OnClickBtnBack() {
  if (CloseZoomViewIfOpen()) return;
  const Place at = cameraLocation;
  // The high shelf closes its telescope view and then asks for "backTelescope" itself.
  if (at == Place::Telescope && hideTelescope) return hideTelescope();
  if (at == Place::Plant && plantLifted && plantLifted() && returnPlant) returnPlant();
  MoveCameraPosition(BackOf(Rows(), at));
  // Leaving the button panel reopens the shelf doors in front of it.
  if (at == Place::TvShelfBtns) {
    EnableTargets(tvShelfDoorCol, 0, 1, true);
    if (!tvShelfTop.empty()) EnableTargets(tvShelfTop, 0, tvShelfTop.size() - 1, true);
  }
}

void MainCtrl::ClimbUp() {
  ShowBlockPanel();
  if (!loftItems.empty()) EnableTargets(loftItems, 0, loftItems.size() - 1, true);
  save().loadPosName = PlaceName(Place::Loft);
  SaveRecord();
  cameraLocation = Place::Loft;
  lastAngle = kLadderAngles;
  newAngle = kLadderAngles;
  rangeOfMotion = kFixedMotion;
  TweenManager& tw = engine().tweens;
  GameObject& camera = object();
  StartHeldCameraSequence()
      .Insert(0.0, MoveTo(tw, camera, {0.5f, 1.6f, 1.35f}, 0.3))
      .Insert(0.0, RotateTo(tw, camera, kLadderAngles, 0.3))
      .InsertCallback(0.3, [] { PlaySound(metal00); })
      .Insert(0.3, MoveTo(tw, camera, {0.5f, 2.4f, 1.35f}, 0.4).SetEase(Ease::OutQuart))
      .Insert(0.7, MoveTo(tw, camera, {0.5f, 3.2f, 1.35f}, 0.4).SetEase(Ease::OutQuart))
      .Insert(1.1, MoveTo(tw, camera, kLoftPosition, 0.4))
      .OnComplete([this] {
        HideBlockPanel();
        ShowBackButton();
        rangeOfMotion = kFullMotion;
      });
}

void MainCtrl::ClimbDown() {
  ShowBlockPanel();
  if (!loftItems.empty()) EnableTargets(loftItems, 0, loftItems.size() - 1, false);
  save().loadPosName = PlaceName(Place::Default);
  SaveRecord();
  HideBackButton();
  rangeOfMotion = kFixedMotion;
  cameraLocation = Place::Default;
  lastAngle = kLadderAngles;
  newAngle = kLadderAngles;
  TweenManager& tw = engine().tweens;
  GameObject& camera = object();
  StartHeldCameraSequence()
      .Insert(0.0, MoveTo(tw, camera, {0.5f, 3.2f, 1.35f}, 1.0))
      .Insert(0.0, RotateTo(tw, camera, kLadderAngles, 1.0))
      .InsertCallback(1.0, [] { PlaySound(metal00); })
      .Insert(1.0, MoveTo(tw, camera, {0.5f, 2.4f, 1.35f}, 0.3).SetEase(Ease::OutQuart))
      .Insert(1.3, MoveTo(tw, camera, {0.5f, 1.6f, 1.35f}, 0.3).SetEase(Ease::OutQuart))
      .Insert(1.6, MoveTo(tw, camera, kDefaultPosition, 0.3))
      .OnComplete([this] {
        HideBlockPanel();
        rangeOfMotion = kFullMotion;
      });
}

// Steps to the edge of the walk by 0.4 s, rises from 3.5 to 3.9 by 0.8 s, then moves to the wall
// while turning to 180 degrees, arriving at 1.8 s. Unlike the climbs it does not set
// cameraLocation, and ReturnOntoLoft relies on that being "loftWall" afterwards.
void MainCtrl::WalkToLoftWall() {
  ShowBlockPanel();
  TweenManager& tw = engine().tweens;
  GameObject& camera = object();
  StartCameraSequence()
      .Insert(0.0, MoveTo(tw, camera, {2.35f, 3.5f, 0.9f}, 0.4).SetEase(Ease::Linear))
      .InsertCallback(0.4, [] { PlaySound(walk_09); })
      .Insert(0.4, MoveYTo(tw, camera, 3.9f, 0.4).SetEase(Ease::Linear))
      .Insert(0.8, MoveTo(tw, camera, {2.79f, 3.8f, -1.3f}, 1.0))
      .Insert(0.8, RotateTo(tw, camera, {0, 180, 0}, 1.0))
      .OnComplete([this] { HideBlockPanel(); });
}

void MainCtrl::ReturnOntoLoft() {
  const bool fromWall = cameraLocation == Place::LoftWall;
  cameraLocation = Place::Loft;
  save().loadPosName = PlaceName(Place::Loft);
  SaveRecord();
  ShowBlockPanel();
  TweenManager& tw = engine().tweens;
  GameObject& camera = object();
  const Vec3 facing{lastAngle.x, lastAngle.y, 0};
  Tween seq = StartCameraSequence();
  double at = 0;
  if (fromWall) {
    // Back along the loft the way the player came: away from the wall, then down.
    PlaySound(walk_09);
    seq.Insert(0.0, MoveTo(tw, camera, {2.35f, 3.9f, 0.9f}, 0.6).SetEase(Ease::Linear))
        .Insert(0.6, MoveYTo(tw, camera, 3.5f, 0.4).SetEase(Ease::Linear));
    at = 1.0;
  }
  seq.Insert(at, MoveTo(tw, camera, kLoftPosition, 1.0))
      .Insert(at, RotateTo(tw, camera, facing, 1.0))
      .OnComplete([this] {
        HideBlockPanel();
        rangeOfMotion = kFullMotion;
      });
}

// The sound plays even when no showTelescope callback is set; the view itself is left to that
// callback.
void MainCtrl::ShowTelescopeView() {
  PlaySound(pickup);
  if (showTelescope) showTelescope();
}

void MainCtrl::BackFromTelescope() {
  cameraLocation = Place::Loft;
  rangeOfMotion = kFullMotion;
  if (cam) cam->fieldOfView = defaultFov;
  FaceAt(lastAngle);
}

// Runs as the arrive action of the "bed" row. It keeps no note of earlier visits, so each call
// asks for photo 1 again, and without a game manager it does nothing.
void MainCtrl::AwardBedPhoto() {
  // The first look at the bed is the album's photo 1.
  if (gameManager) gameManager->ShowGetPhotoAction(1);
}

}  // namespace paw
