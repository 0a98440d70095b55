// SPDX-License-Identifier: GPL-3.0-or-later
#include "inventory/item_manager_room2.h"

#include "audio/sound_manager.h"
#include "inventory/item_words.h"
#include "inventory/puzzle_patterns.h"
#include "platform/engine.h"
#include "platform/object_tweens.h"

namespace paw {
namespace {

// Sets the bar buttons and models of five items from their state words, gives the zoom view each
// item's model and name, and runs a puzzle of three buttons and fifteen bars. The base class calls
// ChangeItemPos for each item at start and again before each zoom, and ModelOf links the names to
// the scene's models. A puzzle button shrinks on press; on release it springs back and then hands
// over to ChangeHeightPuzzleBar, which picks the heights that MoveBars animates. Awake has to run
// before any of this, because it gives the arrays the lengths that the indexing relies on.
const std::vector<std::string> kItems = {"puzzle", "sekiban0", "sekiban1", "sekiban2",
                                         "sekiban_full"};

struct Name {
  const char* item;
  const char* jp;
  const char* en;
};
// The item names must match those in kItems exactly. An item without a row here keeps whatever
// text the zoom view showed before.
constexpr Name kNames[] = {
    {"puzzle", "不思議なパーツ", "Puzzle Box"}, {"sekiban0", "石版 : 1", "Block : 1"},
    {"sekiban1", "石版 : 2", "Block : 2"},      {"sekiban2", "石版 : 3", "Block : 3"},
    {"sekiban_full", "石版", "Block"},
};

// Indexed by button number, 0 to 2; each entry holds one target height for each of the 15 bars.
constexpr const auto& kPatterns = puzzle_patterns::kHeights;

}  // namespace

void ItemManager_room2::Declare(Declarations& d) {
  DeclareShared(d, "mainCtrl_room2");
  d.Ref("item_puzzle", item_puzzle);
  d.Ref("item_puzzle_stage", item_puzzle_stage);
  d.Refs("item_puzzle_bar", item_puzzle_bar);
  d.Refs("item_puzzle_btn", item_puzzle_btn);
  d.Refs("item_sekiban", item_sekiban);
  d.Ref("item_sekiban_full", item_sekiban_full);
  d.Setting("barTweenTime", barTweenTime);
  d.Handler("PointerDownPuzzleBtns",
            std::function<void(int)>([this](int n) { PointerDownPuzzleBtns(n); }));
  d.Handler("PointerUpPuzzleBtns",
            std::function<void(int)>([this](int n) { PointerUpPuzzleBtns(n); }));
}

// Missing entries become null and surplus ones are cut off, so fixed indexes stay in range but
// each pointer still needs a test before use.
void ItemManager_room2::Awake() {
  ItemManagerBase::Awake();
  // The arrays keep their fixed lengths whatever the scene lists.
  item_puzzle_bar.resize(15, nullptr);
  item_puzzle_btn.resize(3, nullptr);
  item_sekiban.resize(3, nullptr);
}

const std::vector<std::string>& ItemManager_room2::ItemNames() const { return kItems; }

// The digit in a piece's name is its index, so "sekiban1" gives item_sekiban[1]. The result can be
// null for a known item whose model the scene lacks.
GameObject* ItemManager_room2::ModelOf(const std::string& itemName) const {
  if (itemName == "puzzle") return item_puzzle;
  if (itemName == "sekiban_full") return item_sekiban_full;
  for (size_t i = 0; i < 3; ++i) {
    if (itemName == "sekiban" + std::to_string(i)) return item_sekiban[i];
  }
  return nullptr;
}

// Applies the item's current state word and never changes it. A word that no branch names leaves
// the button and models as they are.
void ItemManager_room2::ChangeItemPos(const std::string& itemName) {
  ItemState* word = ItemWord(save(), itemName);
  if (!word || !KnowsItem(itemName)) return;
  GameObject* model = ModelOf(itemName);
  const bool piece = itemName.rfind("sekiban", 0) == 0 && itemName != "sekiban_full";
  // This item has two models: one stands in the room until the item is taken, the other is used
  // for the zoom view and stays hidden until ChangeTargetObject shows it.
  if (itemName == "puzzle") {
    if (*word == words::kNone) {
      SetButton(itemName, false);
      Show(item_puzzle, false);
      Show(item_puzzle_stage, true);
    } else if (*word == words::kGet) {
      SetButton(itemName, true);
      Show(item_puzzle_stage, false);
      Show(item_puzzle, false);
      if (item_puzzle) {
        item_puzzle->transform.position = {0, 0, 1};
        item_puzzle->transform.euler = {335, 25, 0};
        item_puzzle->transform.scale = {4.5f, 4.5f, 4.5f};
      }
    } else if (*word == words::kUsed) {
      SetButton(itemName, false);
      Show(item_puzzle, false);
      Show(item_puzzle_stage, false);
    }
  } else if (piece) {
    if (*word == words::kNone) {
      SetButton(itemName, false);
      Show(model, true);
    } else if (*word == words::kGet) {
      SetButton(itemName, true);
      // A piece has a single model for both uses, so taking it moves the room's own object to the
      // zoom layer.
      ToZoomPose(model, {350, 320, 40}, 1.6f);
    } else if (*word == words::kUsed) {
      SetButton(itemName, false);
      Show(model, false);
    }
  } else {
    // In these two states only the button is switched off; the model's visibility and pose are
    // left alone.
    if (*word == words::kNone || *word == words::kSetFull) {
      SetButton(itemName, false);
    } else if (*word == words::kGet) {
      SetButton(itemName, true);
      Show(model, false);
      if (model) {
        model->transform.position = {0, 0, 1};
        model->transform.euler = {315, 50, 335};
        model->transform.scale = {1.4f, 1.4f, 1.4f};
      }
    } else if (*word == words::kUsed) {
      SetButton(itemName, false);
      Show(model, false);
    }
  }
}

ItemManagerBase::ZoomEntry ItemManager_room2::ZoomEntryFor(const std::string& itemName) {
  ZoomEntry entry;
  entry.model = ModelOf(itemName);
  entry.keepName = true;
  for (const Name& n : kNames) {
    if (itemName == n.item) {
      entry.jp = n.jp;
      entry.en = n.en;
      entry.keepName = false;
    }
  }
  return entry;
}

void ItemManager_room2::PointerDownPuzzleBtns(int num) {
  if (num < 0 || num > 2 || !item_puzzle_btn[num]) return;
  ScaleTo(engine().tweens, *item_puzzle_btn[num], {1, 1, 0.1f}, 0.1);
}

// The bars wait until the button has risen again, 0.1 seconds after the release.
void ItemManager_room2::PointerUpPuzzleBtns(int num) {
  if (num < 0 || num > 2 || !item_puzzle_btn[num]) return;
  PlaySound(SE_Type::switch_00);
  ScaleTo(engine().tweens, *item_puzzle_btn[num], {1, 1, 1}, 0.1).OnComplete([this, num] {
    ChangeHeightPuzzleBar(num);
  });
}

// At most one button is on at a time. Pressing 0 and then 2 leaves only 2 on, with its pattern;
// pressing 2 again switches it off and lowers all the bars.
void ItemManager_room2::ChangeHeightPuzzleBar(int num) {
  if (num < 0 || num > 2) return;
  if (onPuzzleBarBtn[num]) {
    onPuzzleBarBtn = {false, false, false};
    std::array<float, 15> down;
    down.fill(kBarDown);
    MoveBars(down);
    return;
  }
  onPuzzleBarBtn = {false, false, false};
  onPuzzleBarBtn[num] = true;
  MoveBars(kPatterns[num]);
}

// All bars move together, each from wherever it stands. The running group is stopped first so that
// two tweens do not pull the same bar towards different heights.
void ItemManager_room2::MoveBars(const std::array<float, 15>& heights) {
  auto& tw = engine().tweens;
  puzzleBarTween.Kill();
  Tween group = tw.Sequence();
  for (size_t k = 0; k < 15; ++k) {
    if (item_puzzle_bar[k]) group.Join(MoveYTo(tw, *item_puzzle_bar[k], heights[k], barTweenTime));
  }
  puzzleBarTween = group;
}

}  // namespace paw
