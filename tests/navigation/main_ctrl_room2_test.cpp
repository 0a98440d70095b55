// SPDX-License-Identifier: GPL-3.0-or-later
// Room 2's camera on the real room content: its overviews, close-ups, the hops across the
// pool, the descent down the stepping stones and the back-button graph.

#include "navigation/main_ctrl_room2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/files.h"
#include "platform/state_report.h"
#include "platform/view.h"
#include "save/save_data.h"
#include "shell/game_manager.h"
#include "support/game_fixture.h"
#include "support/screen_box.h"

namespace paw {
namespace {

using nlohmann::json;

// The two ends of the pool crossing. The overviews differ in which of these targets takes taps:
// door_back answers on the ledge, door_front at the main overview and on the lower level, and
// neither at the true door.
constexpr const char* kDoorBack = "Room2/MainFloor/door_back_col";
constexpr const char* kDoorFront = "Room2/DoorFront/door_front_col";

// Drives the room's camera through its controller and reads back the camera, the interface and the
// record on disk. The accessors look their object up at each call instead of keeping a reference,
// because many tests call StartRoom several times, once for each case.
class Room2CameraTest : public testing::GameFixture {
 protected:
  // Starts room 2 past the first-run dialogs, with the record's members overridden by
  // `record`, and lets the fade-in end.
  void StartRoom(json record = json::object()) {
    // These two are forced whatever the caller passes, while the language is only a default, so a
    // case can ask for "jp" and still get past the dialogs.
    record["createdSaveData"] = true;
    record["start_comment"] = true;
    if (!record.contains("selectLang")) record["selectLang"] = "en";
    // The record has to be on disk before the scene starts, since the saved place decides where
    // the camera first stands.
    WriteData(".savedata.json", record.dump());
    Start("GameScene2");
    Seconds(2.1);
  }

  MainCtrl_room2& ctrl() { return Controller<MainCtrl_room2>("Main Camera"); }
  GameManager& gm() { return Controller<GameManager>("GameManager"); }
  GameObject& camera() { return Object("Main Camera"); }
  // This is the transform's own position, not the world one. The aiming tests subtract it from
  // world points, which holds only while no parent offsets the camera.
  Vec3 Position() { return camera().transform.position; }
  // These angles read from 0 to 360, whereas the controller's newAngle keeps its sign: a newAngle
  // of -45 about x shows here as 315, and -10 as 350.
  Vec3 Angles() { return camera().LocalEulerAngles(); }
  float Fov() { return camera().camera->fieldOfView; }
  bool PanelShown() { return Object("CanvasCamera/BlockPanel").activeSelf(); }
  bool BackShown() { return Object("CanvasCamera/BtnBack").activeSelf(); }
  bool Tappable(const std::string& path) { return Object(path).tapTarget->enabled; }
  // Asks the manager for its part of the state report. With no message the optional is empty and
  // equals no expected text, so a missing message fails a comparison just as a wrong one does.
  std::optional<std::string> Message() {
    StateReport report;
    gm().Describe(report);
    return report.message;
  }
  // Reads the file again at each call, so it proves that a change was written out and not merely
  // made in memory. Without a file it yields an empty object, whose members compare as null
  // instead of throwing.
  json SavedRecord() {
    return json::parse(ReadTextFile(dataDir_ / ".savedata.json").value_or("{}"));
  }

