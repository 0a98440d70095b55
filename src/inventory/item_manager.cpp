// SPDX-License-Identifier: GPL-3.0-or-later
#include "inventory/item_manager.h"

#include <algorithm>
#include <optional>

#include "audio/sound_manager.h"
#include "inventory/item_words.h"
#include "navigation/viewpoint_camera.h"
#include "platform/engine.h"
#include "platform/object_tweens.h"
#include "save/chapters.h"
#include "shell/game_manager.h"

namespace paw {
namespace {

// Drives how the game's items look, from their words in the save record, and runs the puzzles of
// the tank, the water gun and the box. Awake indexes the objects under `items` by name.
// ChangeItemPos then picks the first fitting row of Looks() for an item and Apply carries it out,
// while ZoomEntryFor answers the zoom view from Names(). The pointer handlers change the record or
// ask the game manager to, so the record decides what a later ChangeItemPos shows. The strings
// listed here are keys: the same spelling is used in both tables and in object names such as
// "item_key_stage".
const std::vector<std::string> kItems = {
    "plate",     "book",  "stick1",   "stick2", "key",    "oil",      "memo", "driver", "bone1",
    "bone2",     "bone3", "scissors", "ribbon", "handle", "box",      "hook", "remote", "disk",
    "telescope", "knob",  "nejimaki", "valve",  "clay",   "watergun", "tank", "heart"};

// The displayed names; a state missing from `byWord` takes the first entry, or keeps the
// text when `keepOthers` is set.
struct NameRow {
  // Must equal the key used in kItems; ZoomEntryFor stops at the first row with this name.
  std::string item;
  // Spelled out because it need not be "item_" plus the key: bone1, bone2 and bone3 all point to
  // "item_bone".
  std::string model;
  // Pairs a state with its Japanese and English text, in that order. Position matters: when no
  // state matches and `keepOthers` is off, ZoomEntryFor takes the last pair, so the general name
  // goes at the end. A plate in kDirt has no pair of its own and gets the last one, 汚れたプレート. The
  // list may not be empty, since back() is called on it.
  std::vector<std::pair<ItemState, std::pair<std::string, std::string>>> byWord;
  bool keepOthers = false;
};

// The table is built on the first call and shared afterwards, so the references handed out stay
// good for the rest of the run.
const std::vector<NameRow>& Names() {
  using enum ItemState;
  // clang-format off
  static const std::vector<NameRow> rows = {
      {"plate", "item_plate", {{kGet, {"肉球のプレート", "Plate"}}, {kNone, {"汚れたプレート", "Plate"}}}},
      {"book", "item_book", {{kNone, {"本", "Book"}}}},
      {"stick1", "item_stick1",
       {{kGet, {"棒1", "Stick1"}},
        {kLong, {"長い棒", "Long Stick"}},
        {kHook, {"フック付きの長い棒", "Long Stick"}}},
       true},
      {"stick2", "item_stick2", {{kNone, {"棒2", "Stick2"}}}},
      {"key", "item_key", {{kNone, {"鍵", "Key"}}}},
      {"oil", "item_oil", {{kNone, {"ミシン油", "Oil"}}}},
      {"memo", "item_memo", {{kNone, {"メモ", "Memo"}}}},
      {"driver", "item_driver", {{kNone, {"ドライバー", "Screwdriver"}}}},
      {"bone1", "item_bone", {{kNone, {"骨型のピース", "Bone"}}}},
      {"bone2", "item_bone", {{kNone, {"骨型のピース", "Bone"}}}},
      {"bone3", "item_bone", {{kNone, {"骨型のピース", "Bone"}}}},
      {"scissors", "item_scissors", {{kNone, {"ハサミ", "Scissors"}}}},
      {"ribbon", "item_ribbon", {{kNone, {"リボン", "Ribbon"}}}},
      {"handle", "item_handle", {{kNone, {"ハンドル", "Handle"}}}},
      {"box", "item_box", {{kNone, {"ボタンのついた箱", "Box"}}}},
      {"hook", "item_hook", {{kNone, {"フック", "Hook"}}}},
      {"remote", "item_remote", {{kNone, {"リモコン", "Remote control"}}}},
      {"disk", "item_disk", {{kNone, {"ディスク", "Disk"}}}},
      {"telescope", "item_telescope", {{kNone, {"望遠鏡", "Telescope"}}}},
      {"knob", "item_knob", {{kNone, {"取っ手", "Knob"}}}},
      {"nejimaki", "item_nejimaki", {{kNone, {"巻き鍵", "Winding key"}}}},
      {"valve", "item_valve", {{kNone, {"コック", "Cock"}}}},
      {"clay", "item_clay", {{kGet, {"???", "???"}}, {kNone, {"温められた粘土状の物体", "???"}}}},
      {"watergun", "item_watergun",
       {{kGet, {"水鉄砲", "Watergun"}}, {kWater, {"水の入った水鉄砲", "Watergun"}}},
       true},
      {"tank", "item_tank",
       {{kBroken, {"穴の空いたタンク", "Broken tank"}},
        {kGet, {"修繕されたタンク", "Tank"}},
        {kWater, {"水の入ったタンク", "Tank"}}},
       true},
      {"heart", "item_heart", {{kNone, {"ハート型のブロック", "Heart-shaped block"}}}},
  };
  // clang-format on
  return rows;
}

// Walks the tree from the top down, a parent before its children. emplace keeps an existing entry,
// so when two objects share a name the one met first is the one M() returns. The map holds plain
// pointers and owns nothing; the tree must outlive it.
void CollectByName(GameObject* o, std::map<std::string, GameObject*, std::less<>>& out) {
  if (!o) return;
  out.emplace(o->name(), o);
  for (const auto& c : o->children()) CollectByName(c.get(), out);
}

}  // namespace

// `items` has to be bound through this declaration before Awake runs, as the whole name index is
// built from it. The handlers capture `this`, so the manager must outlive whatever keeps them.
// Their names are plain strings that renaming a method does not change.
void ItemManager::Declare(Declarations& d) {
  DeclareShared(d, "mainCtrl");
  d.Ref("items", items);
  d.Handler("UseClayTank", [this] { UseClayTank(); });
  d.Handler("PointerClickTank", [this] { PointerClickTank(); });
  d.Handler("PointerDownBoxBtns", [this](const std::string& n) { PointerDownBoxBtns(n); });
  d.Handler("PointerUpBoxBtns", [this](const std::string& n) { PointerUpBoxBtns(n); });
}

// The index is filled before the box parts are looked up, or M() would give null for them. It is a
// snapshot: objects added or renamed under `items` later are not found by M().
void ItemManager::Awake() {
  ItemManagerBase::Awake();
  CollectByName(items, models_);
  boxBtnL = M("boxBtnL");
  boxBtnR = M("boxBtnR");
  boxBtnU = M("boxBtnU");
  boxBtnReset = M("boxBtnReset");
  boxDrawer = M("boxDrawer");
  item_box = M("item_box");
}

const std::vector<std::string>& ItemManager::ItemNames() const { return kItems; }

// Returns null for a name that is not in the index, so code that reaches into the result has to
// check it first, as Apply does before it sets a pose.
GameObject* ItemManager::M(const std::string& name) const {
  const auto it = models_.find(name);
  return it == models_.end() ? nullptr : it->second;
}

// Turns on the one "look_" child whose full name matches and turns its siblings off; children with
// other names are left alone. With "clay_a", look_clay_a goes on and look_clay off. A variant that
// matches no child hides all the looks at that level, so a misspelt name in a row leaves the model
// without one.
void ItemManager::ShowVariant(GameObject* model, const std::string& variant) {
  if (!model) return;
  // The looks sit beside each other under the model or under its "Shape".
  for (const auto& c : model->children()) {
    // rfind with start position 0 can match only at the front of the name, which makes it a prefix
    // test.
    if (c->name().rfind("look_", 0) == 0) {
      c->SetActive(c->name() == "look_" + variant);
    } else if (c->name() == "Shape") {
      ShowVariant(c.get(), variant);
    }
  }
}

// How one item shows in one state of its record word: its button, the room copy, the model
// and its pose. The first row whose item, word and test match is applied; its parts run in
// the order of the fields, and a step is what is real code.
struct ItemManager::Look {
  std::string_view item;
  // The states this row serves; several may share one row when they look the same.
  RowList<ItemState> words{};
  // An extra condition on the save record; null means the row holds whatever else is recorded. Put
  // a row with a test above the plain row for the same state, or the plain one wins first.
  RecordTest when = nullptr;
  std::string_view picture{};  // the button's picture, when it changes
  // Unlike the optional fields, this is applied for every row: leaving it out hides the button.
  bool button = false;
  // Unset means the room copy is left as it is, which differs from false, which hides it. The same
  // goes for `model` and the pose fields below.
  std::optional<bool> stage{};  // the room copy, "item_<item>_stage" unless named
  std::string_view stageObject{};
  std::optional<bool> model{};  // the model, "item_<item>" unless named
  std::string_view modelObject{};
  std::string_view variant{};
  std::optional<Vec3> position{};
  std::optional<Vec3> angles{};
  // Goes through ToZoomPose, and `zoomScale` is read only when this is set. `angles` and `scale`
  // are instead written straight to the transform.
  std::optional<Vec3> zoomAngles{};  // in the zoom view, at `zoomScale`
  float zoomScale = 1;
  std::optional<float> scale{};
  // Called last, so it can adjust what the other fields have just set.
  void (ItemManager::*step)() = nullptr;
};

namespace {

// These tests are read only while ChangeItemPos looks for a row. Changing a flag moves nothing by
// itself: the item has to be applied again, or shown directly as CheckBoxBtns does.
bool LeverCoverOff(const SaveData& s) { return s.flagLeverCover; }
bool BoxOpen(const SaveData& s) { return s.flagBox == words::kBoxOpen; }
bool HighShelfUnlocked(const SaveData& s) { return s.flagHighShelf == HighShelfLock::kUnlock; }
// Any state other than kLock counts, so the telescope stays in sight whether the doors are open or
// merely unlocked.
bool SinkDoorUnlocked(const SaveData& s) { return s.flagSinkDoor != DoorState::kLock; }
bool ClayTaken(const SaveData& s) { return s.flagClay; }
// Spending the water gun is what brings the heart block into view.
bool WatergunUsed(const SaveData& s) { return s.itemWatergun == words::kUsed; }

}  // namespace

// Row order is part of the logic, because the search stops at the first fit. For bone3 in kNone
// with the box still locked, the BoxOpen row is passed over and the next one hides the room copy;
// once flagBox is kBoxOpen the first row shows it. The initializers must name fields in the order
// Look declares them, as the language demands.
const std::vector<ItemManager::Look>& ItemManager::Looks() {
  using namespace words;
  using C = ItemManager;
  // In the bar: the button shown, the room copy and the model hidden, the model turned for
  // the zoom view. Taken away: no button and no model, the room copy shown.
  const auto inBar = [](std::string_view item, RowList<ItemState> w, Vec3 angles) {
    return Look{
        .item = item, .words = w, .button = true, .stage = false, .model = false, .angles = angles};
  };
  const auto inRoom = [](std::string_view item, RowList<ItemState> w) {
    return Look{.item = item, .words = w, .stage = true, .model = false};
  };
  // clang-format off
  static const std::vector<Look> looks = {
      {.item = "plate", .words = {kNone}, .model = true,
       .position = Vec3{-1.676f, 0.015f, -2.65f}, .angles = Vec3{0, 60, 0}, .scale = 1.2f},
      {.item = "plate", .words = {kDirt}, .button = true, .zoomAngles = Vec3{0, 270, 90}, .zoomScale = 4},
      {.item = "plate", .words = {kGet}, .picture = "image_plate_a", .button = true,
       .zoomAngles = Vec3{0, 270, 90}, .zoomScale = 4, .step = &C::HideDirtyPlate},
      {.item = "plate", .words = {kPut, kUsed}, .model = false},
      {.item = "book", .words = {kNone}, .model = true,
       .position = Vec3{3.4f, 3.45f, 0.96f}, .angles = Vec3{0, 55, 270}},
      {.item = "book", .words = {kGet}, .button = true, .zoomAngles = Vec3{10, 115, 45}, .zoomScale = 1.7f},
      {.item = "stick1", .words = {kNone, kSet}, .model = true, .variant = "stick",
       .position = Vec3{-2.4f, 1.381f, -0.748f}, .angles = Vec3{330, 0, 0}, .scale = 1},
      {.item = "stick1", .words = {kGet}, .button = true, .variant = "stick",
       .zoomAngles = Vec3{330, 45, 0}, .zoomScale = 2},
      {.item = "stick1", .words = {kLong}, .picture = "image_stickLong", .button = true,
       .variant = "stickLong", .zoomAngles = Vec3{330, 45, 0}, .zoomScale = 1.2f,
       .step = &C::FitLongStickTarget},
      {.item = "stick1", .words = {kHook}, .picture = "image_stickHook", .button = true,
       .variant = "stickHook", .zoomAngles = Vec3{50, 280, 40}, .zoomScale = 1.1f},
      {.item = "stick2", .words = {kNone, kSet}, .model = true,
       .position = Vec3{-2.4f, 1.12f, -1.038f}, .angles = Vec3{30, 0, 0}, .scale = 1},
      {.item = "stick2", .words = {kGet}, .button = true, .zoomAngles = Vec3{30, 225, 0}, .zoomScale = 2},
      inRoom("key", {kNone}),
      {.item = "key", .words = {kSet}, .stage = true, .model = false, .step = &C::PushKeyOut},
      inBar("key", {kGet}, {310, 60, 0}),
      inRoom("oil", {kNone}),
      {.item = "oil", .words = {kGet, kUse1}, .button = true, .stage = false, .model = false,
       .position = Vec3{0, 0, 1}, .angles = Vec3{-35, 290, 13}, .scale = 3.2f},
      {.item = "memo", .words = {kNone}, .model = true,
       .position = Vec3{3, 2.419f, 0.15f}, .angles = Vec3{0, 200, 0}, .scale = 1},
      {.item = "memo", .words = {kGet}, .button = true, .zoomAngles = Vec3{0, 295, 75}, .zoomScale = 1.85f},
      inRoom("driver", {kNone}),
      inBar("driver", {kGet, kUseR, kUseL}, {45, 310, 0}),
      // The first bone lies under the fallen lever cover: in sight once the cover is turned over.
      {.item = "bone1", .words = {kNone}, .when = LeverCoverOff, .stage = true},
      {.item = "bone1", .words = {kNone}, .stage = false},
      {.item = "bone2", .words = {kNone}},
      {.item = "bone3", .words = {kNone}, .when = BoxOpen, .stage = true},
      {.item = "bone3", .words = {kNone}, .stage = false},
      // The three bones share one model.
      {.item = "bone1", .words = {kGet}, .button = true, .stage = false, .modelObject = "item_bone",
       .angles = Vec3{115, 40, -80}},
      {.item = "bone2", .words = {kGet}, .button = true, .stage = false, .modelObject = "item_bone",
       .angles = Vec3{115, 40, -80}},
      {.item = "bone3", .words = {kGet}, .button = true, .stage = false, .modelObject = "item_bone",
       .angles = Vec3{115, 40, -80}},
      {.item = "bone1", .words = {kUsed}, .stage = false},
      {.item = "bone2", .words = {kUsed}, .stage = false},
      {.item = "bone3", .words = {kUsed}, .stage = false},
      // In the compartment behind the shelf's sliding doors, in sight once they slide open.
      {.item = "scissors", .words = {kNone}, .model = true,
       .position = Vec3{-0.05f, 1.35f, 2.82f}, .angles = Vec3{0, 60, 0}},
      {.item = "scissors", .words = {kGet, kUse1}, .button = true,
       .zoomAngles = Vec3{-45, 85, 70}, .zoomScale = 2.5f},
      {.item = "ribbon", .words = {kNone}, .stage = true, .stageObject = "item_ribbon_stage1", .model = false},
      {.item = "ribbon", .words = {kGet}, .button = true, .stage = false,
       .stageObject = "item_ribbon_stage1", .model = false, .angles = Vec3{310, 60, 0}},
      {.item = "ribbon", .words = {kUsed}, .stage = false, .stageObject = "item_ribbon_stage1", .model = false},
      {.item = "handle", .words = {kNone}, .model = true,
       .position = Vec3{0.06f, 1.35f, 2.82f}, .angles = Vec3{0, 40, 100}},
      {.item = "handle", .words = {kGet}, .button = true, .zoomAngles = Vec3{35, 270, 30}, .zoomScale = 2.5f},
      inRoom("box", {kNone}),
      {.item = "box", .words = {kGet}, .button = true, .stage = false, .model = false,
       .angles = Vec3{0, 240, 35}, .scale = 2, .step = &C::PullBoxDrawerOut},
      {.item = "hook", .words = {kNone}, .when = BoxOpen, .stage = true},
      {.item = "hook", .words = {kNone}, .stage = false},
      inBar("hook", {kGet}, {40, 65, 15}),
      // The remote and the clay fall to the floor when the high shelf opens.
      {.item = "remote", .words = {kNone}, .when = HighShelfUnlocked, .model = true,
       .position = Vec3{-1.7f, 0.02f, 0.49f}, .angles = Vec3{0, 300, 0}},
      {.item = "remote", .words = {kNone}, .model = false,
       .position = Vec3{-2.37f, 2.7f, 0.49f}, .angles = Vec3{10, 90, 0}},
      {.item = "remote", .words = {kGet}, .button = true, .zoomAngles = Vec3{20, 120, 310}, .zoomScale = 3.3f},
      inRoom("disk", {kNone}),
      inBar("disk", {kGet}, {300, 25, 0}),
      // Standing on the cabinet's floor, in the doors' opening.
      {.item = "telescope", .words = {kNone}, .when = SinkDoorUnlocked, .model = true,
       .position = Vec3{-2.05f, 0.47f, 1.72f}, .angles = Vec3{0, 0, 0}},
      {.item = "telescope", .words = {kNone}, .model = false,
       .position = Vec3{-2.05f, 0.47f, 1.72f}, .angles = Vec3{0, 0, 0}},
      {.item = "telescope", .words = {kGet}, .button = true, .zoomAngles = Vec3{42, 235, 0}, .zoomScale = 1.42f},
      inRoom("knob", {kNone, kSet}),
      {.item = "knob", .words = {kGet}, .button = true, .stage = false, .model = false,
       .position = Vec3{0, 0, 1}, .angles = Vec3{340, 300, 15}, .scale = 2.5f},
      {.item = "nejimaki", .words = {kNone}, .when = ClayTaken, .model = true,
       .position = Vec3{-2.425f, 0.77f, 1.11f}, .angles = Vec3{0, 45, 45}, .scale = 1},
      {.item = "nejimaki", .words = {kNone}, .model = false,
       .position = Vec3{-2.425f, 0.77f, 1.11f}, .angles = Vec3{0, 45, 45}, .scale = 1},
      {.item = "nejimaki", .words = {kGet}, .button = true, .zoomAngles = Vec3{345, 30, 315}, .zoomScale = 4},
      {.item = "nejimaki", .words = {kUsed}},
      {.item = "valve", .words = {kNone}, .model = true},
      {.item = "valve", .words = {kGet}, .button = true, .zoomAngles = Vec3{340, 30, 60}, .zoomScale = 3.5f},
      {.item = "clay", .words = {kNone}, .when = HighShelfUnlocked, .model = true, .variant = "clay",
       .position = Vec3{-1, 0.02f, -0.2f}, .angles = Vec3{0, 25, 0}},
      {.item = "clay", .words = {kNone}, .model = false, .variant = "clay",
       .position = Vec3{-2.37f, 2.73f, 0.32f}, .angles = Vec3{0, 10, 0}},
      {.item = "clay", .words = {kGet}, .button = true, .variant = "clay",
       .zoomAngles = Vec3{55, 30, 0}, .zoomScale = 2.5f},
      {.item = "clay", .words = {kHot}, .picture = "image_clay_a", .button = true, .variant = "clay_a",
       .zoomAngles = Vec3{350, 103, 320}, .zoomScale = 2.5f},
      {.item = "clay", .words = {kSink, kUsed}, .model = false},
      {.item = "watergun", .words = {kNone}, .model = false},
      {.item = "watergun", .words = {kGet, kWater}, .button = true, .stage = false, .model = false,
       .angles = Vec3{-30, 280, 15}, .step = &C::ApplyWatergunParts},
      {.item = "watergun", .words = {kUsed}, .stage = false, .model = false},
      {.item = "tank", .words = {kBroken, kGet, kWater}, .button = true, .model = false,
       .angles = Vec3{320, 120, 160}, .step = &C::ApplyTankParts},
      {.item = "tank", .words = {kNone, kUsed}, .model = false},
      {.item = "heart", .words = {kNone}, .when = WatergunUsed, .model = true},
      {.item = "heart", .words = {kNone}},
      {.item = "heart", .words = {kGet}, .button = true, .zoomAngles = Vec3{25, 30, 350}, .zoomScale = 3.5f},
  };
  // clang-format on
  return looks;
}

// Only the fields a row sets are carried out, apart from the button, which is set every time. What
// an earlier row left behind therefore stays until some row changes it, such as a picture,
// position or variant.
void ItemManager::Apply(const Look& look) {
  const std::string item(look.item);
  // The picture is changed before the button is shown.
  if (!look.picture.empty()) SetButtonPicture(item, std::string(look.picture));
  SetButton(item, look.button);
  if (look.stage) {
    Show(M(look.stageObject.empty() ? "item_" + item + "_stage" : std::string(look.stageObject)),
         *look.stage);
  }
  // The model is looked up even when the row does not show or hide it, since the variant and pose
  // below work on it too. A hidden model can thus be posed ahead of the zoom view, as inBar does.
  GameObject* m = M(look.modelObject.empty() ? "item_" + item : std::string(look.modelObject));
  if (look.model) Show(m, *look.model);
  if (!look.variant.empty()) ShowVariant(m, std::string(look.variant));
  if (m && look.position) m->transform.position = *look.position;
  if (m && look.angles) m->transform.euler = *look.angles;
  if (look.zoomAngles) ToZoomPose(m, *look.zoomAngles, look.zoomScale);
  // One number serves all three axes. It comes after ToZoomPose, so in a row with both, this scale
  // would be the one that stays.
  if (m && look.scale) m->transform.scale = {*look.scale, *look.scale, *look.scale};
  if (look.step) (this->*look.step)();
}

// Brings one item's button, room copy and model in line with the current record; it changes no
// record itself. An unknown item is ignored. A state without a fitting row leaves everything as it
// was, except kUsed, which has the general handling at the end.
void ItemManager::ChangeItemPos(const std::string& itemName) {
  ItemState* word = ItemWord(save(), itemName);
  if (!word || !KnowsItem(itemName)) return;
  for (const Look& look : Looks()) {
    // A row whose test fails is skipped rather than ending the search, so a later row for the same
    // state can still apply.
    if (look.item != itemName || (look.when && !look.when(save()))) continue;
    if (std::find(look.words.begin(), look.words.end(), *word) != look.words.end()) {
      return Apply(look);
    }
  }
  // Reached only by items without a kUsed row, such as the book. Items that need something else
  // when spent have their own: the ribbon's room copy, for one, is named item_ribbon_stage1, which
  // the name built here would not find.
  if (*word != words::kUsed) return;
  // Spent: no button, and neither the zoom model nor the room copy.
  SetButton(itemName, false);
  Show(M("item_" + itemName), false);
  Show(M("item_" + itemName + "_stage"), false);
}

// The dirt is an object of its own and not a "look_" child, so `variant` cannot reach it and the
// cleaned plate's row needs this step.
void ItemManager::HideDirtyPlate() { Show(M("item_plate_dirt"), false); }

void ItemManager::FitLongStickTarget() {
  // Our stick runs along y.
  GameObject* m = M("item_stick1");
  // Only the size of the tap target is changed, to a shape more than five times as long in y as
  // across (0.32 against 0.06).
  if (m && m->tapTarget) m->tapTarget->size = {0.06f, 0.32f, 0.06f};
}

// Step of the key's kSet row. The key is still shown as a room copy there, just moved to where it
// lands once pushed out.
void ItemManager::PushKeyOut() {
  if (GameObject* st = M("item_key_stage")) st->transform.position = kKeyPushedOut;
}

// Puts the drawer straight at x -0.05, the same end point the animated slide in OnZoomBoxBtns
// reaches. Applying the row again after the box was opened therefore gives the same picture
// without a slide.
void ItemManager::PullBoxDrawerOut() {
  if (boxDrawer && save().flagBox == words::kBoxOpen)
    boxDrawer->transform.position = {-0.05f, 0, 0};
}

// The mend is read from the clay's word, not the tank's: clay in kUsed means the hole is filled.
// With the clay used and the tank in kWater, both the patch and the water show; with the tank in
// kBroken and the clay only kHot, neither does.
void ItemManager::ApplyTankParts() {
  const SaveData& s = save();
  const bool mended = s.itemClay == words::kUsed;
  if (mended) SetButtonPicture("tank", "image_tank_a");
  Show(M("tankClay"), mended);
  Show(M("tankWater"), s.itemTank == words::kWater);
}

// Builds the water gun's look from the words of the clay and the tank, not from its own. There are
// three cases: mended tank fitted again, tank off the gun, and tank still in its first place,
// where the tank part shows and the button keeps its picture.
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
  // In these states the player holds the tank separately, so the gun is drawn without it. kNone is
  // not among them: the tank has not been taken off yet.
  const bool tankOff =
      s.itemTank == words::kGet || s.itemTank == words::kBroken || s.itemTank == words::kWater;
  if (tankOff) SetButtonPicture("watergun", "image_watergun_noTank");
  Show(tankPart, !tankOff);
}

