// SPDX-License-Identifier: GPL-3.0-or-later
// Room 1's viewpoints: the table of moves, its refusals and redirects, the loft climbs and
// the back button, run in the real room.

#include "navigation/main_ctrl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "navigation/room1_fixture.h"
#include "platform/files.h"
#include "save/save_data.h"
#include "shell/game_manager.h"
#include "support/screen_box.h"

namespace paw {
namespace {

using nlohmann::json;
using testing::DrawnBox;
using testing::kHeaderBottom;
using testing::kItemBarTop;
using testing::ScreenBox;

::testing::AssertionResult Near(Vec3 actual, Vec3 wanted, float tolerance = 1e-3f) {
  // Compares component by component, so one function serves positions and Euler angles; the first
  // component outside the tolerance fails with both vectors printed in full.
  for (int i = 0; i < 3; ++i) {
    float d = std::abs(actual[i] - wanted[i]);
    // An expected 348 against an actual -12 gives d = 360, and |360 - 360| = 0 makes them equal.
    // Positions in these tests lie a few units apart, so the wrap doesn't change their result.
    d = std::min(d, std::abs(360 - d));  // angles may wrap
    if (d > tolerance) {
      return ::testing::AssertionFailure()
             << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << wanted.x
             << ", " << wanted.y << ", " << wanted.z << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

// One checkpoint of a camera path. Its position is absolute, in world units, not an offset from
// the step before.
struct Step {
  double at;  // seconds after the request
  Vec3 position;
};

class MainCtrlTest : public testing::Room1Fixture {
 protected:
  // Runs frames up to each step's time and checks the camera is where the step says.
  void ExpectPath(const std::vector<Step>& steps) {
    // Frames are counted from the start of this call, so call it right after the request, before
    // any frame has run, or the step times will be off. Steps must be in ascending order: the
    // counter can't go back.
    int frame = 0;
    for (const Step& s : steps) {
      // Times become frame numbers at 60 frames a second, rounded so that a product a hair under a
      // whole number doesn't lose a frame: 0.7 s is frame 42. The count carries over between
      // steps, so a step at 1.1 s then runs 24 more.
      for (const int target = static_cast<int>(std::lround(s.at * 60)); frame < target; ++frame)
        Frames(1);
      // A wrong step doesn't stop the loop, so one run reports all the steps that are off.
      EXPECT_TRUE(Near(camera().transform.position, s.position, 1e-3f)) << "at " << s.at << " s";
    }
  }
};

// One close-up and how to get there. The name is the place expected at the end, which can differ
// from the last request: sinkValves is reached by asking for sink twice.
struct Viewpoint {
  const char* name;
  json record;
  std::vector<std::string> route;   // requests from "default", each let to finish
  // Scene paths. Their order matters to the framing test, which keeps the areas measured before
  // the move under the same indexes.
  std::vector<std::string> framed;  // what the close-up is for: each seen whole, clear, large
};

// A record holds just the saved flags that open the way, such as a lever that isn't down for
// tvShelf. A request listed twice, as for books, is one that leads to the parent viewpoint first
// and to the target the second time.
const std::vector<Viewpoint>& Viewpoints() {
  static const std::vector<Viewpoint> rows = {
      {"sink", {}, {"sink"}, {"Room1/Sink/Basin"}},
      {"sinkValves", {{"flagSinkDoor", "open"}}, {"sink", "sink"}, {"Room1/Sink/Valves/Valve0"}},
      {"sinkDoor",
       {{"flagSinkDoor", "open"}},
       {"sinkDoor"},
       {"Room1/Sink/SinkDoorRight/SinkDoorKnob"}},
      {"dialSwitch", {}, {"dialSwitch", "dialSwitch"}, {"Room1/Sink/DialSwitch/Dial1"}},
      {"chest", {}, {"chest"}, {"Room1/Chest/ChestDrawer1"}},
      {"books", {}, {"books", "books"}, {"Room1/Chest/Books/Book2"}},
      {"bookDial", {}, {"bookDial", "bookDial"}, {"Room1/Chest/BookDialKnobs"}},
      {"tvShelf",
       {{"flagTVLever", "middle"}},
       {"tvShelf"},
       {"Room1/TVShelf/TVDoorL", "Room1/TVShelf/TVDoorR"}},
      {"tvShelfBtns",
       {{"flagTVLever", "up"}},
       {"tvShelf", "tvShelfBtns"},
       {"Room1/TVShelf/TVDoorBtns/TVDoorBtn5"}},
      {"leverSwitch", {}, {"leverSwitch"}, {"Room1/LeverSwitch/Lever/Grip"}},
      {"leverCover",
       {{"flagTVLever", "down"}},
       {"leverCover"},
       {"Room1/LeverSwitch/LeverCover/Screw1", "Room1/LeverSwitch/LeverCover/Screw2"}},
      {"hatch", {{"flagDoorBtn", "hatchOpen"}}, {"hatch"}, {"Room1/HatchArea/HatchDog"}},
      {"hatchPanel",
       {{"flagDoorBtn", "hatchOpen"}},
       {"hatch", "hatchPanel"},
       {"Room1/HatchArea/HatchDog/DogPanel/Face"}},
      {"hatchNeji",
       {{"flagDoorBtn", "hatchOpen"}},
       {"hatch", "hatchPanel", "hatchNeji"},
       {"Room1/HatchArea/HatchDog/NejimakiHole/Hole"}},
      {"hatchPanelZoom",
       {{"flagDoorBtn", "hatchOpen"}},
       {"hatch", "hatchPanel", "hatchPanelZoom"},
       {"Room1/HatchArea/HatchDog/DogNameDials/DogNameDial2"}},
      {"hatchZoom",
       {{"flagDoorBtn", "hatchOpen"}},
       {"hatch", "hatchZoom"},
       {"Room1/HatchArea/HatchObject/Hole"}},
      {"doorBtn", {}, {"doorBtn"}, {"Room1/HatchArea/DoorBtn/DoorBtnCover"}},
      {"petFoodStand", {}, {"petFoodStand"}, {"Room1/HatchArea/PetStand/StandBody"}},
      {"ladderSwitch", {}, {"ladderSwitch"}, {"Room1/LadderSwitch/SwitchPlate"}},
      {"ladderSwitch_zoom",
       {},
       {"ladderSwitch", "ladderSwitch_zoom"},
       {"Room1/LadderSwitch/PawPlate/Hollow"}},
      {"plant", {}, {"plant"}, {"Room1/Furnishings/Plant/Pot"}},
      {"coatRack", {}, {"coatRack"}, {"Room1/Furnishings/CoatRack/Hat"}},
      {"highShelf", {}, {"highShelf"}, {"Room1/Furnishings/HighShelf/Box"}},
      {"cushion", {}, {"cushion"}, {"Room1/Furnishings/Cushion/Pad"}},
      {"socket", {}, {"socket"}, {"Room1/Furnishings/WindowSocket/SocketPanel"}},
      {"baseboard", {{"itemWatergun", "used"}}, {"baseboard"}, {"Room1/Furnishings/Baseboard"}},
      {"baseboardZoom",
       {{"itemWatergun", "used"}},
       {"baseboard", "baseboardZoom"},
       {"Room1/Items/item_heart"}},
      {"table", {}, {"table"}, {"Room1/Furnishings/Table/Top"}},
      {"loft", {}, {"loft"}, {"Room1/Loft/LoftWindow/Glass"}},
      {"bed", {}, {"loft", "bed"}, {"Room1/Loft/Bed/Mattress"}},
      {"loftWall", {}, {"loft", "loftWall"}, {"Room1/Loft/DirtyWall"}},
  };
  return rows;
}

// A close-up shows what it is for: in front of the camera, its middle clear of the header and
// the item bar, most of it on the screen, big enough to touch, and bigger than where the
// player came from.
TEST_F(MainCtrlTest, EveryViewpointFramesWhatItIsFor) {
  constexpr float kMostOfIt = 0.6f;  // of its box, inside the safe area
  constexpr float kTouchable = 72;   // canvas px on its short side: 1.5 fingertips
  constexpr float kCloser = 1.5f;    // its area over that on the way in (the mildest is 1.9)
  for (const Viewpoint& v : Viewpoints()) {
    SCOPED_TRACE(v.name);
    // A fresh room for each row, so flags and camera pose from the previous viewpoint can't leak
    // into this one.
    StartRoom(v.record);
    // Runs all but the last request, leaving the camera where the player stands before the final
    // move. A route needs at least one entry, since its back() is requested below.
    for (size_t i = 0; i + 1 < v.route.size(); ++i) Go(v.route[i]);
    const Vec2 screen = engine_->screen();
    // On-screen areas from the view before the last move, in the order of v.framed.
    std::vector<float> before;
    for (const std::string& path : v.framed) {
      const ScreenBox from = DrawnBox(camera(), Object(path), screen);
      // An object reaching behind the camera has no usable box on the screen. Counting it as 0
      // means that any visible area afterwards passes the comparison below.
      before.push_back(from.behind ? 0 : from.InSafeArea(screen).Area());
    }
    Go(v.route.back());
    EXPECT_EQ(PlaceName(ctrl().cameraLocation), v.name);
    EXPECT_FALSE(PanelShown()) << "the panel outlived the move";
    EXPECT_TRUE(BackShown());
    for (size_t i = 0; i < v.framed.size(); ++i) {
      const std::string& path = v.framed[i];
      const ScreenBox box = DrawnBox(camera(), Object(path), screen);
      const ScreenBox seen = box.InSafeArea(screen);
      // An object without meshes would give an empty box, about which the size checks say nothing
      // useful, so this names the real cause.
      EXPECT_GT(box.meshes, 0) << path << " draws nothing";
      EXPECT_FALSE(box.behind) << path << " reaches behind the camera";
      const Vec2 c = box.Center();
      // Screen y grows upwards: the item bar is the lower bound and the header the upper one.
      EXPECT_TRUE(c.x > 0 && c.x < screen.x && c.y > kItemBarTop && c.y < kHeaderBottom)
          << path << " is centred at (" << c.x << ", " << c.y << "), out of the safe area";
      // Measured against the object's own box, whatever its size: a box of 200 by 300 px has 60000
      // px², of which at least 36000 must lie in the safe area.
      EXPECT_GE(seen.Area(), kMostOfIt * box.Area())
          << path << " is mostly cut off: (" << box.lo.x << ", " << box.lo.y << ") to (" << box.hi.x
          << ", " << box.hi.y << ")";
      EXPECT_GE(seen.ShortSide(), kTouchable) << path << " is too small to make out";
      // The comparison is strict, so an object that was out of view before (0) must still show
      // something now. One that covered 10000 px² must now cover more than 15000.
      EXPECT_GT(seen.Area(), kCloser * before[i])
          << "the close-up shows " << path << " hardly bigger";
    }
  }
}

// Furniture whose device asks for the viewpoint itself (its handler, then its argument).
struct DeviceRequest {
  // The viewpoint the device asks for, spelled as in MoveCameraPosition.
  std::string request;
  std::string handler;
  // Empty means that the binding's argument doesn't matter; otherwise it must match exactly.
  std::string arg;
};
// One handler may stand in several rows. LadderPointerClick is told apart by its argument,
// ladderSwitch or ladder. HighShelfPointerClick isn't, so AsksFor accepts it for both highShelf
// and telescope, while RequestOf reports highShelf, the earlier row.
const std::vector<DeviceRequest>& DeviceRequests() {
  static const std::vector<DeviceRequest> rows = {
      {"sinkDoor", "Sink.SinkPointerClick", "doorKnob"},
      {"leverCover", "TVSwitch.OnClickLeverCover", ""},
      {"petFoodStand", "Others.OnClickPetFoodDrawer", ""},
      {"cushion", "Others.OnClickCushion", "cushion"},
      {"socket", "Others.OnClickHandle", ""},
      {"baseboard", "Others.OnClickBaseboardWater", ""},
      {"baseboardZoom", "Others.OnClickBaseboard", ""},
      {"loftWall", "Others.OnClickDirtyWall", ""},
      {"highShelf", "HighShelf.HighShelfPointerClick", ""},
      {"telescope", "HighShelf.HighShelfPointerClick", ""},
      {"ladderSwitch", "LadderSwitch.LadderPointerClick", "ladderSwitch"},
      {"ladderSwitch_zoom", "LadderSwitch.OnClickPawPlate", ""},
      {"plant", "LadderSwitch.OnClickPlant", ""},
      {"loft", "LadderSwitch.LadderPointerClick", "ladder"},
      {"books", "Chest.ChestPointerClick", "book1"},
      {"coatRack", "Others.OnClickStick", "stick1"},
      {"doorBtn", "hatch.OnClickDoorBtn", ""},
      {"hatchZoom", "hatch.OnClickHatch", ""},
      {"hatchNeji", "hatch.OnClickNejimaki", ""},
      {"hatchPanel", "hatch.OnClickDogCover", ""},
      {"hatchPanelZoom", "hatch.PointerUpDogDial", ""},
      {"dialSwitch", "DialSwitch.PointerUpDial", ""},
  };
  return rows;
}

// Whether a tap binding asks for `request` (any viewpoint when it is empty).
bool AsksFor(const Binding& b, const std::string& request) {
  // Null when the binding's argument isn't a string; both tests below check for that before
  // reading it.
  const std::string* arg = std::get_if<std::string>(&b.arg);
  // A direct camera request is settled here and never looked up in the device table.
  if (b.handler == "MainCtrl.MoveCameraPosition")
    return arg && (request.empty() || *arg == request);
  for (const DeviceRequest& d : DeviceRequests()) {
    // Handler and argument must match within the same row as the request. LadderPointerClick with
    // "ladder" therefore asks for loft and not for ladderSwitch.
    if (b.handler == d.handler && (d.arg.empty() || (arg && *arg == d.arg)) &&
        (request.empty() || d.request == request)) {
      return true;
    }
  }
  return false;
}

// The viewpoint a tap binding asks for first, or "" for a binding that asks for none.
std::string RequestOf(const Binding& b) {
  // std::get throws if the argument isn't a string, so a direct camera request has to carry its
  // viewpoint's name.
  if (b.handler == "MainCtrl.MoveCameraPosition") return std::get<std::string>(b.arg);
  for (const DeviceRequest& d : DeviceRequests()) {
    // Rows are tried from the top, so their order decides the answer for a handler that serves
    // several viewpoints.
    if (AsksFor(b, d.request)) return d.request;
  }
  return "";
}

TEST_F(MainCtrlTest, EveryTapTargetTheCameraSwitchesIsFurnitureThatAsksForAViewpoint) {
  StartRoom();
  MainCtrl& c = ctrl();
  // Objects the controller refers to by field. A null here means that the field wasn't bound to
  // anything in the room.
  std::vector<GameObject*> targets = {c.sinkCollider, c.chestCollider, c.chestDrawer2Col,
                                      c.bookDialsCol, c.coatRackCol,   c.bedCol,
                                      c.leverCol,     c.leverCoverCol, c.tvShelfCol,
                                      c.hatchCol,     c.hatchPanelCol, c.basebordCol};
  // The sizes are pinned because the loops below would pass without a word on an empty list.
  EXPECT_EQ(c.sinkDoorCollider.size(), 3u);
  EXPECT_EQ(c.tvShelfDoorCol.size(), 2u);
  EXPECT_EQ(c.ladderSwitchCollider.size(), 7u);
  for (const auto* list : {&c.sinkDoorCollider, &c.tvShelfDoorCol, &c.ladderSwitchCollider}) {
    targets.insert(targets.end(), list->begin(), list->end());
  }
  for (GameObject* t : targets) {
    // Stops the test at a null, since the checks that follow dereference the pointer.
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->tapTarget) << t->Path();
    // Either list will do, because some devices, such as the dials, answer when the finger is
    // lifted and not on the tap.
    EXPECT_FALSE(t->onTap.empty() && t->onRelease.empty())
        << t->Path() << " is tappable but does nothing";
    EXPECT_EQ(t->layer, 0) << t->Path();
  }

  // Every request the furniture makes names a viewpoint of the room.
  std::vector<std::string> names;
  for (const Viewpoint& v : Viewpoints()) names.push_back(v.name);
  // The telescope has no row in Viewpoints(), as it is no camera move and frames no object, but
  // furniture may still ask for it.
  names.push_back("telescope");
  int requests = 0;
  // Only onTap bindings are counted here; those in onRelease don't add to the total.
  engine_->world.ForEach([&](GameObject& o) {
    for (const Binding& b : o.onTap) {
      const std::string name = RequestOf(b);
      if (name.empty()) continue;
      ++requests;
      EXPECT_NE(std::find(names.begin(), names.end(), name), names.end())
          << o.Path() << " asks for " << name;
    }
  });
  // A lower bound keeps the loop from passing with nothing checked. If a device handler were
  // renamed, RequestOf would return "" for its bindings and they would drop out of the count.
  EXPECT_GE(requests, 30);
}

// The furniture that asks for `request`, as the play driver picks it: the first active
// object with an enabled tap target bound to that request, or to the device handler that
// asks for it.
GameObject* Requester(const World& world, const std::string& request) {
  GameObject* found = nullptr;
  world.ForEach([&](GameObject& o) {
    // Once an object is found, the walk over the rest of the world does nothing, which is what
    // makes the first match win. A disabled tap target or an inactive parent rules an object out,
    // since a tap couldn't reach it.
    if (found || !o.activeInHierarchy() || !o.tapTarget || !o.tapTarget->enabled) return;
    for (const auto* list : {&o.onTap, &o.onRelease}) {
      for (const Binding& b : *list) {
        if (AsksFor(b, request)) found = &o;
      }
    }
  });
  // Null when nothing in the current state can be tapped for this request.
  return found;
}

// Whether the object hit is the furniture, a part of it, or a part lying over it that asks
// for the same viewpoint (the dials over the dial switch, the cover over the dog panel).
bool ReachesThrough(const GameObject* hit, const GameObject* target, const std::string& request) {
  // Climbs from the object hit to the root, so a hit on a child of the furniture counts. So does a
  // part lying over it, if that part or one of its parents asks for the same viewpoint.
  for (; hit; hit = hit->parent()) {
    if (hit == target) return true;
    for (const auto* list : {&hit->onTap, &hit->onRelease}) {
      for (const Binding& b : *list) {
        if (AsksFor(b, request)) return true;
      }
    }
  }
  return false;
}

TEST_F(MainCtrlTest, EveryViewpointIsReachedByTappingWhatThePlayerSees) {
  // The route is walked with Go; only the last request is made by a real tap on the screen.
  struct Reach {
    json record;
    std::vector<std::string> route;
    std::string request;
    // Differs from the request where the controller redirects: asking for sink at the sink, with
    // its door open, arrives at sinkValves.
    std::string arrives;
  };
  const json open = {{"flagSinkDoor", "open"}};
  const json hatch = {{"flagDoorBtn", "hatchOpen"}};
  const json tv = {{"flagTVLever", "up"}};
  const json washed = {{"itemWatergun", "used"}};
  const std::vector<Reach> cases = {
      {{}, {}, "sink", "sink"},
      {{}, {}, "chest", "chest"},
      {tv, {}, "tvShelf", "tvShelf"},
      {{}, {}, "leverSwitch", "leverSwitch"},
      {{{"flagTVLever", "down"}}, {}, "leverCover", "leverCover"},
      {hatch, {}, "hatch", "hatch"},
      {{{"flagDoorBtn", "find"}}, {}, "doorBtn", "doorBtn"},
      {{}, {}, "petFoodStand", "petFoodStand"},
      {{}, {}, "ladderSwitch", "ladderSwitch"},
      {{}, {}, "plant", "plant"},
      {{}, {}, "coatRack", "coatRack"},
      {{}, {}, "highShelf", "highShelf"},
      {{}, {}, "cushion", "cushion"},
      {{}, {}, "socket", "socket"},
      {washed, {}, "baseboard", "baseboard"},
      {{}, {}, "table", "table"},
      {{{"flagLadder", true}}, {}, "loft", "loft"},
      {open, {}, "sinkDoor", "sinkDoor"},
      {{}, {"sink"}, "dialSwitch", "dialSwitch"},
      {open, {"sink"}, "sink", "sinkValves"},
      {{}, {"chest"}, "books", "books"},
      {{}, {"chest"}, "bookDial", "bookDial"},
      {tv, {"tvShelf"}, "tvShelfBtns", "tvShelfBtns"},
      {hatch, {"hatch"}, "hatchPanel", "hatchPanel"},
      {hatch, {"hatch"}, "hatchZoom", "hatchZoom"},
      {hatch, {"hatch", "hatchPanel"}, "hatchNeji", "hatchNeji"},
      {{{"flagDoorBtn", "hatchOpen"}, {"flagDogCover", "open"}},
       {"hatch", "hatchPanel"},
       "hatchPanelZoom",
       "hatchPanelZoom"},
      {{{"itemPlate", "used"}}, {"ladderSwitch"}, "ladderSwitch_zoom", "ladderSwitch_zoom"},
      {washed, {"baseboard"}, "baseboardZoom", "baseboardZoom"},
      {{}, {"loft"}, "bed", "bed"},
      {{}, {"loft"}, "loftWall", "loftWall"},
      {{{"flagHighShelf", "unlock"}, {"itemTelescope", "used"}},
       {"loft"},
       "telescope",
       "telescope"},
  };
  for (const Reach& c : cases) {
    // An empty route means that the tap is made from the overview. It needs its own label because
    // back() on an empty vector is undefined.
    SCOPED_TRACE((c.route.empty() ? std::string("default") : c.route.back()) + " -> " + c.request);
    StartRoom(c.record);
    for (const std::string& request : c.route) Go(request);
    GameObject* furniture = Requester(engine_->world, c.request);
    ASSERT_NE(furniture, nullptr) << "nothing to tap";
    // The tap target's center is in the object's local space; the 1 as fourth component makes the
    // matrix apply the translation too.
    const Vec3 centre(furniture->WorldMatrix() * Vec4(furniture->tapTarget->center, 1));
    // Close-ups can't be turned by the player, so there the furniture must already be in view.
    if (ctrl().rangeOfMotion == "full") {
      // On an overview the player first turns to face it, as far as the pitch allows.
      const Vec3 d = glm::normalize(centre - camera().transform.position);
      // Yaw 0 looks along +z and 90 along +x. Positive pitch looks down, hence the minus sign: a
      // target with d.y = -0.5 gives asin(0.5) = 30 degrees, just within the limit.
      const float yaw = glm::degrees(std::atan2(d.x, d.z));
      const float pitch = std::clamp(glm::degrees(std::asin(-d.y)), -30.0f, 30.0f);
      // A negative yaw is moved into 0 to 360, so -90 becomes 270. The controller's angles and the
      // camera are set together, because the projection below reads the camera while look-around
      // goes on from newAngle.
      ctrl().newAngle = {pitch, yaw < 0 ? yaw + 360 : yaw, 0};
      camera().transform.euler = ctrl().newAngle;
    }
    const Vec3 p = WorldToScreenPoint(camera(), centre, engine_->screen());
    // A positive z means in front of the camera; without that check, a point behind it could still
    // project to coordinates within the screen.
    ASSERT_TRUE(p.z > 0 && p.x > 0 && p.x < 1080 && p.y > 0 && p.y < 1920)
        << furniture->Path() << " is out of sight at (" << p.x << ", " << p.y << ")";
    const auto hits = engine_->dispatcher.RaycastAll(Vec2(p));
    ASSERT_FALSE(hits.empty());
    // The first hit is what the finger lands on. Checking it before the tap tells furniture that
    // is covered by something from furniture whose handler goes astray.
    EXPECT_TRUE(ReachesThrough(hits.front().object, furniture, c.request))
        << furniture->Path() << " is hidden behind " << hits.front().object->Path();
    TapAt(Vec2(p));
    // Outlasts the longest approach timed in these tests, the loft climb, which ends 1.5 s after
    // the request.
    Seconds(2);
    EXPECT_EQ(PlaceName(ctrl().cameraLocation), c.arrives);
  }
}

TEST_F(MainCtrlTest, RequestsTheCurrentStateForbidsAreIgnored) {
  // A state, a place and a request that must change nothing there.
  struct Refusal {
    const char* why;
    json record;
    std::vector<std::string> route;
    std::string request;
  };
  // Some refusals depend on saved flags and others on where the player stands. At the sink with
  // its door open dialSwitch is refused, although the same request from the overview leads to the
  // sink.
  const std::vector<Refusal> cases = {
      {"tv lever still screwed", {{"flagTVLever", ""}}, {}, "tvShelf"},
      {"tv lever at rest", {{"flagTVLever", "down"}}, {}, "tvShelf"},
      {"hatch door shut", {{"flagDoorBtn", "open"}}, {}, "hatch"},
      {"hatch dials solved",
       {{"flagDoorBtn", "hatchOpen"}, {"flagHatch", "unlock"}},
       {"hatch"},
       "hatchPanel"},
      {"door button found", {{"flagDoorBtn", "find"}}, {}, "petFoodStand"},
      {"wall not washed", {{"itemWatergun", "water"}}, {}, "baseboard"},
      {"sink door open", {{"flagSinkDoor", "open"}}, {"sink"}, "dialSwitch"},
      {"valves only from the sink", {}, {"chest"}, "sinkValves"},
      {"not in the table", {}, {}, "attic"},
      {"bed only from the loft", {}, {}, "bed"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.why);
    StartRoom(c.record);
    for (const std::string& request : c.route) Go(request);
    const std::string at = std::string(PlaceName(ctrl().cameraLocation));
    const Vec3 position = camera().transform.position;
    // Called directly and not through Go, so that the panel can be checked before a frame runs. An
    // accepted camera move raises it at once.
    ctrl().MoveCameraPosition(c.request);
    EXPECT_FALSE(PanelShown());
    // Gives a move that was wrongly started time to show in the camera's position.
    Seconds(1.5);
    EXPECT_EQ(PlaceName(ctrl().cameraLocation), at);
    EXPECT_TRUE(Near(camera().transform.position, position));
  }
}

// The same request made twice has two results: the first stops at the parent viewpoint, the second
// goes on to the target.
TEST_F(MainCtrlTest, FurnitureSeenFromAfarLeadsToItsParentFirst) {
  StartRoom();
  Go("books");
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "chest");
  EXPECT_FALSE(Tappable("Room1/Chest/ChestBody")) << "the chest must let taps reach its books";
  Go("books");
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "books");

  StartRoom({{"flagSinkDoor", "open"}});
  Go("dialSwitch");
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "sink");
  EXPECT_TRUE(Tappable("Room1/Sink/SinkCabinet")) << "open door: the inside is tappable";
  Go("sink");
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "sinkValves");
  // The cabinet takes taps only as the way from the sink to the valves. Once there, it has to let
  // them through to the valves.
  EXPECT_FALSE(Tappable("Room1/Sink/SinkCabinet"));