  // Sends the request straight to the controller and waits for the move. A box close-up takes 0.8
  // s, so the default second covers it; longer moves pass their own time. A refused request goes
  // unreported here, so callers check cameraLocation themselves.
  void Go(const std::string& name, double settle = 1.0) {
    ctrl().MoveCameraPosition(name);
    Seconds(settle);
  }
  void GoAlong(const std::vector<std::string>& path) {
    for (const std::string& name : path) Go(name);
  }
  // Calls the button's handler directly, without a tap, so it works even where the button is
  // hidden; its visibility is checked apart through BackShown.
  void Back(double settle = 1.5) {
    ctrl().OnClickBtnBack();
    Seconds(settle);
  }
};

// Compares each component on its own and does not wrap angles: 0 and 360 count as different, so
// expected angles must be written in the form the getter returns.
void ExpectVec(Vec3 actual, Vec3 wanted, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, wanted.x, tolerance);
  EXPECT_NEAR(actual.y, wanted.y, tolerance);
  EXPECT_NEAR(actual.z, wanted.z, tolerance);
}

TEST_F(Room2CameraTest, EachSavedOverviewPlacesTheCameraAndItsDoorTargets) {
  struct Case {
    std::string posName;
    Vec3 position;
    Vec3 angles;
    bool doorBack;
    bool doorFront;
  };
  // An x angle of 340 is 20 degrees above the horizon, since positive x looks down. A yaw of 270
  // faces towards negative x, from the main overview to the door.
  const Case cases[] = {
      {"default", {1.4f, 1.6f, 0}, {0, 270, 0}, false, true},
      {"door_front", {-9.5f, 2.9f, 0}, {0, 270, 0}, true, false},
      {"trueDoor", {-5.5f, -6.4f, 0}, {0, 270, 0}, false, false},
      {"blockDownSwitch", {-3.6f, -1.623f, 0}, {340, 270, 0}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.posName);
    StartRoom({{"loadPosName", c.posName}});
    ExpectVec(Position(), c.position);
    ExpectVec(Angles(), c.angles);
    EXPECT_EQ(PlaceName(ctrl().cameraLocation), c.posName);
    EXPECT_EQ(ctrl().rangeOfMotion, "full");
    EXPECT_EQ(Tappable(kDoorBack), c.doorBack);
    EXPECT_EQ(Tappable(kDoorFront), c.doorFront);
    EXPECT_FALSE(BackShown());
    EXPECT_FALSE(PanelShown());
  }
}

// A saved name that is no overview of the room (a close-up, another room's, none at all)
// resumes at the main overview and is repaired in the record.
TEST_F(Room2CameraTest, ASavedPlaceThatIsNoOverviewResumesAtTheMainOne) {
  for (const char* saved : {"box1_zoom", "loft", "cellar", ""}) {
    SCOPED_TRACE(saved);
    StartRoom({{"loadPosName", saved}});
    ExpectVec(Position(), {1.4f, 1.6f, 0});
    EXPECT_EQ(PlaceName(ctrl().cameraLocation), "default");
    EXPECT_EQ(gm().saveData.loadPosName, "default");
    EXPECT_TRUE(Tappable(kDoorFront));
    EXPECT_FALSE(BackShown());
  }
}

TEST_F(Room2CameraTest, LookingUpGoesToFortyFiveDegreesAndDownToThirty) {
  StartRoom();
  Down({540, 300});
  Move({540, 340});
  Move({540, 1900});
  // The finger has travelled 1560 pixels in this one move, yet the angle stands exactly at the
  // upper limit. The camera's own reading of the same pose is 360 - 45 = 315.
  EXPECT_FLOAT_EQ(ctrl().newAngle.x, -45);
  EXPECT_NEAR(Angles().x, 315, 1e-3);
  Move({540, 10});
  EXPECT_FLOAT_EQ(ctrl().newAngle.x, 30);
  Up({540, 10});
  // The drag is over: requests are honoured again.
  Go("box0");
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "box0");
}

TEST_F(Room2CameraTest, RequestsDuringADragAreIgnored) {
  StartRoom();
  Down({300, 900});
  Move({400, 900});
  // The finger stays down to the end of the test. Were no drag under way at this point, the
  // request below would be honoured and the test would be checking something else, hence the
  // assertion.
  ASSERT_TRUE(ctrl().isDragging);
  ctrl().MoveCameraPosition("box0");
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "default");
  EXPECT_FALSE(PanelShown());
}

TEST_F(Room2CameraTest, WhileAnItemIsZoomedMovesWaitAndTheBackButtonClosesTheZoomFirst) {
  StartRoom();
  Go("box3");
  GameObject& backdrop = Object("CanvasGame/PanelBackBlack");
  // The zoom view is stood in for by hand: the controller gets the backdrop, whose active state
  // tells it that an item is zoomed, and a callback that closes the view. The callback must hide
  // the backdrop, or the later request for box3_zoom would still be held back.
  ctrl().zoomItemsBack = &backdrop;
  int closes = 0;
  ctrl().closeZoomView = [&] {
    ++closes;
    backdrop.SetActive(false);
  };
  backdrop.SetActive(true);
  // One request leads deeper and one leads home, so both directions are shown to be blocked.
  for (const char* request : {"box3_zoom", "default"}) {
    SCOPED_TRACE(request);
    ctrl().MoveCameraPosition(request);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(PlaceName(ctrl().cameraLocation), "box3");
  }
  Back();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "box3")
      << "closing the zoom view is all the button does";
  Go("box3_zoom");
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "box3_zoom");
}

