// SPDX-License-Identifier: GPL-3.0-or-later
// The hint panel and the hint screens of every chapter.

#include "shell/hints.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/scene_loader.h"
#include "save/save_data.h"
#include "shell/game_manager.h"
#include "shell/hint_text.h"
#include "shell/menu.h"
#include "support/game_fixture.h"

namespace paw {
namespace {

// Checks the hint panel in the menu and the hint screens it shows. Two tests load the screens
// straight from their resources and examine the texts, English on the screen's root and Japanese
// on its first child. The others start a chapter from a save record, open the panel, press its
// button and see which of the button, the view and the notice is visible. The reveal is stored in
// the record with its chapter number, which is why the panel's state outlives closing and scene
// loads but not a change of chapter.
constexpr const char* kPanel = "CameraMenu/CanvasMenu/PanelHint";
constexpr const char* kButton = "CameraMenu/CanvasMenu/PanelHint/BtnShowHint";
constexpr const char* kView = "CameraMenu/CanvasMenu/PanelHint/HintViewPanel";
constexpr const char* kContainer = "CameraMenu/CanvasMenu/PanelHint/HintViewPanel/HintContainer";
constexpr const char* kNone = "CameraMenu/CanvasMenu/PanelHint/HintNone";

class HintsTest : public testing::GameFixture {
 protected:
  GameManager& gm() { return Controller<GameManager>("GameManager"); }
  Menu& menu() { return Controller<Menu>("CameraMenu/CanvasMenu"); }

  // Hides the fixture's function of the same name, so the call below has to be qualified;
  // unqualified it would find only this one.
  void Play(int chapter, const std::string& lang = "jp") {
    SaveData record = Played();
    record.gameChapter = chapter;
    record.selectLang = lang;
    GameFixture::Play(record);
  }
  SaveData FileRecord() {
    return ParseSaveData(ReadTextFile(dataDir_ / ".savedata.json").value_or("")).data;
  }
  // Counts the parents as well, so an active view inside a closed panel does not pass as visible.
  bool Active(const std::string& path) { return Object(path).activeInHierarchy(); }
  void OpenHints() {
    menu().OnClickHint();
    Seconds(0.3);
  }
  void CloseHints() {
    menu().OnClickBack();
    Frames(1);
  }
  // Goes through the input queue and not the handler, so the button must really be reachable on
  // the screen. Down and up get a frame each to arrive as two separate events.
  void PressShowHint() {
    const Vec2 at = engine_->dispatcher.AimPoint(Object(kButton));
    engine_->input.QueuePointerDown(at);
    Frames(1);
    engine_->input.QueuePointerUp(at);
    Frames(1);
  }
  // The hint screens under the container that are not on their way out.
  std::vector<std::string> LiveHints() {
    std::vector<std::string> names;
    for (const auto& child : Object(kContainer).children()) {
      // A destroyed screen stays among the children until the frame ends, so it has to be skipped
      // here.
      if (!child->destroyed()) names.push_back(child->name());
    }
    return names;
  }
};

TEST_F(HintsTest, EveryChapterHasAHintScreenInBothLanguagesAndTheLastHasNone) {
  Play(0);
  SceneLoader loader(*engine_, registry_);
  GameObject& parent = Object(kContainer);
  for (int chapter = 0; chapter <= 42; ++chapter) {
    std::vector<std::string> logged;
    // Captures what the loader logs, to show the reason if a screen fails to load.
    const LogSink previous = SetLogSink([&](std::string_view l) { logged.emplace_back(l); });
    GameObject* hint = loader.Instantiate(Hints::ResourcePath(chapter), &parent);
    // Restored before the assertion, which leaves the test on failure. The sink refers to this
    // pass's local vector and must not outlive it.
    SetLogSink(previous);
    ASSERT_NE(hint, nullptr) << chapter << ": " << (logged.empty() ? "" : logged.front());
    EXPECT_EQ(hint->name(), "HintData" + std::to_string(chapter));
    ASSERT_NE(hint->GetController<HintText>(), nullptr) << chapter;
    // The tests run from left to right, so the child's text is only looked at once the child is
    // known to exist.
    ASSERT_TRUE(hint->text && hint->ChildAt(0) && hint->ChildAt(0)->text) << chapter;
    const std::string& english = hint->text->text;
    const std::string& japanese = hint->ChildAt(0)->text->text;
    EXPECT_GT(english.size(), 20u) << chapter;
    // The size is in bytes, and most Japanese characters take three in UTF-8, so 20 bytes are only
    // about seven characters.
    EXPECT_GT(japanese.size(), 20u) << chapter;
    EXPECT_NE(english, japanese) << chapter;
    // The Japanese text lies over the English one and hides it.
    ASSERT_TRUE(hint->ChildAt(0)->rect && hint->rect) << chapter;
    EXPECT_EQ(hint->ChildAt(0)->rect->size, hint->rect->size) << chapter;
    // Full opacity is what lets the Japanese screen cover the English text beneath it.
    EXPECT_EQ(hint->ChildAt(0)->image->color.w, 1) << chapter;
    engine_->world.Destroy(*hint);
  }
  // 999 is the chapter after the last puzzle of room one, where the panel shows a notice in place
  // of a hint.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(PAW_CONTENT_DIR) / "resources" /
                                       (Hints::ResourcePath(999) + ".json")));
  EXPECT_EQ(Hints::ResourcePath(7), "Prefabs/HintData7");
}