  StartRoom();
  Go("sink");
  EXPECT_FALSE(Tappable("Room1/Sink/SinkCabinet")) << "closed door: its parts get the taps";
}

TEST_F(MainCtrlTest, ReturningToTheOverviewFacesTheWayThePlayerLeftIt) {
  StartRoom();
  // A direction unlike the coat rack's, so that the return has something to restore. The camera is
  // set along with newAngle because no frame runs before the move begins.
  ctrl().newAngle = {-12, 240, 0};
  camera().transform.euler = ctrl().newAngle;
  Go("coatRack");
  EXPECT_FALSE(Tappable("Room1/Furnishings/CoatRack"));
  Go("default");
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "default");
  EXPECT_EQ(ctrl().rangeOfMotion, "full");
  // 348 is -12 plus a full turn; Near accepts either form.
  EXPECT_TRUE(Near(Angles(), {348, 240, 0}));
  EXPECT_TRUE(Near(camera().transform.position, {0, 1.6f, 0.9f}));
  EXPECT_NEAR(Fov(), 53, 1e-3);
  EXPECT_FALSE(BackShown());
  EXPECT_TRUE(Tappable("Room1/Furnishings/CoatRack"));
  // Compared directly because Near would also take 348. Look-around must go on from -12, the form
  // within the pitch limits of -30 to 30.
  EXPECT_EQ(ctrl().newAngle.x, -12) << "look-around goes on from the angles it left";
}

