// SPDX-License-Identifier: GPL-3.0-or-later
#include "inventory/item_manager.h"

#include "audio/sound_manager.h"
#include "inventory/item_words.h"
#include "platform/engine.h"
#include "platform/object_tweens.h"
#include "shell/game_manager.h"

namespace paw {
namespace {

const std::vector<std::string> kItems = {
    "plate",     "book",  "stick1",   "stick2", "key",    "oil",      "memo", "driver", "bone1",
    "bone2",     "bone3", "scissors", "ribbon", "handle", "box",      "hook", "remote", "disk",
    "telescope", "knob",  "nejimaki", "valve",  "clay",   "watergun", "tank", "heart"};

// The displayed names; a state missing from `byWord` takes the first entry, or keeps the
// text when `keepOthers` is set.
struct NameRow {
  std::string item;
  std::string model;
  std::vector<std::pair<std::string, std::pair<std::string, std::string>>> byWord;
  bool keepOthers = false;
};

const std::vector<NameRow>& Names() {
  // clang-format off
  static const std::vector<NameRow> rows = {
      {"plate", "item_plate", {{"get", {"肉球のプレート", "Plate"}}, {"", {"汚れたプレート", "Plate"}}}},
      {"book", "item_book", {{"", {"本", "Book"}}}},
      {"stick1", "item_stick1",
       {{"get", {"棒1", "Stick1"}},
        {"long", {"長い棒", "Long Stick"}},
        {"hook", {"フック付きの長い棒", "Long Stick"}}},
       true},
      {"stick2", "item_stick2", {{"", {"棒2", "Stick2"}}}},
      {"key", "item_key", {{"", {"鍵", "Key"}}}},
      {"oil", "item_oil", {{"", {"ミシン油", "Oil"}}}},
      {"memo", "item_memo", {{"", {"メモ", "Memo"}}}},
      {"driver", "item_driver", {{"", {"ドライバー", "Screwdriver"}}}},
      {"bone1", "item_bone", {{"", {"骨型のピース", "Bone"}}}},
      {"bone2", "item_bone", {{"", {"骨型のピース", "Bone"}}}},
      {"bone3", "item_bone", {{"", {"骨型のピース", "Bone"}}}},
      {"scissors", "item_scissors", {{"", {"ハサミ", "Scissors"}}}},
      {"ribbon", "item_ribbon", {{"", {"リボン", "Ribbon"}}}},
      {"handle", "item_handle", {{"", {"ハンドル", "Handle"}}}},
      {"box", "item_box", {{"", {"ボタンのついた箱", "Box"}}}},
      {"hook", "item_hook", {{"", {"フック", "Hook"}}}},
      {"remote", "item_remote", {{"", {"リモコン", "Remote control"}}}},
      {"disk", "item_disk", {{"", {"ディスク", "Disk"}}}},
      {"telescope", "item_telescope", {{"", {"望遠鏡", "Telescope"}}}},
      {"knob", "item_knob", {{"", {"取っ手", "Knob"}}}},
      {"nejimaki", "item_nejimaki", {{"", {"巻き鍵", "Winding key"}}}},
      {"valve", "item_valve", {{"", {"コック", "Cock"}}}},
      {"clay", "item_clay", {{"get", {"???", "???"}}, {"", {"温められた粘土状の物体", "???"}}}},
      {"watergun", "item_watergun",
       {{"get", {"水鉄砲", "Watergun"}}, {"water", {"水の入った水鉄砲", "Watergun"}}},
       true},
      {"tank", "item_tank",
       {{"broken", {"穴の空いたタンク", "Broken tank"}},
        {"get", {"修繕されたタンク", "Tank"}},
        {"water", {"水の入ったタンク", "Tank"}}},
       true},
      {"heart", "item_heart", {{"", {"ハート型のブロック", "Heart-shaped block"}}}},
  };
  // clang-format on
  return rows;
}

void CollectByName(GameObject* o, std::map<std::string, GameObject*, std::less<>>& out) {
  if (!o) return;
  out.emplace(o->name(), o);
  for (const auto& c : o->children()) CollectByName(c.get(), out);
}

}  // namespace

void ItemManager::Declare(Declarations& d) {
  DeclareShared(d, "mainCtrl");
  d.Ref("items", items);
  d.Handler("UseClayTank", [this] { UseClayTank(); });
  d.Handler("PointerClickTank", [this] { PointerClickTank(); });
  d.Handler("PointerDownBoxBtns", [this](const std::string& n) { PointerDownBoxBtns(n); });
  d.Handler("PointerUpBoxBtns", [this](const std::string& n) { PointerUpBoxBtns(n); });
}

void ItemManager::Awake() {
  ItemManagerBase::Awake();
  CollectByName(items, models_);
  boxBtnL = M("boxBtnL");
  boxBtnR = M("boxBtnR");
  boxBtnU = M("boxBtnU");
  boxBtnReset = M("boxBtnReset");
  boxDrawer = M("boxDrawer");
  item_box = M("item_box");
  catalogue_ = BuildCatalogue();
}

const std::vector<std::string>& ItemManager::ItemNames() const { return kItems; }

GameObject* ItemManager::M(const std::string& name) const {
  const auto it = models_.find(name);
  return it == models_.end() ? nullptr : it->second;
}

void ItemManager::ShowVariant(GameObject* model, const std::string& variant) {
  if (!model) return;
  // The looks sit beside each other under the model or under its "Shape".
  for (const auto& c : model->children()) {
    if (c->name().rfind("look_", 0) == 0) {
      c->SetActive(c->name() == "look_" + variant);
    } else if (c->name() == "Shape") {
      ShowVariant(c.get(), variant);
    }
  }
}

void ItemManager::ChangeItemPos(const std::string& itemName) {
  std::string* word = ItemWord(save(), itemName);
  if (!word || !KnowsItem(itemName)) return;
  for (const Row& row : catalogue_) {
    if (row.item != itemName) continue;
    for (const std::string& w : row.words) {
      if (w == *word) {
        row.apply();
        return;
      }
    }
  }
  if (*word != words::kUsed) return;
  // Spent: no button, and neither the zoom model nor the room copy.
  SetButton(itemName, false);
  Show(M("item_" + itemName), false);
  Show(M("item_" + itemName + "_stage"), false);
}

// NOLINTNEXTLINE(readability-function-size): poses and words still to become rows
std::vector<ItemManager::Row> ItemManager::BuildCatalogue() {
  SaveData& s = save();
  const std::string get{words::kGet}, used{words::kUsed}, none{words::kNone};
  auto kind2Get = [this](const std::string& item, Vec3 angles) {
    SetButton(item, true);
    Show(M("item_" + item + "_stage"), false);
    GameObject* m = M("item_" + item);
    Show(m, false);
    if (m) m->transform.euler = angles;
  };
  auto kind2None = [this](const std::string& item) {
    SetButton(item, false);
    Show(M("item_" + item), false);
    Show(M("item_" + item + "_stage"), true);
  };
  auto boneGet = [this](const std::string& item) {
    SetButton(item, true);
    Show(M("item_" + item + "_stage"), false);
    if (GameObject* b = M("item_bone")) b->transform.euler = {115, 40, -80};
  };
  auto boneUsed = [this](const std::string& item) {
    SetButton(item, false);
    Show(M("item_" + item + "_stage"), false);
  };
  auto plateInHand = [this] {
    SetButton("plate", true);
    GameObject* m = M("item_plate");
    ToZoomPose(m, {0, 270, 90}, 4);
  };
  auto& sRef = s;
  // clang-format off
  return {
      {"plate", {none}, [this] {
         SetButton("plate", false);
         GameObject* m = M("item_plate");
         Place(m, true, {-1.676f, 0.015f, -2.65f}, {0, 60, 0});
         if (m) m->transform.scale = {1.2f, 1.2f, 1.2f};
       }},
      {"plate", {std::string(words::kDirt)}, plateInHand},
      {"plate", {get}, [this, plateInHand] {
         Show(M("item_plate_dirt"), false);
         SetButtonPicture("plate", "image_plate_a");
         plateInHand();
       }},
      {"plate", {std::string(words::kPut), used}, [this] {
         SetButton("plate", false);
         Show(M("item_plate"), false);
       }},
      {"book", {none}, [this] {
         SetButton("book", false);
         Place(M("item_book"), true, {3.4f, 3.45f, 0.96f}, {0, 55, 270});
       }},
      {"book", {get}, [this] {
         SetButton("book", true);
         ToZoomPose(M("item_book"), {10, 115, 45}, 1.7f);
       }},
      {"stick1", {none, std::string(words::kSet)}, [this] {
         SetButton("stick1", false);
         GameObject* m = M("item_stick1");
         Place(m, true, {-2.4f, 1.381f, -0.748f}, {330, 0, 0});
         if (m) m->transform.scale = {1, 1, 1};
         ShowVariant(m, "stick");
       }},
      {"stick1", {get}, [this] {
         SetButton("stick1", true);
         ShowVariant(M("item_stick1"), "stick");
         ToZoomPose(M("item_stick1"), {330, 45, 0}, 2);
       }},
      {"stick1", {std::string(words::kLong)}, [this] {
         SetButtonPicture("stick1", "image_stickLong");
         SetButton("stick1", true);
         GameObject* m = M("item_stick1");
         ShowVariant(m, "stickLong");
         if (m && m->tapTarget) m->tapTarget->size = {0.06f, 0.32f, 0.06f};  // our stick runs along y
         ToZoomPose(m, {330, 45, 0}, 1.2f);
       }},
      {"stick1", {std::string(words::kHook)}, [this] {
         SetButtonPicture("stick1", "image_stickHook");
         SetButton("stick1", true);
         GameObject* m = M("item_stick1");
         ShowVariant(m, "stickHook");
         ToZoomPose(m, {50, 280, 40}, 1.1f);
       }},
      {"stick2", {none, std::string(words::kSet)}, [this] {
         SetButton("stick2", false);
         GameObject* m = M("item_stick2");
         Place(m, true, {-2.4f, 1.12f, -1.038f}, {30, 0, 0});
         if (m) m->transform.scale = {1, 1, 1};
       }},
      {"stick2", {get}, [this] {
         SetButton("stick2", true);
         ToZoomPose(M("item_stick2"), {30, 225, 0}, 2);
       }},
      {"key", {none}, [kind2None] { kind2None("key"); }},
      {"key", {std::string(words::kSet)}, [this, kind2None] {
         if (GameObject* st = M("item_key_stage")) st->transform.position = kKeyPushedOut;
         kind2None("key");
       }},
      {"key", {get}, [kind2Get] { kind2Get("key", {310, 60, 0}); }},
      {"oil", {none}, [kind2None] { kind2None("oil"); }},
      {"oil", {get, std::string(words::kUse1)}, [this, kind2Get] {
         kind2Get("oil", {-35, 290, 13});
         if (GameObject* m = M("item_oil")) {
           m->transform.position = {0, 0, 1};
           m->transform.scale = {3.2f, 3.2f, 3.2f};
         }
       }},
      {"memo", {none}, [this] {
         SetButton("memo", false);
         GameObject* m = M("item_memo");
         Place(m, true, {3, 2.419f, 0.15f}, {0, 200, 0});
         if (m) m->transform.scale = {1, 1, 1};
       }},
      {"memo", {get}, [this] {
         SetButton("memo", true);
         ToZoomPose(M("item_memo"), {0, 295, 75}, 1.85f);
       }},
      {"driver", {none}, [kind2None] { kind2None("driver"); }},
      {"driver", {get, std::string(words::kUseR), std::string(words::kUseL)},
       [kind2Get] { kind2Get("driver", {45, 310, 0}); }},
      {"bone1", {none}, [this, &sRef] {
         SetButton("bone1", false);
         // It lies under the fallen lever cover: in sight once the cover is turned over.
         Show(M("item_bone1_stage"), sRef.flagLeverCover);
       }},
      {"bone2", {none}, [this] { SetButton("bone2", false); }},
      {"bone3", {none}, [this, &sRef] {
         SetButton("bone3", false);
         Show(M("item_bone3_stage"), sRef.flagBox == words::kBoxOpen);
       }},
      {"bone1", {get}, [boneGet] { boneGet("bone1"); }},
      {"bone2", {get}, [boneGet] { boneGet("bone2"); }},
      {"bone3", {get}, [boneGet] { boneGet("bone3"); }},
      {"bone1", {used}, [boneUsed] { boneUsed("bone1"); }},
      {"bone2", {used}, [boneUsed] { boneUsed("bone2"); }},
      {"bone3", {used}, [boneUsed] { boneUsed("bone3"); }},
      {"scissors", {none}, [this] {
         SetButton("scissors", false);
         // In the compartment behind the shelf's sliding doors, in sight once they slide open.
         Place(M("item_scissors"), true, {-0.05f, 1.35f, 2.82f}, {0, 60, 0});
       }},
      {"scissors", {get, std::string(words::kUse1)}, [this] {
         SetButton("scissors", true);
         ToZoomPose(M("item_scissors"), {-45, 85, 70}, 2.5f);
       }},
      {"ribbon", {none}, [this] {
         SetButton("ribbon", false);
         Show(M("item_ribbon"), false);
         Show(M("item_ribbon_stage1"), true);
       }},
      {"ribbon", {get}, [this] {
         SetButton("ribbon", true);
         Show(M("item_ribbon_stage1"), false);
         GameObject* m = M("item_ribbon");
         Show(m, false);
         if (m) m->transform.euler = {310, 60, 0};
       }},
      {"ribbon", {used}, [this] {
         SetButton("ribbon", false);
         Show(M("item_ribbon"), false);
         Show(M("item_ribbon_stage1"), false);
       }},
      {"handle", {none}, [this] {
         SetButton("handle", false);
         Place(M("item_handle"), true, {0.06f, 1.35f, 2.82f}, {0, 40, 100});
       }},
      {"handle", {get}, [this] {
         SetButton("handle", true);
         ToZoomPose(M("item_handle"), {35, 270, 30}, 2.5f);
       }},
      {"box", {none}, [kind2None] { kind2None("box"); }},
      {"box", {get}, [this, kind2Get, &sRef] {
         kind2Get("box", {0, 240, 35});
         if (item_box) item_box->transform.scale = {2, 2, 2};
         if (boxDrawer && sRef.flagBox == words::kBoxOpen) boxDrawer->transform.position = {-0.05f, 0, 0};
       }},
      {"hook", {none}, [this, &sRef] {
         SetButton("hook", false);
         Show(M("item_hook_stage"), sRef.flagBox == words::kBoxOpen);
       }},
      {"hook", {get}, [kind2Get] { kind2Get("hook", {40, 65, 15}); }},
      {"remote", {none}, [this, &sRef] {
         SetButton("remote", false);
         if (sRef.flagHighShelf == "unlock") {
           Place(M("item_remote"), true, {-1.7f, 0.02f, 0.49f}, {0, 300, 0});
         } else {
           Place(M("item_remote"), false, {-2.37f, 2.7f, 0.49f}, {10, 90, 0});
         }
       }},
      {"remote", {get}, [this] {
         SetButton("remote", true);
         ToZoomPose(M("item_remote"), {20, 120, 310}, 3.3f);
       }},
      {"disk", {none}, [kind2None] { kind2None("disk"); }},
      {"disk", {get}, [kind2Get] { kind2Get("disk", {300, 25, 0}); }},
      {"telescope", {none}, [this, &sRef] {
         SetButton("telescope", false);
         // Standing on the cabinet's floor, in the doors' opening.
         Place(M("item_telescope"), sRef.flagSinkDoor != "lock", {-2.05f, 0.47f, 1.72f}, {0, 0, 0});
       }},
      {"telescope", {get}, [this] {
         SetButton("telescope", true);
         ToZoomPose(M("item_telescope"), {42, 235, 0}, 1.42f);
       }},
      {"knob", {none, std::string(words::kSet)}, [kind2None] { kind2None("knob"); }},
      {"knob", {get}, [this, kind2Get] {
         kind2Get("knob", {340, 300, 15});
         if (GameObject* m = M("item_knob")) {
           m->transform.position = {0, 0, 1};
           m->transform.scale = {2.5f, 2.5f, 2.5f};
         }
       }},
      {"nejimaki", {none}, [this, &sRef] {
         SetButton("nejimaki", false);
         GameObject* m = M("item_nejimaki");
         Place(m, sRef.flagClay, {-2.425f, 0.77f, 1.11f}, {0, 45, 45});
         if (m) m->transform.scale = {1, 1, 1};
       }},
      {"nejimaki", {get}, [this] {
         SetButton("nejimaki", true);
         ToZoomPose(M("item_nejimaki"), {345, 30, 315}, 4);
       }},
      {"nejimaki", {used}, [this] { SetButton("nejimaki", false); }},
      {"valve", {none}, [this] {
         SetButton("valve", false);
         Show(M("item_valve"), true);
       }},
      {"valve", {get}, [this] {
         SetButton("valve", true);
         ToZoomPose(M("item_valve"), {340, 30, 60}, 3.5f);
       }},
      {"clay", {none}, [this, &sRef] {
         SetButton("clay", false);
         ShowVariant(M("item_clay"), "clay");
         if (sRef.flagHighShelf == "unlock") {
           Place(M("item_clay"), true, {-1, 0.02f, -0.2f}, {0, 25, 0});
         } else {
           Place(M("item_clay"), false, {-2.37f, 2.73f, 0.32f}, {0, 10, 0});
         }
       }},
      {"clay", {get}, [this] {
         SetButton("clay", true);
         ShowVariant(M("item_clay"), "clay");
         ToZoomPose(M("item_clay"), {55, 30, 0}, 2.5f);
       }},
      {"clay", {std::string(words::kHot)}, [this] {
         SetButtonPicture("clay", "image_clay_a");
         SetButton("clay", true);
         ShowVariant(M("item_clay"), "clay_a");
         ToZoomPose(M("item_clay"), {350, 103, 320}, 2.5f);
       }},
      {"clay", {std::string(words::kSink), used}, [this] {
         SetButton("clay", false);
         Show(M("item_clay"), false);
       }},
      {"watergun", {none}, [this] {
         SetButton("watergun", false);
         Show(M("item_watergun"), false);
       }},
      {"watergun", {get, std::string(words::kWater)}, [this, kind2Get] {
         ApplyWatergunParts();
         kind2Get("watergun", {-30, 280, 15});
       }},
      {"watergun", {used}, [this] {
         SetButton("watergun", false);
         Show(M("item_watergun"), false);
         Show(M("item_watergun_stage"), false);
       }},
      {"tank", {std::string(words::kBroken), get, std::string(words::kWater)}, [this, &sRef] {
         const bool mended = sRef.itemClay == words::kUsed;
         if (mended) SetButtonPicture("tank", "image_tank_a");
         Show(M("tankClay"), mended);
         Show(M("tankWater"), sRef.itemTank == words::kWater);
         SetButton("tank", true);
         GameObject* m = M("item_tank");
         Show(m, false);
         if (m) m->transform.euler = {320, 120, 160};
       }},
      {"tank", {none, used}, [this] {
         SetButton("tank", false);
         Show(M("item_tank"), false);
       }},
      {"heart", {none}, [this, &sRef] {
         SetButton("heart", false);
         if (sRef.itemWatergun == words::kUsed) Show(M("item_heart"), true);
       }},
      {"heart", {get}, [this] {
         SetButton("heart", true);
         ToZoomPose(M("item_heart"), {25, 30, 350}, 3.5f);
       }},
  };
  // clang-format on
}

void ItemManager::ApplyWatergunParts() {
  const SaveData& s = save();
  GameObject* tankPart = M("watergunTankRender");
  if (s.itemClay == words::kUsed && s.itemTank == words::kUsed) {
    SetButtonPicture("watergun", "image_watergun_tank_clay");
    Show(tankPart, true);
    Show(M("watergunClay"), true);
    return;
  }
  Show(M("watergunClay"), false);
  const bool tankOff =
      s.itemTank == words::kGet || s.itemTank == words::kBroken || s.itemTank == words::kWater;
  if (tankOff) SetButtonPicture("watergun", "image_watergun_noTank");
  Show(tankPart, !tankOff);
}

ItemManagerBase::ZoomEntry ItemManager::ZoomEntryFor(const std::string& itemName) {
  ZoomEntry entry;
  const std::string* word = ItemWord(save(), itemName);
  for (const NameRow& row : Names()) {
    if (row.item != itemName) continue;
    entry.model = M(row.model);
    entry.keepName = row.keepOthers;
    for (const auto& [w, names] : row.byWord) {
      if (word && w == *word) {
        entry.jp = names.first;
        entry.en = names.second;
        entry.keepName = false;
        return entry;
      }
    }
    if (!row.keepOthers) {
      const auto& fallback = row.byWord.back().second;
      entry.jp = fallback.first;
      entry.en = fallback.second;
    }
    return entry;
  }
  entry.keepName = true;
  return entry;
}

// The tank and the water gun.

void ItemManager::UseClayTank() {
  if (!gameManager) return;
  SaveData& s = save();
  if (gameManager->selectItem == "clay" && s.itemClay == words::kHot) {
    gameManager->UsedItemAction("clay");
    gameManager->GetItemActions("tank");
  } else if (s.itemClay != words::kUsed) {
    gameManager->DisplayMessage("大きな穴が空いている", "There's a hole.");
  }
}

void ItemManager::PointerClickTank() {
  if (!gameManager) return;
  SaveData& s = save();
  if (s.itemWatergun == words::kWater) return;
  if (gameManager->selectItem == "tank") {
    if (s.itemClay != words::kUsed) {
      gameManager->DisplayMessage("まずはタンクを直そう", "Let's fix the tank first.");
    } else if (s.itemTank != words::kWater) {
      gameManager->DisplayMessage("先に水を入れよう", "Let's put the water in first.");
    } else {
      s.itemWatergun = words::kTankSet;
      gameManager->UsedItemAction("tank");
      gameManager->GetItemActions("watergun");
    }
    return;
  }
  if (s.itemTank == words::kNone || s.itemTank == words::kUsed) {
    gameManager->GetItemActions("tank");
    SetButtonPicture("watergun", "image_watergun_noTank");
    Show(M("watergunTankRender"), false);
  }
}

// The box.

GameObject* ItemManager::BoxButton(const std::string& name) const {
  if (name == "left") return boxBtnL;
  if (name == "right") return boxBtnR;
  if (name == "up") return boxBtnU;
  if (name == "reset") return boxBtnReset;
  return nullptr;
}

void ItemManager::PointerDownBoxBtns(const std::string& name) {
  if (currentZoomItem != "box" || !zoomBoxBtns) return;
  GameObject* b = BoxButton(name);
  if (!b) return;
  Vec3 target = b->transform.scale;
  target.y = 0.1f;
  ScaleTo(engine().tweens, *b, target, 0.2);
}

void ItemManager::PointerUpBoxBtns(const std::string& name) {
  if (currentZoomItem != "box") return;
  if (!zoomBoxBtns) {
    if (save().flagBox != words::kBoxOpen) OnZoomBoxBtns(true);
    return;
  }
  GameObject* b = BoxButton(name);
  if (!b) return;
  PlaySound(SE_Type::switch_00);
  if (name == "reset") {
    zoomBoxPass.clear();
  } else if (zoomBoxPass.size() < kBoxPassMax) {
    zoomBoxPass += name == "left" ? "L" : name == "right" ? "R" : "U";
  }
  Vec3 target = b->transform.scale;
  target.y = 1;
  ScaleTo(engine().tweens, *b, target, 0.2);
  if (save().flagBox == words::kBoxLock) CheckBoxBtns();
}

void ItemManager::CheckBoxBtns() {
  if (zoomBoxPass != kBoxSolution) return;
  if (gameManager) gameManager->ChangeGameChapter(19);
  save().flagBox = words::kBoxOpen;
  SaveRecord();
  Show(M("item_bone3_stage"), true);
  Show(M("item_hook_stage"), true);
  OnZoomBoxBtns(false);
}

void ItemManager::OnZoomBoxBtns(bool isOnZoom) {
  zoomBoxBtns = isOnZoom;
  if (!item_box) return;
  auto& tw = engine().tweens;
  StopBoxTurn();
  const Vec3 angles = isOnZoom ? Vec3{0, 270, 75} : Vec3{0, 240, 35};
  const float s = isOnZoom ? 2.8f : 2.0f;
  const double time = isOnZoom ? 0.6 : 0.4;
  boxTween = tw.Sequence()
                 .Append(RotateTo(tw, *item_box, angles, time))
                 .Join(ScaleTo(tw, *item_box, {s, s, s}, time))
                 .OnComplete([this, isOnZoom] {
                   if (!isOnZoom && save().flagBox == words::kBoxOpen && boxDrawer) {
                     PlaySound(SE_Type::drawer_01);
                     MoveXTo(engine().tweens, *boxDrawer, -0.05f, 0.4);
                   }
                 })
                 .Link(item_box)
                 // The hold starts with the turn, not a frame later.
                 .HoldInput(engine().dispatcher, "ItemManager");
}

void ItemManager::StopBoxTurn() { boxTween.Kill(); }

void ItemManager::LeavePuzzlePose() {
  if (!zoomBoxBtns) return;
  StopBoxTurn();
  zoomBoxBtns = false;
  ChangeItemPos("box");
}

bool ItemManager::ClosePuzzlePose() {
  if (currentZoomItem != "box" || !zoomBoxBtns) return false;
  OnZoomBoxBtns(false);
  return true;
}

}  // namespace paw