// Finds the model and the names for the zoom view. An exact state match wins; otherwise the row
// either gives its last pair or asks for the present text to be kept. stick1 in kLong gives "Long
// Stick", while stick1 in kSet has no pair and keeps the text.
ItemManagerBase::ZoomEntry ItemManager::ZoomEntryFor(const std::string& itemName) {
  ZoomEntry entry;
  const ItemState* word = ItemWord(save(), itemName);
  for (const NameRow& row : Names()) {
    if (row.item != itemName) continue;
    entry.model = M(row.model);
    // The answer for a state without a pair; an exact match below turns it off again.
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
  // No row has this name: no names are filled in, and the caller is told to keep the text it has.
  entry.keepName = true;
  return entry;
}

// The tank and the water gun.

void ItemManager::UseClayTank() {
  if (!gameManager) return;
  SaveData& s = save();
  if (gameManager->selectItem == Item::Clay && s.itemClay == words::kHot) {
    // The clay is spent before the tank is handed over, because ApplyTankParts takes the tank as
    // mended only when the clay's word is kUsed.
    gameManager->UsedItemAction("clay");
    gameManager->GetItemActions("tank");
  } else if (s.itemClay != words::kUsed) {
    gameManager->DisplayMessage("大きな穴が空いている", "There's a hole.");
  }
}

// Works in both directions: with the tank selected it tries to fit it to the gun, otherwise it
// takes the fitted tank off. A gun already in kWater ignores the tap.
void ItemManager::PointerClickTank() {
  if (!gameManager) return;
  SaveData& s = save();
  if (s.itemWatergun == words::kWater) return;
  if (gameManager->selectItem == Item::Tank) {
    // The conditions are checked in the order the player must meet them, so one message shows at a
    // time: a broken, empty tank first asks for the repair, and only a mended one asks for water.
    if (s.itemClay != words::kUsed) {
      gameManager->DisplayMessage("まずはタンクを直そう", "Let's fix the tank first.");
    } else if (s.itemTank != words::kWater) {
      gameManager->DisplayMessage("先に水を入れよう", "Let's put the water in first.");
    } else {
      s.itemWatergun = words::kTankSet;
      // The tank goes first and the gun second: ApplyWatergunParts draws the mended tank on the
      // gun only when it finds the tank's word at kUsed.
      gameManager->UsedItemAction("tank");
      gameManager->GetItemActions("watergun");
    }
    return;
  }
  // kNone is the tank never taken off, kUsed the tank fitted back on; in other states there is
  // none on the gun to take. The gun's picture and tank part are then set by hand to match the
  // tank-off case of ApplyWatergunParts.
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

// Only presses the button in, by flattening it to 0.1 in y over 0.2 s. The letter is entered on
// release, in PointerUpBoxBtns.
void ItemManager::PointerDownBoxBtns(const std::string& name) {
  if (currentZoomItem != "box" || !zoomBoxBtns) return;
  GameObject* b = BoxButton(name);
  if (!b) return;
  Vec3 target = b->transform.scale;
  target.y = 0.1f;
  ScaleTo(engine().tweens, *b, target, 0.2);
}

// The first release on a locked box in its plain zoom pose only turns it to face the buttons and
// enters nothing. From then on each release of a known button adds one letter or, for reset,
// clears them.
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
    // The last case can only be "up", since BoxButton has already turned away unknown names.
    zoomBoxPass += name == "left" ? "L" : name == "right" ? "R" : "U";
  }
  Vec3 target = b->transform.scale;
  // Back to full height, which takes 1 as the button's resting scale in y.
  target.y = 1;
  ScaleTo(engine().tweens, *b, target, 0.2);
  // Checked after each release while locked, so the box opens on the last right letter without a
  // confirming press; once open, the check never runs again.
  if (save().flagBox == words::kBoxLock) CheckBoxBtns();
}