TEST_F(HintsTest, HintsNameTheNextStepsInOrderWithTheNamesThePlayerSees) {
  // Each row: words the hint must say, in this order, in each language: the names the item
  // bar and the box badges show, and for a chapter that spans two steps, both steps.
  struct Row {
    int chapter;
    std::vector<std::string> english;
    std::vector<std::string> japanese;
  };
  const Row rows[] = {
      {0, {"plant", "lift"}, {"鉢植え", "持ち上げ"}},
      {1, {"sink", "Plate"}, {"洗面台", "プレート"}},
      {7, {"drawer", "Oil", "coat"}, {"引き出し", "ミシン油", "コート掛け"}},
      {8, {"Stick1", "Stick2"}, {"棒1", "棒2"}},
      {9, {"Long Stick"}, {"長い棒"}},
      {10, {"Key", "drawer"}, {"カギ", "引き出し"}},
      {11, {"Screwdriver"}, {"ドライバー"}},
      {13, {"Memo", "over"}, {"メモ", "うら返す"}},
      {14, {"Scissors", "ribbon", "cushion"}, {"ハサミ", "リボン", "クッション"}},
      {15, {"lever", "Ribbon"}, {"レバー", "リボン"}},
      {19, {"Long Stick", "Hook", "high shelf"}, {"長い棒", "フック", "高い棚"}},
      {23, {"Remote control", "TV"}, {"リモコン", "テレビ"}},
      {24, {"Disk"}, {"ディスク"}},
      {27, {"Telescope", "loft", "high shelf"}, {"望遠鏡", "ロフト", "高い棚"}},
      {29, {"Knob"}, {"取っ手"}},
      {32, {"Cock", "Clay"}, {"コック", "粘土"}},
      {33, {"Watergun", "Broken tank"}, {"水鉄砲", "穴の空いた"}},
      {34, {"Tank", "Watergun", "wall"}, {"タンク", "水鉄砲", "壁"}},
      {38, {"Box 1"}, {"1番の箱"}},
      {39, {"box 1", "box 2's dial", "Block"}, {"1番の箱", "2番の箱", "石版"}},
      {40, {"Puzzle Box", "box 3", "box 2"}, {"パズルの箱", "3番の箱", "2番の箱"}},
      {41, {"Block", "box 4", "screw", "Block"}, {"石版", "4番の箱", "ネジ", "石版"}},
      {42,
       {"Block", "lever", "bridge", "wheels", "switch"},
       {"石版", "レバー", "橋", "ダイヤル", "スイッチ"}},
  };
  Play(0);
  SceneLoader loader(*engine_, registry_);
  GameObject& parent = Object(kContainer);
  // Line breaks are layout: a space in English, nothing in Japanese.
  const auto flat = [](std::string text, const char* breakAs) {
    // Searches from the start after each replacement. It ends because neither a space nor an empty
    // string brings in a new line break.
    for (size_t at; (at = text.find('\n')) != std::string::npos;) text.replace(at, 1, breakAs);
    return text;
  };
  // Returns an empty string on success, otherwise a message naming the first word that was not
  // found.
  const auto inOrder = [](const std::string& text, const std::vector<std::string>& words) {
    size_t at = 0;
    for (const std::string& w : words) {
      const size_t found = text.find(w, at);
      if (found == std::string::npos) return "\"" + w + "\" missing or out of order";
      // The search goes on behind the word just found, so a repeated word needs a second
      // occurrence. Chapter 41 lists Block before box 4 and again after the screw, and one mention
      // would not satisfy both.
      at = found + w.size();
    }
    return std::string();
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.chapter);
    GameObject* hint = loader.Instantiate(Hints::ResourcePath(r.chapter), &parent);
    ASSERT_TRUE(hint && hint->text && hint->ChildAt(0) && hint->ChildAt(0)->text);
    // The comparison uses the flattened text, while a failure prints the original with its line
    // breaks.
    EXPECT_EQ(inOrder(flat(hint->text->text, " "), r.english), "") << hint->text->text;
    EXPECT_EQ(inOrder(flat(hint->ChildAt(0)->text->text, ""), r.japanese), "")
        << hint->ChildAt(0)->text->text;
    engine_->world.Destroy(*hint);
  }
  // Room 2's pieces are Blocks in the bar (石版), never tablets; its boxes are badged 1 to 4.
  for (int chapter = 38; chapter <= 42; ++chapter) {
    SCOPED_TRACE(chapter);
    GameObject* hint = loader.Instantiate(Hints::ResourcePath(chapter), &parent);
    ASSERT_TRUE(hint && hint->text && hint->ChildAt(0) && hint->ChildAt(0)->text);
    const std::string& english = hint->text->text;
    EXPECT_EQ(english.find("tablet"), std::string::npos) << english;
    EXPECT_EQ(hint->ChildAt(0)->text->text.find("石板"), std::string::npos);
    // Badges run from 1 to 4, so 0 and 5 are the numbers an off-by-one in the texts would produce.
    for (const char* wrong : {"box 0", "Box 0", "0番の箱", "box 5", "5番の箱"}) {
      EXPECT_EQ(english.find(wrong), std::string::npos) << wrong;
      EXPECT_EQ(hint->ChildAt(0)->text->text.find(wrong), std::string::npos) << wrong;
    }
    engine_->world.Destroy(*hint);
  }
}

