// SPDX-License-Identifier: GPL-3.0-or-later
// A hint longer than its box scrolls by dragging; one that fits never moves.

#include <gtest/gtest.h>

#include "platform/view.h"
#include "save/save_data.h"
#include "shell/hints.h"
#include "shell/menu.h"
#include "support/game_fixture.h"

namespace paw {
namespace {

constexpr const char* kContainer = "CameraMenu/CanvasMenu/PanelHint/HintViewPanel/HintContainer";

class HintScrollTest : public testing::GameFixture {
 protected:
  Hints& hints() { return Controller<Hints>("CameraMenu/CanvasMenu/PanelHint"); }

  // Chapter 12's hint revealed in the open panel.
  void Reveal() {
    SaveData record = Played();
    record.gameChapter = 12;
    Play(record);
    Controller<Menu>("CameraMenu/CanvasMenu").OnClickHint();
    Seconds(0.4);
    hints().ChangeHintData();
    Frames(1);
  }
  // A drag of `dy` screen pixels from `from`, over ten frames.
  void Drag(Vec2 from, float dy) {
    Down(from);
    for (int i = 1; i <= 10; ++i) Move(from + Vec2(0, dy * static_cast<float>(i) / 10));
    Up(from + Vec2(0, dy));
  }
  Vec2 BoxCentre() { return PlaceRect(Object(kContainer), engine_->dispatcher.screen()).Center(); }
  float Top() {
    const GameObject& c = *hints().content;
    return c.transform.position.y + c.rect->size.y * 0.5f;
  }
  float Bottom() {
    const GameObject& c = *hints().content;
    return c.transform.position.y - c.rect->size.y * 0.5f;
  }
};

TEST_F(HintScrollTest, AHintThatFitsStaysCentredWhateverTheDrag) {
  Reveal();
  ASSERT_NE(hints().content, nullptr);
  const Vec3 before = hints().content->transform.position;
  EXPECT_EQ(hints().ScrollRange(), 0);
  Drag(BoxCentre(), 300);
  Drag(BoxCentre(), -300);
  EXPECT_EQ(hints().content->transform.position, before);
}

TEST_F(HintScrollTest, ALongHintStartsAtItsTopAndDragsWithinItsEnds) {
  Reveal();
  ASSERT_NE(hints().content, nullptr);
  const float box = Object(kContainer).rect->size.y;
  hints().content->rect->size.y = box + 800;
  hints().FitContent();
  EXPECT_NEAR(Top(), box / 2, 0.01f);

  // The panel shows at one unit a pixel in the headless screen.
  Drag(BoxCentre(), 300);
  EXPECT_NEAR(Top(), box / 2 + 300, 0.5f);
  Drag(BoxCentre(), 2000);
  EXPECT_NEAR(Bottom(), -box / 2, 0.01f) << "stops at the hint's end";
  Drag(BoxCentre(), -5000);
  EXPECT_NEAR(Top(), box / 2, 0.01f) << "and at its top";

  // A drag that starts outside the box (on the panel's title) leaves the hint alone.
  const Vec2 title =
      PlaceRect(Object("CameraMenu/CanvasMenu/PanelHint/Text_Tips"), engine_->dispatcher.screen())
          .Center();
  Drag(title, -300);
  EXPECT_NEAR(Top(), box / 2, 0.01f);
}

}  // namespace
}  // namespace paw
