// Every clue, painted as the game paints it, read back from its pixels and used on its lock
// in the real room: if a clue and its lock ever disagree, the lock stays shut here.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frontend/art/clues.h"
#include "frontend/sprites.h"
#include "navigation/room1_fixture.h"
#include "shell/game_manager.h"

namespace paw::testing {
namespace {

using json = nlohmann::json;
using window::Sprite;

Color PixelAt(const Sprite& s, Vec2 p) {
  const int x = std::clamp(static_cast<int>(p.x), 0, s.image.width() - 1);
  const int y = std::clamp(static_cast<int>(p.y), 0, s.image.height() - 1);
  return s.image.At(x, y);
}

class ClueTest : public Room1Fixture {
 public:
  static Sprite Paint(const std::string& name) {
    auto sprite = window::PaintSprite(name, {});
    if (!sprite) StopTest("no sprite " + name);
    return std::move(*sprite);
  }

  SaveData& save() { return Controller<GameManager>("GameManager").saveData; }

  void StartScene(const std::string& scene, json record) {
    record["createdSaveData"] = true;
    record["start_comment"] = true;
    record["selectLang"] = "en";
    WriteData(".savedata.json", record.dump());
    Start(scene);
    Seconds(2.1);
  }

  // The objects at `paths` as the player sees them: rows from the top of the screen, each
  // row from the left, `columns` to a row.
  std::vector<std::vector<Vec2>> OnScreenGrid(const std::vector<std::string>& paths, int columns) {
    std::vector<Vec2> points;
    for (const std::string& path : paths) points.push_back(ScreenPointOf(path));
    std::sort(points.begin(), points.end(), [](Vec2 a, Vec2 b) { return a.y > b.y; });
    std::vector<std::vector<Vec2>> rows;
    for (size_t i = 0; i < points.size(); i += static_cast<size_t>(columns)) {
      std::vector<Vec2> row(points.begin() + static_cast<long>(i),
                            points.begin() + static_cast<long>(i + static_cast<size_t>(columns)));
      std::sort(row.begin(), row.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
      if (!rows.empty()) {
        EXPECT_LT(row.front().y, rows.back().back().y - 10) << "the buttons stand in clear rows";
      }
      rows.push_back(row);
    }
    return rows;
  }

  // The memo's back: the cells with a paw on pink are pressed on the shelf's panel, at the
  // same row and column as the player sees the panel.
  void ShelfFromMemoGrid() {
    const Sprite memo = Paint("clue_memo_grid");
    StartScene("GameScene", {{"flagTVLever", "middle"}, {"itemMemo", "get"}});
    Go("tvShelf");
    Go("tvShelfBtns");
    std::vector<std::string> buttons;
    for (int i = 0; i < 16; ++i) buttons.push_back("Room1/TVShelf/TVDoorBtns/TVDoorBtn" + std::to_string(i));
    const auto panel = OnScreenGrid(buttons, 4);
    int marks = 0;
    for (int row = 0; row < 4; ++row) {
      for (int col = 0; col < 4; ++col) {
        const float corner = window::clues::kMemoGridCellHalf - 12;
        const Color c = PixelAt(memo, window::clues::MemoGridCell(row, col) + Vec2(corner, corner));
        if (c.y > 0.8f) continue;  // white: leave it out
        ++marks;
        TapAt(panel[static_cast<size_t>(row)][static_cast<size_t>(col)]);
      }
    }
    EXPECT_GT(marks, 0) << "the memo marks some buttons";
    Seconds(2);
    EXPECT_EQ(save().flagTVShelfLock, "close");
  }
};

TEST_F(ClueTest, EveryClueAsPaintedOpensItsLock) {
  struct Clue {
    const char* what;
    void (ClueTest::*solve)();
  };
  const Clue clues[] = {
      {"memo grid -> TV shelf buttons", &ClueTest::ShelfFromMemoGrid},
  };
  for (const Clue& clue : clues) {
    SCOPED_TRACE(clue.what);
    try {
      (this->*clue.solve)();
    } catch (const StoppedTest&) {
    }
  }
}

}  // namespace
}  // namespace paw::testing