TEST_F(HintsTest, TheButtonRevealsTheChaptersHintWhichThenStaysUntilTheChapterChanges) {
  Play(12);
  OpenHints();
  EXPECT_TRUE(Active(kButton));
  EXPECT_FALSE(Active(kView));
  EXPECT_FALSE(Active(kNone));
  EXPECT_TRUE(LiveHints().empty());

  PressShowHint();
  EXPECT_FALSE(Active(kButton));
  EXPECT_TRUE(Active(kView));
  EXPECT_EQ(LiveHints(), std::vector<std::string>{"HintData12"});
  // The press saves both the flag and the chapter it belongs to; the number is what later tells
  // this hint from another chapter's.
  const SaveData saved = FileRecord();
  EXPECT_TRUE(saved.showingHint);
  EXPECT_EQ(saved.showingHintNum, 12);

  // Reopened, in this scene or the next, the hint shows at once.
  CloseHints();
  OpenHints();
  EXPECT_FALSE(Active(kButton));
  EXPECT_EQ(LiveHints(), std::vector<std::string>{"HintData12"});
  // The new scene starts from the record on disk, so the hint shows at once only if the reveal was
  // saved.
  ASSERT_TRUE(engine_->LoadSceneNow("GameScene"));
  Seconds(2);
  OpenHints();
  EXPECT_FALSE(Active(kButton));
  EXPECT_TRUE(Active(kView));
  EXPECT_EQ(LiveHints(), std::vector<std::string>{"HintData12"});

  // A new chapter brings the button back, and its own hint.
  CloseHints();
  // The record still names chapter 12 as the one revealed. It no longer matches, so the player has
  // to ask again.
  gm().ChangeGameChapter(13);
  OpenHints();
  EXPECT_TRUE(Active(kButton));
  EXPECT_FALSE(Active(kView));
  PressShowHint();
  EXPECT_EQ(LiveHints(), std::vector<std::string>{"HintData13"});
  EXPECT_EQ(FileRecord().showingHintNum, 13);
}

TEST_F(HintsTest, ARevealedHintReplacesTheEarlierOneAndStartsFromTheTop) {
  Play(20);
  OpenHints();
  PressShowHint();
  GameObject& container = Object(kContainer);
  container.transform.position = {0, 300, 0};  // the player scrolled down
  // Called directly because the button is hidden once a hint has been revealed.
  Controller<Hints>(kPanel).ChangeHintData();
  // Checked before a frame has run: the earlier copy is already marked as destroyed, though it is
  // still among the container's children.
  EXPECT_EQ(LiveHints(), std::vector<std::string>{"HintData20"});
  EXPECT_EQ(container.transform.position, Vec3(0, 0, 0));
  Frames(1);
  EXPECT_EQ(container.ChildCount(), 1u) << "the earlier copy is gone after the frame";
}

TEST_F(HintsTest, AfterTheLastPuzzleOfRoomOneOnlyTheNoticeShows) {
  // The notice follows the same scheme as the hints: its Japanese part is switched off for an
  // English player.
  for (const auto& [lang, japaneseShown] : {std::pair{"jp", true}, std::pair{"en", false}}) {
    Play(999, lang);
    OpenHints();
    EXPECT_TRUE(Active(kNone)) << lang;
    EXPECT_FALSE(Active(kButton)) << lang;
    EXPECT_FALSE(Active(kView)) << lang;
    EXPECT_EQ(Object(std::string(kNone) + "/Japanese").activeSelf(), japaneseShown) << lang;
    EXPECT_TRUE(LiveHints().empty());
  }
}

TEST_F(HintsTest, EnglishHidesTheJapaneseTextOfTheHint) {
  for (const auto& [lang, japaneseShown] : {std::pair{"jp", true}, std::pair{"en", false}}) {
    Play(5, lang);
    OpenHints();
    PressShowHint();
    // Looked up anew in each pass, since Play starts the scene again and the screen is a new
    // object.
    GameObject* hint = Object(kContainer).Child("HintData5");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->ChildAt(0)->activeSelf(), japaneseShown) << lang;
  }
}

}  // namespace
}  // namespace paw
