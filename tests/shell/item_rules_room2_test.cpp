// SPDX-License-Identifier: GPL-3.0-or-later
// Room 2's pick-up and use rules on the real room: each item is taken only from its own
// viewpoint with its box in the right state, once, with the chapter its row names.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "navigation/main_ctrl_room2.h"
#include "platform/engine.h"
#include "shell/game_manager.h"
#include "support/game_fixture.h"

namespace paw {
namespace {

using nlohmann::json;

// Writes a save record, loads room 2 from it, and calls the GameManager's pick-up and use methods
// directly. The camera is placed by assignment, not by taps, so the tests exercise the item rules
// without any navigation. Results are read back from the save file rather than from memory, so a
// change passes only if it was also saved.
class ItemRulesRoom2Test : public testing::GameFixture {
 protected:
  void StartRoom(json record) {
    // These four members are set after the row's own and win over them. Starting at chapter 38
    // makes a row that expects 38 mean the chapter was left alone, while 39, 40 or 42 means the
    // pick-up moved it.
    record["createdSaveData"] = true;
    record["start_comment"] = true;
    record["selectLang"] = "en";
    record["gameChapter"] = 38;
    WriteData(".savedata.json", record.dump());
    Start("GameScene2");
    Seconds(2.1);
  }
  GameManager& gm() { return Controller<GameManager>("GameManager"); }
  MainCtrl_room2& cam() { return Controller<MainCtrl_room2>("Main Camera"); }
  json Saved() { return json::parse(ReadTextFile(dataDir_ / ".savedata.json").value_or("{}")); }
};

TEST_F(ItemRulesRoom2Test, EachItemIsTakenFromItsPlaceOnly) {
  const json open = {"open", "open", "open", "open"};
  const json shut = {"close", "close", "close", "close"};
  struct Case {
    const char* why;
    json record;
    const char* view;
    const char* item;
    const char* member;  // JSON pointer into the record
    // An empty word still needs the member to exist, since at() throws on a missing one. The shut
    // box 0 row starts without itemPuzzle, so the game must have rewritten the file by the time it
    // is read.
    const char* word;    // the member afterwards
    int chapter;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"puzzle from open box 0", {{"flag_room2_Box", open}}, "box0", "puzzle", "/itemPuzzle", "get", 39},
      {"puzzle from shut box 0", {{"flag_room2_Box", shut}}, "box0", "puzzle", "/itemPuzzle", "", 38},
      {"puzzle from elsewhere", {{"flag_room2_Box", open}}, "box1", "puzzle", "/itemPuzzle", "", 38},
      {"puzzle back out of box 2", {{"itemPuzzle", "used"}}, "box2", "puzzle", "/itemPuzzle", "get", 38},
      {"puzzle already taken", {{"itemPuzzle", "get"}, {"flag_room2_Box", open}}, "box0", "puzzle",
       "/itemPuzzle", "get", 38},
      {"piece 1", {{"flag_room2_Box", open}}, "box0", "sekiban0", "/itemSekiban/0", "get", 38},
      {"piece 2", {{"flag_room2_Box", open}}, "box1", "sekiban1", "/itemSekiban/1", "get", 40},
      {"piece 2 from a shut box", {{"flag_room2_Box", shut}}, "box1", "sekiban1", "/itemSekiban/1", "", 38},
      {"piece 3", {{"flag_room2_Box", open}}, "box2", "sekiban2", "/itemSekiban/2", "get", 38},
      {"joined tablet, lid shut", {{"flag_room2_Box", shut}, {"itemSekiban_full", "set"}}, "box3_zoom",
       "sekiban_full", "/itemSekiban_full", "get", 42},
      {"joined tablet, lid open", {{"flag_room2_Box", open}, {"itemSekiban_full", "set"}}, "box3_zoom",
       "sekiban_full", "/itemSekiban_full", "set", 38},
      {"tablet not joined", {{"flag_room2_Box", shut}}, "box3_zoom", "sekiban_full", "/itemSekiban_full",
       "", 38},
      {"unknown name", {{"flag_room2_Box", open}}, "box0", "bone1", "/itemPuzzle", "", 38},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Each row gets a new engine and overwrites the save file, so nothing picked up in one row
    // reaches the next.
    StartRoom(c.record);
    // The result is dereferenced unchecked, so each view name in the table must be one PlaceNamed
    // knows.
    cam().cameraLocation = *PlaceNamed(c.view);
    gm().GetItemActions_room2(c.item);
    const json saved = Saved();
    EXPECT_EQ(saved.at(json::json_pointer(c.member)), c.word);
    EXPECT_EQ(saved.at("gameChapter"), c.chapter);
  }
}

TEST_F(ItemRulesRoom2Test, UsingAnItemSpendsItAndSaves) {
  StartRoom(
      {{"itemPuzzle", "get"}, {"itemSekiban", {"get", "get", "get"}}, {"itemSekiban_full", "get"}});
  // All six names run in one scene, and the file is read once after the last.
  for (const char* item : {"puzzle", "sekiban0", "sekiban1", "sekiban2", "sekiban_full", "bone1"}) {
    SCOPED_TRACE(item);
    gm().UsedItemAction_room2(item);
  }
  const json saved = Saved();
  EXPECT_EQ(saved.at("itemPuzzle"), "used");
  EXPECT_EQ(saved.at("itemSekiban"), json({"used", "used", "used"}));
  EXPECT_EQ(saved.at("itemSekiban_full"), "used");
}

}  // namespace
}  // namespace paw
