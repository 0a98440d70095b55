// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "inventory/item_manager_base.h"
#include "inventory/solutions.h"
#include "save/save_words.h"

namespace paw {

class MainCtrl;

// Where the long stick leaves the key once it is pushed out from under the bed: on the loft
// floor just before the bed's foot, in sight of the bed view and clear of the item bar.
inline constexpr Vec3 kKeyPushedOut{2.82f, 2.357f, 0.2f};

// Room 1's inventory: the catalogue of its 26 items, and the two puzzles solved on an item
// inside the zoom view: the water gun's tank, and the small box with four buttons.
class ItemManager : public ItemManagerBase {
 public:
  void Declare(Declarations& d) override;
  void Awake() override;

  void ChangeItemPos(const std::string& itemName) override;

  void UseClayTank();
  void PointerClickTank();
  void PointerDownBoxBtns(const std::string& name);
  void PointerUpBoxBtns(const std::string& name);
  void CheckBoxBtns();
  void OnZoomBoxBtns(bool isOnZoom);

  // The letters the box's buttons type, in the order they must be entered.
  static constexpr std::string_view kBoxSolution = inventory_solutions::kBoxButtons;
  static constexpr size_t kBoxPassMax = 7;

  GameObject* items = nullptr;  // root of every item model, room copy and zoom model
  GameObject* boxBtnL = nullptr;
  GameObject* boxBtnR = nullptr;
  GameObject* boxBtnU = nullptr;
  GameObject* boxBtnReset = nullptr;
  GameObject* boxDrawer = nullptr;
  GameObject* item_box = nullptr;

  bool zoomBoxBtns = false;
  std::string zoomBoxPass;
  Tween boxTween;

 protected:
  ZoomEntry ZoomEntryFor(const std::string& itemName) override;
  const std::vector<std::string>& ItemNames() const override;
  void LeavePuzzlePose() override;
  bool ClosePuzzlePose() override;
  bool DragTurns() const override { return !zoomBoxBtns; }

 private:
  struct Look;
  // The catalogue: each item's look in each state of its record word.
  static const std::vector<Look>& Looks();
  void Apply(const Look& look);
  // The parts of a look that are code.
  void HideDirtyPlate();
  void FitLongStickTarget();
  void PushKeyOut();
  void PullBoxDrawerOut();
  void ApplyTankParts();
  GameObject* M(const std::string& name) const;
  GameObject* BoxButton(const std::string& name) const;
  void ApplyWatergunParts();
  // Stops a running box turn and gives input back.
  void StopBoxTurn();
  // A model whose look has named variants as children: shows the one named, hides the rest.
  void ShowVariant(GameObject* model, const std::string& variant);

  std::map<std::string, GameObject*, std::less<>> models_;
};

}  // namespace paw
