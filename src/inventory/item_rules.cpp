// SPDX-License-Identifier: GPL-3.0-or-later
// The item rules: where the camera must stand, what the record must say, and what taking or
// spending each item changes.
#include "shell/item_rules.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "inventory/item_manager.h"
#include "inventory/item_words.h"
#include "inventory/register.h"
#include "navigation/main_ctrl.h"
#include "navigation/touch_manager.h"
#include "save/chapters.h"
#include "shell/game_manager.h"

namespace paw {
namespace {

using namespace words;

// What a rule reads and the calls it hands on.
struct RuleContext {
  GameManager& gm;
  // This refers to gm.saveData itself, so a rule's write changes the live record at once, but a
  // gm.Save() must still follow to store it.
  SaveData& s;
  ItemManagerBase* inventory;
  MainCtrl* camera;

  // Without a camera this is nullopt, which equals no Place: rows bound to a place are then
  // refused, while rows with an empty `at` can still pass.
  std::optional<Place> view() const {
    return camera ? std::optional(camera->cameraLocation) : std::nullopt;
  }
  std::string zoomItem() const { return inventory ? inventory->currentZoomItem : ""; }
  void chapter(int n) const { gm.ChangeGameChapter(n); }
  void moveCamera(Place pos) const {
    if (camera) camera->MoveCameraPosition(pos);
  }
  void icon(const std::string& name) const {
    if (TouchManager* t =
            gm.touchManager ? gm.touchManager->GetController<TouchManager>() : nullptr) {
      t->ChangeTouchIcons(name);
    }
  }
};

// The controllers are looked up anew for each take or use, and either pointer may come back null.
// The helpers above and the code below test for that before using them.
RuleContext ContextOf(GameManager& gm) {
  ItemManagerBase* inventory =
      gm.itemManager ? gm.itemManager->GetController<ItemManager>() : nullptr;
  MainCtrl* camera = gm.mainCtrl ? gm.mainCtrl->GetController<MainCtrl>() : nullptr;
  return {gm, gm.saveData, inventory, camera};
}

// A bone that has been spent no longer counts as held, so one kUsed among the other two gives
// false. The bone at `self` is skipped; for BoneChapter<1> only indexes 0 and 2 are tested.
bool AllBonesGetExcept(const SaveData& s, size_t self) {
  for (size_t i = 0; i < 3; ++i) {
    if (i != self && s.itemBone[i] != kGet) return false;
  }
  return true;
}

// Here only kNone counts as missing. A spent bone passes, unlike in AllBonesGetExcept, which wants
// the others to be exactly kGet.
bool AnyBoneMissing(const SaveData& s) {
  for (const ItemState b : s.itemBone) {
    if (b == kNone) return true;
  }
  return false;
}

bool PetStandOpenOrClosed(const SaveData& s) {
  return s.flagPetFoodStand == PetFoodStand::kOpen || s.flagPetFoodStand == PetFoodStand::kClose;
}

bool TVShelfOpen(const SaveData& s) { return s.flagTVShelfLock == TVShelfLock::kOpen; }
bool BaseboardLifted(const SaveData& s) { return s.flagBaseboard; }
bool LeverUp(const SaveData& s) { return s.flagTVLever == TVLever::kUp; }
bool PetStandOpen(const SaveData& s) { return s.flagPetFoodStand == PetFoodStand::kOpen; }
bool BoxOpen(const SaveData& s) { return s.flagBox == kBoxOpen; }
bool SinkDoorOpen(const SaveData& s) { return s.flagSinkDoor == DoorState::kOpen; }
bool LowerChestDrawerOpen(const SaveData& s) { return s.flagChest2 == DoorState::kOpen; }
bool UpperChestDrawerOpen(const SaveData& s) { return s.flagChest1 == DoorState::kOpen; }

// What taking an item changes beyond its word and a fixed chapter.
void MendTank(const RuleContext& c) {
  // The tank's row has no `to`, so the word is chosen here: a first pick-up gives kBroken, and one
  // already spent returns as kGet. Any other word stays as it is.
  if (c.s.itemTank == kNone) {
    c.s.itemTank = kBroken;
  } else if (c.s.itemTank == kUsed) {
    c.s.itemTank = kGet;
  }
}
void HeartChapter(const RuleContext& c) {
  // The chapter depends on how far the nejimaki has got: spent, or only in hand. With any other
  // word the chapter does not move.
  if (c.s.itemNejimaki == kUsed) {
    c.chapter(chapter::kHeartToFit);
  } else if (c.s.itemNejimaki == kGet) {
    c.chapter(chapter::kHeartFound);
  }
}
void LengthenStick(const RuleContext& c) {
  // One item name serves three pick-ups, each moving the word on a step: kSet to kGet, kGet to
  // kLong, kLong to kHook. The row's `from` list admits just these three words, so the last branch
  // can only mean kLong.
  ItemState& w = c.s.itemStick1;
  w = w == kSet ? kGet : w == kGet ? kLong : kHook;
}
void HandleChapter(const RuleContext& c) {
  // Handle and box can be found in either order. This covers the box coming first, and BoxChapter
  // covers the handle coming first, so the second find sets kHandleAndBox.
  if (c.s.itemBox != kNone) c.chapter(chapter::kHandleAndBox);
}
void DiskChapter(const RuleContext& c) {
  if (c.s.itemRemote == kUsed) {
    c.chapter(chapter::kTVTrayOpen);
  } else if (c.s.itemRemote == kGet) {
    c.chapter(chapter::kRemoteFound);
  } else if (c.s.itemRemote == kNone) {
    c.chapter(chapter::kRemoteMissing);
  }
}
void TakeClay(const RuleContext& c) {
  // The row admits only kNone and kSink, so past this first branch the clay is being lifted out of
  // the basin. There flagClay decides between kHot and plain kGet, and the "clay" use rule later
  // picks its effect by that word.
  if (c.s.itemClay == kNone) {
    c.s.itemClay = kGet;
    if (c.s.itemRemote == kGet && PetStandOpenOrClosed(c.s)) c.chapter(chapter::kRemoteFound);
  } else if (c.s.flagClay) {
    c.s.itemClay = kHot;
    c.chapter(chapter::kClaySoft);
  } else {
    c.s.itemClay = kGet;
  }
}
void KnobChapter(const RuleContext& c) {
  // The tests run from the furthest progress back to the least, and the first that fits wins. With
  // the button still hidden and flagTelescope unset, for example, an owned telescope gives
  // kTelescopeFound and a missing one kSinkUnlocked.
  if (c.s.flagDoorBtn != DoorBtn::kHidden) {
    c.chapter(chapter::kKnobFound);
  } else if (c.s.flagTelescope) {
    c.chapter(chapter::kButtonSighted);
  } else {
    c.chapter(c.s.itemTelescope == kNone ? chapter::kSinkUnlocked : chapter::kTelescopeFound);
  }
}
template <size_t Bone>
void BoneChapter(const RuleContext& c) {
  // `Bone` is the zero-based index into itemBone, so the "bone2" row passes 1. TakeItem has
  // already written this bone's own word, which is why only the other two need checking.
  if (AllBonesGetExcept(c.s, Bone)) c.chapter(chapter::kAllBones);
}
// The box's contents are taken from the box in the zoom view, which then shows the box again.
void BackToBox(const RuleContext& c) { c.gm.UsedItemAction("box"); }
void BackToBoxBone(const RuleContext& c) {
  BackToBox(c);
  BoneChapter<2>(c);
}
void BoxChapter(const RuleContext& c) {
  if (c.s.itemHandle == kUsed) {
    c.chapter(chapter::kBoxToOpen);
  } else if (c.s.itemHandle == kGet) {
    c.chapter(chapter::kHandleAndBox);
  }
}
void TelescopeChapter(const RuleContext& c) {
  // This pairs with WatergunChapter: whichever of the telescope and the water gun is taken second
  // moves the story to kTelescopeFound.
  if (c.s.itemWatergun != kNone) c.chapter(chapter::kTelescopeFound);
}
void MemoChapter(const RuleContext& c) {
  // Taking the memo first changes no chapter; BookChapter then sets kBookFound when the book
  // follows. With the book already taken, the chapter depends on whether it is still in hand.
  if (c.s.itemBook != kNone)
    c.chapter(c.s.itemBook == kGet ? chapter::kBookFound : chapter::kBookShelved);
}
void BookChapter(const RuleContext& c) {
  if (c.s.itemMemo != kNone) c.chapter(chapter::kBookFound);
}
void RemoteChapter(const RuleContext& c) {
  // The counterpart of the first branch of TakeClay: kRemoteFound needs the remote, the clay and a
  // stand in one of its two open or closed states, and the later of the two pick-ups sets it.
  if (c.s.itemClay != kNone && PetStandOpenOrClosed(c.s)) c.chapter(chapter::kRemoteFound);
}
void TakePlate(const RuleContext& c) {
  // The plate is picked up twice by this rule: from kNone it comes dirty, and from kWater, the
  // only other word its row admits, it comes clean.
  if (c.s.itemPlate == kNone) {
    c.s.itemPlate = kDirt;
    c.chapter(chapter::kPlateDirty);
  } else {
    c.s.itemPlate = kGet;
    c.chapter(chapter::kPlateClean);
  }
}
void WatergunChapter(const RuleContext& c) {
  if (c.s.itemTelescope == kNone) return;
  if (!c.s.flagTelescope) {
    c.chapter(chapter::kTelescopeFound);
  } else if (c.s.flagDoorBtn == DoorBtn::kHidden) {
    c.chapter(chapter::kButtonSighted);
  }
}

// What a refused pick-up does instead.
void GuideToHeart(const RuleContext& c) {
  // Seen from the room, the heart by the baseboard leads to the baseboard first.
  if (c.view() == Place::Default && c.s.itemHeart == kNone) return c.moveCamera(Place::Baseboard);
  // Second step of the approach: a tap from the overview leads to the baseboard, and a tap there
  // leads to the close-up once the board is lifted. Only at BaseboardZoom does the heart's row
  // allow the pick-up.
  if (c.view() == Place::Baseboard && c.s.flagBaseboard && c.s.itemHeart == kNone) {
    c.moveCamera(Place::BaseboardZoom);
  }
}
void TakePlateBack(const RuleContext& c) {
  // A laid plate has the word kPut, which its row's `from` list leaves out, so a tap on it arrives
  // here as a refusal. From the overview the first tap only moves the camera to the ladder switch;
  // the next one takes the plate.
  if (c.s.itemPlate != kPut) return;
  if (c.view() == Place::Default) {
    c.moveCamera(Place::LadderSwitch);
  } else if (c.view() == Place::LadderSwitch) {
    // Taken back from the paw plate: quietly, without the zoom view.
    c.s.itemPlate = kDirt;
    // The refusal path in TakeItem returns without saving, so this rule has to save its own
    // change.
    c.gm.Save();
    if (c.inventory) {
      c.inventory->showItemBtnName = "plate";
      c.inventory->GetItemActions(false);
    }
  }
}

// A pick-up row that leaves the chapter as it is.
constexpr int kSameChapter = -1;

// A pick-up row: the item is taken while the camera stands at one of `at` (anywhere when
// empty), the zoom view shows `inZoom` (when named), the item's word is one of `from` (any
// when empty) and `when` holds. Taking it writes `to` (unless `then` writes the word),
// moves to `chapter` (when set), runs `then`, and the common ending follows. The first row
// of the item that allows it is taken; refused, the camera goes to `guide` while the item
// is still there, or `otherwise` runs (it may hand the item over quietly).
struct PickupRow {
  std::string_view item;
  RowList<Place> at{};
  std::string_view inZoom{};
  RowList<ItemState> from{};
  RecordTest when = nullptr;
  // Cleared to nullopt by rows whose new word depends on the old one, such as "stick1"; their
  // `then` must write it.
  std::optional<ItemState> to = kGet;
  int chapter = kSameChapter;
  void (*then)(const RuleContext&) = nullptr;
  std::optional<Place> guide{};
  // Ignored when `guide` is set, because TakeItem looks at `guide` first.
  void (*otherwise)(const RuleContext&) = nullptr;
};

// Built on the first call and kept for the whole run. An item may have several rows; "watergun"
// has two, told apart by their `from` words, kTankSet and kNone.
const std::vector<PickupRow>& PickupRows() {
  using P = Place;
  // clang-format off
  static const std::vector<PickupRow> rows = {
      {.item = "scissors", .at = {P::TvShelf}, .from = {kNone}, .when = TVShelfOpen},
      {.item = "tank", .to = std::nullopt, .then = MendTank},
      {.item = "heart", .at = {P::BaseboardZoom}, .from = {kNone}, .when = BaseboardLifted,
       .then = HeartChapter, .otherwise = GuideToHeart},
      {.item = "stick2"},
      {.item = "stick1", .from = {kSet, kGet, kLong}, .to = std::nullopt, .then = LengthenStick},
      {.item = "handle", .at = {P::TvShelf}, .from = {kNone}, .when = LeverUp, .then = HandleChapter},
      {.item = "nejimaki"},
      {.item = "ribbon"},
      {.item = "disk", .at = {P::PetFoodStand}, .from = {kNone}, .when = PetStandOpen,
       .then = DiskChapter, .guide = P::PetFoodStand},
      {.item = "clay", .from = {kNone, kSink}, .to = std::nullopt, .then = TakeClay},
      {.item = "knob", .then = KnobChapter},
      {.item = "bone3", .inZoom = "box", .from = {kNone}, .when = BoxOpen, .then = BackToBoxBone},
      {.item = "bone2", .at = {P::Cushion}, .then = BoneChapter<1>},
      {.item = "bone1", .at = {P::LeverCover}, .then = BoneChapter<0>},
      {.item = "valve", .at = {P::HatchZoom}, .from = {kNone}, .chapter = chapter::kValveFound, .guide = P::HatchZoom},
      {.item = "key", .chapter = chapter::kKeyFound},
      {.item = "box", .at = {P::TvShelf}, .when = LeverUp, .then = BoxChapter},
      {.item = "telescope", .at = {P::Sink, P::SinkValves}, .from = {kNone}, .when = SinkDoorOpen,
       .then = TelescopeChapter, .guide = P::Sink},
      {.item = "memo", .at = {P::Loft, P::Bed}, .from = {kNone}, .then = MemoChapter},
      {.item = "hook", .inZoom = "box", .from = {kNone}, .when = BoxOpen, .then = BackToBox},
      {.item = "book", .at = {P::Loft}, .from = {kNone}, .then = BookChapter},
      {.item = "oil", .at = {P::Chest}, .from = {kNone}, .when = LowerChestDrawerOpen},
      {.item = "remote", .from = {kNone}, .then = RemoteChapter},
      {.item = "plate", .from = {kNone, kWater}, .to = std::nullopt, .then = TakePlate,
       .otherwise = TakePlateBack},
      // Filled at the sink once the tank is on, else found among the valves.
      {.item = "watergun", .from = {kTankSet}, .to = kWater},
      {.item = "watergun", .at = {P::SinkValves}, .from = {kNone}, .then = WatergunChapter},
      {.item = "driver", .at = {P::Chest}, .when = UpperChestDrawerOpen, .chapter = chapter::kDriverFound},
  };
  // clang-format on
  return rows;
}

bool Allows(const PickupRow& row, const RuleContext& c) {
  // A name without a record member gives null and the row is refused, so TakeItem may dereference
  // the word of an allowed row.
  const ItemState* word = ItemWord(c.s, row.item);
  const auto in = [](const auto& list, const auto& value) {
    return list.empty() || std::find(list.begin(), list.end(), value) != list.end();
  };
  return word && (row.at.empty() || (c.view() && in(row.at, *c.view()))) &&
         (row.inZoom.empty() || c.zoomItem() == row.inZoom) && in(row.from, *word) &&
         (!row.when || row.when(c.s));
}

// A use row: `use` writes the word and the chapter and names the touch icon; it returns
// false when the item is only partly used (or not at all) and the common ending must not run.
struct UseRow {
  const char* item;
  std::function<bool(const RuleContext&)> use;
};

// A row that turns the member "used", sets an icon and applies `chapter`.
UseRow Spend(const char* item, ItemState SaveData::*member, const char* icon,
             std::function<void(const RuleContext&)> chapter = {}) {
  // The word is written before `chapter` runs, so that function sees the item as already spent.
  return {item, [member, icon, chapter](const RuleContext& c) {
            c.s.*member = kUsed;
            if (chapter) chapter(c);
            if (icon[0]) c.icon(icon);
            return true;
          }};
}

// Bones need their own maker because a pointer to member can name the itemBone array but not one
// element of it.
UseRow SpendBone(const char* item, size_t index) {
  return {item, [index](const RuleContext& c) {
            c.s.itemBone[index] = kUsed;
            return true;
          }};
}

// Used once and kept; the second use spends it.
UseRow TwoUses(const char* item, ItemState SaveData::*member,
               std::function<void(const RuleContext&)> secondChapter) {
  return {item, [item, member, secondChapter](const RuleContext& c) {
            c.icon(item);
            // Any word but kUse1 counts as the first use. Scissors at kGet become kUse1 and stay
            // in hand; the next use finds kUse1, writes kUsed and runs `secondChapter`.
            if (c.s.*member != kUse1) {
              c.s.*member = kUse1;
              // Returning false makes SpendItem stop before its own save, so the first use is
              // saved here.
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
                // A story already past kTVShelfUnlocked keeps its chapter, however late the second
                // cut comes.
                if (c.s.gameChapter <= chapter::kTVShelfUnlocked) c.chapter(chapter::kRibbonCut);
              }),
      Spend("tank", &SaveData::itemTank, "tank"),
      Spend("heart", &SaveData::itemHeart, "heart"),
      Spend("stick2", &SaveData::itemStick2, "",
            [](const RuleContext& c) { c.chapter(chapter::kLongStick); }),
      Spend("stick1", &SaveData::itemStick1, "stick1_hook",
            [](const RuleContext& c) {
              if (PetStandOpenOrClosed(c.s)) {
                c.chapter(chapter::kRemoteMissing);
              } else {
                c.chapter(AnyBoneMissing(c.s) ? chapter::kBonesMissing : chapter::kAllBones);
              }
            }),
      Spend("handle", &SaveData::itemHandle, "handle",
            [](const RuleContext& c) {
              if (c.s.itemBox != kNone) c.chapter(chapter::kBoxToOpen);
            }),
      Spend("nejimaki", &SaveData::itemNejimaki, "",
            [](const RuleContext& c) {
              if (c.s.itemHeart == kNone && c.s.itemWatergun == kUsed)
                c.chapter(chapter::kWallWashed);
            }),
      Spend("ribbon", &SaveData::itemRibbon, "ribbon",
            [](const RuleContext& c) { c.chapter(chapter::kTVRaised); }),
      Spend("disk", &SaveData::itemDisk, "disk",
            [](const RuleContext& c) { c.chapter(chapter::kTVPicture); }),
      {"clay",
       [](const RuleContext& c) {
         // The word tells the two uses apart. A full round with flagClay set runs kGet, kSink when
         // laid in the basin, kHot when TakeClay lifts it out, then kUsed on the tank.
         if (c.s.itemClay == kGet) {
           c.s.itemClay = kSink;
           c.icon("clay");
           return true;
         }
         // The softened clay mends the tank.
         c.s.itemClay = kUsed;
         c.s.itemTank = kGet;
         c.chapter(chapter::kTankMended);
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
            [](const RuleContext& c) {
              c.chapter(c.s.itemKnob == kNone ? chapter::kKnobMissing : chapter::kKnobFound);
            }),
      Spend("memo", &SaveData::itemMemo, ""),
      Spend("hook", &SaveData::itemHook, ""),
      Spend("book", &SaveData::itemBook, "book",
            [](const RuleContext& c) {
              // If the memo is still missing, the chapter waits at kLadderDown, and MemoChapter
              // sets kBookShelved when the memo is found later.
              c.chapter(c.s.itemMemo == kNone ? chapter::kLadderDown : chapter::kBookShelved);
              c.gm.ShowGetPhotoAction(2);
            }),
      TwoUses("oil", &SaveData::itemOil,
              [](const RuleContext& c) { c.chapter(chapter::kSticksLoose); }),
      Spend("remote", &SaveData::itemRemote, "remote",
            [](const RuleContext& c) {
              // The disk may also come after the remote is spent; DiskChapter then sets
              // kTVTrayOpen instead.
              if (c.s.itemDisk == kGet) {
                c.chapter(chapter::kTVTrayOpen);
              } else if (AnyBoneMissing(c.s)) {
                c.chapter(chapter::kBonesMissing);
              }
            }),
      {"plate",
       [](const RuleContext& c) {
         // A dirty plate is only laid down, and TakePlateBack can turn kPut into kDirt again. Any
         // other word means the final use, which ends at kUsed.
         if (c.s.itemPlate == kDirt) {
           c.s.itemPlate = kPut;
           c.icon("plate_dirt");
           return true;
         }
         c.s.itemPlate = kUsed;
         c.chapter(chapter::kPlateInHollow);
         c.icon("plate");
         return true;
       }},
      Spend("watergun", &SaveData::itemWatergun, "watergun",
            [](const RuleContext& c) { c.chapter(chapter::kWallWashed); }),
      Spend("driver", &SaveData::itemDriver, "driver",
            [](const RuleContext& c) { c.chapter(chapter::kScrewsOut); }),
  };
  return rows;
}

void TakeItem(GameManager& gm, const std::string& itemName) {
  const RuleContext c = ContextOf(gm);
  const PickupRow* refused = nullptr;
  for (const PickupRow& row : PickupRows()) {
    if (itemName != row.item) continue;
    if (!Allows(row, c)) {
      // Only the first refusal is kept, and the search goes on, since a later row of the same item
      // may allow it. A water gun at kNone fails its first row but is taken by the second at
      // SinkValves.
      if (!refused) refused = &row;
      continue;
    }
    ItemState& word = *ItemWord(c.s, row.item);
    if (row.to) word = *row.to;
    if (row.chapter != kSameChapter) c.chapter(row.chapter);
    // Runs after the word and the row's chapter are written, so `then` sees the item as taken and
    // its own chapter change comes last.
    if (row.then) row.then(c);
    // The name must be set before GetItemActions, which is passed only a flag and not the item.
    if (c.inventory) c.inventory->showItemBtnName = itemName;
    PlaySound(SE_Type::find_item);
    gm.Save();
    if (c.inventory) c.inventory->GetItemActions(true);
    return;
  }
  if (!refused) return;
  if (refused->guide) {
    // The guide applies only while the word is kNone, so a tap on a valve already taken does not
    // move the camera.
    if (*ItemWord(c.s, refused->item) == kNone) c.moveCamera(*refused->guide);
  } else if (refused->otherwise) {
    refused->otherwise(c);
  }
}

void SpendItem(GameManager& gm, const std::string& itemName) {
  const RuleContext c = ContextOf(gm);
  for (const UseRow& row : UseRows()) {
    if (itemName != row.item) continue;
    // On false the inventory keeps showing the item and nothing is saved here, so a rule that
    // changed the record must have saved it itself.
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

// Hands both functions over as room 1's pair, take first and spend second. They are local to this
// file, so this call is how they are reached from outside.
void RegisterRoom1ItemRules() { RegisterItemRules(ItemRoom::Room1, {&TakeItem, &SpendItem}); }

}  // namespace paw