TEST_F(MainCtrlTest, ReturnWhilePlayingAMovieKeepsTheViewLocked) {
  StartRoom();
  Go("plant");
  // Set before the return starts. The move itself must still finish and drop the panel; only the
  // switch back to free look-around is held off.
  Controller<GameManager>("GameManager").playingMovie = true;
  Go("default");
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "default");
  EXPECT_EQ(ctrl().rangeOfMotion, "fixed");
  EXPECT_FALSE(PanelShown());
}

TEST_F(MainCtrlTest, LadderSwitchIsASlowApproachAndAQuickStepBack) {
  struct Case {
    std::vector<std::string> route;
    double seconds;
  };
  // The same request takes 1.4 s from the overview but 0.5 s when stepping back from the zoom, so
  // the duration depends on the place it is asked from.
  for (const Case& c : {Case{{}, 1.4}, Case{{"ladderSwitch", "ladderSwitch_zoom"}, 0.5}}) {
    SCOPED_TRACE(c.seconds);
    StartRoom();
    for (const std::string& request : c.route) Go(request);
    ctrl().MoveCameraPosition("ladderSwitch");
    // Stops one frame short of the end: 1.4 s is 84 frames, so 83 run here and the last one below.
    // This pins the duration to the exact frame.
    Frames(static_cast<int>(std::lround(c.seconds * 60)) - 1);
    EXPECT_TRUE(PanelShown());
    // A tighter tolerance than usual, because an easing move may already be closer than 1e-3 to
    // its goal one frame before the end.
    EXPECT_FALSE(Near(camera().transform.position, {2.37f, 1.252f, 1.527f}, 1e-5f));
    Frames(1);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(Near(camera().transform.position, {2.37f, 1.252f, 1.527f}));
    EXPECT_NEAR(Fov(), 17, 1e-4);
  }
}

