// The dial locks of both rooms, and the item locks of their devices, save each step once: a
// game killed at any moment finds a solved lock on disk with its chapter, its state and the
// item it took together, never one without the other.

#include <gtest/gtest.h>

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

// Plays one step on each device through pointer input and checks what that step left on disk. For
// each case the table gives a starting record, the viewpoints to pass through, the action and the
// members expected in the save file. The loop loads the record, moves the camera along the route,
// and only then begins counting saves, so that the count covers the action alone. It then compares
// the file with the expected members and destroys the engine before the next case.
class DialSavesTest : public GameFixture {
 public:
  Vec2 At(const std::string& path) { return engine_->dispatcher.AimPoint(Object(path)); }
  void Touch(const std::string& path) {
    // The point is worked out before the press, so the release lands on the same spot even if the
    // press moves the object.
    const Vec2 at = At(path);
    Down(at);
    Up(at);
  }
  // The same with `item` chosen in the bar.
  void Use(const std::string& item, const std::string& path) {
    // The choice is written straight into the manager, without touching the bar, so the case's
    // record must itself hold the item as "get".
    Controller<GameManager>("GameManager").selectItem = item;
    Touch(path);
  }
  // A finger's swipe over the object at `path`, 120 px along the screen's y.
  void Swipe(const std::string& path, float dy) {
    const Vec2 at = At(path);
    Down(at);
    // Six moves cover the distance evenly: for a dy of -120 they lie at -20, -40 and so on to
    // -120, the last being where the finger lifts. Offsets are from the starting point, not from
    // the wheel, which may turn meanwhile.
    for (int i = 1; i <= 6; ++i) Move(at + Vec2(0, dy * static_cast<float>(i) / 6));
    Up(at + Vec2(0, dy));
  }
  json OnDisk() {
    const auto bytes = ReadTextFile(dataDir_ / SaveFile::FILE_NAME);
    // A missing file gives a null value, and with exceptions off broken text gives a discarded
    // one. Neither is an object, so neither can pass for a save.
    return bytes ? json::parse(*bytes, nullptr, false) : json();
  }
};