// Where each close-up leaves the camera is checked by what it shows (the framing test below).
TEST_F(Room2CameraTest, CloseUpsAreReachedFromTheirParentsOnly) {
  struct Row {
    std::vector<std::string> path;  // the moves before the row's own
    std::string name;
    const char* ownTarget;  // disabled once there, so the parts inside take the taps
  };
  // An empty path means the close-up opens from the main overview; otherwise the path names the
  // parent to visit first. A null target skips the check of the row's own target.
  const Row rows[] = {
      {{}, "box0", "Room2/Boxes/Box0/box0_col"},
      {{}, "box1", "Room2/Boxes/Box1/box1_col"},
      {{"box1"}, "box1_key", "Room2/Boxes/Box1/box1_key_col"},
      {{}, "box2", "Room2/Boxes/Box2/box2_col"},
      {{"box2"}, "box2_zoom", "Room2/Boxes/Box2/Cover/PuzzleSlot"},
      {{}, "box3", "Room2/Boxes/Box3/box3_col"},
      {{"box3"}, "box3_zoom", nullptr},
      {{"box3"}, "box3_screw", "Room2/Boxes/Box3/Cover"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    StartRoom();
    // From an unrelated close-up the request does nothing.
    Go(r.name == "box0" ? "box1" : "box0");
    const Vec3 before = Position();
    ctrl().MoveCameraPosition(r.name);
    EXPECT_FALSE(PanelShown());
    ExpectVec(Position(), before);
    // Leaves the unrelated close-up again, because the row's path starts from the main overview.
    Back();

    GoAlong(r.path);
    const Vec3 parent = Position();
    // Called without Go so that the state can be read before any frame runs: the place, the fixed
    // range and the back button change with the request, while the panel blocks input until the
    // camera arrives.
    ctrl().MoveCameraPosition(r.name);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(PlaceName(ctrl().cameraLocation), r.name);
    EXPECT_EQ(ctrl().rangeOfMotion, "fixed");
    EXPECT_TRUE(BackShown());
    Seconds(0.8);
    EXPECT_FALSE(PanelShown()) << "the move takes 0.8 s";
    EXPECT_EQ(PlaceName(ctrl().cameraLocation), r.name);
    EXPECT_GT(glm::distance(Position(), parent), 0.05f) << "the camera did not move";
    if (r.ownTarget) {
      EXPECT_FALSE(Tappable(r.ownTarget));
    }
  }
}

TEST_F(Room2CameraTest, BackButtonLeadsToEachParentAndHomeRestoresTheFacing) {
  struct Case {
    std::vector<std::string> path;
    std::string parent;
  };
  const Case cases[] = {
      {{"box1", "box1_key"}, "box1"},
      {{"box3", "box3_zoom"}, "box3"},
      {{"box3", "box3_screw"}, "box3"},
      {{"box2", "box2_zoom"}, "box2"},
      {{"box0"}, "default"},
      {{"box2"}, "default"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.back());
    StartRoom();
    // Face somewhere else first: the return to the overview restores it.
    ctrl().newAngle = {12, 300, 0};
    GoAlong(c.path);
    Back();
    EXPECT_EQ(PlaceName(ctrl().cameraLocation), c.parent);
    // Only newAngle was turned before leaving, not the camera's transform, so the facing of 12 and
    // 300 degrees must have been remembered from the controller. Coming home also has to enable
    // the boxes' targets again, since a close-up switches its own off.
    if (c.parent == "default") {
      ExpectVec(Position(), {1.4f, 1.6f, 0});
      ExpectVec(Angles(), {12, 300, 0});
      EXPECT_FALSE(BackShown());
      EXPECT_EQ(ctrl().rangeOfMotion, "full");
      for (const char* box : {"Box0/box0_col", "Box1/box1_col", "Box2/box2_col", "Box3/box3_col"}) {
        EXPECT_TRUE(Tappable(std::string("Room2/Boxes/") + box)) << box;
      }
    }
  }
}

TEST_F(Room2CameraTest, LookingIntoBoxOneNeedsItOpenAndIsRememberedOnce) {
  StartRoom();
  Go("box1");
  ctrl().MoveCameraPosition("box1_zoom");
  EXPECT_FALSE(PanelShown()) << "shown and hidden at once";
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "box1");
  EXPECT_FALSE(gm().saveData.flag_box1Pass);

  // Indexes count from zero, so element 1 belongs to the object path Room2/Boxes/Box1. It is
  // changed in the running game's data; the check of SavedRecord below then shows that looking in
  // writes the record out.
  gm().saveData.flag_room2_Box[1] = DoorState::kOpen;
  Go("box1_zoom");
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "box1_zoom");
  EXPECT_NEAR(Fov(), 40, 1e-3);
  ExpectVec(Angles(), {56, 180, 0});
  EXPECT_EQ(SavedRecord()["flag_box1Pass"], true);
  Back();
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "box1");
}

