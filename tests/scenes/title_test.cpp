// SPDX-License-Identifier: GPL-3.0-or-later
// The title scene, loaded from its real scene file.

#include "scenes/title.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include "save/save_data.h"
#include "save/save_file.h"
#include "support/game_fixture.h"

namespace paw {
namespace {

// Runs the title scene against real files: a test writes a save record and preferences into the
// data directory, starts the scene, then calls the title's controller and looks at scene objects,
// the stored record and the preferences. The files have to be in place before Start, because what
// they hold, or their absence, decides the language, the decoration and the next scene. Tests that
// start several times with different languages empty the directory first, or the record left by
// the round before would no longer make it a first launch.
class TitleTest : public testing::GameFixture {
 protected:
  Title& title() { return Controller<Title>("TitleController"); }
  std::string TextOf(const std::string& path) { return Object(path).text->text; }
};

TEST_F(TitleTest, FirstLaunchCreatesTheRecordInTheSystemLanguageAndClearsPreferences) {
  // The record's language codes differ from the system's: "ja" is stored as "jp", and a language
  // the game lacks, here "fr", falls back to "en".
  for (const auto& [system, lang] : {std::pair{"ja", "jp"}, {"en", "en"}, {"fr", "en"}}) {
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    // Preferences without a record beside them are leftovers, so creating the record must drop
    // both keys.
    WriteData("preferences.json", R"({"check_gameclear": "gameclear", "GdprStatus": "CONSENT"})");
    Start("Title", system);
    EXPECT_EQ(title().saveData.selectLang, lang) << system;
    EXPECT_TRUE(title().saveData.createdSaveData);
    EXPECT_FALSE(engine_->preferences.HasKey("check_gameclear"));
    EXPECT_FALSE(engine_->preferences.HasKey("GdprStatus"));
    const auto bytes = ReadTextFile(dataDir_ / ".savedata.json");
    ASSERT_TRUE(bytes);
    // Comparing the whole file with the record in memory shows that the new record was written
    // during start-up, with nothing changed in memory afterwards.
    EXPECT_EQ(*bytes, SerializeSaveData(title().saveData));
    EXPECT_TRUE(Object("Canvas/Stage").activeSelf()) << "a reset forgets the cleared game";
  }
}

TEST_F(TitleTest, ClearedGameShowsTheClearedDecoration) {
  SaveData record;
  // With a created record the preference survives start-up; without one it would be cleared, as on
  // a first launch.
  record.createdSaveData = true;
  WriteData(".savedata.json", SerializeSaveData(record));
  WriteData("preferences.json", R"({"check_gameclear": "gameclear"})");
  Start();
  EXPECT_FALSE(Object("Canvas/Stage").activeSelf());
  EXPECT_TRUE(Object("Canvas/ClearText").activeSelf());
}

TEST_F(TitleTest, FadeInBlocksInputForTwoSeconds) {
  Start();
  EXPECT_FALSE(engine_->dispatcher.enabled());
  EXPECT_TRUE(Object("Canvas/Fade").activeSelf());
  // Two seconds are 120 frames: input is still blocked after 119 and opens on the next one.
  Frames(119);
  EXPECT_FALSE(engine_->dispatcher.enabled());
  Frames(1);
  EXPECT_TRUE(engine_->dispatcher.enabled());
  EXPECT_FALSE(Object("Canvas/Fade").activeSelf());
}

// The two rooms fade to white (1), while the movie, the prologue and an empty scene name fade to
// black (0). An empty name loads Movie1.
TEST_F(TitleTest, StartFadesInTheColourOfTheSavedSceneThenLoadsIt) {
  struct Case {
    std::string saved;
    float colour;
    std::string loads;
  };
  for (const Case& c : {Case{"GameScene2", 1, "GameScene2"}, Case{"GameScene", 1, "GameScene"},
                        Case{"Movie1", 0, "Movie1"},
                        Case{"GameScenePrologue", 0, "GameScenePrologue"}, Case{"", 0, "Movie1"}}) {
    SaveData record;
    record.createdSaveData = true;
    record.gameSceneName = c.saved;
    WriteData(".savedata.json", SerializeSaveData(record));
    Start();
    // The fade-in uses the same Canvas/Fade object and blocks input, so it has to be over before
    // the fade-out is measured.
    Seconds(2);
    // Scenes later issues build may not exist yet: only watch the fade and the request.
    title().LoadGameScene();
    EXPECT_FALSE(engine_->dispatcher.enabled());
    const Color start = Object("Canvas/Fade").image->color;
    EXPECT_EQ(start, Color(c.colour, c.colour, c.colour, 0)) << c.saved;
    // The fade lasts 60 frames, so 30 frames give an alpha near 30/60 = 0.5, and the title is
    // still the active scene.
    Frames(30);
    EXPECT_NEAR(Object("Canvas/Fade").image->color.w, 0.5f, 0.02f);
    EXPECT_EQ(engine_->activeSceneName(), "Title");
    std::vector<std::string> logged;
    const LogSink previous = SetLogSink([&](std::string_view l) { logged.emplace_back(l); });
    Frames(30);
    // The sink writes to a vector local to this round, so the previous one goes back before that
    // vector is destroyed.
    SetLogSink(previous);
    // Scenes not built yet fall back to the title with a log line naming them.
    const bool loaded = engine_->activeSceneName() == c.loads;
    const bool named = std::any_of(logged.begin(), logged.end(), [&](const std::string& l) {
      // The quotes belong to the search: without them "GameScene" would also be found in a line
      // about "GameScene2".
      return l.find("\"" + c.loads + "\"") != std::string::npos;
    });
    EXPECT_TRUE(loaded || named) << c.saved;
    // For an empty name the chosen default must also reach the file, not just the scene request.
    if (c.saved.empty()) {
      EXPECT_NE(ReadTextFile(dataDir_ / ".savedata.json")->find("\"Movie1\""), std::string::npos);
    }
  }
}

TEST_F(TitleTest, DialogTextsFollowTheLanguage) {
  for (const auto& [system, web, reset, reload] :
       {std::tuple{"en", "Go to external site.", "Do you want to initialize?",
                   "Saved data erased."},
        std::tuple{"ja", "外部サイトへ移動します", "データを初期化しますか？",
                   "セーブデータを消去しました"}}) {
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    Start("Title", system);
    title().ShowWebDialog();
    EXPECT_EQ(TextOf("Canvas/Dialog_web/Text"), web);
    // The fade object doubles as the dialogs' backdrop, black at 0.86 alpha.
    EXPECT_EQ(Object("Canvas/Fade").image->color, Color(0, 0, 0, 0.86f));
    title().HideDialog();
    title().ShowResetDialog();
    EXPECT_EQ(TextOf("Canvas/Dialog_reset/Text"), reset);
    // Confirming the reset swaps one dialog for the other over the same backdrop.
    title().OnReset();
    EXPECT_EQ(TextOf("Canvas/Dialog_reload/Text"), reload);
    EXPECT_FALSE(Object("Canvas/Dialog_reset").activeSelf());
    EXPECT_TRUE(Object("Canvas/Dialog_reload").activeSelf());
    EXPECT_TRUE(Object("Canvas/Fade").activeSelf()) << "the backdrop stays";
  }
}

TEST_F(TitleTest, ResetErasesProgressAndReloadStartsOver) {
  SaveData record;
  record.createdSaveData = true;
  record.gameChapter = 12;
  record.gameSceneName = "GameScene";
  WriteData(".savedata.json", SerializeSaveData(record));
  Start("Title", "ja");
  // Set on the running engine after start-up, so that only OnReset can account for its removal.
  engine_->preferences.SetString("check_gameclear", "gameclear");
  title().OnReset();
  EXPECT_EQ(title().saveData.gameChapter, 0);
  EXPECT_EQ(title().saveData.selectLang, "jp");
  EXPECT_FALSE(engine_->preferences.HasKey("check_gameclear"));
  title().ReloadTitle();
  // The reload takes effect on a later frame; after it title() finds the controller of the freshly
  // loaded scene.
  Frames(1);
  EXPECT_EQ(engine_->activeSceneName(), "Title");
  EXPECT_EQ(title().saveData.gameSceneName, "Movie1");
}

// Bytes that do not parse are copied unchanged to a .corrupt file, and a fresh record takes the
// place of the unreadable one.
TEST_F(TitleTest, UnreadableSavesNeverCrashAndGarbageIsKeptAside) {
  std::vector<std::string> logged;
  const LogSink previous = SetLogSink([&](std::string_view l) { logged.emplace_back(l); });
  WriteData(".savedata.json", "\x01garbage{{");
  Start();
  SetLogSink(previous);
  EXPECT_TRUE(title().saveData.createdSaveData);
  EXPECT_EQ(*ReadTextFile(dataDir_ / ".savedata.json.corrupt"), "\x01garbage{{");
  EXPECT_EQ(*ReadTextFile(dataDir_ / ".savedata.json"), SerializeSaveData(title().saveData));
}

// Repair works member by member: the text "seven" becomes chapter 0, the dial list [2,0] keeps its
// two values and is filled up with 1s to five, the unknown "extra" does no harm, and the absent
// scene name becomes Movie1.
TEST_F(TitleTest, RepairedMembersKeepTheRest) {
  WriteData(
      ".savedata.json",
      R"({"createdSaveData":true,"selectLang":"en","gameChapter":"seven","bookDialPos":[2,0],"extra":1})");
  Start();
  EXPECT_EQ(title().saveData.selectLang, "en");
  EXPECT_EQ(title().saveData.gameChapter, 0);
  EXPECT_EQ(title().saveData.bookDialPos, (std::array<int, 5>{2, 0, 1, 1, 1}));
  EXPECT_EQ(title().saveData.gameSceneName, "Movie1");
}

TEST_F(TitleTest, WebLinkOpensTheHomePageAsOneArgument) {
  Start();
  std::vector<std::string> opened;
  // Replaces the opener so that no browser starts; the comparison below then demands exactly one
  // call carrying the whole address.
  engine_->openUrl = [&](const std::string& url) {
    opened.push_back(url);
    return true;
  };
  title().GoToWebsite();
  EXPECT_EQ(opened, std::vector<std::string>{homePageUrl_});
}

// The dialog before the home page says where the tap leads: off to a web site, or to the
// game's own page in the browser.
TEST_F(TitleTest, WebDialogSaysWhereTheHomePageIs) {
  struct Row {
    const char* url;
    const char* language;
    const char* says;
  };
  const Row rows[] = {
      {"https://home.example/paw/", "en", "Go to external site."},
      {"https://home.example/paw/", "ja", "外部サイトへ移動します"},
      {"file:///usr/share/doc/pawescape/index.html", "en", "Opens in your browser."},
      {"file:///usr/share/doc/pawescape/index.html", "ja", "ブラウザで開きます"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.url) + " " + row.language);
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    homePageUrl_ = row.url;
    Start("Title", row.language);
    title().ShowWebDialog();
    EXPECT_EQ(TextOf("Canvas/Dialog_web/Text"), row.says);
  }
}

}  // namespace
}  // namespace paw
