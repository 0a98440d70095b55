// SPDX-License-Identifier: GPL-3.0-or-later
// What the interface draws over what: the camera's back button stays under the menu's
// panels, the prologue's hint fingers hide under dialogs and the menu, and the item slots sit
// inside the bar. Touches go to what is drawn on top, so the top hit stands for the picture.

#include <gtest/gtest.h>

#include <string>

#include "platform/engine.h"
#include "platform/view.h"
#include "save/save_data.h"
#include "shell/game_manager.h"
#include "shell/menu.h"
#include "support/game_fixture.h"

namespace paw {
namespace {

class InterfaceLayersTest : public testing::GameFixture {
 protected:
  Menu& menu() { return Controller<Menu>("CameraMenu/CanvasMenu"); }
  // The first interface element under a screen point, or "" for none.
  std::string TopAt(Vec2 at) {
    const auto hits = engine_->dispatcher.RaycastAll(at);
    return hits.empty() || !hits.front().interface ? "" : hits.front().object->Path();
  }
};

TEST_F(InterfaceLayersTest, TheBackButtonStaysUnderEveryPanelOfTheMenu) {
  struct Panel {
    const char* name;
    void (Menu::*open)();
  };
  const Panel panels[] = {
      {"menu", &Menu::OnClickMenu}, {"album", &Menu::OnClickAlbum}, {"tips", &Menu::OnClickHint}};
  for (const char* scene : {"GameScene", "GameScene2", "GameScenePrologue"}) {
    for (const Panel& p : panels) {
      SCOPED_TRACE(std::string(scene) + ", " + p.name);
      Play(Played(), scene);
      GameObject& back = Object("CanvasCamera/BtnBack");
      back.SetActive(true);
      const RectPlacement place = PlaceRect(back, engine_->screen());
      EXPECT_EQ(TopAt(place.Center()), "CanvasCamera/BtnBack") << "shown over the room";
      (menu().*p.open)();
      Seconds(0.5);
      // Anywhere on the button: its middle and towards its corners.
      for (const Vec2 d :
           {Vec2{0, 0}, Vec2{-50, -50}, Vec2{50, 50}, Vec2{-50, 50}, Vec2{50, -50}}) {
        EXPECT_NE(TopAt(place.Center() + d), "CanvasCamera/BtnBack") << d.x << "," << d.y;
      }
    }
  }
}

TEST_F(InterfaceLayersTest, ThePrologueHintsHideWhileADialogOrTheMenuCoversThem) {
  Play(Played(), "GameScenePrologue");
  const GameObject& hints = Object("CanvasHints");
  EXPECT_EQ(hints.group->alpha, 1);
  GameManager& gm = Controller<GameManager>("GameManager");
  gm.ShowDialog(1);
  Frames(1);
  EXPECT_EQ(hints.group->alpha, 0) << "under a dialog";
  gm.HideDialog();
  Frames(1);
  EXPECT_EQ(hints.group->alpha, 1);
  menu().OnClickMenu();
  Frames(1);
  EXPECT_EQ(hints.group->alpha, 0) << "under the menu";
  menu().OnClickBack();
  Seconds(0.5);
  EXPECT_EQ(hints.group->alpha, 1);
}

TEST_F(InterfaceLayersTest, TheFirstTwoRowsOfItemSlotsSitInsideTheBar) {
  // Eighteen things held: two full rows.
  SaveData record = Played();
  for (ItemState* item :
       {&record.itemPlate, &record.itemBook, &record.itemStick1, &record.itemStick2,
        &record.itemKey, &record.itemOil, &record.itemMemo, &record.itemDriver,
        &record.itemScissors, &record.itemRibbon, &record.itemHandle, &record.itemBox,
        &record.itemHook, &record.itemRemote, &record.itemDisk, &record.itemTelescope,
        &record.itemKnob, &record.itemNejimaki}) {
    *item = ItemState::kGet;
  }
  Play(record);
  // The bar's panel is a card inset 14 px in its rect; a slot keeps clear of its edge.
  const RectPlacement bar = PlaceRect(Object("CanvasItems/ItemBarBack"), engine_->screen());
  const Vec2 low = bar.Center() - bar.size * 0.5f + Vec2(14);
  const Vec2 high = bar.Center() + bar.size * 0.5f - Vec2(14);
  int slots = 0;
  for (const auto& child : Object("CanvasItems/ItemBar").children()) {
    if (!child->activeSelf() || !child->button) continue;
    ++slots;
    const RectPlacement slot = PlaceRect(*child, engine_->screen());
    const Vec2 a = slot.Center() - slot.size * 0.5f;
    const Vec2 b = slot.Center() + slot.size * 0.5f;
    EXPECT_TRUE(a.x > low.x && a.y > low.y && b.x < high.x && b.y < high.y)
        << child->name() << " spans " << a.x << "," << a.y << " to " << b.x << "," << b.y;
  }
  EXPECT_EQ(slots, 18);
}

}  // namespace
}  // namespace paw
