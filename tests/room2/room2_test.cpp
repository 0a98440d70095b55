// SPDX-License-Identifier: GPL-3.0-or-later
// Room 2's devices on the real room content: the true-door rhythm at the edges of its
// windows, the tablet pieces and the puzzle piece as the player sets them, and the poses a
// restart gives every step.

#include "room2/room2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "audio/sound_manager.h"
#include "navigation/main_ctrl_room2.h"
#include "platform/engine.h"
#include "room2/room2_door_dials.h"
#include "shell/game_manager.h"
#include "support/game_fixture.h"

namespace paw {
namespace {

using nlohmann::json;

// Plays Room 2 from JSON save records and works its boxes, tablet, puzzle and true-door switch by
// calling their handlers directly. StartRoom loads a record, Go walks the camera to the viewpoint
// a device needs, and Seconds or a single engine frame moves time on. Results are read from the
// live save record, the object poses and the input dispatcher. A handler often changes the record
// at once while lids, pieces and camera follow, so many tests check both before and after a wait,
// and the length of that wait matters.
class Room2DevicesTest : public testing::GameFixture {
 protected:
  void StartRoom(json record = json::object()) { PlayRecord(std::move(record), "GameScene2"); }
  room2& dev() { return Controller<room2>("Room2"); }
  MainCtrl_room2& cam() { return Controller<MainCtrl_room2>("Main Camera"); }
  GameManager& gm() { return Controller<GameManager>("GameManager"); }
  SaveData& save() { return gm().saveData; }
  // Visits the places in order and waits 1.7 s at each, long enough for the camera to arrive and
  // input to return before the next step.
  void Go(const std::vector<std::string>& path) {
    for (const std::string& name : path) {
      cam().MoveCameraPosition(name);
      Seconds(1.7);
    }
  }
  // Holds the true-door switch for `seconds` of one frame, then lets go.
  void Hold(double seconds) {
    dev().PointerDownDoorSwitch();
    // One frame of the full length gives the timer the exact time. Many short frames would add
    // rounding, and 1.49 could no longer be told from 1.5 reliably.
    engine_->Frame(seconds);
    dev().PointerUpDoorSwitch();
  }
  float Y(const std::string& path) { return Object(path).transform.position.y; }
};

// Shared by the true-door tests. It starts at the door but not at its close-up, so tests that play
// the rhythm must first go to trueDoor_zoom.
const json kAtTrueDoor = {{"loadPosName", "trueDoor"},
                          {"flag_blockDownLever", true},
                          {"itemSekiban_full", "used"},
                          {"flagShion", true},
                          {"flag_room2_Box", {"open", "open", "open", "close"}}};

TEST_F(Room2DevicesTest, TheRhythmCountsOnlyReleasesInsideItsWindows) {
  // A release from 1.5 s up to but not including 2 s starts the order again at "3"; one from 2.5 s
  // up to but not including 3 s appends "5"; other times clear it. So 1.6, 2.7, 1.6 goes "3",
  // "35", "3".
  struct Case {
    std::vector<double> holds;
    const char* rhythm;
  };
  // clang-format off
  const Case cases[] = {
      {{1.49}, ""},        {{1.5}, "3"},        {{1.99}, "3"},       {{2.0}, ""},
      {{2.2}, ""},         {{1.6, 2.49}, ""},   {{1.6, 2.5}, "35"},  {{1.6, 2.99}, "35"},
      {{1.6, 3.0}, ""},    {{2.7}, "5"},        {{1.6, 2.7, 1.6}, "3"},
      // Two second releases in a row can no longer reach "35" until the next "3".
      {{1.6, 2.7, 2.7}, "355"},
  };
  // clang-format on
  StartRoom(kAtTrueDoor);
  Go({"trueDoor_zoom"});
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.holds));
    // The room is started once for all cases, so the order left by the last one must be cleared.
    dev().trueDoor.lightInOrder.clear();
    for (double t : c.holds) Hold(t);
    EXPECT_EQ(dev().trueDoor.lightInOrder, c.rhythm);
    EXPECT_FALSE(dev().trueDoor.startTimer);
    EXPECT_EQ(save().endingName, "normal");
  }
}

