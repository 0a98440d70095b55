// SPDX-License-Identifier: GPL-3.0-or-later
#include "room1/tv_switch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "navigation/room1_fixture.h"
#include "save/save_file.h"
#include "shell/game_manager.h"

namespace paw::testing {
namespace {

using json = nlohmann::json;

// Runs the TV shelf, its button panel, the lever and the lever cover in a live Room 1. A test
// builds a JSON save record, starts the room from it with Open, acts through controller handlers
// or real taps, lets time pass with Frames and Seconds, then checks the save data, the scene poses
// and whether input is on. Open has to come first, and the camera must stand at the right place
// before a handler is called, because the same handler acts differently from another viewpoint.
// The record often changes at once while the poses follow over time.
class TVSwitchTest : public Room1Fixture {
 public:
  TVSwitch& tv() { return Controller<TVSwitch>("Room1/TVShelf"); }
  GameManager& gm() { return Controller<GameManager>("GameManager"); }
  SaveData& rec() { return gm().saveData; }
  // Overwrites any language in the record, since the message checks compare English text. The
  // record is a copy, so the caller's JSON stays as it was.
  void Open(json record = json::object()) {
    record["selectLang"] = "en";
    StartRoom(record);
  }
  // Sets the location without moving the camera, so there is no travel to wait for. The name must
  // be a known place, because the result is dereferenced unchecked.
  void At(const std::string& where) { ctrl().cameraLocation = *PlaceNamed(where); }
  bool InputOn() { return engine_->dispatcher.enabled(); }
  // Gives an empty string when the window or one of its parents is hidden, so old text left in a
  // closed window does not count as a message.
  std::string Message() {
    GameObject* text = engine_->world.Find("CanvasGame/MessageWindow/MessageText");
    return text && text->activeInHierarchy() && text->text ? text->text->text : "";
  }
  // Calls the handlers directly and skips the raycast, so it works from viewpoints where a finger
  // could not reach the button.
  void Press(int i) {
    tv().PointerDownTVShelfBtn(i);
    Frames(1);
    tv().PointerUpTVShelfBtn(i);
    Frames(1);
  }
  // A finger on button `i` where the player sees it: the scene's bindings pick the index.
  void TapButton(int i) {
    const std::string path = "Room1/TVShelf/TVDoorBtns/TVDoorBtn" + std::to_string(i);
    const Vec2 p = ScreenPointOf(path);
    const auto hits = engine_->dispatcher.RaycastAll(p);
    // A failed ASSERT leaves only this helper: no tap is sent and the calling test runs on.
    ASSERT_FALSE(hits.empty());
    ASSERT_EQ(hits.front().object->Path(), path) << "the finger meets something else";
    TapAt(p);
  }
  float TVHeight() { return tv().tv->transform.position.y; }
  float LeverHeight() { return tv().lever->transform.position.y; }
};

TEST_F(TVSwitchTest, TheFourButtonsOfTheMemoUnlockTheDoorsAndNothingElseDoes) {
  struct Case {
    const char* why;
    // Must not be empty, because its first entry is used to check that the restored button is
    // turned.
    std::vector<int> pressedBefore;
    int last;
    bool opens;
  };
  const std::vector<Case> cases = {
      {"the last of the four completes it", {3, 12, 14}, 15, true},
      {"in any order", {15, 14, 3}, 12, true},
      {"one more button spoils it", {3, 12, 14, 15}, 0, false},
      {"three of four is not enough", {3, 12}, 14, false},
      {"a wrong fourth is not enough", {3, 12, 14}, 13, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Sixteen flags, true at the pressed indices: {3, 12} gives true at 3 and 12 and false
    // elsewhere.
    json buttons = json::array();
    for (int i = 0; i < 16; ++i) {
      buttons.push_back(std::find(c.pressedBefore.begin(), c.pressedBefore.end(), i) !=
                        c.pressedBefore.end());
    }
    Open({{"flagTVLever", "middle"}, {"btnsTVShelf", buttons}});
    EXPECT_NEAR(tv().tvDoorBtn[c.pressedBefore[0]]->transform.euler.y, 180, 1e-3) << "restored";
    Go("tvShelf");
    Go("tvShelfBtns");
    EXPECT_FALSE(Tappable("Room1/TVShelf/TVDoorL"));
    TapButton(c.last);
    // kClose means unlocked but still shut; the doors slide only on a later tap. In the spoiled
    // case all four are already on, and button 0 makes a fifth, so the lock holds.
    EXPECT_EQ(rec().flagTVShelfLock, c.opens ? TVShelfLock::kClose : TVShelfLock::kLock);
    EXPECT_EQ(rec().gameChapter, c.opens ? 14 : 0);
    if (c.opens) {
      EXPECT_FALSE(InputOn()) << "the camera backs off to the shelf";
    }
    Seconds(2);
    EXPECT_TRUE(InputOn());
    EXPECT_EQ(PlaceName(ctrl().cameraLocation), c.opens ? "tvShelf" : "tvShelfBtns");
    EXPECT_EQ(Tappable("Room1/TVShelf/TVDoorL"), c.opens);
  }
}

TEST_F(TVSwitchTest, ButtonsFlipOnReleaseAndAnsweringAgainChangesNothing) {
  // Chapter 20 lies above the 14 that solving the panel sets, so a fall back would show.
  Open({{"flagTVLever", "middle"}, {"flagTVShelfLock", "open"}, {"gameChapter", 20}});
  At("tvShelf");
  Press(4);
  EXPECT_FALSE(rec().btnsTVShelf[4]) << "away from the panel the buttons do not move";
  At("tvShelfBtns");
  tv().PointerDownTVShelfBtn(4);
  Seconds(0.2);
  // A held button is pressed flat to a tenth of its depth; the record flips only on release.
  EXPECT_NEAR(tv().tvDoorBtn[4]->transform.scale.z, 0.1f, 1e-3);
  tv().PointerUpTVShelfBtn(4);
  Seconds(0.2);
  EXPECT_TRUE(rec().btnsTVShelf[4]);
  EXPECT_NEAR(tv().tvDoorBtn[4]->transform.scale.z, 1, 1e-3);
  EXPECT_NEAR(tv().tvDoorBtn[4]->LocalEulerAngles().y, 180, 1e-3);
  // Turns button 4 off again, so the four presses that follow leave exactly the solution set.
  Press(4);
  for (int i : TVSwitch::kSolution) Press(i);
  EXPECT_EQ(rec().flagTVShelfLock, TVShelfLock::kOpen) << "an open shelf stays open";
  EXPECT_EQ(rec().gameChapter, 20) << "and the chapter does not fall back";
}

TEST_F(TVSwitchTest, LockedDoorsLeadToThePanelOpenDoorsSlide) {
  Open({{"flagTVLever", "middle"}});
  // A tap on locked doors moves the camera to the panel and leaves the lock as it was.
  At("tvShelf");
  tv().OnClickTVDoor();
  Seconds(1.2);
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "tvShelfBtns");
  EXPECT_EQ(rec().flagTVShelfLock, TVShelfLock::kLock);

  // With the lock at "close" the same tap opens the doors: the record changes at once and the
  // slide is over within 0.7 s.
  Open({{"flagTVLever", "middle"}, {"flagTVShelfLock", "close"}});
  At("tvShelf");
  tv().OnClickTVDoor();
  EXPECT_EQ(rec().flagTVShelfLock, TVShelfLock::kOpen);
  Seconds(0.7);
  EXPECT_NEAR(tv().tvDoorR->transform.position.x, 0.185f, 1e-4);
  EXPECT_NEAR(tv().tvDoorL->transform.position.x, -0.185f, 1e-4);
  Open({{"flagTVLever", "middle"}, {"flagTVShelfLock", "open"}});
  EXPECT_NEAR(tv().tvDoorL->transform.position.x, -0.185f, 1e-4) << "restored open";
}

TEST_F(TVSwitchTest, ScrewsComeOutInEitherOrderAndFreeTheCover) {
  struct Case {
    const char* first;
    const char* second;
    // The driver's state after the first screw records which one is out: useL after screw1, useR
    // after screw2.
    const char* between;
  };
  for (const Case& c : {Case{"screw1", "screw2", "useL"}, Case{"screw2", "screw1", "useR"}}) {
    SCOPED_TRACE(c.first);
    Open({{"itemDriver", "get"}});
    At("leverSwitch");
    tv().OnClickScrew(c.first);
    // Without the driver selected, the tap only gives the message and the screw stays in.
    EXPECT_EQ(Message(), "The screws are tight.");
    gm().selectItem = "driver";
    tv().OnClickScrew(c.first);
    EXPECT_EQ(Spelling(rec().itemDriver), c.between);
    Frames(2);
    EXPECT_FALSE(InputOn());
    Seconds(1.1);
    EXPECT_TRUE(InputOn());
    EXPECT_FALSE(Object(std::string("Room1/LeverSwitch/LeverCover/") +
                        (c.first[5] == '1' ? "Screw1" : "Screw2"))
                     .activeSelf());
    EXPECT_FALSE(Tappable("Room1/LeverSwitch/LeverCover"));
    tv().OnClickScrew(c.second);
    Seconds(1.1);
    EXPECT_TRUE(Tappable("Room1/LeverSwitch/LeverCover"));
  }
  // The cover comes off at the lever only once both screws are out.
  rec().itemDriver = ItemState::kUsed;
  // The room is still the one from the loop's last pass. The record says kDown at once, and the
  // cover needs the wait below to reach z 2.15.
  tv().OnClickLeverCover();
  EXPECT_EQ(rec().flagTVLever, TVLever::kDown);
  Seconds(1.2);
  EXPECT_TRUE(InputOn());
  EXPECT_NEAR(tv().leverCover->transform.position.z, 2.15f, 1e-4);
  EXPECT_TRUE(Tappable("Room1/LeverSwitch/Lever"));
}

// The lever and TV heights of every lever word, restored without animation, with the cover.
TEST_F(TVSwitchTest, RestartReproducesLeverTVAndCover) {
  struct Case {
    const char* lever;
    bool flipped;
    float tvY, leverY;
    bool ribbon;
    float coverZ;
  };
  const std::vector<Case> cases = {
      {"", false, 1.61f, 0.666f, false, 2.57f},
      {"down", false, 1.61f, 0.666f, false, 2.15f},
      {"middle", true, 1.92f, 0.602f, false, 2.35f},
      {"up", true, 2.16f, 0.727f, true, 2.35f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lever);
    Open({{"flagTVLever", c.lever}, {"flagLeverCover", c.flipped}});
    EXPECT_NEAR(TVHeight(), c.tvY, 1e-4);
    EXPECT_NEAR(LeverHeight(), c.leverY, 1e-4);
    EXPECT_EQ(tv().ribbon->activeSelf(), c.ribbon);
    EXPECT_NEAR(tv().leverCover->transform.position.z, c.coverZ, 1e-4);
    // An empty lever word means the screws still hold the cover, so it takes no tap; with the
    // other three words it does.
    EXPECT_EQ(Tappable("Room1/LeverSwitch/LeverCover"), *c.lever != '\0');
  }
}

TEST_F(TVSwitchTest, RemoteThenDiskLightTheTVAndShowThePicture) {
  Open({{"flagTVLever", "up"}});
  At("tvShelf");
  gm().selectItem = "remote";
  tv().OnClickTV();
  EXPECT_EQ(rec().flagTVDisk, TVDisk::kOpen);
  Frames(1);
  EXPECT_TRUE(tv().tvDiskTray->activeSelf());
  Seconds(2.3);
  EXPECT_TRUE(InputOn());
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "default");
  EXPECT_TRUE(tv().tv_on->activeSelf());
  EXPECT_NEAR(tv().tvLamp->LocalEulerAngles().y, 180, 1e-3);
  EXPECT_NEAR(tv().tvDiskTray->transform.position.y, -0.363f, 1e-4);

