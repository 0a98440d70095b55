// SPDX-License-Identifier: GPL-3.0-or-later
// Every lock of room 1, solved as the player solves it: the room answers with a sound, and
// what the lock held moves or is shown where the player is looking.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "navigation/room1_fixture.h"
#include "room1/chest.h"
#include "room1/hatch.h"
#include "room1/ladder_switch.h"
#include "room1/tv_switch.h"
#include "shell/game_manager.h"

namespace paw::testing {
namespace {

using json = nlohmann::json;

::testing::AssertionResult Near(Vec3 a, Vec3 b) {
  return glm::length(a - b) < 1e-3f ? ::testing::AssertionSuccess() : ::testing::AssertionFailure();
}

class LocksTest : public Room1Fixture {
 public:
  // A finger's tap where the player sees the object at `path`.
  void Touch(const std::string& path) { TapAt(ScreenPointOf(path)); }
  void Select(const std::string& item) { Controller<GameManager>("GameManager").selectItem = item; }
  // A finger's swipe over the object at `path`: down on it, 120 px along y, up.
  void Swipe(const std::string& path, float dy) {
    const Vec2 at = ScreenPointOf(path);
    Down(at);
    for (int i = 1; i <= 6; ++i) Move(at + Vec2(0, dy * static_cast<float>(i) / 6));
    Up(at + Vec2(0, dy));
  }
  bool OnScreen(const std::string& path) {
    const Vec3 s = WorldToScreenPoint(camera(), Object(path).WorldPosition(), engine_->screen());
    // Between the item bar (the bottom 248 canvas px) and the header (the top 140).
    return s.z > 0 && s.x > 0 && s.x < 1080 && s.y > 248 && s.y < 1920 - 140;
  }
};

TEST_F(LocksTest, EverySolvedLockSoundsAndShowsWhatItOpened) {
  struct Case {
    const char* lock;
    json record;
    std::vector<std::string> route;
    std::function<void(LocksTest&)> solve;
    double seconds;     // until the room has shown what opened
    const char* sound;  // heard on solving
    const char* shows;  // the viewpoint the player is left at
    const char* part;   // what the lock held: it has moved, and is in view
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"book dials",
       {{"itemMemo", "get"}, {"itemBook", "used"}, {"bookDialPos", {0, 1, 2, 1, 2}}},
       {"chest", "bookDial"},
       [](LocksTest& t) { t.Touch("Room1/Chest/DialReturn"); },
       3.5, "unlock_se", "chest", "Room1/Chest/ChestDrawer2"},
      {"three-digit dial switch",
       {{"flagTVDisk", "play"}, {"dialSwitch", {9, 2, 8}}},
       {"sink", "dialSwitch"},
       [](LocksTest& t) { t.Swipe("Room1/Sink/DialSwitch/Dial2", -120); },
       3.5, "unlock_se", "sink", "Room1/Sink/SinkDoorRight"},
      {"TV-shelf buttons",
       {{"flagTVLever", "up"},
        {"itemMemo", "get"},
        {"btnsTVShelf", {false, false, false, true, false, false, false, false, false, false,
                         false, false, true, false, true, false}}},
       {"tvShelf", "tvShelfBtns"},
       [](LocksTest& t) { t.Touch("Room1/TVShelf/TVDoorBtns/TVDoorBtn15"); },
       2.5, "unlock_se", "tvShelf", "Main Camera"},
      {"paw plate",
       {{"itemPlate", "used"}},
       {"ladderSwitch"},
       [](LocksTest& t) {
         for (int paw : {0, 1, 2, 2, 3, 4}) {
           t.Touch("Room1/LadderSwitch/PawBtns/PawBtn" + std::to_string(paw));
         }
       },
       3.5, "switch_00", "default", "Room1/Ladder/Ladder1/Rung0"},
      {"dog dials",
       {{"flagDoorBtn", "hatchOpen"}, {"flagDogCover", "open"}, {"itemHeart", "used"},
        {"itemWatergun", "used"}, {"itemNejimaki", "used"}, {"dogDials", {7, 1, 6, 1, 0, 2}}},
       {"hatch", "hatchPanel"},
       [](LocksTest& t) { t.Touch("Room1/HatchArea/HatchDog/HeartSocket"); },
       9, "unlock_se", "hatch", "Room1/HatchArea/HatchObject/HatchCoverR"},
      {"pet-food stand, third bone",
       {{"flagPetFoodStand", "set2"}, {"itemBone", {"used", "used", "get"}}},
       {"petFoodStand"},
       [](LocksTest& t) {
         t.Select("bone3");
         t.Touch("Room1/HatchArea/PetStand/PetFoodDrawer");
       },
       3, "unlock_se", "petFoodStand", "Room1/HatchArea/PetStand/PetFoodDrawer"},
      {"door button",
       {{"flagDoorBtn", "open"}, {"flagTelescope", true}},
       {"doorBtn"},
       [](LocksTest& t) { t.Touch("Room1/HatchArea/DoorBtn/Button"); },
       3, "switch_00", "hatch", "Room1/HatchArea/HatchObject"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lock);
    StartRoom(c.record);
    for (const std::string& request : c.route) Go(request);
    TakeSounds();
    const GameObject& part = Object(c.part);
    const Transform before = part.transform;
    const Vec3 placed = part.WorldPosition();
    const bool shownBefore = part.activeInHierarchy();
    c.solve(*this);
    // Heard within the first half second, while the player still looks at the lock.
    Seconds(0.5);
    const std::vector<std::string> heard = TakeSounds();
    EXPECT_NE(std::find(heard.begin(), heard.end(), c.sound), heard.end()) << "silent";
    Seconds(c.seconds - 0.5);
    EXPECT_EQ(PlaceName(ctrl().cameraLocation), c.shows);
    const bool moved =
        !Near(placed, part.WorldPosition()) || !Near(before.euler, part.transform.euler) ||
        !Near(before.scale, part.transform.scale) || shownBefore != part.activeInHierarchy();
    EXPECT_TRUE(moved) << c.part << " never moved";
    if (std::string(c.part) != "Main Camera") {
      EXPECT_TRUE(OnScreen(c.part)) << c.part << " out of view";
    }
  }
}

}  // namespace
}  // namespace paw::testing
