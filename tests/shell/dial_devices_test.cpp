// SPDX-License-Identifier: GPL-3.0-or-later
// The dial locks of both rooms as the player turns them: each step saved once, and a wheel
// the record holds out of range turned from its rest, never past its stops.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "navigation/viewpoint_camera.h"
#include "platform/dispatcher.h"
#include "platform/files.h"
#include "save/save_file.h"
#include "shell/game_manager.h"
#include "support/game_fixture.h"
#include "support/save_watch.h"

namespace paw::testing {
namespace {

using json = nlohmann::json;

class DialDevicesTest : public GameFixture {
 public:
  Vec2 At(const std::string& path) { return engine_->dispatcher.AimPoint(Object(path)); }
  void Touch(const std::string& path) {
    const Vec2 at = At(path);
    Down(at);
    Up(at);
  }
  // The same with `item` chosen in the bar.
  void Use(const std::string& item, const std::string& path) {
    Controller<GameManager>("GameManager").selectItem = item;
    Touch(path);
  }
  // A finger's swipe over the object at `path`, by `by` screen pixels.
  void Swipe(const std::string& path, Vec2 by) {
    const Vec2 at = At(path);
    Down(at);
    for (int i = 1; i <= 6; ++i) Move(at + by * (static_cast<float>(i) / 6));
    Up(at + by);
  }
  void StartAt(const char* scene, const json& record, const std::vector<std::string>& route) {
    PlayRecord(record, scene);
    for (const std::string& viewpoint : route) {
      Controller<ViewpointCamera>("Main Camera").MoveCameraPosition(viewpoint);
      Seconds(2);
    }
  }
  json OnDisk() {
    const auto bytes = ReadTextFile(dataDir_ / SaveFile::FILE_NAME);
    return bytes ? json::parse(*bytes, nullptr, false) : json();
  }
};

// Screen y grows upwards.
const Vec2 kDown{0, -120};
const Vec2 kUp{0, 120};
const Vec2 kLeft{-120, 0};

// A kill between two saves of one step must find nothing half done: the chapter without the
// opened lock, or the lock open with its item still held.
TEST_F(DialDevicesTest, EveryDialStepIsSavedOnceAndWhole) {
  struct Case {
    const char* step;
    const char* scene;
    json record;
    std::vector<std::string> route;
    std::function<void(DialDevicesTest&)> act;
    json saved;  // members the step changes, as the save file must hold them after it
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"dial switch, the last digit opens the sink", "GameScene",
       {{"flagTVDisk", "play"}, {"dialSwitch", {9, 2, 8}}},
       {"sink", "dialSwitch"},
       [](DialDevicesTest& t) { t.Swipe("Room1/Sink/DialSwitch/Dial2", kDown); },
       {{"gameChapter", 26}, {"flagSinkDoor", "close"}, {"dialSwitch", {9, 2, 9}}}},
      {"dial switch, a digit that opens nothing", "GameScene",
       {{"flagTVDisk", "play"}},
       {"sink", "dialSwitch"},
       [](DialDevicesTest& t) { t.Swipe("Room1/Sink/DialSwitch/Dial0", kDown); },
       {{"flagSinkDoor", "lock"}, {"dialSwitch", {1, 0, 0}}}},
      {"book dials, the return button opens the drawer", "GameScene",
       {{"itemMemo", "get"}, {"itemBook", "used"}, {"bookDialPos", {0, 1, 2, 1, 2}}},
       {"chest", "bookDial"},
       [](DialDevicesTest& t) { t.Touch("Room1/Chest/DialReturn"); },
       {{"gameChapter", 7}, {"flagChest2", "close"}}},
      {"book dials, a slide", "GameScene",
       {{"itemMemo", "get"}, {"itemBook", "used"}},
       {"chest", "bookDial"},
       [](DialDevicesTest& t) { t.Swipe("Room1/Chest/BookDialKnobs/BookDial0", kDown); },
       {{"bookDialPos", {0, 1, 1, 1, 1}}}},
      {"name dials, the heart opens the hatch", "GameScene",
       {{"flagDoorBtn", "hatchOpen"}, {"flagDogCover", "open"}, {"itemHeart", "used"},
        {"itemWatergun", "used"}, {"itemNejimaki", "used"}, {"dogDials", {7, 1, 6, 1, 0, 2}}},
       {"hatch", "hatchPanel"},
       [](DialDevicesTest& t) { t.Touch("Room1/HatchArea/HatchDog/HeartSocket"); },
       {{"gameChapter", 999}, {"flagHatch", "unlock"}}},
      {"door button, the hatch door opens", "GameScene",
       {{"flagDoorBtn", "open"}, {"flagTelescope", true}},
       {"doorBtn"},
       [](DialDevicesTest& t) { t.Touch("Room1/HatchArea/DoorBtn/Button"); },
       {{"gameChapter", 31}, {"flagDoorBtn", "hatchOpen"}}},
      // Spending an item saves the record: what the device changes must go with that save.
      {"knob, the door button's cover opens", "GameScene",
       {{"flagDoorBtn", "find"}, {"flagTelescope", true}, {"itemKnob", "get"}},
       {"doorBtn"},
       [](DialDevicesTest& t) { t.Use("knob", "Room1/HatchArea/DoorBtn/DoorBtnCover"); },
       {{"flagDoorBtn", "open"}, {"itemKnob", "used"}}},
      {"winding key, the dog's cover opens", "GameScene",
       {{"flagDoorBtn", "hatchOpen"}, {"itemNejimaki", "get"}},
       {"hatch", "hatchPanel", "hatchNeji"},
       [](DialDevicesTest& t) { t.Use("nejimaki", "Room1/HatchArea/HatchDog/NejimakiHole"); },
       {{"flagDogCover", "open"}, {"itemNejimaki", "used"}}},
      {"key, drawer 1 unlocks", "GameScene",
       {{"itemKey", "get"}},
       {"chest"},
       [](DialDevicesTest& t) { t.Use("key", "Room1/Chest/ChestDrawer1"); },
       {{"flagChest1", "close"}, {"itemKey", "used"}}},
      {"key dial, the last digit opens box 1", "GameScene2",
       {{"itemPuzzle", "get"}, {"keyDial", {5, 8, 2}}},
       {"box1", "box1_key"},
       [](DialDevicesTest& t) { t.Swipe("Room2/Boxes/Box1/dialKey/keyDialObject2", kDown); },
       {{"keyDial", {5, 8, 3}}, {"flag_room2_Box", {"close", "close", "lock", "lock"}}}},
      {"door wheels, the way out", "GameScene2",
       {{"loadPosName", "door_front"}, {"doorDial", {3, 5, 0, 1, 0}}},
       {"door"},
       [](DialDevicesTest& t) { t.Touch("Room2/DoorFront/ExitDoor/DoorDials/doorSwitch"); },
       {{"flag_lastDoor", "close"}}},
      {"door wheels, the way to the slot", "GameScene2",
       {{"loadPosName", "door_front"}, {"doorDial", {6, 3, 4, 7, 2}}},
       {"door"},
       [](DialDevicesTest& t) { t.Touch("Room2/DoorFront/ExitDoor/DoorDials/doorSwitch"); },
       {{"flagShion", true}}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    StartAt(c.scene, c.record, c.route);
    SaveWatch watch(dataDir_);
    ASSERT_TRUE(watch.watching());
    c.act(*this);
    EXPECT_EQ(watch.Take(), 1) << "saves written by one step";
    const json disk = OnDisk();
    for (const auto& [member, value] : c.saved.items()) {
      EXPECT_EQ(disk.value(member, json()), value) << member << " on disk";
    }
    engine_.reset();
  }
}

}  // namespace
}  // namespace paw::testing