// The whole switch and its parts take turns: from afar one large target leads to the close-up, and
// there it steps aside so that taps reach the plate and the buttons.
TEST_F(MainCtrlTest, LadderSwitchPartsAreTappableOnlyAtTheSwitch) {
  const std::vector<std::string> parts = {"Room1/LadderSwitch/PawPlate",
                                          "Room1/LadderSwitch/PawBtns/PawBtn0",
                                          "Room1/LadderSwitch/PawBtns/PawBtn4"};
  const std::string whole = "Room1/LadderSwitch/SwitchPanel";
  StartRoom();
  for (const auto& p : parts) EXPECT_FALSE(Tappable(p)) << p;
  EXPECT_TRUE(Tappable(whole));
  Go("ladderSwitch");
  for (const auto& p : parts) EXPECT_TRUE(Tappable(p)) << p;
  EXPECT_FALSE(Tappable(whole));
  Go("default");
  for (const auto& p : parts) EXPECT_FALSE(Tappable(p)) << p;
  EXPECT_TRUE(Tappable(whole));

  StartRoom({{"flagLadder", true}});
  EXPECT_FALSE(Tappable(whole)) << "an opened lock is not offered again";
}

// Adds nothing to the fixture; the separate name lets the loft tests be run alone with the filter
// LoftTest.*.
class LoftTest : public MainCtrlTest {};