TEST_F(DialSavesTest, EveryDialStepIsSavedOnceAndWhole) {
  // Screen y grows upwards: a negative swipe is a swipe down.
  constexpr float kDown = -120;
  struct Case {
    const char* step;
    const char* scene;
    // Lists just the members that bring the device to one step before the result under test.
    json record;
    std::vector<std::string> route;
    std::function<void(DialSavesTest&)> act;
    json saved;  // members the step changes, as the save file must hold them after it
  };
  // A swipe down adds one on the digit dials but takes one from a book slider: {9, 2, 8} becomes
  // {9, 2, 9}, while the first slider goes from its middle stop 1 to 0. Most cases start one step
  // short of a solution. The second and fourth solve nothing, and show that an ordinary step is
  // saved just the same.
  const std::vector<Case> cases = {
      {"dial switch, the last digit opens the sink", "GameScene",
       {{"flagTVDisk", "play"}, {"dialSwitch", {9, 2, 8}}},
       {"sink", "dialSwitch"},
       [](DialSavesTest& t) { t.Swipe("Room1/Sink/DialSwitch/Dial2", kDown); },
       {{"gameChapter", 26}, {"flagSinkDoor", "close"}, {"dialSwitch", {9, 2, 9}}}},
      {"dial switch, a digit that opens nothing", "GameScene",
       {{"flagTVDisk", "play"}},
       {"sink", "dialSwitch"},
       [](DialSavesTest& t) { t.Swipe("Room1/Sink/DialSwitch/Dial0", kDown); },
       {{"flagSinkDoor", "lock"}, {"dialSwitch", {1, 0, 0}}}},
      {"book dials, the return button opens the drawer", "GameScene",
       {{"itemMemo", "get"}, {"itemBook", "used"}, {"bookDialPos", {0, 1, 2, 1, 2}}},
       {"chest", "bookDial"},
       [](DialSavesTest& t) { t.Touch("Room1/Chest/DialReturn"); },
       {{"gameChapter", 7}, {"flagChest2", "close"}}},
      {"book dials, a slide", "GameScene",
       {{"itemMemo", "get"}, {"itemBook", "used"}},
       {"chest", "bookDial"},
       [](DialSavesTest& t) { t.Swipe("Room1/Chest/BookDialKnobs/BookDial0", kDown); },
       {{"bookDialPos", {0, 1, 1, 1, 1}}}},
      {"name dials, the heart opens the hatch", "GameScene",
       {{"flagDoorBtn", "hatchOpen"}, {"flagDogCover", "open"}, {"itemHeart", "used"},
        {"itemWatergun", "used"}, {"itemNejimaki", "used"}, {"dogDials", {7, 1, 6, 1, 0, 2}}},
       {"hatch", "hatchPanel"},
       [](DialSavesTest& t) { t.Touch("Room1/HatchArea/HatchDog/HeartSocket"); },
       {{"gameChapter", 999}, {"flagHatch", "unlock"}}},
      {"door button, the hatch door opens", "GameScene",
       {{"flagDoorBtn", "open"}, {"flagTelescope", true}},
       {"doorBtn"},
       [](DialSavesTest& t) { t.Touch("Room1/HatchArea/DoorBtn/Button"); },
       {{"gameChapter", 31}, {"flagDoorBtn", "hatchOpen"}}},
      // Spending an item saves the record: what the device changes must go with that save.
      {"knob, the door button's cover opens", "GameScene",
       {{"flagDoorBtn", "find"}, {"flagTelescope", true}, {"itemKnob", "get"}},
       {"doorBtn"},
       [](DialSavesTest& t) { t.Use("knob", "Room1/HatchArea/DoorBtn/DoorBtnCover"); },
       {{"flagDoorBtn", "open"}, {"itemKnob", "used"}}},
      {"winding key, the dog's cover opens", "GameScene",
       {{"flagDoorBtn", "hatchOpen"}, {"itemNejimaki", "get"}},
       {"hatch", "hatchPanel", "hatchNeji"},
       [](DialSavesTest& t) { t.Use("nejimaki", "Room1/HatchArea/HatchDog/NejimakiHole"); },
       {{"flagDogCover", "open"}, {"itemNejimaki", "used"}}},
      {"key, drawer 1 unlocks", "GameScene",
       {{"itemKey", "get"}},
       {"chest"},
       [](DialSavesTest& t) { t.Use("key", "Room1/Chest/ChestDrawer1"); },
       {{"flagChest1", "close"}, {"itemKey", "used"}}},
      {"key dial, the last digit opens box 1", "GameScene2",
       {{"itemPuzzle", "get"}, {"keyDial", {5, 8, 2}}},
       {"box1", "box1_key"},
       [](DialSavesTest& t) { t.Swipe("Room2/Boxes/Box1/dialKey/keyDialObject2", kDown); },
       {{"keyDial", {5, 8, 3}}, {"flag_room2_Box", {"close", "close", "lock", "lock"}}}},
      {"door wheels, the way out", "GameScene2",
       {{"loadPosName", "door_front"}, {"doorDial", {3, 5, 0, 1, 0}}},
       {"door"},
       [](DialSavesTest& t) { t.Touch("Room2/DoorFront/ExitDoor/DoorDials/doorSwitch"); },
       {{"flag_lastDoor", "close"}}},
      {"door wheels, the way to the slot", "GameScene2",
       {{"loadPosName", "door_front"}, {"doorDial", {6, 3, 4, 7, 2}}},
       {"door"},
       [](DialSavesTest& t) { t.Touch("Room2/DoorFront/ExitDoor/DoorDials/doorSwitch"); },
       {{"flagShion", true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    PlayRecord(c.record, c.scene);
    // Order matters: the route goes from the wider view to the close one, and the two seconds let
    // each camera move finish, because the aim points are worked out from the view that is
    // current.
    for (const std::string& viewpoint : c.route) {
      Controller<ViewpointCamera>("Main Camera").MoveCameraPosition(viewpoint);
      Seconds(2);
    }
    // Created after loading and travelling, so any save made on the way is not counted.
    SaveWatch watch(dataDir_);
    // Without a working watch the count below would mean nothing, so the test stops here.
    ASSERT_TRUE(watch.watching());
    c.act(*this);
    // Zero would mean the step was lost if the game were killed now; two would mean there was a
    // moment when the file held only part of it.
    EXPECT_EQ(watch.Take(), 1) << "saves written by one step";
    // Read once, so that all the members are compared within the same save.
    const json disk = OnDisk();
    for (const auto& [member, value] : c.saved.items()) {
      // A member absent from the file comes back as null and fails the comparison under its own
      // name, instead of throwing and hiding the members after it.
      EXPECT_EQ(disk.value(member, json()), value) << member << " on disk";
    }
    // The next case starts with a new engine, so nothing held in memory carries over from this
    // one.
    engine_.reset();
  }
}

}  // namespace
}  // namespace paw::testing
