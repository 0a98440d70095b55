// SPDX-License-Identifier: GPL-3.0-or-later
// Room 2's item rules: where each item is taken, what the record must say, and what taking
// or spending it changes.
#include <functional>

#include "audio/sound_manager.h"
#include "inventory/item_manager_room2.h"
#include "navigation/main_ctrl_room2.h"
#include "navigation/touch_manager.h"
#include "room2/register.h"
#include "room2/room2_words.h"
#include "save/chapters.h"
#include "shell/game_manager.h"
#include "shell/item_rules.h"

namespace paw {
namespace {

using namespace room2_words;

// One way to take an item: the viewpoint, the box that must be open or shut (-1: none)
// and the state it must show, the word the item's member must hold, and the chapter it sets.
struct PickUpRow {
  const char* item;
  Place viewpoint;
  int box;
  DoorState boxState;
  ItemState from;
  int chapter;
};
// A pick-up that leaves the chapter as it is.
constexpr int kSameChapter = -1;
constexpr PickUpRow kPickUps[] = {
    {"puzzle", Place::Box0, 0, kOpen, kNone, chapter::kPuzzleBoxFound},
    {"puzzle", Place::Box2, -1, {}, kUsed, kSameChapter},
    {"sekiban0", Place::Box0, 0, kOpen, kNone, kSameChapter},
    {"sekiban1", Place::Box1, 1, kOpen, kNone, chapter::kPuzzleBoxToSet},
    // The piece stands at the back of box 1: the look into the box is where a finger meets it.
    {"sekiban1", Place::Box1Zoom, 1, kOpen, kNone, chapter::kPuzzleBoxToSet},
    {"sekiban2", Place::Box2, 2, kOpen, kNone, kSameChapter},
    {"sekiban_full", Place::Box3Zoom, 3, kClose, kSet, chapter::kTabletWhole},
};

// The record member that holds an item's word, or nullptr for a name room 2 does not know.
ItemState* ItemMember(SaveData& s, const std::string& item) {
  if (item == "puzzle") return &s.itemPuzzle;
  if (item == "sekiban0") return &s.itemSekiban[0];
  if (item == "sekiban1") return &s.itemSekiban[1];
  if (item == "sekiban2") return &s.itemSekiban[2];
  if (item == "sekiban_full") return &s.itemSekiban_full;
  return nullptr;
}

template <class T>
T* ControllerOf(GameObject* object) {
  return object ? object->GetController<T>() : nullptr;
}

void TakeItem(GameManager& gm, const std::string& itemName) {
  const auto* camera = ControllerOf<MainCtrl_room2>(gm.mainCtrl_room2);
  ItemState* member = ItemMember(gm.saveData, itemName);
  if (!camera || !member) return;
  for (const PickUpRow& row : kPickUps) {
    if (itemName != row.item || camera->cameraLocation != row.viewpoint || *member != row.from) {
      continue;
    }
    if (row.box >= 0 && gm.saveData.flag_room2_Box[row.box] != row.boxState) continue;
    *member = kGet;
    if (row.chapter != kSameChapter) gm.ChangeGameChapter(row.chapter);
    if (auto* inventory = ControllerOf<ItemManager_room2>(gm.itemManager_room2)) {
      inventory->showItemBtnName = itemName;
    }
    PlaySound(find_item);
    gm.Save();
    if (auto* inventory = ControllerOf<ItemManager_room2>(gm.itemManager_room2)) {
      inventory->GetItemActions(true);
    }
    return;
  }
}

void SpendItem(GameManager& gm, const std::string& itemName) {
  if (ItemState* member = ItemMember(gm.saveData, itemName)) {
    *member = kUsed;
    if (auto* touch = ControllerOf<TouchManager>(gm.touchManager))
      touch->ChangeTouchIcons(itemName);
  }
  if (auto* inventory = ControllerOf<ItemManager_room2>(gm.itemManager_room2)) {
    inventory->showItemBtnName = itemName;
    inventory->ChangeItemPos(itemName);
    inventory->UsedItemActions();
  }
  gm.Save();
}

}  // namespace

void RegisterRoom2ItemRules() { RegisterItemRules(ItemRoom::Room2, {&TakeItem, &SpendItem}); }

}  // namespace paw