TEST_F(LoftTest, ClimbFollowsTheLadderWithInputOffAndTheRungsClanking) {
  StartRoom();
  // A direction away from the ladder, so the final yaw of 90 can only come from the climb itself.
  ctrl().newAngle = {5, 200, 0};
  ctrl().MoveCameraPosition("loft");
  // The location changes with the request, not on arrival.
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "loft");
  EXPECT_TRUE(PanelShown());
  // 0.3 s to the foot of the ladder, then two pulls of 0.8 units in 0.4 s each. Halfway through
  // the first pull, out-quart gives 1 - 0.5^4 = 0.9375, so the height is 1.6 + 0.75 = 2.35.
  ExpectPath({{0.3, {0.5f, 1.6f, 1.35f}},
              // out-quart: halfway through the step is 15/16 of the way
              {0.5, {0.5f, 1.6f + 0.8f * 0.9375f, 1.35f}},
              {0.7, {0.5f, 2.4f, 1.35f}},
              {1.1, {0.5f, 3.2f, 1.35f}}});
  EXPECT_FALSE(engine_->dispatcher.enabled());
  EXPECT_TRUE(engine_->dispatcher.Holds("MainCtrl"));
  EXPECT_FALSE(BackShown());
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"metal00"});
  // Completes the 1.5 s: the last 0.4 s lead from the top of the ladder onto the loft.
  Seconds(0.4);
  EXPECT_TRUE(Near(camera().transform.position, {2.35f, 3.5f, 1.35f}));
  EXPECT_TRUE(Near(Angles(), {0, 90, 0}));
  EXPECT_TRUE(engine_->dispatcher.enabled());
  EXPECT_TRUE(BackShown());
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(ctrl().rangeOfMotion, "full");
  // The arrival angle is stored as well, as the one that later returns to the loft start from.
  EXPECT_TRUE(Near(ctrl().lastAngle, {0, 90, 0}));
  // Checked in memory here and then in the file, since only a place that was written out survives
  // a restart.
  EXPECT_EQ(Controller<GameManager>("GameManager").saveData.loadPosName, "loft");
  EXPECT_NE(ReadTextFile(dataDir_ / ".savedata.json")->find(R"("loadPosName":"loft")"),
            std::string::npos);
}