// The dial hangs on the hasp only while its box is locked; the look-in target works from the
// box's close-up only, so that in the look-in view a finger reaches what lies inside.
TEST_F(Room2CameraTest, BoxTwosDialAndLookInTargetsFollowTheBoxAndTheView) {
  struct Case {
    const char* box;
    std::vector<std::string> path;
    bool dial, inside;
  };
  const Case cases[] = {
      {"lock", {"box1"}, true, true},
      {"close", {"box1"}, false, true},
      {"open", {"box1"}, false, true},
      {"open", {"box1", "box1_zoom"}, false, false},
      {"lock", {"box1", "box1_key"}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " at " + c.path.back());
    // Only element 1 varies between the cases. In this JSON library a braced list of pairs that
    // start with a string becomes an object, while the four plain strings inside stay an array,
    // which is the form the flag needs.
    StartRoom({{"flag_room2_Box", {"open", c.box, "lock", "lock"}}});
    for (const std::string& name : c.path) Go(name);
    EXPECT_EQ(Tappable("Room2/Boxes/Box1/box1_key_col"), c.dial);
    EXPECT_EQ(Tappable("Room2/Boxes/Box1/Inside"), c.inside);
  }
}

TEST_F(Room2CameraTest, TheRemoveButtonOfASetPuzzleShowsOnlyAtBoxTwo) {
  StartRoom({{"itemPuzzle", "used"}});
  Go("box2");
  EXPECT_TRUE(Object("CanvasCamera/puzzle_removeBtn").activeSelf());
  Go("box2_zoom");
  EXPECT_FALSE(Object("CanvasCamera/puzzle_removeBtn").activeSelf());
  // The two returns walk up one level each, from the slot's close-up to the box and then to the
  // overview, so the button has to come back and then vanish again.
  Back();
  EXPECT_TRUE(Object("CanvasCamera/puzzle_removeBtn").activeSelf());
  Back();
  EXPECT_FALSE(Object("CanvasCamera/puzzle_removeBtn").activeSelf());
}

TEST_F(Room2CameraTest, TheLedgeCannotBeReachedFromUnderwaterNorRegainedFromBelow) {
  struct Case {
    std::string lang;
    std::string from;
    std::string message;
  };
  // The refusal depends on where the player stands as well as on the language. None of these
  // records has flag_bridge set, which is what opens the way in the next test.
  const Case cases[] = {
      {"en", "default", "It's impossible to get to\nshore from underwater."},
      {"jp", "default", "水中から岸に上がるのは無理そうだ"},
      {"en", "blockDownSwitch", "You can't go back."},
      {"jp", "blockDownSwitch", "もう戻る事はできない"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang + " " + c.from);
    StartRoom({{"selectLang", c.lang}, {"loadPosName", c.from}});
    const Vec3 before = Position();
    ctrl().MoveCameraPosition("door_front");
    // A hop that had wrongly begun would have moved the camera by now, as its first step is over
    // after 0.6 s.
    Seconds(1);
    EXPECT_EQ(Message(), c.message);
    EXPECT_EQ(PlaceName(ctrl().cameraLocation), c.from);
    ExpectVec(Position(), before);
    // A refusal must not leave input locked, or the player could do nothing more.
    EXPECT_TRUE(engine_->dispatcher.enabled());
  }
}