TEST_F(Room2DevicesTest, TheLampsLightEveryHalfSecondAndTheDoorOpensAtTheEighthWhileHeld) {
  StartRoom(kAtTrueDoor);
  Go({"trueDoor_zoom"});
  // These two holds leave "35", which makes the next hold the one that can open the door.
  Hold(1.6);
  Hold(2.7);
  dev().PointerDownDoorSwitch();
  for (int lamp = 0; lamp < 8; ++lamp) {
    SCOPED_TRACE(lamp);
    // Lamp n lights at (n + 1) * 0.5 s, so lamp 7, the eighth, comes on after 4 s of holding.
    Seconds(0.5);
    EXPECT_TRUE(dev().trueDoor.lightUpLamp[lamp]);
    // The last lamp has no next one to look at; index 8 would lie past the eight lamps.
    if (lamp < 7) {
      EXPECT_FALSE(dev().trueDoor.lightUpLamp[lamp + 1]);
    }
  }
  EXPECT_EQ(dev().trueDoor.lightInOrder, "069");
  EXPECT_EQ(save().endingName, "trueEnd");
  // The mark of a finished game goes to the preferences, apart from the save record.
  EXPECT_EQ(engine_->preferences.GetString("check_gameclear"), "gameclear");
  EXPECT_FALSE(engine_->dispatcher.enabled());
  // Letting go now changes nothing.
  dev().PointerUpDoorSwitch();
  EXPECT_EQ(dev().trueDoor.lightInOrder, "069");
}

TEST_F(Room2DevicesTest, TheSwitchAwayFromItsCloseUpOnlyBringsTheCameraThere) {
  StartRoom(kAtTrueDoor);
  dev().PointerDownDoorSwitch();
  // Away from the close-up a press must not start the timer, or the release would count towards
  // the rhythm.
  EXPECT_FALSE(dev().trueDoor.startTimer);
  dev().PointerUpDoorSwitch();
  EXPECT_EQ(PlaceName(cam().cameraLocation), "trueDoor_zoom");
  Seconds(1.7);
  EXPECT_TRUE(engine_->dispatcher.enabled());
}

TEST_F(Room2DevicesTest, PiecesAreLaidInAnyOrderAndTheThirdUnlocksBox3AtTheEndOfItsFall) {
  StartRoom({{"itemSekiban", {"get", "get", "get"}},
             {"flag_room2_Box", {"open", "open", "open", "lock"}}});
  Go({"box3", "box3_zoom"});
  // Piece 1 comes last, which is why the check inside the loop treats it differently: after it
  // input stays off while the camera goes back to box3.
  for (int piece : {2, 0, 1}) {
    SCOPED_TRACE(piece);
    gm().selectItem = "sekiban" + std::to_string(piece);
    dev().OnClickBlocks();
    EXPECT_EQ(save().itemSekiban[piece], ItemState::kUsed);
    EXPECT_FALSE(engine_->dispatcher.enabled());
    // At 0.55 s the piece is still falling, so the third one must not have unlocked the box yet;
    // at 0.65 s it has landed.
    Seconds(0.55);
    EXPECT_EQ(save().flag_room2_Box[3], DoorState::kLock);
    Seconds(0.1);
    EXPECT_NEAR(Y("Room2/Boxes/Box3/Cover/TabletSeat/SekibanMount/sekiban" + std::to_string(piece)),
                0.06f, 1e-4);
    if (piece != 1) {
      EXPECT_TRUE(engine_->dispatcher.enabled());
    }
  }
  EXPECT_EQ(save().flag_room2_Box[3], DoorState::kClose);
  Seconds(1.7);
  EXPECT_EQ(PlaceName(cam().cameraLocation), "box3");
  EXPECT_TRUE(engine_->dispatcher.enabled());
}

TEST_F(Room2DevicesTest, TheJoinedTabletIsTakenOffTheShutLidOnly) {
  StartRoom({{"itemSekiban", {"used", "used", "used"}},
             {"itemSekiban_full", "set"},
             {"flag_room2_Box", {"open", "open", "open", "open"}}});
  Go({"box3", "box3_zoom"});
  // The open lid is shut first; the pieces stay where they lie.
  dev().OnClickBlocks();
  // With the lid open, the tap is spent on shutting it, and the tablet stays "set".
  EXPECT_EQ(save().flag_room2_Box[3], DoorState::kClose);
  EXPECT_EQ(save().itemSekiban_full, ItemState::kSet);
  EXPECT_TRUE(Object("Room2/Boxes/Box3/Cover/TabletSeat/SekibanMount/sekiban0").activeSelf());
  Seconds(0.7);
  dev().OnClickBlocks();
  EXPECT_EQ(save().itemSekiban_full, ItemState::kGet);
  EXPECT_EQ(save().gameChapter, 42);
  // Covers four objects although the record holds three pieces: sekiban3 must vanish with the
  // others.
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(
        Object("Room2/Boxes/Box3/Cover/TabletSeat/SekibanMount/sekiban" + std::to_string(i))
            .activeSelf());
  }
}

