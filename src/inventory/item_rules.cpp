// SPDX-License-Identifier: GPL-3.0-or-later
// The item rules: where the camera must stand, what the record must say, and what taking or
// spending each item changes.
#include "shell/item_rules.h"

#include <functional>
#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "inventory/item_manager.h"
#include "inventory/item_words.h"
#include "inventory/register.h"
#include "navigation/main_ctrl.h"
#include "navigation/touch_manager.h"
#include "shell/game_manager.h"

namespace paw {
namespace {

using namespace words;

// What a rule reads and the calls it hands on.
struct RuleContext {
  GameManager& gm;
  SaveData& s;
  ItemManagerBase* inventory;
  MainCtrl* camera;

  const std::string& view() const {
    static const std::string none;
    return camera ? camera->cameraLocation : none;
  }
  std::string zoomItem() const { return inventory ? inventory->currentZoomItem : ""; }
  void chapter(int n) const { gm.ChangeGameChapter(n); }
  void moveCamera(const std::string& pos) const {
    if (camera) camera->MoveCameraPosition(pos);
  }
  void icon(const std::string& name) const {
    if (TouchManager* t =
            gm.touchManager ? gm.touchManager->GetController<TouchManager>() : nullptr) {
      t->ChangeTouchIcons(name);
    }
  }
};

RuleContext ContextOf(GameManager& gm) {
  ItemManagerBase* inventory =
      gm.itemManager ? gm.itemManager->GetController<ItemManager>() : nullptr;
  MainCtrl* camera = gm.mainCtrl ? gm.mainCtrl->GetController<MainCtrl>() : nullptr;
  return {gm, gm.saveData, inventory, camera};
}

bool AllBonesGetExcept(const SaveData& s, size_t self) {
  for (size_t i = 0; i < 3; ++i) {
    if (i != self && s.itemBone[i] != kGet) return false;
  }
  return true;
}

bool AnyBoneMissing(const SaveData& s) {
  for (const std::string& b : s.itemBone) {
    if (b.empty()) return true;
  }
  return false;
}

bool PetStandOpenOrClosed(const SaveData& s) {
  return s.flagPetFoodStand == "open" || s.flagPetFoodStand == "close";
}

// A pick-up row: when `allows` holds, `take` writes the word and the chapter and the
// common ending follows; otherwise `otherwise` runs (it may hand the item over quietly and
// return true, which skips the common ending as well).
struct PickupRow {
  const char* item;
  std::function<bool(const RuleContext&)> allows;
  std::function<void(const RuleContext&)> take;
  std::function<void(const RuleContext&)> otherwise;
};

// NOLINTNEXTLINE(readability-function-size): a table, its rows still written as lambdas
const std::vector<PickupRow>& PickupRows() {
  // clang-format off
  static const std::vector<PickupRow> rows = {
      {"scissors",
       [](const RuleContext& c) {
         return c.view() == "tvShelf" && c.s.itemScissors == kNone && c.s.flagTVShelfLock == "open";
       },
       [](const RuleContext& c) { c.s.itemScissors = kGet; }, {}},
      {"tank", [](const RuleContext&) { return true; },
       [](const RuleContext& c) {
         if (c.s.itemTank == kNone) {
           c.s.itemTank = kBroken;
         } else if (c.s.itemTank == kUsed) {
           c.s.itemTank = kGet;
         }
       },
       {}},
      {"heart",
       [](const RuleContext& c) {
         return c.view() == "baseboardZoom" && c.s.flagBaseboard && c.s.itemHeart == kNone;
       },
       [](const RuleContext& c) {
         c.s.itemHeart = kGet;
         if (c.s.itemNejimaki == kUsed) {
           c.chapter(37);
         } else if (c.s.itemNejimaki == kGet) {
           c.chapter(36);
         }
       },
       [](const RuleContext& c) {
         // Seen from the room, the heart by the baseboard leads to the baseboard first.
         if (c.view() == "default" && c.s.itemHeart == kNone) return c.moveCamera("baseboard");
         if (c.view() == "baseboard" && c.s.flagBaseboard && c.s.itemHeart == kNone) {
           c.moveCamera("baseboardZoom");
         }
       }},
      {"stick2", [](const RuleContext&) { return true; },
       [](const RuleContext& c) { c.s.itemStick2 = kGet; }, {}},
      {"stick1",
       [](const RuleContext& c) {
         return c.s.itemStick1 == kSet || c.s.itemStick1 == kGet || c.s.itemStick1 == kLong;
       },
       [](const RuleContext& c) {
         std::string& w = c.s.itemStick1;
         w = std::string(w == kSet ? kGet : w == kGet ? kLong : kHook);
       },
       {}},
      {"handle",
       [](const RuleContext& c) {
         return c.view() == "tvShelf" && c.s.itemHandle == kNone && c.s.flagTVLever == "up";
       },
       [](const RuleContext& c) {
         c.s.itemHandle = kGet;
         if (c.s.itemBox != kNone) c.chapter(17);
       },
       {}},
      {"nejimaki", [](const RuleContext&) { return true; },
       [](const RuleContext& c) { c.s.itemNejimaki = kGet; }, {}},
      {"ribbon", [](const RuleContext&) { return true; },
       [](const RuleContext& c) { c.s.itemRibbon = kGet; }, {}},
      {"disk",
       [](const RuleContext& c) {
         return c.view() == "petFoodStand" && c.s.flagPetFoodStand == "open" && c.s.itemDisk == kNone;
       },
       [](const RuleContext& c) {
         c.s.itemDisk = kGet;
         if (c.s.itemRemote == kUsed) {
           c.chapter(24);
         } else if (c.s.itemRemote == kGet) {
           c.chapter(23);
         } else if (c.s.itemRemote == kNone) {
           c.chapter(22);
         }
       },
       [](const RuleContext& c) {
         if (c.s.itemDisk == kNone) c.moveCamera("petFoodStand");
       }},
      {"clay", [](const RuleContext& c) { return c.s.itemClay == kNone || c.s.itemClay == kSink; },
       [](const RuleContext& c) {
         if (c.s.itemClay == kNone) {
           c.s.itemClay = kGet;
           if (c.s.itemRemote == kGet && PetStandOpenOrClosed(c.s)) c.chapter(23);
         } else if (c.s.flagClay) {
           c.s.itemClay = kHot;
           c.chapter(33);
         } else {
           c.s.itemClay = kGet;
         }
       },
       {}},
      {"knob", [](const RuleContext&) { return true; },
       [](const RuleContext& c) {
         c.s.itemKnob = kGet;
         if (!c.s.flagDoorBtn.empty()) {
           c.chapter(30);
         } else if (c.s.flagTelescope) {
           c.chapter(28);
         } else {
           c.chapter(c.s.itemTelescope == kNone ? 26 : 27);
         }
       },
       {}},
      {"bone3",
       [](const RuleContext& c) {
         return c.zoomItem() == "box" && c.s.flagBox == kBoxOpen && c.s.itemBone[2] == kNone;
       },
       [](const RuleContext& c) {
         c.s.itemBone[2] = kGet;
         c.gm.UsedItemAction("box");
         if (AllBonesGetExcept(c.s, 2)) c.chapter(21);
       },
       {}},
      {"bone2", [](const RuleContext& c) { return c.view() == "cushion"; },
       [](const RuleContext& c) {
         c.s.itemBone[1] = kGet;
         if (AllBonesGetExcept(c.s, 1)) c.chapter(21);
       },
       {}},
      {"bone1", [](const RuleContext& c) { return c.view() == "leverCover"; },
       [](const RuleContext& c) {
         c.s.itemBone[0] = kGet;
         if (AllBonesGetExcept(c.s, 0)) c.chapter(21);
       },
       {}},
      {"valve", [](const RuleContext& c) { return c.view() == "hatchZoom" && c.s.itemValve == kNone; },
       [](const RuleContext& c) {
         c.s.itemValve = kGet;
         c.chapter(32);
       },
       [](const RuleContext& c) {
         if (c.s.itemValve == kNone) c.moveCamera("hatchZoom");
       }},
      {"key", [](const RuleContext&) { return true; },
       [](const RuleContext& c) {
         c.s.itemKey = kGet;
         c.chapter(10);
       },
       {}},
      {"box", [](const RuleContext& c) { return c.view() == "tvShelf" && c.s.flagTVLever == "up"; },
       [](const RuleContext& c) {
         c.s.itemBox = kGet;
         if (c.s.itemHandle == kUsed) {
           c.chapter(18);
         } else if (c.s.itemHandle == kGet) {
           c.chapter(17);
         }
       },
       {}},
      {"telescope",
       [](const RuleContext& c) {
         return (c.view() == "sink" || c.view() == "sinkValves") && c.s.flagSinkDoor == "open" &&
                c.s.itemTelescope == kNone;
       },
       [](const RuleContext& c) {
         c.s.itemTelescope = kGet;
         if (c.s.itemWatergun != kNone) c.chapter(27);
       },
       [](const RuleContext& c) {
         if (c.s.itemTelescope == kNone) c.moveCamera("sink");
       }},
      {"memo",
       [](const RuleContext& c) {
         return (c.view() == "loft" || c.view() == "bed") && c.s.itemMemo == kNone;
       },
       [](const RuleContext& c) {
         c.s.itemMemo = kGet;
         if (c.s.itemBook != kNone) c.chapter(c.s.itemBook == kGet ? 5 : 6);
       },
       {}},
      {"hook",
       [](const RuleContext& c) {
         return c.zoomItem() == "box" && c.s.flagBox == kBoxOpen && c.s.itemHook == kNone;
       },
       [](const RuleContext& c) {
         c.s.itemHook = kGet;
         c.gm.UsedItemAction("box");
       },
       {}},
      {"book", [](const RuleContext& c) { return c.view() == "loft" && c.s.itemBook == kNone; },
       [](const RuleContext& c) {
         c.s.itemBook = kGet;
         if (c.s.itemMemo != kNone) c.chapter(5);
       },
       {}},
      {"oil",
       [](const RuleContext& c) {
         return c.view() == "chest" && c.s.flagChest2 == "open" && c.s.itemOil == kNone;
       },
       [](const RuleContext& c) { c.s.itemOil = kGet; }, {}},
      {"remote", [](const RuleContext& c) { return c.s.itemRemote == kNone; },
       [](const RuleContext& c) {
         c.s.itemRemote = kGet;
         if (c.s.itemClay != kNone && PetStandOpenOrClosed(c.s)) c.chapter(23);
       },
       {}},
      {"plate", [](const RuleContext& c) { return c.s.itemPlate == kNone || c.s.itemPlate == kWater; },
       [](const RuleContext& c) {
         if (c.s.itemPlate == kNone) {
           c.s.itemPlate = kDirt;
           c.chapter(1);
         } else {
           c.s.itemPlate = kGet;
           c.chapter(2);
         }
       },
       [](const RuleContext& c) {
         if (c.s.itemPlate != kPut) return;
         if (c.view() == "default") {
           c.moveCamera("ladderSwitch");
         } else if (c.view() == "ladderSwitch") {
           // Taken back from the paw plate: quietly, without the zoom view.
           c.s.itemPlate = kDirt;
           c.gm.Save();
           if (c.inventory) {
             c.inventory->showItemBtnName = "plate";
             c.inventory->GetItemActions(false);
           }
         }
       }},
      {"watergun",
       [](const RuleContext& c) {
         return (c.s.itemWatergun == kNone && c.view() == "sinkValves") || c.s.itemWatergun == kTankSet;
       },
       [](const RuleContext& c) {
         if (c.s.itemWatergun == kTankSet) {
           c.s.itemWatergun = kWater;
           return;
         }
         c.s.itemWatergun = kGet;
         if (c.s.itemTelescope == kNone) return;
         if (!c.s.flagTelescope) {
           c.chapter(27);
         } else if (c.s.flagDoorBtn.empty()) {
           c.chapter(28);
         }
       },
       {}},
      {"driver", [](const RuleContext& c) { return c.view() == "chest" && c.s.flagChest1 == "open"; },
       [](const RuleContext& c) {
         c.s.itemDriver = kGet;
         c.chapter(11);
       },
       {}},
  };
  // clang-format on
  return rows;
}

// A use row: `use` writes the word and the chapter and names the touch icon; it returns
// false when the item is only partly used (or not at all) and the common ending must not run.
struct UseRow {
  const char* item;
  std::function<bool(const RuleContext&)> use;
};

// A row that turns the member "used", sets an icon and applies `chapter`.
UseRow Spend(const char* item, std::string SaveData::*member, const char* icon,
             std::function<void(const RuleContext&)> chapter = {}) {
  return {item, [member, icon, chapter = std::move(chapter)](const RuleContext& c) {
            c.s.*member = kUsed;
            if (chapter) chapter(c);
            if (icon[0]) c.icon(icon);
            return true;
          }};
}

UseRow SpendBone(const char* item, size_t index) {
  return {item, [index](const RuleContext& c) {
            c.s.itemBone[index] = kUsed;
            return true;
          }};
}

// Used once and kept; the second use spends it.
UseRow TwoUses(const char* item, std::string SaveData::*member,
               std::function<void(const RuleContext&)> secondChapter) {
  return {item, [item, member, secondChapter = std::move(secondChapter)](const RuleContext& c) {
            c.icon(item);
            if (c.s.*member != kUse1) {
              c.s.*member = kUse1;
              c.gm.Save();
              return false;
            }
            c.s.*member = kUsed;
            secondChapter(c);
            return true;
          }};
}

const std::vector<UseRow>& UseRows() {
  static const std::vector<UseRow> rows = {
      TwoUses("scissors", &SaveData::itemScissors,
              [](const RuleContext& c) {
                if (c.s.gameChapter <= 14) c.chapter(15);
              }),
      Spend("tank", &SaveData::itemTank, "tank"),
      Spend("heart", &SaveData::itemHeart, "heart"),
      Spend("stick2", &SaveData::itemStick2, "", [](const RuleContext& c) { c.chapter(9); }),
      Spend("stick1", &SaveData::itemStick1, "stick1_hook",
            [](const RuleContext& c) {
              if (PetStandOpenOrClosed(c.s)) {
                c.chapter(22);
              } else {
                c.chapter(AnyBoneMissing(c.s) ? 20 : 21);
              }
            }),
      Spend("handle", &SaveData::itemHandle, "handle",
            [](const RuleContext& c) {
              if (c.s.itemBox != kNone) c.chapter(18);
            }),
      Spend("nejimaki", &SaveData::itemNejimaki, "",
            [](const RuleContext& c) {
              if (c.s.itemHeart == kNone && c.s.itemWatergun == kUsed) c.chapter(35);
            }),
      Spend("ribbon", &SaveData::itemRibbon, "ribbon", [](const RuleContext& c) { c.chapter(16); }),
      Spend("disk", &SaveData::itemDisk, "disk", [](const RuleContext& c) { c.chapter(25); }),
      {"clay",
       [](const RuleContext& c) {
         if (c.s.itemClay == kGet) {
           c.s.itemClay = kSink;
           c.icon("clay");
           return true;
         }
         // The softened clay mends the tank.
         c.s.itemClay = kUsed;
         c.s.itemTank = kGet;
         c.chapter(34);
         c.icon("clay_hot");
         return true;
       }},
      Spend("knob", &SaveData::itemKnob, "knob"),
      SpendBone("bone1", 0),
      SpendBone("bone2", 1),
      SpendBone("bone3", 2),
      Spend("valve", &SaveData::itemValve, ""),
      Spend("key", &SaveData::itemKey, "key"),
      {"box",
       [](const RuleContext& c) {
         // Spent only once both its contents are out.
         if (c.s.itemBone[2] == kNone || c.s.itemHook == kNone) return false;
         c.s.itemBox = kUsed;
         return true;
       }},
      Spend("telescope", &SaveData::itemTelescope, "",
            [](const RuleContext& c) { c.chapter(c.s.itemKnob == kNone ? 29 : 30); }),
      Spend("memo", &SaveData::itemMemo, ""),
      Spend("hook", &SaveData::itemHook, ""),
      Spend("book", &SaveData::itemBook, "book",
            [](const RuleContext& c) {
              c.chapter(c.s.itemMemo == kNone ? 4 : 6);
              c.gm.ShowGetPhotoAction(2);
            }),
      TwoUses("oil", &SaveData::itemOil, [](const RuleContext& c) { c.chapter(8); }),
      Spend("remote", &SaveData::itemRemote, "remote",
            [](const RuleContext& c) {
              if (c.s.itemDisk == kGet) {
                c.chapter(24);
              } else if (AnyBoneMissing(c.s)) {
                c.chapter(20);
              }
            }),
      {"plate",
       [](const RuleContext& c) {
         if (c.s.itemPlate == kDirt) {
           c.s.itemPlate = kPut;
           c.icon("plate_dirt");
           return true;
         }
         c.s.itemPlate = kUsed;
         c.chapter(3);
         c.icon("plate");
         return true;
       }},
      Spend("watergun", &SaveData::itemWatergun, "watergun",
            [](const RuleContext& c) { c.chapter(35); }),
      Spend("driver", &SaveData::itemDriver, "driver", [](const RuleContext& c) { c.chapter(12); }),
  };
  return rows;
}

void TakeItem(GameManager& gm, const std::string& itemName) {
  const RuleContext c = ContextOf(gm);
  for (const PickupRow& row : PickupRows()) {
    if (itemName != row.item) continue;
    if (!row.allows(c)) {
      if (row.otherwise) row.otherwise(c);
      return;
    }
    row.take(c);
    if (c.inventory) c.inventory->showItemBtnName = itemName;
    PlaySound(SE_Type::find_item);
    gm.Save();
    if (c.inventory) c.inventory->GetItemActions(true);
    return;
  }
}

void SpendItem(GameManager& gm, const std::string& itemName) {
  const RuleContext c = ContextOf(gm);
  for (const UseRow& row : UseRows()) {
    if (itemName != row.item) continue;
    if (!row.use(c)) return;
    if (c.inventory) {
      c.inventory->showItemBtnName = itemName;
      c.inventory->ChangeItemPos(itemName);
      c.inventory->UsedItemActions();
    }
    gm.Save();
    return;
  }
}

}  // namespace

void RegisterRoom1ItemRules() { RegisterItemRules(ItemRoom::Room1, {&TakeItem, &SpendItem}); }

}  // namespace paw