  // From the default view a tap on the disk only brings the camera to the shelf. The second tap,
  // with the disk selected, starts playback.
  tv().OnClickDisk();
  Seconds(1.2);
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "tvShelf");
  gm().selectItem = "disk";
  tv().OnClickDisk();
  EXPECT_EQ(rec().flagTVDisk, TVDisk::kPlay);
  Seconds(3.3);
  EXPECT_TRUE(InputOn());
  EXPECT_FALSE(tv().tvDiskTray->activeSelf());
  EXPECT_FALSE(tv().tv_on->activeSelf());
  EXPECT_TRUE(tv().tvDisplay->activeSelf());
  EXPECT_NEAR(tv().tvDisplay->sprite->color.w, 1, 1e-3);
  // Reads the file back from storage, which shows that the state was saved and not just held in
  // memory.
  EXPECT_EQ(SaveFile(dataDir_).Read()->flagTVDisk, TVDisk::kPlay);

  Open({{"flagTVLever", "up"}, {"flagTVDisk", "play"}});
  EXPECT_TRUE(tv().tvDisplay->activeSelf()) << "the picture is back after a restart";
  EXPECT_FALSE(tv().tv_on->activeSelf());
  EXPECT_FALSE(tv().tvDiskTray->activeSelf());
}

TEST_F(TVSwitchTest, PlainTapOnTheLeverAsksForASwipeAndTheRibbonTiesItUp) {
  Open({{"flagTVLever", "down"}});
  ctrl().MoveCameraPosition("leverSwitch");
  Seconds(1.1);
  // A release with no swipe before it counts as a plain tap: the lever stays down and the hint
  // appears.
  tv().PointerUpLever();
  EXPECT_EQ(rec().flagTVLever, TVLever::kDown);
  EXPECT_TRUE(Object("CanvasGame/FlickIcons").activeSelf()) << "the up-down hint";

  // With the ribbon before the lever was ever pushed up, a release is a plain tap.
  gm().selectItem = "ribbon";
  tv().PointerUpLever();
  EXPECT_EQ(rec().flagTVLever, TVLever::kDown);

  // With this flag set and the ribbon still selected, the same release ties the lever up. The
  // heights checked below match the "up" row of the restart test.
  rec().flagUpTVLever = true;
  tv().PointerUpLever();
  EXPECT_EQ(rec().flagTVLever, TVLever::kUp);
  EXPECT_FALSE(InputOn());
  Seconds(4.5);
  EXPECT_TRUE(InputOn());
  EXPECT_NEAR(TVHeight(), 2.16f, 1e-4);
  EXPECT_NEAR(LeverHeight(), 0.727f, 1e-4);
  EXPECT_TRUE(tv().ribbon->activeSelf());
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "default");
  EXPECT_EQ(ctrl().rangeOfMotion, "full");
  EXPECT_NEAR(camera().transform.position.z, 0.9f, 1e-3);
}