namespace paw::testing {
namespace {

// Parsing repairs a save's dial members, but a wheel must not trust that: a value out of
// range (written in memory here, past the parser) turns on from the wheel's rest stop.
TEST_F(DialDevicesTest, AWheelHeldOutOfRangeTurnsOnFromItsRest) {
  struct Case {
    const char* member;  // the first wheel's list in the record
    const char* scene;
    json record;
    std::vector<std::string> route;
    std::function<int&(SaveData&)> first;
    int held;
    const char* path;
    Vec2 swipe;
    int want;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"dialSwitch", "GameScene", json::object(), {"sink", "dialSwitch"},
       [](SaveData& s) -> int& { return s.dialSwitch[0]; }, INT_MAX,
       "Room1/Sink/DialSwitch/Dial0", kDown, 1},
      {"dogDials", "GameScene", {{"flagDoorBtn", "hatchOpen"}, {"flagDogCover", "open"}},
       {"hatch", "hatchPanel", "hatchPanelZoom"},
       [](SaveData& s) -> int& { return s.dogDials[0]; }, INT_MIN,
       "Room1/HatchArea/HatchDog/DogNameDials/DogNameDial0", kLeft, 1},
      {"bookDialPos", "GameScene", {{"itemBook", "used"}}, {"chest", "bookDial"},
       [](SaveData& s) -> int& { return s.bookDialPos[0]; }, INT_MAX,
       "Room1/Chest/BookDialKnobs/BookDial0", kDown, 0},
      {"keyDial", "GameScene2", json::object(), {"box1", "box1_key"},
       [](SaveData& s) -> int& { return s.keyDial[0]; }, INT_MAX,
       "Room2/Boxes/Box1/dialKey/keyDialObject0", kDown, 1},
      {"doorDial", "GameScene2", {{"loadPosName", "door_front"}}, {"door"},
       [](SaveData& s) -> int& { return s.doorDial[0]; }, INT_MAX,
       "Room2/DoorFront/ExitDoor/DoorDials/doorDialObject0", kUp, 1},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    StartAt(c.scene, c.record, c.route);
    SaveData& record = Controller<GameManager>("GameManager").saveData;
    c.first(record) = c.held;
    Swipe(c.path, c.swipe);
    EXPECT_EQ(c.first(record), c.want);
    EXPECT_EQ(OnDisk()[c.member][0], c.want) << "on disk";
    engine_.reset();
  }
}

}  // namespace
}  // namespace paw::testing