TEST_F(Room2DevicesTest, SettingThePuzzleAgainEmptiesTheEntry) {
  StartRoom({{"itemPuzzle", "get"}, {"flag_room2_Box", {"open", "open", "lock", "lock"}}});
  Go({"box2"});
  gm().selectItem = "puzzle";
  dev().OnClickParts();
  EXPECT_EQ(save().itemPuzzle, ItemState::kUsed);
  EXPECT_TRUE(Object("CanvasCamera/puzzle_removeBtn").activeSelf());
  Seconds(0.5);
  EXPECT_NEAR(Y("Room2/Boxes/Box2/Cover/PuzzleSlot/PuzzleMount/puzzle_box2"), 0.1123f, 1e-4);
  // Puts a half-made entry straight into the record, so that the second setting has something to
  // clear.
  save().value_puzzle = "8535";
  dev().OnClickRemoveParts();
  EXPECT_EQ(save().itemPuzzle, ItemState::kGet);
  EXPECT_FALSE(Object("Room2/Boxes/Box2/Cover/PuzzleSlot/PuzzleMount/puzzle_box2").activeSelf());
  // Setting it cleared the selection; the pick-up presentation selects the piece again.
  EXPECT_EQ(gm().selectItem, "");
  Seconds(1.2);
  EXPECT_EQ(gm().selectItem, "puzzle");
  dev().OnClickParts();
  EXPECT_EQ(save().value_puzzle, "");
  EXPECT_EQ(save().itemPuzzle, ItemState::kUsed);
}

TEST_F(Room2DevicesTest, TheTabletSlidesIntoTheDoorAndTheWaterGoesDown) {
  StartRoom({{"loadPosName", "door_front"},
             {"flag_bridge", true},
             {"flagShion", true},
             {"itemSekiban_full", "get"},
             {"flag_room2_Box", {"open", "open", "open", "close"}}});
  Go({"door"});
  // The wrong item is tried first: the door must leave the tablet in the player's hands.
  gm().selectItem = "puzzle";
  Controller<room2_doorDials>("Room2/DoorFront/ExitDoor/DoorDials").PointerClickSekiban_door();
  EXPECT_EQ(save().itemSekiban_full, ItemState::kGet);
  gm().selectItem = "sekiban_full";
  Controller<room2_doorDials>("Room2/DoorFront/ExitDoor/DoorDials").PointerClickSekiban_door();
  EXPECT_EQ(save().itemSekiban_full, ItemState::kUsed);
  EXPECT_FALSE(engine_->dispatcher.enabled());
  // Input stays off for the whole sequence, and 14.1 s covers it up to the camera's return to
  // door_front.
  Seconds(14.1);
  EXPECT_TRUE(engine_->dispatcher.enabled());
  EXPECT_EQ(PlaceName(cam().cameraLocation), "door_front");
  EXPECT_NEAR(Y("Room2/Pool/water"), -7.9f, 1e-4);
  // Block 0 drops to -11, while blocks 1 to 4 form steps 0.5 apart, from -9.9 up to -8.4.
  const float stairs[] = {-11, -9.9f, -9.4f, -8.9f, -8.4f};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(Y("Room2/Pool/StoneBlocks/stoneBlock" + std::to_string(i)), stairs[i], 1e-4) << i;
  }
}