// Compares the whole entry, so the right letters after a wrong one do not count.
void ItemManager::CheckBoxBtns() {
  if (zoomBoxPass != kBoxSolution) return;
  if (gameManager) gameManager->ChangeGameChapter(chapter::kHookFound);
  // Set before SaveRecord so that the saved record holds the open box, and before the turn back,
  // whose end looks at this flag to decide whether the drawer slides out.
  save().flagBox = words::kBoxOpen;
  SaveRecord();
  // The bone and the hook are shown directly, as their BoxOpen rows would do, because
  // ChangeItemPos is not called for them here.
  Show(M("item_bone3_stage"), true);
  Show(M("item_hook_stage"), true);
  OnZoomBoxBtns(false);
}

// Turns the box towards its buttons or back to the plain zoom pose. The flag changes at once,
// before the turn ends, so the handlers already follow the new pose during it.
void ItemManager::OnZoomBoxBtns(bool isOnZoom) {
  zoomBoxBtns = isOnZoom;
  if (!item_box) return;
  auto& tw = engine().tweens;
  // An earlier turn still running would go on writing the same rotation and scale.
  StopBoxTurn();
  // The way back ends at angles 0, 240, 35 and scale 2, the values of the box's kGet row; keep the
  // two in step, or the box would jump when the row is applied again.
  const Vec3 angles = isOnZoom ? Vec3{0, 270, 75} : Vec3{0, 240, 35};
  const float s = isOnZoom ? 2.8f : 2.0f;
  const double time = isOnZoom ? 0.6 : 0.4;
  boxTween = tw.Sequence()
                 .Append(RotateTo(tw, *item_box, angles, time))
                 .Join(ScaleTo(tw, *item_box, {s, s, s}, time))
                 .OnComplete([this, isOnZoom] {
                   // Looked at when the turn ends. Closing the pose on a locked box leaves the
                   // drawer shut; after the right entry it slides out only once the box has turned
                   // back.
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

// Drops the puzzle pose at once, without a turn. The running turn is stopped first, or it would
// overwrite the pose ChangeItemPos sets. The letters entered so far are kept.
void ItemManager::LeavePuzzlePose() {
  if (!zoomBoxBtns) return;
  StopBoxTurn();
  zoomBoxBtns = false;
  ChangeItemPos("box");
}

// Returns true when there was a puzzle pose to leave, which it does with the animated turn. As the
// flag falls at once, a second call returns false.
bool ItemManager::ClosePuzzlePose() {
  if (currentZoomItem != "box" || !zoomBoxBtns) return false;
  OnZoomBoxBtns(false);
  return true;
}

}  // namespace paw