TEST_F(Room2CameraTest, OnceTheBridgeStandsThePlayerHopsAcrossAndBack) {
  StartRoom({{"flag_bridge", true}});
  ctrl().MoveCameraPosition("door_front");
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "door_front");
  EXPECT_EQ(ctrl().rangeOfMotion, "fixed");
  // Place and record change with the request, before the first hop, so a game left halfway resumes
  // on the far side and not in the air.
  EXPECT_EQ(SavedRecord()["loadPosName"], "door_front");
  EXPECT_TRUE(Tappable(kDoorBack));
  EXPECT_FALSE(Tappable(kDoorFront));
  // Frame counts from the request: the hop's steps end at 0.6, 2.6 and 3.0 s.
  Frames(1);
  EXPECT_FALSE(engine_->dispatcher.enabled()) << "input stops once the hop begins";
  // Input is held under the controller's name, so this shows whose hold it is and not just that
  // input is off.
  EXPECT_TRUE(engine_->dispatcher.Holds("MainCtrl_room2"));
  // At 60 frames a second, 1 + 35 = 36 frames make the 0.6 s of the first step, which walks to the
  // pool's edge and looks down.
  Frames(35);
  ExpectVec(Position(), {-2, 1.6f, 0});
  ExpectVec(Angles(), {30, 270, 0});
  // Halfway through the third of six hops the camera is at the top of an arc.
  Frames(50);
  // The six hops share 2.0 s, so each takes 20 frames, and 50 frames are 2.5 hops. The straight
  // line from 1.6 to 2.9 is then at about 2.142, and the arc adds 0.3 at its top, giving about
  // 2.442.
  const float straightY = 1.6f + (2.9f - 1.6f) * (2.5f / 6);
  EXPECT_NEAR(Position().y, straightY + 0.3f, 1e-3f);
  // 36 + 50 + 70 = 156 frames, or 2.6 s, end the hops; the 24 after that complete the 3.0 s with
  // the walk to the ledge.
  Frames(70);
  ExpectVec(Position(), {-8.3f, 2.9f, 0});
  Frames(24);
  ExpectVec(Position(), {-9.5f, 2.9f, 0});
  ExpectVec(Angles(), {0, 270, 0});
  EXPECT_EQ(ctrl().rangeOfMotion, "full");
  EXPECT_TRUE(engine_->dispatcher.enabled());
  EXPECT_FALSE(PanelShown());

  ctrl().MoveCameraPosition("default");
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "default");
  // The player arrives facing the way he hopped, towards positive x, and not back at the door as
  // in a fresh start.
  ExpectVec(ctrl().newAngle, {10, 90, 0});
  EXPECT_EQ(SavedRecord()["loadPosName"], "default");
  // Checked three frames before the end and again at the end, so the hold on input may be released
  // neither early nor late.
  Seconds(2.95);
  EXPECT_FALSE(engine_->dispatcher.enabled());
  Seconds(0.05);
  ExpectVec(Position(), {1.4f, 1.6f, 0});
  ExpectVec(Angles(), {10, 90, 0});
  EXPECT_TRUE(engine_->dispatcher.enabled());
  EXPECT_EQ(ctrl().rangeOfMotion, "full");
  EXPECT_FALSE(Tappable(kDoorBack));
  EXPECT_TRUE(Tappable(kDoorFront));
}

TEST_F(Room2CameraTest, WithTheTabletInTheDoorTheWayBackLeadsDownTheStonesInEightSeconds) {
  StartRoom({{"loadPosName", "door_front"}, {"itemSekiban_full", "used"}});
  // From the ledge the back button leads to the lower level once itemSekiban_full is "used". As
  // with the hops, place and record are already the destination's while the camera has yet to
  // move.
  ctrl().OnClickBtnBack();
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "blockDownSwitch");
  EXPECT_EQ(SavedRecord()["loadPosName"], "blockDownSwitch");
  ExpectVec(ctrl().newAngle, {0, 90, 0});
  Seconds(0.6);
  ExpectVec(Position(), {-8.9f, 2.9f, 0});
  ExpectVec(Angles(), {40, 90, 0});
  // Each stone: a pause, a crouch, then the curve ends on the next stone.
  const Vec3 landings[] = {{-7.9f, 1.5f, 0}, {-7.0f, 1.0f, 0}, {-6.0f, 0.5f, 0}, {-4.9f, -0.1f, 0}};
  // The pause and the crouch, which lowers the camera from 2.9 to 2.7. With the 0.6 s turn this is
  // 1.2 s, and the 0.8 s curve below lands on the first stone at 2.0 s.
  Seconds(0.2 + 0.4);
  EXPECT_NEAR(Position().y, 2.7f, 1e-3) << "crouched before the first hop";
  Seconds(0.8);
  for (size_t i = 0; i < std::size(landings); ++i) {
    // The first landing has been reached already. Each further one takes 0.2 + 0.4 + 0.8 = 1.4 s,
    // so the four fall at 2.0, 3.4, 4.8 and 6.2 s.
    if (i > 0) Seconds(1.4);
    SCOPED_TRACE(i);
    ExpectVec(Position(), landings[i]);
  }
  // The fifth hop ends on the lower level at 7.6 s, and the last turn of 0.4 s makes up the eight
  // seconds.
  Seconds(1.4);
  ExpectVec(Position(), {-3.6f, -1.623f, 0});
  EXPECT_FALSE(engine_->dispatcher.enabled()) << "the last turn still runs";
  Seconds(0.4);
  ExpectVec(Angles(), {0, 90, 0});
  EXPECT_TRUE(engine_->dispatcher.enabled());
  EXPECT_EQ(ctrl().rangeOfMotion, "full");
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(Tappable(kDoorBack));
}