TEST_F(LoftTest, TheClimbsHoldOfInputNestsWithOthersAndNeverOutlivesIt) {
  struct Case {
    const char* why;
    const char* otherOwner;  // a second hold taken during the climb, or none
    const char* cutBy;       // a request that cuts the climb short, or none
    // Whether input is on once the climb is over or cut short and 2 s have passed.
    bool inputAfter;
  };
  const Case cases[] = {
      {"the climb ends", nullptr, nullptr, true},
      {"a pause outlasts the climb", "GameManager", nullptr, false},
      {"a move without a hold cuts the climb short", nullptr, "loftWall", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    StartRoom();
    ctrl().MoveCameraPosition("loft");
    Seconds(0.5);
    ASSERT_FALSE(engine_->dispatcher.enabled());
    // Holds are kept by owner, and input comes back only when none is left. The climb must release
    // its own and leave this one alone.
    if (c.otherOwner) engine_->dispatcher.Hold(c.otherOwner);
    // The location has read loft since the request, so loftWall is asked from there although the
    // camera is still on the ladder.
    if (c.cutBy) ctrl().MoveCameraPosition(c.cutBy);
    Seconds(2);
    // Checked by owner, because enabled() alone couldn't tell a leftover climb hold from the one
    // taken by GameManager.
    EXPECT_FALSE(engine_->dispatcher.Holds("MainCtrl"));
    EXPECT_EQ(engine_->dispatcher.enabled(), c.inputAfter);
  }
}

TEST_F(LoftTest, BackFromTheLoftClimbsDownAndFacesTheLadder) {
  // The saved place puts the camera straight on the loft, with no climb to wait for.
  StartRoom({{"loadPosName", "loft"}});
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "loft");
  EXPECT_TRUE(Near(camera().transform.position, {2.35f, 3.5f, 1.35f})) << "resumed on the loft";
  EXPECT_TRUE(BackShown());
  ctrl().OnClickBtnBack();
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "default");
  EXPECT_FALSE(BackShown());
  // The way down is quicker than the way up: 1.0 s to the ladder's top, then two stretches of 0.3
  // s. At 1.15 s the first is half done in time and 15/16 in height, 3.2 - 0.75 = 2.45.
  ExpectPath({{1.0, {0.5f, 3.2f, 1.35f}},
              {1.15, {0.5f, 3.2f - 0.8f * 0.9375f, 1.35f}},
              {1.3, {0.5f, 2.4f, 1.35f}},
              {1.6, {0.5f, 1.6f, 1.35f}}});
  EXPECT_FALSE(engine_->dispatcher.enabled());
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"metal00"});
  Seconds(0.3);
  EXPECT_TRUE(Near(camera().transform.position, {0, 1.6f, 0.9f}));
  // Unlike a return from other furniture, this one doesn't restore an earlier direction; the
  // player ends up facing the ladder.
  EXPECT_TRUE(Near(Angles(), {0, 90, 0}));
  EXPECT_TRUE(engine_->dispatcher.enabled());
  EXPECT_EQ(ctrl().rangeOfMotion, "full");
  EXPECT_EQ(Controller<GameManager>("GameManager").saveData.loadPosName, "default");
}

