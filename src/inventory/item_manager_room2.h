// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <vector>

#include "inventory/item_manager_base.h"
#include "inventory/puzzle_patterns.h"

namespace paw {

// Room 2's inventory: the puzzle box, the three tablet pieces and the joined tablet. The
// puzzle box raises its fifteen bars into the pattern of one of its three buttons.
class ItemManager_room2 : public ItemManagerBase {
 public:
  void Declare(Declarations& d) override;
  void Awake() override;

  void ChangeItemPos(const std::string& itemName) override;

  void PointerDownPuzzleBtns(int num);
  void PointerUpPuzzleBtns(int num);
  void ChangeHeightPuzzleBar(int num);

  static constexpr float kBarDown = puzzle_patterns::kDown;

  GameObject* item_puzzle = nullptr;
  GameObject* item_puzzle_stage = nullptr;
  std::vector<GameObject*> item_puzzle_bar;
  std::vector<GameObject*> item_puzzle_btn;
  std::vector<GameObject*> item_sekiban;
  GameObject* item_sekiban_full = nullptr;

  Tween puzzleBarTween;
  float barTweenTime = 0.3f;
  std::array<bool, 3> onPuzzleBarBtn{};

 protected:
  ZoomEntry ZoomEntryFor(const std::string& itemName) override;
  const std::vector<std::string>& ItemNames() const override;

 private:
  GameObject* ModelOf(const std::string& itemName) const;
  void MoveBars(const std::array<float, 15>& heights);
};

}  // namespace paw