TEST_F(Room2CameraTest, TheLowerLevelSwitchAndTheTrueDoorHaveTheirOwnWaysBack) {
  StartRoom({{"loadPosName", "blockDownSwitch"}});
  // Turned away from the starting view so that the return has something to restore; -10 comes back
  // as 350 in the camera's angles.
  ctrl().newAngle = {-10, 250, 0};
  Go("blockDownSwitch_zoom");
  ExpectVec(Angles(), {21, 249, 0});
  ExpectVec(Position(), {-3.75f, -2.2f, 0});
  Back();
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "blockDownSwitch");
  ExpectVec(Angles(), {350, 250, 0});
  EXPECT_EQ(ctrl().rangeOfMotion, "full");

  StartRoom({{"loadPosName", "trueDoor"}});
  ctrl().MoveCameraPosition("trueDoor_zoom");
  EXPECT_TRUE(BackShown());
  EXPECT_FALSE(Tappable("Room2/TrueDoor/door_true_col"));
  // The approach has two legs of 0.8 s: straight ahead at the same height first, then up and
  // closer while looking down. The way back below is a single leg of 0.8 s.
  Seconds(0.8);
  ExpectVec(Position(), {-7.6f, -6.4f, 0});
  Seconds(0.8);
  ExpectVec(Position(), {-8.4f, -6.1f, 0});
  ExpectVec(Angles(), {27, 270, 0});
  Back(0.8);
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "trueDoor");
  ExpectVec(Position(), {-5.5f, -6.4f, 0});
  ExpectVec(Angles(), {0, 270, 0});
  EXPECT_TRUE(Tappable("Room2/TrueDoor/door_true_col"));
  EXPECT_EQ(SavedRecord()["loadPosName"], "trueDoor");
}

TEST_F(Room2CameraTest, TheDoorFrontCloseUpsReturnToTheLedge) {
  StartRoom({{"loadPosName", "door_front"}});
  Go("door", 1.4);
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "door");
  ExpectVec(Position(), {-12.8f, 2.9f, 0});
  ExpectVec(Angles(), {1, 270, 0});
  EXPECT_NEAR(Fov(), 40, 1e-3);
  EXPECT_FALSE(Tappable("Room2/DoorFront/door_col"));
  Back(1.2);
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "door_front");
  ExpectVec(Position(), {-9.5f, 2.9f, 0});
  // The close-up narrows the field of view to 40, so the return has to widen it as well as move
  // the camera; otherwise the ledge would stay magnified.
  EXPECT_NEAR(Fov(), 53, 1e-3);
  EXPECT_TRUE(Tappable("Room2/DoorFront/door_col"));
  EXPECT_EQ(ctrl().rangeOfMotion, "full");

  Go("blockZoom", 1.8);
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "blockZoom");
  ExpectVec(Position(), {-7.55f, 1.4f, -0.08f});
  ExpectVec(Angles(), {53, 106, 0});
  EXPECT_NEAR(Fov(), 45, 1e-3);
  Back(1.2);
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "door_front");

  gm().saveData.flagShion = true;
  // No wait is needed before the check: an accepted request changes cameraLocation at once, so an
  // unchanged place already means a refusal.
  ctrl().MoveCameraPosition("blockZoom");
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "door_front")
      << "the turned panel hides the stones' riddle";
}