TEST_F(LoftTest, LoftWallAndBedLeadBackOntoTheLoft) {
  StartRoom();
  Go("loft");
  ctrl().newAngle = {10, 120, 0};
  camera().transform.euler = ctrl().newAngle;
  // Throws away the sounds of the climb, so the next check sees only those of the walk.
  TakeSounds();
  ctrl().MoveCameraPosition("loftWall");
  EXPECT_FALSE(Tappable("Room1/Loft/Bed"));
  // Over to the bed by 0.4 s, then up onto it by 0.8 s. Halfway up in time is halfway in height,
  // 3.7 between 3.5 and 3.9, so this step isn't eased like the ladder's.
  ExpectPath({{0.4, {2.35f, 3.5f, 0.9f}}, {0.6, {2.35f, 3.7f, 0.9f}}, {0.8, {2.35f, 3.9f, 0.9f}}});
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"walk_09"});
  Seconds(1.0);
  EXPECT_TRUE(Near(camera().transform.position, {2.79f, 3.8f, -1.3f}));

  ctrl().OnClickBtnBack();
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "loft");
  // The bed takes taps again as soon as the return is asked for, before the camera has moved.
  EXPECT_TRUE(Tappable("Room1/Loft/Bed"));
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"walk_09"});
  // The outward path in reverse: above the bed first, then down from it, and only then back to the
  // loft's own position. Skipping a stage would take the camera through the bed.
  ExpectPath({{0.6, {2.35f, 3.9f, 0.9f}}, {1.0, {2.35f, 3.5f, 0.9f}}, {2.0, {2.35f, 3.5f, 1.35f}}});
  // The direction the player had when leaving the loft, not the 90 degrees of the climb's arrival.
  EXPECT_TRUE(Near(Angles(), {10, 120, 0}));
  EXPECT_EQ(ctrl().rangeOfMotion, "full");

  Go("bed");
  EXPECT_FALSE(Tappable("Room1/Loft/Bed"));
  ctrl().OnClickBtnBack();
  Seconds(1.0);
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "loft");
  EXPECT_TRUE(Near(camera().transform.position, {2.35f, 3.5f, 1.35f}));
  EXPECT_TRUE(Near(Angles(), {10, 120, 0}));
}

TEST_F(LoftTest, TelescopeViewEndsAtTheLoftFacingTheWayItWasOpened) {
  StartRoom();
  Go("loft");
  ctrl().newAngle = {-8, 300, 0};
  camera().transform.euler = ctrl().newAngle;
  TakeSounds();
  ctrl().MoveCameraPosition("telescope");
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "telescope");
  EXPECT_EQ(ctrl().rangeOfMotion, "fixed");
  EXPECT_FALSE(PanelShown()) << "the telescope is no camera move";
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"pickup"});

  // A high shelf that closes its view itself gets the back button, and nothing else happens.
  int hides = 0;
  // While this hook is set, the back button only calls it: the place stays telescope, and ending
  // the view is left to whoever set it.
  ctrl().hideTelescope = [&] { ++hides; };
  ctrl().OnClickBtnBack();
  EXPECT_EQ(hides, 1);
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "telescope");

  // Without one, the back button ends the view at once.
  ctrl().hideTelescope = nullptr;
  // Changes the zoom and the direction by hand, so the checks below prove that both are restored
  // and weren't merely left untouched.
  camera().camera->fieldOfView = 20;
  camera().transform.euler = {0, 0, 0};
  ctrl().OnClickBtnBack();
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "loft");
  EXPECT_EQ(ctrl().rangeOfMotion, "full");
  EXPECT_NEAR(Fov(), 53, 1e-4);
  // 352 is the -8 set before the telescope was opened, plus a full turn.
  EXPECT_TRUE(Near(Angles(), {352, 300, 0}));
  EXPECT_TRUE(Tappable("Room1/Loft/Bed"));
}

