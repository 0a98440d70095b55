// SPDX-License-Identifier: GPL-3.0-or-later
// Room 2's items and pieces as a finger takes them: a raw press and release at the screen
// point where each is drawn, at the viewpoint where the player meets it, clear of the header
// and the item bar. A play driver's tap by binding aims past whatever lies in front; these
// do not.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "navigation/main_ctrl_room2.h"
#include "platform/engine.h"
#include "platform/view.h"
#include "shell/game_manager.h"
#include "support/game_fixture.h"

namespace paw {
namespace {

using nlohmann::json;

// The canvas is 1080 x 1920 with y upwards: the item bar covers the bottom 248 px, the
// header the top 140.
constexpr float kBarTop = 248;
constexpr float kHeaderBottom = 1920 - 140;

class Room2FingerTest : public testing::GameFixture {
 protected:
  void StartRoom(json record) { PlayRecord(std::move(record), "GameScene2"); }
  MainCtrl_room2& cam() { return Controller<MainCtrl_room2>("Main Camera"); }
  SaveData& save() { return Controller<GameManager>("GameManager").saveData; }
  // Where the player's finger meets the tap target of `path`: the middle of its box.
  Vec2 ScreenPointOf(const std::string& path) {
    GameObject& o = Object(path);
    const Vec3 center = o.tapTarget ? o.tapTarget->center : Vec3(0);
    const Vec3 world(o.WorldMatrix() * Vec4(center, 1));
    const Vec3 p = WorldToScreenPoint(*engine_->MainCamera(), world, engine_->screen());
    EXPECT_GT(p.z, 0) << path << " is behind the camera";
    return {p.x, p.y};
  }
  void Tap(Vec2 p) {
    Down(p);
    Up(p);
  }
};

TEST_F(Room2FingerTest, EveryItemIsTakenWhereItIsDrawn) {
  struct Case {
    const char* why;
    json record;
    std::vector<std::string> views;
    const char* target;
    const char* member;  // JSON pointer into the record
  };
  const json box0Open = {{"flag_room2_Box", {"open", "lock", "lock", "lock"}}};
  const json box1Open = {{"flag_room2_Box", {"open", "open", "lock", "lock"}},
                         {"itemPuzzle", "get"}};
  const json box2Open = {{"flag_room2_Box", {"open", "open", "open", "lock"}},
                         {"itemPuzzle", "used"}};
  const json tabletSet = {{"flag_room2_Box", {"open", "open", "open", "close"}},
                          {"itemPuzzle", "used"},
                          {"itemSekiban", {"used", "used", "used"}},
                          {"itemSekiban_full", "set"}};
  // clang-format off
  const Case cases[] = {
      {"the puzzle box in box 1", box0Open, {"box0"}, "Room2/Items2/item_puzzle_stage",
       "/itemPuzzle"},
      {"block 1 in box 1", box0Open, {"box0"}, "Room2/Items2/item_sekiban0",
       "/itemSekiban/0"},
      {"block 2, looked at in box 2", box1Open, {"box1", "box1_zoom"},
       "Room2/Items2/item_sekiban1", "/itemSekiban/1"},
      {"block 3 in box 3", box2Open, {"box2"}, "Room2/Items2/item_sekiban2",
       "/itemSekiban/2"},
      {"the joined block on box 4's lid", tabletSet, {"box3", "box3_zoom"},
       "Room2/Boxes/Box3/Cover/TabletSeat", "/itemSekiban_full"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    StartRoom(c.record);
    for (const std::string& view : c.views) {
      cam().MoveCameraPosition(view);
      Seconds(1.7);
    }
    ASSERT_EQ(PlaceName(cam().cameraLocation), c.views.back());
    const Vec2 p = ScreenPointOf(c.target);
    EXPECT_GT(p.y, kBarTop);
    EXPECT_LT(p.y, kHeaderBottom);
    EXPECT_GT(p.x, 0);
    EXPECT_LT(p.x, 1080);
    Tap(p);
    json record = json::parse(SerializeSaveData(save()));
    EXPECT_EQ(record.at(json::json_pointer(c.member)), "get");
  }
}

// Block 2 stands at the back of its box: from the box's close-up a tap on it looks in, and
// from there the next tap takes it.
TEST_F(Room2FingerTest, ATapOnBlock2FromTheBoxLooksInThenTakesIt) {
  StartRoom({{"flag_room2_Box", {"open", "open", "lock", "lock"}}, {"itemPuzzle", "get"}});
  cam().MoveCameraPosition("box1");
  Seconds(1.7);
  Tap(ScreenPointOf("Room2/Items2/item_sekiban1"));
  Seconds(1.7);
  EXPECT_EQ(PlaceName(cam().cameraLocation), "box1_zoom");
  EXPECT_TRUE(save().flag_box1Pass);
  EXPECT_EQ(save().itemSekiban[1], ItemState::kNone);
  Tap(ScreenPointOf("Room2/Items2/item_sekiban1"));
  EXPECT_EQ(save().itemSekiban[1], ItemState::kGet);
  EXPECT_EQ(save().gameChapter, 40);
}

}  // namespace
}  // namespace paw
