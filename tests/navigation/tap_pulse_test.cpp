// SPDX-License-Identifier: GPL-3.0-or-later
// The hint panel's tap-target pulse: which targets it rings from a viewpoint, and the rings.

#include "navigation/tap_pulse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "navigation/room1_fixture.h"
#include "platform/view.h"
#include "save/save_data.h"
#include "shell/game_manager.h"
#include "shell/menu.h"

namespace paw {
namespace {

class TapPulseTest : public testing::Room1Fixture {
 protected:
  TapPulse& pulse() { return Controller<TapPulse>("CanvasGame/TapPulse"); }
  GameObject& rings() { return Object("CanvasGame/TapPulse"); }

  std::vector<std::string> InView() {
    std::vector<std::string> names;
    for (const TapSpot& s : TapTargetsInView(engine_->world, camera(), engine_->dispatcher))
      names.push_back(s.target->name());
    return names;
  }
  // The live rings (the hidden template aside).
  std::vector<GameObject*> Rings() {
    std::vector<GameObject*> out;
    for (const auto& c : rings().children()) {
      if (c->activeSelf() && !c->destroyed()) out.push_back(c.get());
    }
    return out;
  }
};

struct ViewCase {
  const char* viewpoint;
  float turn;  // the overview's heading, for "default"
  std::vector<std::string> wanted;
};

TEST_F(TapPulseTest, RingsExactlyTheTargetsTheViewOffers) {
  const ViewCase cases[] = {
      // Facing the TV shelf: its doors are shut, so only the shelf itself answers.
      {"default", 0, {"TVShelfBody"}},
      {"default", 240, {"CoatRack", "HighShelf", "item_ribbon_stage1"}},
      // The rack is switched off once the camera stands at it; the ribbon sewn on its hat shows.
      {"coatRack", 240, {"item_stick1", "item_stick2", "item_ribbon_stage1"}},
      // The plate under the pot is not reachable until the pot is lifted.
      {"plant", 0, {"Plant"}},
  };
  for (const ViewCase& c : cases) {
    SCOPED_TRACE(std::string(c.viewpoint) + " at " + std::to_string(c.turn));
    StartRoom();
    ctrl().newAngle = {0, c.turn, 0};
    camera().transform.euler = ctrl().newAngle;
    if (std::string(c.viewpoint) != "default") Go(c.viewpoint);
    const std::vector<std::string> names = InView();
    EXPECT_EQ(names, c.wanted);
    // A real touch where each ring stands reaches its target.
    for (const TapSpot& s : TapTargetsInView(engine_->world, camera(), engine_->dispatcher)) {
      const auto hits = engine_->dispatcher.RaycastAll(s.at);
      ASSERT_FALSE(hits.empty()) << s.target->Path();
      EXPECT_EQ(hits.front().object, s.target) << s.target->Path();
    }
  }
}
TEST_F(TapPulseTest, PulseClosesTheHintsAndRingsForAMomentWithoutTouchingTheGame) {
  StartRoom();
  ctrl().newAngle = {0, 240, 0};
  camera().transform.euler = ctrl().newAngle;
  // A target switched off by the game is never pointed at.
  Object("Room1/Furnishings/HighShelf").tapTarget->enabled = false;
  const std::string record = SerializeSaveData(Controller<GameManager>("GameManager").saveData);
  Menu& menu = Controller<Menu>("CameraMenu/CanvasMenu");
  menu.OnClickHint();
  Seconds(0.4);
  const Vec2 button =
      engine_->dispatcher.AimPoint(Object("CameraMenu/CanvasMenu/PanelHint/BtnTapPulse"));
  TapAt(button);

  EXPECT_FALSE(Object("CameraMenu/CanvasMenu/PanelHint").activeSelf());
  EXPECT_EQ(pulse().pulsed(), (std::vector<std::string>{"CoatRack", "item_ribbon_stage1"}));
  const auto spots = TapTargetsInView(engine_->world, camera(), engine_->dispatcher);
  const auto live = Rings();
  ASSERT_EQ(live.size(), spots.size());
  for (size_t i = 0; i < live.size(); ++i) {
    EXPECT_LT(
        glm::distance(PlaceRect(*live[i], engine_->dispatcher.screen()).Center(), spots[i].at),
        0.5f);
    // The rings let touches through to the room.
    const auto hits = engine_->dispatcher.RaycastAll(spots[i].at);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().object, spots[i].target);
  }

  // Long enough to read them all.
  Seconds(2.9);
  EXPECT_EQ(Rings().size(), spots.size());
  Seconds(0.2);
  EXPECT_TRUE(Rings().empty());
  EXPECT_TRUE(pulse().pulsed().empty());
  EXPECT_EQ(SerializeSaveData(Controller<GameManager>("GameManager").saveData), record);
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "default");
}

TEST_F(TapPulseTest, RingsSitOnWhatThePlayerSeesOfEachTarget) {
  StartRoom();
  // A drawer's touch area reaches back under the chest top; its ring belongs on its front.
  Go("chest");
  bool drawer = false;
  for (const TapSpot& s : TapTargetsInView(engine_->world, camera(), engine_->dispatcher)) {
    if (s.target->name() != "ChestDrawer1") continue;
    drawer = true;
    const Ray ray = ScreenPointToRay(camera(), s.at, engine_->screen());
    const auto t = RayHitsTapTarget(ray, *s.target);
    ASSERT_TRUE(t);
    const Vec3 local(glm::inverse(s.target->WorldMatrix()) *
                     Vec4(ray.origin + ray.direction * *t, 1));
    const TapTarget& area = *s.target->tapTarget;
    EXPECT_NEAR(local.z, area.center.z + area.size.z / 2, 1e-3) << "on the front face";
  }
  EXPECT_TRUE(drawer);
  // No ring hides under the header or the item bar, all round the overview and at the chest.
  for (const float turn : {0.0f, 90.0f, 180.0f, 270.0f}) {
    StartRoom();
    ctrl().newAngle = {25, turn, 0};
    camera().transform.euler = ctrl().newAngle;
    Frames(1);
    for (const TapSpot& s : TapTargetsInView(engine_->world, camera(), engine_->dispatcher)) {
      EXPECT_FALSE(engine_->dispatcher.DrawnOver(s.at)) << s.target->Path() << " facing " << turn;
    }
  }
}

TEST_F(TapPulseTest, TheNextTouchEndsTheRings) {
  StartRoom();
  ctrl().newAngle = {0, 240, 0};
  camera().transform.euler = ctrl().newAngle;
  pulse().Pulse();
  Seconds(0.5);
  ASSERT_FALSE(Rings().empty());
  Down({540, 1200});
  EXPECT_TRUE(Rings().empty());
  EXPECT_TRUE(pulse().pulsed().empty());
  Up({540, 1200});
}

TEST_F(TapPulseTest, TheButtonSpeaksTheLanguageOfTheRecordEachTimeThePanelOpens) {
  StartRoom();
  Menu& menu = Controller<Menu>("CameraMenu/CanvasMenu");
  GameObject& japanese = Object("CameraMenu/CanvasMenu/PanelHint/BtnTapPulse/Label/Japanese");
  for (const char* lang : {"en", "jp", "en"}) {
    SCOPED_TRACE(lang);
    Controller<GameManager>("GameManager").saveData.selectLang = lang;
    menu.OnClickHint();
    Seconds(0.4);
    EXPECT_EQ(japanese.activeSelf(), std::string(lang) == "jp");
    menu.OnClickBack();
    Frames(1);
  }
}

}  // namespace
}  // namespace paw