TEST_F(Room2DevicesTest, EachStepRestartsInThePosesItsRecordDescribes) {
  struct Case {
    const char* why;
    json record;
    // The bridge puts both blocks level at -8. At the true door they are back at their new-game
    // heights, but the water stays down at -7.9.
    float block0, block4, water;
    bool candles, piece0, tabletInDoor;
  };
  // clang-format off
  const Case cases[] = {
      {"new game", json::object(), -16.05f, -16.8f, -0.3f, true, false, false},
      {"bridge", {{"flag_bridge", true}, {"itemSekiban", {"used", "", ""}}}, -8, -8, -0.3f, true,
       true, false},
      {"tablet joined",
       {{"flag_bridge", true}, {"itemSekiban_full", "set"}, {"itemSekiban", {"used", "used", "used"}}},
       -8, -8, -0.3f, true, true, false},
      {"stairs",
       {{"flag_bridge", true}, {"itemSekiban_full", "used"}, {"loadPosName", "door_front"}},
       -11, -8.4f, -7.9f, true, false, true},
      {"true door",
       {{"flag_bridge", true}, {"itemSekiban_full", "used"}, {"flag_blockDownLever", true},
        {"loadPosName", "trueDoor"}},
       -16.05f, -16.8f, -7.9f, false, false, true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    StartRoom(c.record);
    EXPECT_NEAR(Y("Room2/Pool/StoneBlocks/stoneBlock0"), c.block0, 1e-4);
    EXPECT_NEAR(Y("Room2/Pool/StoneBlocks/stoneBlock4"), c.block4, 1e-4);
    EXPECT_NEAR(Y("Room2/Pool/water"), c.water, 1e-4);
    EXPECT_EQ(Object("Room2/Candles/candle5").activeSelf(), c.candles);
    EXPECT_EQ(Object("Room2/Boxes/Box3/Cover/TabletSeat/SekibanMount/sekiban0").activeSelf(),
              c.piece0);
    // The tablet in the door is shown and hidden through its mesh, so its active state would not
    // tell.
    EXPECT_EQ(Object("Room2/DoorFront/sekiban_full").mesh->enabled, c.tabletInDoor);
    EXPECT_EQ(save().flag_lastDoor, DoorState::kLock);
  }
}

TEST_F(Room2DevicesTest, WhatIsFixedToALidSwingsWithIt) {
  struct Case {
    int box;
    json record;
    const char* part;
  };
  // clang-format off
  const Case cases[] = {
      {1, {{"flag_room2_Box", {"open", "close", "lock", "lock"}}, {"itemPuzzle", "get"}},
       "Room2/Boxes/Box1/Cover/metalParts/Plate"},
      {2, {{"flag_room2_Box", {"open", "open", "close", "lock"}}, {"itemPuzzle", "used"}},
       "Room2/Boxes/Box2/Cover/PuzzleSlot/PuzzleMount/puzzle_box2/puzzleBtn1"},
      {2, {{"flag_room2_Box", {"open", "open", "close", "lock"}}, {"itemPuzzle", "used"}},
       "Room2/Boxes/Box2/Cover/PuzzleSlot"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    StartRoom(c.record);
    Go({std::string("box") + std::to_string(c.box)});
    // Takes the part's origin through its whole parent chain. Its own local pose stays the same
    // when the lid turns, so only the world position shows the swing.
    const auto where = [&] { return Vec3(Object(c.part).WorldMatrix() * Vec4(0, 0, 0, 1)); };
    const Vec3 shut = where();
    dev().OnClickBoxCover(c.box);
    Seconds(0.7);
    EXPECT_EQ(save().flag_room2_Box[c.box], DoorState::kOpen);
    EXPECT_GT(glm::length(where() - shut), 0.06f);
  }
}

TEST_F(Room2DevicesTest, APuzzleButtonSinksUnderTheFingerAndRisesAfter) {
  StartRoom({{"flag_room2_Box", {"open", "open", "lock", "lock"}}, {"itemPuzzle", "used"}});
  Go({"box2", "box2_zoom"});
  GameObject& cap =
      Object("Room2/Boxes/Box2/Cover/PuzzleSlot/PuzzleMount/puzzle_box2/puzzleBtn0/Cap");
  // Follows a point half a unit up the cap's own y axis, so a shift or a squash of the cap would
  // both lower it.
  const auto top = [&] { return Vec3(cap.WorldMatrix() * Vec4(0, 0.5f, 0, 1)).y; };
  const float up = top();
  dev().PointerDownPuzzle(0);
  Seconds(0.2);
  EXPECT_LT(top(), up - 0.003f);
  dev().PointerUpPuzzle(0);
  Seconds(0.2);
  EXPECT_NEAR(top(), up, 1e-4);
}

TEST_F(Room2DevicesTest, TheEmptySlotSaysSomethingFitsThere) {
  StartRoom({{"flag_room2_Box", {"open", "open", "lock", "lock"}}, {"itemPuzzle", "get"}});
  Go({"box2"});
  // The piece is held but not selected, so the tap gives the hint and the record stays at "get".
  dev().OnClickParts();
  EXPECT_EQ(save().itemPuzzle, ItemState::kGet);
  EXPECT_TRUE(Object("CanvasGame/MessageWindow").activeSelf());
  EXPECT_EQ(Object("CanvasGame/MessageWindow/MessageText").text->text,
            "Something could fit in this hollow.");
}

TEST_F(Room2DevicesTest, WhatLiesInABoxIsTouchableOnlyWhileItsLidIsOpen) {
  struct Case {
    int box;
    const char* content;
  };
  // clang-format off
  const Case cases[] = {
      {0, "Room2/Items2/item_puzzle_stage"},
      {0, "Room2/Items2/item_sekiban0"},
      {1, "Room2/Items2/item_sekiban1"},
      {2, "Room2/Items2/item_sekiban2"},
      {3, "Room2/Boxes/Box3/box3Lever"},
  };
  // clang-format on
  StartRoom({{"flag_room2_Box", {"close", "close", "close", "open"}}, {"itemPuzzle", "get"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    // Box 3 starts open and the others shut, so the two clicks below test both directions: open
    // then shut, and shut then open.
    const bool startsOpen = c.box == 3;
    EXPECT_EQ(Object(c.content).tapTarget->enabled, startsOpen);
    Go({"default", std::string("box") + std::to_string(c.box)});
    dev().OnClickBoxCover(c.box);
    // The touch target switches with the click itself, before the lid has finished moving.
    EXPECT_EQ(Object(c.content).tapTarget->enabled, !startsOpen);
    Seconds(0.7);
    dev().OnClickBoxCover(c.box);
    EXPECT_EQ(Object(c.content).tapTarget->enabled, startsOpen);
    Seconds(0.7);
  }
}

TEST_F(Room2DevicesTest, AnUnlockedLidSpringsUpWithAClickOnceTheCameraIsBack) {
  struct Case {
    int box;
    json record;
  };
  // clang-format off
  const Case cases[] = {
      {2,
       {{"flag_room2_Box", {"open", "open", "lock", "lock"}}, {"itemPuzzle", "used"},
        {"flag_box1Pass", true}}},
      {3, {{"flag_room2_Box", {"open", "open", "open", "lock"}}, {"itemSekiban", {"used", "used", "get"}}}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    StartRoom(c.record);
    if (c.box == 2) {
      Go({"box2", "box2_zoom"});
      // The entry is written directly, so a single release of button 2 is enough to unlock box 2.
      save().value_puzzle = "853535";
      dev().PointerUpPuzzle(2);
    } else {
      Go({"box3", "box3_zoom"});
      gm().selectItem = "sekiban2";
      dev().OnClickBlocks();
      // Lets the third piece finish its fall, since box 3 unlocks only at the end of it.
      Seconds(0.6);
    }
    ASSERT_EQ(save().flag_room2_Box[c.box], DoorState::kClose);
    // Empties the list of played sounds, so the "kacha" found below must come from the spring and
    // not from the unlocking.
    SoundManager::instance->TakePlayedNames();
    GameObject& lid = Object("Room2/Boxes/Box" + std::to_string(c.box) + "/Cover");
    Seconds(1.6);
    EXPECT_EQ(PlaceName(cam().cameraLocation), "box" + std::to_string(c.box));
    // At 1.6 s the camera is back and the lid has not moved yet. By 1.8 s it has tilted more than
    // 3 degrees, and by 2.3 s it lies flat again.
    EXPECT_EQ(lid.transform.euler, Vec3(0));
    Seconds(0.2);
    EXPECT_GT(lid.transform.euler.x, 3);
    const auto sounds = SoundManager::instance->TakePlayedNames();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "kacha"), sounds.end());
    Seconds(0.5);
    EXPECT_NEAR(lid.transform.euler.x, 0, 1e-3);
    // The spring is only a movement: the box still counts as shut and needs a tap to open.
    EXPECT_EQ(save().flag_room2_Box[c.box], DoorState::kClose);
  }
}

}  // namespace
}  // namespace paw