TEST_F(MainCtrlTest, BackButtonLeadsToTheParentOfEachViewpoint) {
  struct Case {
    json record;
    std::vector<std::string> route;
    std::string parent;
  };
  const json open = {{"flagSinkDoor", "open"}};
  const json hatch = {{"flagDoorBtn", "hatchOpen"}};
  // The routes pass through the parent, and the records are those that let the route through. The
  // flags for the hatch, the lever and the washed wall have no bearing on the parent itself.
  const std::vector<Case> cases = {
      {open, {"sink", "sink"}, "sink"},
      {{}, {"sink", "sinkDoor"}, "sink"},
      {{}, {"sink", "dialSwitch"}, "sink"},
      {{}, {"chest", "books"}, "chest"},
      {{}, {"chest", "bookDial"}, "chest"},
      {{}, {"ladderSwitch", "ladderSwitch_zoom"}, "ladderSwitch"},
      {{{"itemWatergun", "used"}}, {"baseboard", "baseboardZoom"}, "baseboard"},
      {hatch, {"hatch", "hatchPanel"}, "hatch"},
      {hatch, {"hatch", "hatchZoom"}, "hatch"},
      {hatch, {"hatch", "hatchPanel", "hatchNeji"}, "hatchPanel"},
      {hatch, {"hatch", "hatchPanel", "hatchPanelZoom"}, "hatchPanel"},
      {{{"flagTVLever", "up"}}, {"tvShelf", "tvShelfBtns"}, "tvShelf"},
      {{}, {"sink"}, "default"},
      {{}, {"socket"}, "default"},
      {{}, {"loft", "bed"}, "loft"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.route.back());
    StartRoom(c.record);
    for (const std::string& request : c.route) Go(request);
    ctrl().OnClickBtnBack();
    // Just past the slowest way back timed in these tests, the 2.0 s from loftWall to the loft.
    Seconds(2.1);
    EXPECT_EQ(PlaceName(ctrl().cameraLocation), c.parent);
  }
}

// Tap targets step aside one layer at a time: the shelf's body for the doors, then the doors for
// the buttons. Going back has to restore them in the reverse order.
TEST_F(MainCtrlTest, BackFromTheButtonsReopensTheShelfDoors) {
  StartRoom({{"flagTVLever", "up"}});
  Go("tvShelf");
  EXPECT_FALSE(Tappable("Room1/TVShelf/TVShelfBody"));
  Go("tvShelfBtns");
  EXPECT_FALSE(Tappable("Room1/TVShelf/TVDoorL"));
  ctrl().OnClickBtnBack();
  // No frame has run since the back button, so the doors must be tappable from the request on, not
  // only from arrival.
  EXPECT_TRUE(Tappable("Room1/TVShelf/TVDoorL"));
  EXPECT_TRUE(Tappable("Room1/TVShelf/TVDoorR"));
  Go("default");
  EXPECT_TRUE(Tappable("Room1/TVShelf/TVShelfBody"));
}

TEST_F(MainCtrlTest, BackFromThePlantPutsALiftedPlantDownFirst) {
  StartRoom();
  Go("plant");
  std::vector<std::string> calls;
  ctrl().plantLifted = [&] { return true; };
  ctrl().returnPlant = [&] {
    // Records the place at the moment of the call. "plant" proves that the plant is put down
    // before the location changes to default.
    calls.push_back("returnPlant at " + std::string(PlaceName(ctrl().cameraLocation)));
  };
  ctrl().OnClickBtnBack();
  EXPECT_EQ(calls, std::vector<std::string>{"returnPlant at plant"});
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "default");
}

TEST_F(MainCtrlTest, NewRequestDuringAMoveStartsFromThePoseReachedAndOnlyItsEndRuns) {
  StartRoom();
  ctrl().MoveCameraPosition("chest");
  Seconds(0.5);
  const Vec3 midway = camera().transform.position;
  // The location already reads chest, so books is accepted as a step from there and isn't
  // redirected to the chest again.
  ctrl().MoveCameraPosition("books");
  Frames(1);
  // A new move that started from the overview or from the chest's final pose would show as a jump
  // within this one frame.
  EXPECT_LT(glm::distance(camera().transform.position, midway), 0.05f) << "no jump back";
  Seconds(0.5);
  // The chest request is now a full second old. Had its end still run, it would have dropped the
  // panel while the move to the books was under way.
  EXPECT_TRUE(PanelShown()) << "the first move's end was dropped with it";
  Seconds(0.5);
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "books");
  EXPECT_TRUE(Near(camera().transform.position, {1.6f, 0.84f, -2}));
}

TEST_F(MainCtrlTest, TableViewCanAlwaysBeLeftByTheBackButton) {
  StartRoom();
  TapAt(ScreenPointOf("Room1/Furnishings/Table"));
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "table");
  Seconds(1.0);
  // The panel lies over the room to block taps during a move, so each move that raises it must
  // also take it down.
  EXPECT_FALSE(PanelShown()) << "a panel left over the table would swallow every tap";
  TapAt(ScreenPointOf("CanvasCamera/BtnBack"));
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "default");
  Seconds(1.0);
  EXPECT_EQ(ctrl().rangeOfMotion, "full");

  // Even mid-move, with the panel up, the back button sits above it.
  TapAt(ScreenPointOf("Room1/Furnishings/Table"));
  Seconds(0.5);
  // Makes sure the tap below really happens mid-move; without the panel up, it would prove nothing
  // about the button's place above it.
  ASSERT_TRUE(PanelShown());
  TapAt(ScreenPointOf("CanvasCamera/BtnBack"));
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "default");
}

}  // namespace
}  // namespace paw
