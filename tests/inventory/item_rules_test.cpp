// SPDX-License-Identifier: GPL-3.0-or-later
// Room 1's pick-up and use rules, row by row on the real room: where the camera must stand,
// what the record must say, the word and chapter written, and what follows (the pick-up
// sound, a camera move, the button leaving the bar).

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "inventory/item_manager.h"
#include "navigation/room1_fixture.h"
#include "save/save_data.h"
#include "shell/game_manager.h"

namespace paw {
namespace {

using nlohmann::json;

// The chapter every case starts from, so that "no chapter" shows.
constexpr int S = 7;

// Checks the room's item rules by starting the real room from a small JSON record, calling the
// game manager's pick-up or use method directly, and reading back what changed. StartAt sets up
// the record, the camera and the zoomed item, and the helpers below it then look at the three
// places where a rule shows: the record, the sounds and the item bar. The record is compared as
// JSON, so a table row can name the member it cares about with a pointer such as "/itemBone/2".
// Every row starts the room again and states its whole starting point, so rows can be added or
// reordered freely.
class ItemRulesTest : public testing::Room1Fixture {
 protected:
  // Takes the record by value, so filling in the missing members leaves the caller's table row as
  // it was. The view has to name a place of the room, because the result of the lookup is
  // dereferenced at once.
  void StartAt(json record, const std::string& view, const std::string& zoomItem = "") {
    record["selectLang"] = "en";
    record["gameSceneName"] = "GameScene";
    // Filled in only when the row has none: the two "second cut" rows bring chapters 14 and 16 of
    // their own, while the language and the scene above are the same for every case.
    if (!record.contains("gameChapter")) record["gameChapter"] = S;
    StartRoom(record);
    // The camera is put in place rather than sent there, so the action can be called at once
    // without waiting for a move to end.
    ctrl().cameraLocation = *PlaceNamed(view);
    inventory().currentZoomItem = zoomItem;
    // The result is dropped on purpose: the call clears away sounds made while the room started,
    // so that a later Played hears only the action under test.
    TakeSounds();
  }
  GameManager& gm() { return Controller<GameManager>("GameManager"); }
  ItemManager& inventory() { return Controller<ItemManager>("Room1/Items"); }
  // Builds a fresh JSON copy of the live record on each call. A copy kept in a variable does not
  // follow later changes, which lets a test fix the moment it looks at.
  json Record() { return json(SaveDataToJson(gm().saveData)); }
  // Takes the sounds as it looks, so ask once per action: a second call would find only what was
  // played since the first.
  bool Played(const std::string& sound) {
    const auto sounds = TakeSounds();
    return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
  }
  // The bar's buttons are named after the same item words the rules take, so "bone2" leads to
  // itemBtn_bone2.
  bool ButtonShown(const std::string& item) {
    return Object("CanvasItems/ItemBar/itemBtn_" + item).activeSelf();
  }
};

// One row of the pick-up table: the starting point first, then what is expected. A row looks at a
// single record member, so an action that changes two needs two rows, as when bone3 is taken and
// the box is spent with it.
struct PickUp {
  const char* why;
  const char* item;
  // Holds just the members that matter to the row. An empty {} is a null JSON value, which turns
  // into an object at StartAt's first assignment.
  json record;
  const char* view;
  const char* zoom;    // the item open in the zoom view
  // Array positions count from zero, so bone3 is "/itemBone/2". The member need not belong to the
  // item picked up: some bone3 and hook rows look at "/itemBox".
  const char* member;  // JSON pointer into the record
  const char* word;    // the member afterwards
  // May be lower than S: the dirty plate takes the chapter from 7 to 1, so a row's number is what
  // the rule writes and not the higher of the two.
  int chapter;         // afterwards; S when the row sets none
  // False does not mean that the record stayed as it was: the plate off the paw plate goes from
  // "put" to "dirt" without this ending.
  bool taken;          // the common ending ran: the pick-up sound and the button
  const char* camera;  // where the camera went, "" when it stayed
};

// Rows for one item differ by one condition at a time, so each condition has a row that meets it
// and often one that does not. Take the heart: with flagBaseboard set and the camera at
// baseboardZoom it becomes "get", and the chapter turns 37 if itemNejimaki is "used", 36 if it is
// "get", and stays 7 if it is empty. From "baseboard" nothing is written, but the camera goes to
// baseboardZoom, from where a second try would succeed.
TEST_F(ItemRulesTest, EveryPickUpRow) {
  // The word shared by the locks, doors and drawers here. Other flags have their own kind of
  // value, such as "up" for flagTVLever and true for flagBaseboard, so a new row must follow the
  // flag it sets.
  const json open = "open";
  // clang-format off
  const std::vector<PickUp> cases = {
      // scissors
      {"scissors from the open shelf", "scissors", {{"flagTVShelfLock", open}}, "tvShelf", "", "/itemScissors", "get", S, true, ""},
      {"scissors behind the lock", "scissors", {}, "tvShelf", "", "/itemScissors", "", S, false, ""},
      {"scissors from afar", "scissors", {{"flagTVShelfLock", open}}, "default", "", "/itemScissors", "", S, false, ""},
      // tank
      {"tank off the gun", "tank", {}, "default", "", "/itemTank", "broken", S, true, ""},
      {"fitted tank taken again", "tank", {{"itemTank", "used"}}, "default", "", "/itemTank", "get", S, true, ""},
      {"filled tank keeps its water", "tank", {{"itemTank", "water"}}, "default", "", "/itemTank", "water", S, true, ""},
      // heart
      {"heart, key used", "heart", {{"flagBaseboard", true}, {"itemNejimaki", "used"}}, "baseboardZoom", "", "/itemHeart", "get", 37, true, ""},
      {"heart, key held", "heart", {{"flagBaseboard", true}, {"itemNejimaki", "get"}}, "baseboardZoom", "", "/itemHeart", "get", 36, true, ""},
      {"heart, no key", "heart", {{"flagBaseboard", true}}, "baseboardZoom", "", "/itemHeart", "get", S, true, ""},
      {"heart from the baseboard", "heart", {{"flagBaseboard", true}}, "baseboard", "", "/itemHeart", "", S, false, "baseboardZoom"},
      {"heart behind the board", "heart", {}, "baseboardZoom", "", "/itemHeart", "", S, false, ""},
      // stick2, stick1
      {"stick 2", "stick2", {{"itemStick2", "set"}}, "coatRack", "", "/itemStick2", "get", S, true, ""},
      {"stick 1 off the rack", "stick1", {{"itemStick1", "set"}}, "coatRack", "", "/itemStick1", "get", S, true, ""},
      {"stick 1 lengthened", "stick1", {{"itemStick1", "get"}}, "default", "", "/itemStick1", "long", S, true, ""},
      {"long stick hooked", "stick1", {{"itemStick1", "long"}}, "default", "", "/itemStick1", "hook", S, true, ""},
      {"stick 1 still screwed on", "stick1", {}, "coatRack", "", "/itemStick1", "", S, false, ""},
      // handle
      {"handle, box taken", "handle", {{"flagTVLever", "up"}, {"itemBox", "get"}}, "tvShelf", "", "/itemHandle", "get", 17, true, ""},
      {"handle first", "handle", {{"flagTVLever", "up"}}, "tvShelf", "", "/itemHandle", "get", S, true, ""},
      {"handle, lever down", "handle", {}, "tvShelf", "", "/itemHandle", "", S, false, ""},
      // nejimaki, ribbon
      {"winding key", "nejimaki", {}, "sink", "", "/itemNejimaki", "get", S, true, ""},
      {"ribbon", "ribbon", {}, "coatRack", "", "/itemRibbon", "get", S, true, ""},
      // disk
      {"disk, remote used", "disk", {{"flagPetFoodStand", open}, {"itemRemote", "used"}}, "petFoodStand", "", "/itemDisk", "get", 24, true, ""},
      {"disk, remote held", "disk", {{"flagPetFoodStand", open}, {"itemRemote", "get"}}, "petFoodStand", "", "/itemDisk", "get", 23, true, ""},
      {"disk, no remote", "disk", {{"flagPetFoodStand", open}}, "petFoodStand", "", "/itemDisk", "get", 22, true, ""},
      {"disk from afar", "disk", {{"flagPetFoodStand", open}}, "default", "", "/itemDisk", "", S, false, "petFoodStand"},
      // clay
      {"clay with remote and stand", "clay", {{"itemRemote", "get"}, {"flagPetFoodStand", "close"}}, "default", "", "/itemClay", "get", 23, true, ""},
      {"clay alone", "clay", {}, "default", "", "/itemClay", "get", S, true, ""},
      {"clay out of hot water", "clay", {{"itemClay", "sink"}, {"flagClay", true}}, "sink", "", "/itemClay", "hot", 33, true, ""},
      {"clay out of cold water", "clay", {{"itemClay", "sink"}}, "sink", "", "/itemClay", "get", S, true, ""},
      {"clay already hot", "clay", {{"itemClay", "hot"}}, "sink", "", "/itemClay", "hot", S, false, ""},
      // knob
      {"knob, door buttons touched", "knob", {{"flagDoorBtn", "find"}, {"flagTelescope", true}}, "sink", "", "/itemKnob", "get", 30, true, ""},
      {"knob, telescope looked through", "knob", {{"flagTelescope", true}}, "sink", "", "/itemKnob", "get", 28, true, ""},
      {"knob, no telescope", "knob", {}, "sink", "", "/itemKnob", "get", 26, true, ""},
      {"knob, telescope held", "knob", {{"itemTelescope", "get"}}, "sink", "", "/itemKnob", "get", 27, true, ""},
      // bone3, bone2, bone1
      {"bone 3 last", "bone3", {{"flagBox", open}, {"itemBox", "get"}, {"itemBone", {"get", "get", ""}}}, "default", "box", "/itemBone/2", "get", 21, true, ""},
      {"bone 3, hook gone: box spent", "bone3", {{"flagBox", open}, {"itemBox", "get"}, {"itemHook", "get"}}, "default", "box", "/itemBox", "used", S, true, ""},
      {"bone 3, hook inside: box kept", "bone3", {{"flagBox", open}, {"itemBox", "get"}}, "default", "box", "/itemBox", "get", S, true, ""},
      {"bone 3, box not zoomed", "bone3", {{"flagBox", open}, {"itemBox", "get"}}, "default", "", "/itemBone/2", "", S, false, ""},
      {"bone 3, box locked", "bone3", {{"itemBox", "get"}}, "default", "box", "/itemBone/2", "", S, false, ""},
      {"bone 2 last", "bone2", {{"itemBone", {"get", "", "get"}}}, "cushion", "", "/itemBone/1", "get", 21, true, ""},
      {"bone 2", "bone2", {}, "cushion", "", "/itemBone/1", "get", S, true, ""},
      {"bone 2 from afar", "bone2", {}, "default", "", "/itemBone/1", "", S, false, ""},
      {"bone 1 last", "bone1", {{"itemBone", {"", "get", "get"}}}, "leverCover", "", "/itemBone/0", "get", 21, true, ""},
      {"bone 1 from afar", "bone1", {}, "default", "", "/itemBone/0", "", S, false, ""},
      // valve
      {"valve", "valve", {}, "hatchZoom", "", "/itemValve", "get", 32, true, ""},
      {"valve from the hatch", "valve", {}, "hatch", "", "/itemValve", "", S, false, "hatchZoom"},
      // key
      {"key", "key", {{"itemKey", "set"}}, "bed", "", "/itemKey", "get", 10, true, ""},
      // box
      {"box, handle used", "box", {{"flagTVLever", "up"}, {"itemHandle", "used"}}, "tvShelf", "", "/itemBox", "get", 18, true, ""},
      {"box, handle held", "box", {{"flagTVLever", "up"}, {"itemHandle", "get"}}, "tvShelf", "", "/itemBox", "get", 17, true, ""},
      {"box first", "box", {{"flagTVLever", "up"}}, "tvShelf", "", "/itemBox", "get", S, true, ""},
      {"box, lever down", "box", {}, "tvShelf", "", "/itemBox", "", S, false, ""},
      // telescope
      {"telescope, gun taken", "telescope", {{"flagSinkDoor", open}, {"itemWatergun", "get"}}, "sink", "", "/itemTelescope", "get", 27, true, ""},
      {"telescope at the valves", "telescope", {{"flagSinkDoor", open}}, "sinkValves", "", "/itemTelescope", "get", S, true, ""},
      {"telescope, door locked", "telescope", {}, "sinkValves", "", "/itemTelescope", "", S, false, "sink"},
      {"telescope from afar", "telescope", {{"flagSinkDoor", open}}, "default", "", "/itemTelescope", "", S, false, "sink"},
      // memo
      {"memo, book held", "memo", {{"itemBook", "get"}}, "loft", "", "/itemMemo", "get", 5, true, ""},
      {"memo, book read", "memo", {{"itemBook", "used"}}, "bed", "", "/itemMemo", "get", 6, true, ""},
      {"memo first", "memo", {}, "loft", "", "/itemMemo", "get", S, true, ""},
      {"memo from afar", "memo", {}, "default", "", "/itemMemo", "", S, false, ""},
      // hook
      {"hook, bone gone: box spent", "hook", {{"flagBox", open}, {"itemBox", "get"}, {"itemBone", {"", "", "get"}}}, "default", "box", "/itemBox", "used", S, true, ""},
      {"hook", "hook", {{"flagBox", open}, {"itemBox", "get"}}, "default", "box", "/itemHook", "get", S, true, ""},
      {"hook, box not zoomed", "hook", {{"flagBox", open}, {"itemBox", "get"}}, "default", "book", "/itemHook", "", S, false, ""},
      // book
      {"book, memo held", "book", {{"itemMemo", "get"}}, "loft", "", "/itemBook", "get", 5, true, ""},
      {"book first", "book", {}, "loft", "", "/itemBook", "get", S, true, ""},
      {"book from afar", "book", {}, "default", "", "/itemBook", "", S, false, ""},
      // oil
      {"oil", "oil", {{"flagChest2", open}}, "chest", "", "/itemOil", "get", S, true, ""},
      {"oil, drawer locked", "oil", {}, "chest", "", "/itemOil", "", S, false, ""},
      // remote
      {"remote, clay and stand", "remote", {{"itemClay", "get"}, {"flagPetFoodStand", open}}, "default", "", "/itemRemote", "get", 23, true, ""},
      {"remote first", "remote", {{"flagHighShelf", "unlock"}}, "default", "", "/itemRemote", "get", S, true, ""},
      {"remote twice", "remote", {{"itemRemote", "used"}}, "default", "", "/itemRemote", "used", S, false, ""},
      // plate
      {"dirty plate", "plate", {}, "default", "", "/itemPlate", "dirt", 1, true, ""},
      {"washed plate", "plate", {{"itemPlate", "water"}}, "sink", "", "/itemPlate", "get", 2, true, ""},
      {"plate on the paw plate, from afar", "plate", {{"itemPlate", "put"}}, "default", "", "/itemPlate", "put", S, false, "ladderSwitch"},
      {"plate off the paw plate", "plate", {{"itemPlate", "put"}}, "ladderSwitch", "", "/itemPlate", "dirt", S, false, ""},
      {"plate elsewhere", "plate", {{"itemPlate", "put"}}, "sink", "", "/itemPlate", "put", S, false, ""},
      {"clean plate kept", "plate", {{"itemPlate", "get"}}, "default", "", "/itemPlate", "get", S, false, ""},
      // watergun
      {"gun, telescope used, door untouched", "watergun", {{"itemTelescope", "get"}, {"flagTelescope", true}}, "sinkValves", "", "/itemWatergun", "get", 28, true, ""},
      {"gun, telescope not looked through", "watergun", {{"itemTelescope", "get"}}, "sinkValves", "", "/itemWatergun", "get", 27, true, ""},
      {"gun, door touched", "watergun", {{"itemTelescope", "get"}, {"flagTelescope", true}, {"flagDoorBtn", "find"}}, "sinkValves", "", "/itemWatergun", "get", S, true, ""},
      {"gun first", "watergun", {}, "sinkValves", "", "/itemWatergun", "get", S, true, ""},
      {"gun loaded", "watergun", {{"itemWatergun", "tankSet"}, {"itemTelescope", "get"}}, "default", "", "/itemWatergun", "water", S, true, ""},
      {"gun from afar", "watergun", {}, "sink", "", "/itemWatergun", "", S, false, ""},
      // driver
      {"driver", "driver", {{"flagChest1", open}}, "chest", "", "/itemDriver", "get", 11, true, ""},
      {"driver, drawer locked", "driver", {}, "chest", "", "/itemDriver", "", S, false, ""},
  };
  // clang-format on
  for (const PickUp& c : cases) {
    // The expectations below let the loop go on after a failure, so one run can report several
    // rows; this label tells which row each failure came from.
    SCOPED_TRACE(c.why);
    StartAt(c.record, c.view, c.zoom);
    // Called straight on the manager with no tap in between, so what is tested is the rule itself
    // and not whether the item can be touched from that view.
    gm().GetItemActions(c.item);
    // Copied before any time passes: the word and the chapter have to be written within the call,
    // not by something that finishes later.
    const json r = Record();
    EXPECT_EQ(r.at(json::json_pointer(c.member)), c.word);
    EXPECT_EQ(r.at("gameChapter"), c.chapter);
    // Asked before the wait below, so the sound has to start with the call, and a sound made
    // during the wait cannot stand in for it.
    EXPECT_EQ(Played("find_item"), c.taken);
    // Time for the camera to arrive and for the pick-up to reach the bar; the checks after this
    // line depend on it, the ones before it must not.
    Seconds(1.5);
    // Only rows that name a place compare the camera; an empty string leaves its position unread.
    if (*c.camera) {
      EXPECT_EQ(PlaceName(ctrl().cameraLocation), c.camera);
    }
    const std::string item = c.item;
    // In two rows of this table the ending ran and the word is "used": bone3 and the hook emptying
    // the box. There the word is the box's and not that of the item picked up, and the bar is left
    // out.
    if (c.taken && r.at(json::json_pointer(c.member)) != "used") {
      EXPECT_TRUE(ButtonShown(item));
      // What was just picked up is also the item in hand, without a tap on its button.
      EXPECT_EQ(gm().selectItem, item);
    }
  }
}

// The dirty plate taken back off the paw plate comes quietly: no sound, no zoom view, but
// its button and the selection.
TEST_F(ItemRulesTest, ThePlateComesBackOffThePawPlateQuietly) {
  // The table's row for this same start covers the word "dirt" and the unchanged chapter; here it
  // is the ending that counts, which the table's sound and button checks cannot express for a row
  // with taken false.
  StartAt({{"itemPlate", "put"}}, "ladderSwitch");
  gm().GetItemActions("plate");
  EXPECT_FALSE(Played("find_item"));
  // StartAt left this empty, and it is read before the wait, so it shows that the call itself
  // opened nothing.
  EXPECT_EQ(inventory().currentZoomItem, "");
  Seconds(1.5);
  EXPECT_TRUE(ButtonShown("plate"));
  EXPECT_EQ(gm().selectItem, "plate");
}

// One row of the use table. It has no view or zoom, as every use is played from "default" with
// nothing zoomed, and like a pick-up row it looks at one member: the hot clay needs two rows, one
// for the mended tank and one for the clay itself.
struct Use {
  const char* why;
  const char* item;
  json record;
  const char* member;
  const char* word;
  // Usually the number the rule sets, or S when it sets none. The scissors' second cut depends on
  // where the chapter stood: 14 moves to 15, but 16 stays 16.
  int chapter;
  // One flag serves for both because they go together in every row. It is false where the item
  // still has a use left, as after the first cut or the first drop of oil, and for a box with
  // something still inside.
  bool leaves;  // the button leaves the bar and the selection is cleared
};

// Several rules pick the chapter by what else the record holds. The hooked stick gives 22 when
// flagPetFoodStand is "open"; otherwise it gives 20 while a bone is missing and 21 once all three
// are there. The box is "used" only when both the hook and bone3 are out of it; with either one
// left inside it stays "get" and keeps its button.
TEST_F(ItemRulesTest, EveryUseRow) {
  // The three words stand for bone1, bone2 and bone3 in that order. The list below leaves out
  // bone2 alone, which is enough to count as a bone missing.
  const json bonesIn = {"get", "get", "get"};
  const json boneMissing = {"get", "", "get"};
  // clang-format off
  const std::vector<Use> cases = {
      {"scissors, first cut", "scissors", {{"itemScissors", "get"}}, "/itemScissors", "use1", S, false},
      {"scissors, second cut", "scissors", {{"itemScissors", "use1"}, {"gameChapter", 14}}, "/itemScissors", "used", 15, true},
      {"scissors, second cut late", "scissors", {{"itemScissors", "use1"}, {"gameChapter", 16}}, "/itemScissors", "used", 16, true},
      {"tank", "tank", {{"itemTank", "water"}}, "/itemTank", "used", S, true},
      {"heart", "heart", {{"itemHeart", "get"}}, "/itemHeart", "used", S, true},
      {"stick 2", "stick2", {{"itemStick2", "get"}}, "/itemStick2", "used", 9, true},
      {"stick 1, stand open", "stick1", {{"itemStick1", "hook"}, {"flagPetFoodStand", "open"}}, "/itemStick1", "used", 22, true},
      {"stick 1, a bone missing", "stick1", {{"itemStick1", "hook"}, {"itemBone", boneMissing}}, "/itemStick1", "used", 20, true},
      {"stick 1, bones found", "stick1", {{"itemStick1", "hook"}, {"itemBone", bonesIn}}, "/itemStick1", "used", 21, true},
      {"handle, box taken", "handle", {{"itemHandle", "get"}, {"itemBox", "get"}}, "/itemHandle", "used", 18, true},
      {"handle first", "handle", {{"itemHandle", "get"}}, "/itemHandle", "used", S, true},
      {"winding key, gun spent", "nejimaki", {{"itemNejimaki", "get"}, {"itemWatergun", "used"}}, "/itemNejimaki", "used", 35, true},
      {"winding key, heart taken", "nejimaki", {{"itemNejimaki", "get"}, {"itemWatergun", "used"}, {"itemHeart", "get"}}, "/itemNejimaki", "used", S, true},
      {"ribbon", "ribbon", {{"itemRibbon", "get"}}, "/itemRibbon", "used", 16, true},
      {"disk", "disk", {{"itemDisk", "get"}}, "/itemDisk", "used", 25, true},
      {"clay into the basin", "clay", {{"itemClay", "get"}}, "/itemClay", "sink", S, true},
      {"hot clay mends the tank", "clay", {{"itemClay", "hot"}, {"itemTank", "broken"}}, "/itemTank", "get", 34, true},
      {"hot clay spent", "clay", {{"itemClay", "hot"}, {"itemTank", "broken"}}, "/itemClay", "used", 34, true},
      {"knob", "knob", {{"itemKnob", "get"}}, "/itemKnob", "used", S, true},
      {"bone 1", "bone1", {{"itemBone", bonesIn}}, "/itemBone/0", "used", S, true},
      {"bone 2", "bone2", {{"itemBone", bonesIn}}, "/itemBone/1", "used", S, true},
      {"bone 3", "bone3", {{"itemBone", bonesIn}}, "/itemBone/2", "used", S, true},
      {"valve", "valve", {{"itemValve", "get"}}, "/itemValve", "used", S, true},
      {"key", "key", {{"itemKey", "get"}}, "/itemKey", "used", S, true},
      {"box emptied", "box", {{"itemBox", "get"}, {"itemHook", "get"}, {"itemBone", {"", "", "get"}}}, "/itemBox", "used", S, true},
      {"box, hook inside", "box", {{"itemBox", "get"}, {"itemBone", {"", "", "get"}}}, "/itemBox", "get", S, false},
      {"box, bone inside", "box", {{"itemBox", "get"}, {"itemHook", "get"}}, "/itemBox", "get", S, false},
      {"telescope, knob not found", "telescope", {{"itemTelescope", "get"}}, "/itemTelescope", "used", 29, true},
      {"telescope, knob found", "telescope", {{"itemTelescope", "get"}, {"itemKnob", "get"}}, "/itemTelescope", "used", 30, true},
      {"memo", "memo", {{"itemMemo", "get"}}, "/itemMemo", "used", S, true},
      {"hook", "hook", {{"itemHook", "get"}}, "/itemHook", "used", S, true},
      {"book, no memo", "book", {{"itemBook", "get"}}, "/itemBook", "used", 4, true},
      {"book, memo held", "book", {{"itemBook", "get"}, {"itemMemo", "get"}}, "/itemBook", "used", 6, true},
      {"book awards photo 2", "book", {{"itemBook", "get"}}, "/album_contents/2", "lock", 4, true},
      {"oil, first drop", "oil", {{"itemOil", "get"}}, "/itemOil", "use1", S, false},
      {"oil, second drop", "oil", {{"itemOil", "use1"}}, "/itemOil", "used", 8, true},
      {"remote, disk held", "remote", {{"itemRemote", "get"}, {"itemDisk", "get"}}, "/itemRemote", "used", 24, true},
      {"remote, a bone missing", "remote", {{"itemRemote", "get"}, {"itemBone", boneMissing}}, "/itemRemote", "used", 20, true},
      {"remote, bones found", "remote", {{"itemRemote", "get"}, {"itemBone", bonesIn}}, "/itemRemote", "used", S, true},
      {"dirty plate laid down", "plate", {{"itemPlate", "dirt"}}, "/itemPlate", "put", S, true},
      {"clean plate", "plate", {{"itemPlate", "get"}}, "/itemPlate", "used", 3, true},
      {"water gun", "watergun", {{"itemWatergun", "water"}}, "/itemWatergun", "used", 35, true},
      {"driver", "driver", {{"itemDriver", "useR"}}, "/itemDriver", "used", 12, true},
  };
  // clang-format on
  for (const Use& c : cases) {
    SCOPED_TRACE(c.why);
    StartAt(c.record, "default");
    const std::string item = c.item;
    // Put in hand first, or the check on the selection would say nothing: an item that leaves must
    // clear it, and one that stays, such as the oil after its first drop, must still be selected.
    gm().selectItem = item;
    gm().UsedItemAction(item);
    // Unlike the pick-ups, nothing here waits: the record, the button and the selection must all
    // be right when the call returns.
    const json r = Record();
    EXPECT_EQ(r.at(json::json_pointer(c.member)), c.word);
    EXPECT_EQ(r.at("gameChapter"), c.chapter);
    // Shown and leaving are opposites, so this also catches a button that goes too early, as after
    // the first cut of the scissors.
    EXPECT_EQ(ButtonShown(item), !c.leaves);
    EXPECT_EQ(gm().selectItem.empty(), c.leaves);
    // Every rule saves what it wrote.
    EXPECT_EQ(json(SaveDataToJson(
                  ParseSaveData(ReadTextFile(dataDir_ / ".savedata.json").value_or("")).data)),
              r);
  }
}

}  // namespace
}  // namespace paw
