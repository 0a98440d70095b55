// SPDX-License-Identifier: GPL-3.0-or-later
#include "room1/chest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "navigation/room1_fixture.h"
#include "platform/dispatcher.h"
#include "shell/game_manager.h"

namespace paw::testing {
namespace {

using json = nlohmann::json;

// The room's interface covers the top (the header) and the bottom (the item bar) of the
// 1080 x 1920 canvas; what the player must touch lies between them.
constexpr float kBarTop = 248;
constexpr float kHeaderBottom = 1920 - 140;

class ChestTest : public Room1Fixture {
 public:
  GameManager& gm() { return Controller<GameManager>("GameManager"); }
  SaveData& rec() { return gm().saveData; }
  // The corners of a tap target's box on the screen: the least and greatest x and y.
  std::pair<Vec2, Vec2> ScreenBox(const std::string& path) {
    GameObject& o = Object(path);
    const Mat4 m = o.WorldMatrix();
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (int i = 0; i < 8; ++i) {
      const Vec3 h = o.tapTarget->size * 0.5f;
      const Vec3 local =
          o.tapTarget->center + Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
      const Vec3 s = WorldToScreenPoint(camera(), Vec3(m * Vec4(local, 1)), engine_->screen());
      lo = glm::min(lo, Vec2(s));
      hi = glm::max(hi, Vec2(s));
    }
    return {lo, hi};
  }
  // The first tap target a finger meets at the centre of `path`'s box.
  std::string FirstHitAt(const std::string& path) {
    const auto hits = engine_->dispatcher.RaycastAll(ScreenPointOf(path));
    const auto it = std::find_if(hits.begin(), hits.end(), [](auto& h) { return !h.interface; });
    return it == hits.end() ? "" : it->object->Path();
  }
};

// Each drawer holds an item: shut, the drawer hides it from sight and from the finger; open,
// the item lies in view above the item bar, the first thing a touch meets there, and a tap of
// the finger takes it.
TEST_F(ChestTest, WhatLiesInADrawerIsTakenByAFingerOnceTheDrawerIsOpen) {
  struct Case {
    const char* front;
    const char* flag;
    const char* stage;
    const char* item;
    ItemState SaveData::*state;
  };
  const std::vector<Case> cases = {
      {"Room1/Chest/ChestDrawer1", "flagChest1", "Room1/Items/item_driver_stage", "driver",
       &SaveData::itemDriver},
      {"Room1/Chest/ChestDrawer2", "flagChest2", "Room1/Items/item_oil_stage", "oil",
       &SaveData::itemOil},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // The album already holds the photo the first opening awards: nothing covers the drawer.
    StartRoom({{c.flag, "close"},
               {"album_contents", json::array({"", "", "", "unlock", "", "", "", "", "", ""})}});
    Go("chest");
    const Vec2 shut = ScreenPointOf(c.stage);
    TapAt(shut);
    Seconds(1);
    EXPECT_EQ(rec().*c.state, ItemState::kNone) << "taken blind from the shut drawer";
    EXPECT_NE(FirstHitAt(c.stage), std::string(c.stage));

    // The drawer is pulled by a finger on its front, as the player opens it.
    TapAt(ScreenPointOf(c.front));
    Seconds(1);
    const auto [lo, hi] = ScreenBox(c.stage);
    EXPECT_GT(lo.y, kBarTop) << "under the item bar";
    EXPECT_LT(hi.y, kHeaderBottom) << "under the header";
    EXPECT_TRUE(lo.x > 0 && hi.x < 1080);
    EXPECT_EQ(FirstHitAt(c.stage), c.stage);
    TapAt(ScreenPointOf(c.stage));
    Seconds(1);
    EXPECT_EQ(rec().*c.state, ItemState::kGet) << c.item << " not taken by the finger";
  }
}

// The item rides in its drawer: pulled out with it, pushed back in with it.
TEST_F(ChestTest, AnItemSlidesWithItsDrawerAndKeepsItsPlaceInIt) {
  StartRoom({{"flagChest2", "open"}});
  GameObject& drawer = Object("Room1/Chest/ChestDrawer2");
  GameObject& oil = Object("Room1/Items/item_oil_stage");
  const float depth = oil.transform.position.z - drawer.transform.position.z;
  EXPECT_TRUE(oil.tapTarget->enabled) << "a drawer open at the start offers what is in it";
  Go("chest");
  Controller<Chest>("Room1/Chest").ChestPointerClick("drawer2");
  Seconds(0.3);
  EXPECT_NEAR(oil.transform.position.z - drawer.transform.position.z, depth, 1e-4);
  Seconds(1);
  EXPECT_NEAR(oil.transform.position.z - drawer.transform.position.z, depth, 1e-4);
  EXPECT_FALSE(oil.tapTarget->enabled);
}

// Each book slider, at each of its stops, is grabbed by a finger anywhere on a square of at
// least 88 canvas px inside the screen: the drawer above takes none of its top stop.
TEST_F(ChestTest, EveryBookSliderIsGrabbedOnAFingertipSquareAtEveryStop) {
  constexpr float kFingertip = 88;
  for (int stop = 0; stop < 3; ++stop) {
    SCOPED_TRACE("stop " + std::to_string(stop));
    StartRoom({{"bookDialPos", {stop, stop, stop, stop, stop}}});
    Go("chest");
    Go("bookDial");
    for (int d = 0; d < 5; ++d) {
      const std::string path = "Room1/Chest/BookDialKnobs/BookDial" + std::to_string(d);
      SCOPED_TRACE(path);
      const auto [lo, hi] = ScreenBox(path);
      EXPECT_TRUE(lo.x >= 0 && hi.x <= 1080 && lo.y > kBarTop && hi.y < kHeaderBottom)
          << "cut by the screen's edge or the interface";
      // The centred square of a fingertip: every point of it reaches this slider.
      const Vec2 c = ScreenPointOf(path);
      int reached = 0;
      for (int i = 0; i < 25; ++i) {
        const Vec2 p = c + Vec2((i % 5 - 2) * kFingertip / 4, (i / 5 - 2) * kFingertip / 4);
        const auto hits = engine_->dispatcher.RaycastAll(p);
        if (!hits.empty() && hits.front().object->Path() == path) ++reached;
      }
      EXPECT_EQ(reached, 25) << "a fingertip on the slider meets something else";
    }
  }
}

}  // namespace
}  // namespace paw::testing