TEST_F(Room2CameraTest, EveryViewpointFramesWhatItIsNamedAfter) {
  struct Case {
    std::string loadPos;
    std::vector<std::string> path;
    const char* furniture;
    // How far from the middle of the 1080 x 1920 view it may lie.
    Vec2 slack = {400, 700};
  };
  const Case cases[] = {
      {"default", {}, "Room2/DoorFront/ExitDoor/FrameTop"},
      {"default", {"box0"}, "Room2/Boxes/Box0/Body"},
      {"default", {"box1"}, "Room2/Boxes/Box1/Body"},
      {"default", {"box1", "box1_key"}, "Room2/Boxes/Box1/dialKey/LockBody"},
      {"default", {"box2"}, "Room2/Boxes/Box2/Body"},
      {"default", {"box2", "box2_zoom"}, "Room2/Boxes/Box2/Cover/PuzzleSlot/Recess"},
      {"default", {"box3"}, "Room2/Boxes/Box3/Body"},
      {"default", {"box3", "box3_zoom"}, "Room2/Boxes/Box3/Cover/TabletSeat/Engraving"},
      // The screw is the whole point of its close-up: in the middle, not at a corner of the lid.
      {"default",
       {"box3", "box3_screw"},
       "Room2/Boxes/Box3/Cover/ScrewMount/box3_screw/Head",
       {120, 200}},
      {"door_front", {}, "Room2/DoorFront/ExitDoor/DoorDials/PanelBody"},
      {"door_front", {"door"}, "Room2/DoorFront/ExitDoor/DoorDials/doorDialObject2/Wheel"},
      {"door_front", {"blockZoom"}, "Room2/Pool/PoolRiddle/Glyph2"},
      {"blockDownSwitch",
       {"blockDownSwitch_zoom"},
       "Room2/Pool/StoneBlocks/stoneBlock1/blockDownLever/Knob"},
      {"trueDoor", {}, "Room2/TrueDoor/door_true/Slab"},
      {"trueDoor", {"trueDoor_zoom"}, "Room2/TrueDoor/trueDoorSwitch/Button"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.furniture);
    StartRoom({{"loadPosName", c.loadPos}});
    // The stones stand as a staircase whenever the player is on the lower level.
    if (c.loadPos == "blockDownSwitch") {
      // The record alone is not relied on for the staircase: the two stones are put at their
      // heights by hand, because the lever hangs on stoneBlock1 and its place on the screen
      // depends on them.
      Object("Room2/Pool/StoneBlocks/stoneBlock0").transform.position.y = -11;
      Object("Room2/Pool/StoneBlocks/stoneBlock1").transform.position.y = -9.9f;
    }
    // Lids stand open where the close-up looks inside.
    const auto openLid = [&] {
      if (c.path.size() == 2 && c.path[1] == "box3_screw") {
        Object("Room2/Boxes/Box3/Cover").transform.euler = {80, 0, 0};
      }
    };
    const Vec2 screen = engine_->screen();
    const GameObject& thing = Object(c.furniture);
    float before = 0;  // its drawn area where the player came from
    for (size_t i = 0; i < c.path.size(); ++i) {
      // Measured just before the last move, from the stop the player really comes from: for
      // box3_screw that is box 3's close-up, not the overview. The lid is opened first so that
      // both measurements see the same pose.
      if (i + 1 == c.path.size()) {
        openLid();
        const testing::ScreenBox from = testing::DrawnBox(camera(), thing, screen);
        // Something behind the camera has no meaningful drawn area, so it counts as zero and any
        // visible size afterwards is a gain.
        before = from.behind ? 0 : from.InSafeArea(screen).Area();
      }
      Go(c.path[i], 2);
    }
    // Set again after the two seconds of the move, so that the final measurement has the lid open
    // whatever happened to it meanwhile.
    openLid();
    const Vec3 at = WorldToScreenPoint(camera(), thing.WorldPosition(), engine_->screen());
    EXPECT_TRUE(IsVisibleTo(thing, camera(), engine_->screen()));
    // Near the middle of the view, not at its edge.
    EXPECT_GT(at.z, 0);
    // The usual slack of 400 by 700 allows x from 140 to 940 and y from 260 to 1660; the screw's
    // 120 by 200 narrows that to 420 to 660 and 760 to 1160.
    EXPECT_NEAR(at.x, 540, c.slack.x);
    EXPECT_NEAR(at.y, 960, c.slack.y);
    // Its drawn shape: clear of the header and the item bar, mostly on screen, touchable,
    // and a close-up shows it bigger than where the player came from.
    const testing::ScreenBox box = testing::DrawnBox(camera(), thing, screen);
    const testing::ScreenBox seen = box.InSafeArea(screen);
    EXPECT_FALSE(box.behind);
    const Vec2 mid = box.Center();
    EXPECT_TRUE(mid.y > testing::kItemBarTop && mid.y < testing::kHeaderBottom)
        << "centred at " << mid.y << ", under the interface";
    // Compares the part inside the safe area with the whole drawn box, so at most two fifths may
    // be hidden by the interface or the screen's edge.
    EXPECT_GE(seen.Area(), 0.6f * box.Area()) << "mostly cut off: (" << box.lo.x << ", " << box.lo.y
                                              << ") to (" << box.hi.x << ", " << box.hi.y << ")";
    // An overview has no earlier viewpoint to compare with, so size is judged for close-ups alone.
    if (!c.path.empty()) {
      EXPECT_GE(seen.ShortSide(), 72) << "a close-up too small to make out";
      // The mildest zoom here, into box 3, shows its seat 3.2 times as big.
      EXPECT_GT(seen.Area(), 2.5f * before) << "the close-up shows it hardly bigger";
    }
  }
}