// The first bone lies on the floor under the fallen lever cover: out of sight and out of
// reach until the cover is turned over, then on the floor where the cover lay, the first
// thing a finger meets there, and taken by a tap.
TEST_F(TVSwitchTest, TheBoneUnderTheFallenCoverShowsOnlyOnceTheCoverIsTurnedOver) {
  Open({{"flagTVLever", "down"}, {"itemDriver", "used"}});
  GameObject& bone = Object("Room1/Items/item_bone1_stage");
  EXPECT_FALSE(bone.activeInHierarchy()) << "the bone shows through the cover";
  Go("leverCover");
  // The point is computed while the bone is still inactive, so the tap lands on the cover above
  // it.
  const Vec2 where = ScreenPointOf("Room1/Items/item_bone1_stage");
  TapAt(where);
  Seconds(1);
  EXPECT_TRUE(rec().itemBone[0] == ItemState::kNone) << "taken blind under the cover";
  EXPECT_TRUE(rec().flagLeverCover) << "the tap turns the cover over";
  ASSERT_TRUE(bone.activeInHierarchy());
  EXPECT_GE(bone.WorldPosition().y, 0.0f) << "below the floor's top";
  const auto hits = engine_->dispatcher.RaycastAll(ScreenPointOf("Room1/Items/item_bone1_stage"));
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().object, &bone) << "covered by " << hits.front().object->Path();
  TapAt(ScreenPointOf("Room1/Items/item_bone1_stage"));
  Seconds(1);
  EXPECT_EQ(rec().itemBone[0], ItemState::kGet);

  // A restart with the cover turned over finds the bone where it lay, or gone once taken.
  for (const char* taken : {"", "get"}) {
    SCOPED_TRACE(taken);
    Open({{"flagTVLever", "down"},
          {"itemDriver", "used"},
          {"flagLeverCover", true},
          {"itemBone", {taken, "", ""}}});
    // Looks the bone up afresh, because Open has started the room again since `bone` was bound.
    EXPECT_EQ(Object("Room1/Items/item_bone1_stage").activeInHierarchy(), *taken == '\0');
  }
}

}  // namespace
}  // namespace paw::testing