TEST_F(Room2CameraTest, ATouchOnEachPieceOfFurnitureReachesItsOwnTapTarget) {
  struct Case {
    std::string loadPos;
    std::vector<std::string> path;
    const char* target;
    const char* leadsTo;
  };
  // The empty slot is a matter of the tap: the close-up test reaches box2_zoom by a direct request
  // without the puzzle piece, whereas here the finger on the slot must leave the camera at box2.
  const Case cases[] = {
      {"default", {}, "Room2/Boxes/Box0/box0_col", "box0"},
      {"default", {}, "Room2/Boxes/Box3/box3_col", "box3"},
      // Without the bridge the ledge stays out of reach.
      {"default", {}, "Room2/DoorFront/door_front_col", "default"},
      {"default", {"box1"}, "Room2/Boxes/Box1/box1_key_col", "box1_key"},
      {"default", {"box3"}, "Room2/Boxes/Box3/Cover/TabletSeat", "box3_zoom"},
      // An empty slot leads no closer: the puzzle piece has to be set into it first.
      {"default", {"box2"}, "Room2/Boxes/Box2/Cover/PuzzleSlot", "box2"},
      {"door_front", {}, "Room2/DoorFront/door_col", "door"},
      {"trueDoor", {}, "Room2/TrueDoor/door_true_col", "trueDoor_zoom"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    StartRoom({{"loadPosName", c.loadPos}});
    for (const std::string& name : c.path) Go(name, 2);
    GameObject& target = Object(c.target);
    // Only an overview lets the player turn, so the camera is aimed at the target there; a
    // close-up is fixed and must already show its target.
    if (c.path.empty()) {
      const Vec3 to = Vec3(target.WorldMatrix() * Vec4(target.tapTarget->center, 1)) - Position();
      // Yaw 0 looks along positive z, so a target straight towards negative x gives -90, the same
      // facing as 270. The pitch below is negated because a positive x angle looks down.
      const float yaw = glm::degrees(std::atan2(to.x, to.z));
      const float pitch = -glm::degrees(std::atan2(to.y, std::hypot(to.x, to.z)));
      // The controller's angle is set along with the camera's, so that the two agree when the next
      // frames run.
      camera().transform.euler = ctrl().newAngle = {pitch, yaw, 0};
    }
    const Vec3 at =
        WorldToScreenPoint(camera(), Vec3(target.WorldMatrix() * Vec4(target.tapTarget->center, 1)),
                           engine_->screen());
    ASSERT_GT(at.z, 0);
    const auto hits = engine_->dispatcher.RaycastAll(Vec2(at));
    ASSERT_FALSE(hits.empty());
    // The front hit is the one that would take the finger, so this fails when another collider
    // covers the target, and names that object.
    EXPECT_EQ(hits.front().object, &target) << hits.front().object->Path();
    // Press and release are queued in separate frames, so the game sees a whole tap through its
    // real input path and not a direct call.
    engine_->input.QueuePointerDown(Vec2(at));
    Frames(1);
    engine_->input.QueuePointerUp(Vec2(at));
    Frames(1);
    EXPECT_EQ(PlaceName(ctrl().cameraLocation), c.leadsTo);
  }
}

TEST_F(Room2CameraTest, TheLowerLevelSwitchIsReachedByATapOnTheLeverAtTheFootOfTheStones) {
  constexpr const char* kLever = "Room2/Pool/StoneBlocks/stoneBlock1/blockDownLever";
  // The lower level is reached only with the tablet in the door, the stones stepped.
  StartRoom({{"loadPosName", "blockDownSwitch"}, {"itemSekiban_full", "used"}});
  GameObject& lever = Object(kLever);
  const Vec3 centre = Vec3(lever.WorldMatrix() * Vec4(lever.tapTarget->center, 1));
  // The player turns towards the lever and looks down, no further than the camera allows.
  const Vec3 to = centre - Position();
  const float yaw = glm::degrees(std::atan2(to.x, to.z));
  const float pitch = -glm::degrees(std::atan2(to.y, std::hypot(to.x, to.z)));
  // The drag limit of 30 degrees applies here too. If the lever lies at a steeper angle, the view
  // stops at 30 and the lever appears below the middle.
  camera().transform.euler = ctrl().newAngle = {std::min(pitch, 30.0f), yaw, 0};
  const Vec3 at = WorldToScreenPoint(camera(), centre, engine_->screen());
  ASSERT_GT(at.z, 0);
  // Because of that limit the lever need not be centred, only somewhere on the 1080 by 1920 screen
  // where a finger can reach it.
  EXPECT_NEAR(at.x, 540, 540);
  EXPECT_NEAR(at.y, 960, 960);
  const auto hits = engine_->dispatcher.RaycastAll(Vec2(at));
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().object, &lever) << hits.front().object->Path();
  engine_->input.QueuePointerDown(Vec2(at));
  Frames(1);
  engine_->input.QueuePointerUp(Vec2(at));
  Frames(1);
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "blockDownSwitch_zoom");
  EXPECT_TRUE(BackShown());
  Seconds(0.8);
  ExpectVec(Position(), {-3.75f, -2.2f, 0});
  ExpectVec(Angles(), {21, 249, 0});
  EXPECT_TRUE(IsVisibleTo(Object(std::string(kLever) + "/Knob"), camera(), engine_->screen()));
}

}  // namespace
}  // namespace paw
