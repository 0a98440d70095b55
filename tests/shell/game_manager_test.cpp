// SPDX-License-Identifier: GPL-3.0-or-later
// The game manager, run in the real game scenes that host it.

#include "shell/game_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "navigation/main_ctrl.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/state_report.h"
#include "save/save_data.h"
#include "support/game_fixture.h"

namespace paw {
namespace {

// Runs the manager inside loaded scenes and checks dialogs, messages, hint and accent animations,
// input holds, scene changes and saving. The usual path is to write a save record, start a scene,
// wait out the opening fade, call the controller directly and then step the clock by frames or
// seconds. Results are read from the live scene objects, the input dispatcher, the state report
// and the save file. The record must be on disk before the scene starts, since the manager already
// holds its values once the scene is up. Sixty frames make one second, so a time in a table is
// also a frame count.
constexpr const char* kGameScenes[] = {"GameScenePrologue", "GameScene", "GameScene2"};

class GameManagerTest : public testing::GameFixture {
 protected:
  // Asks the fixture for the controller on each call, so a test that loads another scene gets the
  // one now running and not a reference kept from the earlier scene.
  GameManager& gm() { return Controller<GameManager>("GameManager"); }

  // A record past the first-run introduction, so that no dialog covers the scene.
  void WriteRecord(const SaveData& record) {
    WriteData(".savedata.json", SerializeSaveData(record));
  }
  // Reads the record back from disk, which lets a test tell a saved change from one made only in
  // memory. A missing file is reported as a failure without ending the test.
  SaveData FileRecord() {
    const auto bytes = ReadTextFile(dataDir_ / ".savedata.json");
    EXPECT_TRUE(bytes);
    return ParseSaveData(bytes.value_or("")).data;
  }
  // Starts `scene` from `record` and lets the opening fade finish.
  void Play(const std::string& scene, const SaveData& record = Played()) {
    WriteRecord(record);
    Start(scene);
    // Two seconds are the 120 frames of the opening fade. Until the last of them the fade object
    // covers the scene and input is held.
    Seconds(2);
  }
  // This is the object's own flag, whatever its parents do, so a page may count as active inside a
  // closed dialog. Tests that need something really open check the dialog and the page.
  bool Active(const std::string& path) { return Object(path).activeSelf(); }
  // Goes through the state report instead of the window object, and is empty while no message is
  // up.
  std::optional<std::string> ReportedMessage() {
    StateReport report;
    gm().Describe(report);
    return report.message;
  }
  void KeyDown() {
    // A queued key is only seen when a frame runs, so the press and its frame belong together.
    engine_->input.QueueKeyDown();
    Frames(1);
  }
  // Taking the names also empties the list. Tests call this and drop the result to forget the
  // sounds played so far.
  std::vector<std::string> Sounds() { return SoundManager::instance->TakePlayedNames(); }
  // Runs frames while collecting log lines.
  std::vector<std::string> LoggedDuring(int frames) {
    std::vector<std::string> logged;
    // The sink writes into the local vector, so the previous one has to be put back before
    // returning. A later log line would otherwise reach a vector that no longer exists.
    const LogSink previous = SetLogSink([&](std::string_view l) { logged.emplace_back(l); });
    Frames(frames);
    SetLogSink(previous);
    return logged;
  }
  static bool Names(const std::vector<std::string>& lines, const std::string& scene) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
      // The quotes are part of the search, so looking for "Movie3" does not match a line that
      // names "Movie3_true".
      return l.find("\"" + scene + "\"") != std::string::npos;
    });
  }

  static constexpr const char* kDialog = "CanvasGame/Dialog";
  static constexpr const char* kAlbum = "CanvasGame/Dialog/Dialog_album";
  static constexpr const char* kContact = "CanvasGame/Dialog/Dialog_contact";
  // Pages count from 0, so the three are Dialog_tips_0 to Dialog_tips_2.
  static std::string Tips(int page) {
    return "CanvasGame/Dialog/Dialog_tips_" + std::to_string(page);
  }
  // The fade object is what gets switched on and off; the image below it carries the colour and
  // the alpha.
  static constexpr const char* kFade = "CanvasGame/FadeObject";
  static constexpr const char* kFadeImage = "CanvasGame/FadeObject/Fade_Image";
  // Position and scale belong to the window, while the dark background and its alpha belong to the
  // image below it.
  static constexpr const char* kMessage = "CanvasGame/MessageWindow";
  static constexpr const char* kMessageImage = "CanvasGame/MessageWindow/MessageWindowImage";
};

TEST_F(GameManagerTest, FirstRunOpensTheAlbumDialogOnceWhenTheFadeEnds) {
  for (const char* scene : kGameScenes) {
    // Each pass needs an empty data directory. The record left by the previous scene would already
    // have the introduction marked as seen.
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    WriteData("preferences.json", R"({"check_gameclear": "gameclear"})");
    Start(scene, "en");
    // A record created here keeps its default language and leaves the preferences alone.
    EXPECT_EQ(gm().saveData.selectLang, "jp") << scene;
    EXPECT_TRUE(engine_->preferences.HasKey("check_gameclear")) << scene;
    EXPECT_TRUE(FileRecord().createdSaveData) << scene;

    // One frame short of the two-second fade, input is still held and no dialog is open. Frame 120
    // releases input, hides the fade, opens the album page and saves start_comment.
    Frames(119);
    EXPECT_FALSE(engine_->dispatcher.enabled()) << scene;
    EXPECT_FALSE(Active(kDialog)) << scene;
    Frames(1);
    EXPECT_TRUE(engine_->dispatcher.enabled()) << scene;
    EXPECT_FALSE(Active(kFade)) << scene;
    EXPECT_TRUE(Active(kDialog) && Active(kAlbum)) << scene;
    EXPECT_TRUE(FileRecord().start_comment) << scene;

    // The data directory is kept this time, so the scene comes up from the record that has
    // start_comment set.
    ASSERT_TRUE(engine_->LoadSceneNow(scene));
    Seconds(2);
    EXPECT_FALSE(Active(kDialog)) << scene << ": the introduction runs once per record";
  }
}

TEST_F(GameManagerTest, AlbumOkLeadsThroughTheThreeTipsPagesThenCloses) {
  Play("GameScene");
  gm().ShowDialog(3);
  gm().OnClickAlbumOKBtn();
  // Each pass expects exactly one page to be visible and then presses its OK. The first press
  // leads from page 0 to page 1, the second to page 2, and the third closes the dialog.
  for (int page = 0; page < 3; ++page) {
    for (int other = 0; other < 3; ++other) EXPECT_EQ(Active(Tips(other)), other == page) << page;
    EXPECT_FALSE(Active(kAlbum));
    gm().OnClickTipsOKBtn();
  }
  EXPECT_FALSE(Active(kDialog));
  // Reopened, the tips start again from the first page.
  gm().ShowDialog(1);
  EXPECT_TRUE(Active(Tips(0)));
  EXPECT_FALSE(Active(Tips(1)));
}

// Checks the wiring itself, not the effect of a press: one binding for each button, naming the
// handler and pointing at this scene's manager.
TEST_F(GameManagerTest, DialogButtonsAreBoundToTheirHandlers) {
  Play("GameScenePrologue");
  const std::pair<std::string, std::string> buttons[] = {
      {std::string(kAlbum) + "/BtnOK", "GameManager.OnClickAlbumOKBtn"},
      {Tips(0) + "/BtnOK", "GameManager.OnClickTipsOKBtn"},
      {Tips(1) + "/BtnOK", "GameManager.OnClickTipsOKBtn"},
      {Tips(2) + "/BtnOK", "GameManager.OnClickTipsOKBtn"},
      {std::string(kContact) + "/BtnOK", "GameManager.HideDialog"}};
  for (const auto& [path, handler] : buttons) {
    const GameObject& button = Object(path);
    // Has to stop the test on a wrong count, because the next lines read the first binding and an
    // empty list has none.
    ASSERT_EQ(button.onTap.size(), 1u) << path;
    EXPECT_EQ(button.onTap[0].handler, handler) << path;
    EXPECT_EQ(button.onTap[0].target, &gm()) << path;
  }
}

TEST_F(GameManagerTest, ShowDialogShowsOnlyTheAskedPageAndSaves) {
  struct Case {
    int number;
    std::vector<std::string> shown;
  };
  // Number 1 opens the first tips page, 2 the contact page and 3 the album. 5 and 0 belong to no
  // page here: the dialog still opens, with all five pages hidden.
  const Case cases[] = {{1, {Tips(0)}}, {2, {kContact}}, {3, {kAlbum}}, {5, {}}, {0, {}}};
  const std::vector<std::string> pages = {Tips(0), Tips(1), Tips(2), kContact, kAlbum};
  Play("GameScene");
  for (const Case& c : cases) {
    gm().ShowDialog(2);  // something else open first, so a page left over shows up
    // Changed in memory after the first ShowDialog, so the file can only hold it if the second
    // call saved. For number 3 the file must say 13.
    gm().saveData.gameChapter = c.number + 10;
    gm().ShowDialog(c.number);
    EXPECT_TRUE(Active(kDialog)) << c.number;
    for (const std::string& page : pages) {
      const bool expected = std::find(c.shown.begin(), c.shown.end(), page) != c.shown.end();
      EXPECT_EQ(Active(page), expected) << c.number << " " << page;
    }
    EXPECT_EQ(FileRecord().gameChapter, c.number + 10) << c.number;
    gm().HideDialog();
    EXPECT_FALSE(Active(kDialog));
  }
}

TEST_F(GameManagerTest, RoomOneFadesInFromWhiteTheOthersFromBlack) {
  // The number is the grey level used for red, green and blue: 1 is white, 0 is black.
  for (const auto& [scene, c] :
       {std::pair{"GameScene", 1.0f}, {"GameScene2", 0.0f}, {"GameScenePrologue", 0.0f}}) {
    WriteRecord(Played());
    Start(scene);
    EXPECT_TRUE(Active(kFade)) << scene;
    EXPECT_EQ(Object(kFadeImage).image->color, Color(c, c, c, 1)) << scene;
    Frames(60);
    const Color half = Object(kFadeImage).image->color;
    // The colour runs to clear black, so the grey level falls together with the alpha. After 60 of
    // the 120 frames white stands at 0.5 with alpha 0.5, while black stays at 0.
    EXPECT_NEAR(half.x, c / 2, 1e-4) << scene;
    EXPECT_NEAR(half.w, 0.5, 1e-4) << scene;
    EXPECT_FALSE(engine_->dispatcher.enabled()) << scene;
    EXPECT_FALSE(engine_->input.multiTouchEnabled) << scene;
    Frames(60);
    EXPECT_FALSE(Active(kFade)) << scene;
    EXPECT_TRUE(engine_->dispatcher.enabled()) << scene;
  }
}

TEST_F(GameManagerTest, EnteringRoomTwoSetsChapter38UntilThePuzzlePieceIsTaken) {
  struct Case {
    std::string scene;
    ItemState itemPuzzle;
    int chapter;
  };
  // Only the second room without the puzzle piece changes the chapter. The other rows vary either
  // the piece or the scene, and each must keep 40.
  for (const Case& c :
       {Case{"GameScene2", ItemState::kNone, 38}, Case{"GameScene2", ItemState::kGet, 40},
        Case{"GameScene", ItemState::kNone, 40}, Case{"GameScenePrologue", ItemState::kNone, 40}}) {
    SaveData record = Played();
    // Differs from every scene started here, so the file shows whether the new scene name has been
    // written yet.
    record.gameSceneName = "Movie2";
    // Starting above 38 shows that the rule also moves the chapter back, not only forward.
    record.gameChapter = 40;
    record.itemPuzzle = c.itemPuzzle;
    WriteRecord(record);
    Start(c.scene);
    EXPECT_EQ(gm().saveData.gameSceneName, c.scene);
    EXPECT_EQ(gm().saveData.gameChapter, c.chapter) << c.scene << ' ' << c.itemPuzzle;
    // Only the chapter rule saves at once; the scene name otherwise waits for the next save.
    const SaveData stored = FileRecord();
    EXPECT_EQ(stored.gameChapter, c.chapter) << c.scene;
    EXPECT_EQ(stored.gameSceneName, c.chapter == 38 ? c.scene : "Movie2") << c.scene;
  }
}

TEST_F(GameManagerTest, MessagesFollowTheLanguageAndTheZoomView) {
  struct Case {
    std::string lang;
    std::string mesEn;
    bool zoom;
    std::optional<std::string> shown;
    float y;
  };
  // Without an English text an English player sees no message at all, while a Japanese player
  // needs only the Japanese one. The last row gives both texts, to show that the language decides,
  // and puts the window at the zoom view's height of 340 instead of 432.
  const Case cases[] = {
      {"en", "", false, std::nullopt, 0},
      {"jp", "", false, "日本語だけ", 432},
      {"en", "In English", false, "In English", 432},
      {"jp", "In English", true, "日本語だけ", 340},
  };
  for (const Case& c : cases) {
    SaveData record = Played();
    record.selectLang = c.lang;
    Play("GameScene", record);
    gm().onZoomMode = c.zoom;
    gm().DisplayMessage("日本語だけ", c.mesEn);
    EXPECT_EQ(ReportedMessage(), c.shown) << c.lang << " '" << c.mesEn << "'";
    EXPECT_EQ(Active(kMessage), c.shown.has_value());
    if (!c.shown) continue;
    GameObject& window = Object(kMessage);
    EXPECT_EQ(window.transform.position, Vec3(0, c.y, 0));
    EXPECT_EQ(Active(kMessageImage), !c.zoom) << "the dark background only outside the zoom view";
    // The window grows from 0.85 to full size in 0.4 s, while the background reaches its alpha of
    // 0.7 within the first 0.3 s. The alpha is expected to run in the zoom view too, although the
    // image is inactive there.
    EXPECT_EQ(window.transform.scale, Vec3(0.85f, 0.85f, 0));
    EXPECT_EQ(Object(kMessageImage).image->color.w, 0);
    Seconds(0.3);
    EXPECT_NEAR(Object(kMessageImage).image->color.w, 0.7, 1e-4);
    EXPECT_LT(window.transform.scale.x, 1.0f);
    Seconds(0.1);
    EXPECT_NEAR(window.transform.scale.x, 1.0, 1e-4);
    Seconds(3);
    EXPECT_TRUE(Active(kMessage)) << "a message waits for the player";
    KeyDown();
    EXPECT_FALSE(Active(kMessage));
    EXPECT_EQ(ReportedMessage(), std::nullopt);
  }
}

TEST_F(GameManagerTest, TheTouchThatRaisesAMessageDoesNotDismissIt) {
  Play("GameScene");
  // A control whose press handler raises a message, as a device's PointerDown would.
  auto probe = std::make_unique<GameObject>("Probe");
  probe->layer = 5;
  probe->rect = RectSize{{200, 200}};
  probe->image = Image{};
  probe->onPress.push_back(Binding{"Probe.Press", {}, nullptr, [this](const HandlerArg&) {
                                     gm().DisplayMessage("閉まっている", "It is closed.");
                                   }});
  // The canvas takes ownership of the probe, and the local pointer is empty after the move, so the
  // returned reference is the one to use.
  GameObject& control = Object("CanvasGame").AddChild(std::move(probe));
  const Vec2 point = engine_->dispatcher.AimPoint(control);
  // The handler raises the message in the very frame in which the press arrives. The manager must
  // not take that same press as the player's answer to it.
  engine_->input.QueuePointerDown(point);
  Frames(1);
  EXPECT_EQ(ReportedMessage(), "閉まっている");
  engine_->input.QueuePointerUp(point);
  Frames(1);
  EXPECT_TRUE(Active(kMessage)) << "a release is no new press";
  engine_->input.QueuePointerDown(point);
  Frames(1);
  EXPECT_EQ(ReportedMessage(), "閉まっている") << "that press raised the message again";
  engine_->input.QueuePointerUp(point);
  Frames(1);
  // A key press reaches no control, so nothing raises the message again and the dismissal can be
  // seen.
  KeyDown();
  EXPECT_FALSE(Active(kMessage));
}

TEST_F(GameManagerTest, ASecondMessageReplacesTheFirstAndBothEndOnOnePress) {
  Play("GameScene");
  gm().DisplayMessage("ひとつめ", "first");
  // Ten frames are less than half of the 0.4 s opening, so the second message arrives while the
  // first is still animating.
  Frames(10);
  gm().DisplayMessage("ふたつめ", "second");
  EXPECT_EQ(ReportedMessage(), "ふたつめ");
  Frames(10);
  KeyDown();
  EXPECT_FALSE(Active(kMessage));
  // Half a second for anything left from the first message to bring the window back.
  Frames(30);
  EXPECT_FALSE(Active(kMessage));
  // A later message is not dismissed by anything left over from the earlier ones.
  gm().DisplayMessage("みっつめ", "third");
  Frames(5);
  EXPECT_EQ(ReportedMessage(), "みっつめ");
}

TEST_F(GameManagerTest, SwipeHintFollowsItsTimingTable) {
  struct Sample {
    // Counted from the start of the hint, not from the previous sample.
    double t;
    float along;  // the finger's coordinate on the swipe axis
    float alpha;
  };
  // Worked for the first upDown sample: the swing from -20 to 15 covers 35 units in 0.4 s, so at
  // 0.2 s the finger is at -20 + 35 * 0.7071, about 4.75. The alpha is then halfway through an
  // out-quad rise, 1 - 0.5 * 0.5 = 0.75.
  struct Case {
    std::string name;
    bool vertical;
    Vec3 start;
    float roll;
    std::vector<Sample> samples;
  };
  // Halfway through an out-sine swing is sin(45°) of the way; fading out over 0.8-1.4 s with
  // out-quad, 2/3 of the way leaves 1/9 of the alpha.
  const Case cases[] = {
      {"upDown",
       true,
       {36, -20, 0},
       0,
       {{0.2, -20 + 35 * std::sqrt(0.5f), 0.75f},
        {0.4, 15, 1},
        {0.8, -55, 1},
        {1.2, 15, 1.0f / 9},
        {1.4, 15, 0}}},
      {"LR",
       false,
       {0, -25, 0},
       310,
       {{0.2, 60 * std::sqrt(0.5f), 0.75f},
        {0.4, 60, 1},
        {0.8, -60, 1},
        {1.2, 60, 1.0f / 9},
        {1.4, 60, 0}}},
  };
  Play("GameScene");
  GameObject& finger = Object("CanvasGame/FlickIcons/flickFinger");
  GameObject& icons = Object("CanvasGame/FlickIcons");
  for (const Case& c : cases) {
    // Start from the other hint's middle: the new one replaces it.
    gm().ShowFlickEffects(c.vertical ? "LR" : "upDown");
    Seconds(0.5);
    gm().ShowFlickEffects(c.name);
    EXPECT_EQ(finger.transform.position, c.start) << c.name;
    EXPECT_EQ(finger.LocalEulerAngles(), Vec3(0, 0, c.roll)) << c.name;
    EXPECT_EQ(icons.group->alpha, 0) << c.name;
    EXPECT_EQ(Active("CanvasGame/FlickIcons/flickUp"), c.vertical);
    EXPECT_EQ(Active("CanvasGame/FlickIcons/flickDown"), c.vertical);
    EXPECT_EQ(Active("CanvasGame/FlickIcons/flickLeft"), !c.vertical);
    EXPECT_EQ(Active("CanvasGame/FlickIcons/flickRight"), !c.vertical);
    double now = 0;
    for (const Sample& s : c.samples) {
      // Sample times are absolute but the clock steps are relative, so only the difference is run:
      // from 0.4 to 0.8 that is 0.4 s.
      Seconds(s.t - now);
      now = s.t;
      const Vec3 p = finger.transform.position;
      EXPECT_NEAR(c.vertical ? p.y : p.x, s.along, 1e-3) << c.name << " at " << s.t;
      // The finger must not drift off its axis: x stays at 36 for the vertical hint and y at -25
      // for the horizontal one.
      EXPECT_NEAR(c.vertical ? p.x : p.y, c.vertical ? 36 : -25, 1e-3) << c.name << " at " << s.t;
      EXPECT_NEAR(icons.group->alpha, s.alpha, 1e-3) << c.name << " at " << s.t;
    }
  }
  // Any other name leaves everything as it is.
  finger.transform.position = {1, 2, 3};
  gm().ShowFlickEffects("diagonal");
  Frames(10);
  EXPECT_EQ(finger.transform.position, Vec3(1, 2, 3));
}

TEST_F(GameManagerTest, AccentFollowsItsTimingTable) {
  Play("GameScene");
  const std::string panel = "CanvasGame/AccentPanel";
  GameObject& circle = Object(panel + "/AccentCircle");
  GameObject& back = Object("CanvasGame/PanelBackBlack/ImageBackBlack");
  // Each row gives the accent's name, the sound it plays, the icon it shows and the icon that has
  // to stay hidden.
  for (const auto& [name, sound, target, other] :
       {std::tuple{"unlock", "unlock_se", "/AccentOpenKeyObject", "/AccentKeyObject"},
        std::tuple{"key", "accent_event", "/AccentKeyObject", "/AccentOpenKeyObject"}}) {
    // Forgets earlier sounds, so that the comparison below sees only what this accent plays.
    Sounds();
    GameObject& icon = Object(panel + target);
    gm().ShowAccentEffects(name);
    EXPECT_EQ(Sounds(), std::vector<std::string>{sound}) << name;
    EXPECT_TRUE(Active(panel) && icon.activeSelf() && Active("CanvasGame/PanelBackBlack"));
    EXPECT_FALSE(Active(panel + other)) << name;
    EXPECT_EQ(Object(panel).group->alpha, 0);
    EXPECT_EQ(circle.transform.scale, Vec3(2, 2, 2));
    EXPECT_EQ(icon.transform.scale, Vec3(2, 2, 2));
    // By 0.4 s the ring and the icon have shrunk from twice their size to normal, and the panel
    // and its backdrop have faded in.
    Seconds(0.4);
    EXPECT_NEAR(circle.transform.scale.x, 1, 1e-4) << name;
    EXPECT_NEAR(icon.transform.scale.x, 1, 1e-4) << name;
    EXPECT_NEAR(back.image->color.w, 0.5, 1e-4) << name;
    EXPECT_NEAR(Object(panel).group->alpha, 1, 1e-4) << name;
    Seconds(0.4);  // 0.8 s: the punch is over and the ring about to leave
    EXPECT_NEAR(icon.LocalEulerAngles().z, 0, 1e-3) << name;
    EXPECT_NEAR(circle.transform.scale.x, 1, 1e-4) << name;
    Seconds(0.4);  // 1.2 s
    EXPECT_NEAR(circle.transform.scale.x, 2, 1e-4) << name;
    EXPECT_NEAR(Object(panel).group->alpha, 0.25, 1e-3) << "out-quad halfway through the fade";
    EXPECT_TRUE(Active(panel));
    // Twelve frames separate 1.2 s from 1.4 s. After eleven the panel is still up; the twelfth
    // switches off the panel, the icon and the backdrop together.
    Frames(11);
    EXPECT_TRUE(Active(panel)) << name << " still shown just before 1.4 s";
    Frames(1);
    EXPECT_FALSE(Active(panel) || icon.activeSelf() || Active("CanvasGame/PanelBackBlack")) << name;
    EXPECT_NEAR(back.image->color.w, 0, 1e-4);
  }
  // The punch swings the icon between 0.2 and 0.6 s, and not before.
  gm().ShowAccentEffects("key");
  GameObject& key = Object(panel + "/AccentKeyObject");
  Seconds(0.2);
  EXPECT_NEAR(key.transform.euler.z, 0, 1e-4);
  float swing = 0;
  for (int i = 0; i < 6; ++i) {
    Frames(1);
    // Keeps the largest swing of either direction over six frames, because a single frame could
    // catch the icon near its upright position.
    swing = std::max(swing, std::abs(key.transform.euler.z));
  }
  EXPECT_GT(swing, 1.0f);
  // A second accent replaces the first: only its icon remains, and it ends 1.4 s later.
  gm().ShowAccentEffects("unlock");
  EXPECT_FALSE(Active(panel + "/AccentKeyObject"));
  // The key accent was 0.3 s old when it was replaced, so its own end would have come 1.1 s into
  // this one. Still being visible at 1.3 s proves that the earlier end was dropped.
  Seconds(1.3);
  EXPECT_TRUE(Active(panel + "/AccentOpenKeyObject"));
  Seconds(0.1);
  EXPECT_FALSE(Active(panel));
  // Unknown names play nothing.
  Sounds();
  gm().ShowAccentEffects("door");
  EXPECT_TRUE(Sounds().empty());
  EXPECT_FALSE(Active(panel));
}

TEST_F(GameManagerTest, PausesPairWithReturnsAndTheFirstReturnEnds) {
  // The flag says whether a return hands the camera's angles to setCameraTargetAngles. Both rooms
  // do so, the prologue does not.
  for (const auto& [scene, copiesAngles] :
       {std::pair{"GameScene", true}, {"GameScene2", true}, {"GameScenePrologue", false}}) {
    Play(scene);
    std::vector<Vec3> copied;
    gm().setCameraTargetAngles = [&](Vec3 angles) { copied.push_back(angles); };
    GameObject& p0 = Object("CanvasGame/PanelPause0");
    GameObject& p1 = Object("CanvasGame/PanelPause1");

    gm().PauseEventSystems();
    EXPECT_FALSE(engine_->dispatcher.enabled());
    EXPECT_TRUE(gm().playingMovie);
    EXPECT_TRUE(p0.activeSelf() && p1.activeSelf());
    EXPECT_EQ(p0.group->alpha, 0);

    // A second pause during the dimming restarts it from clear.
    Seconds(0.15);
    gm().PauseEventSystems();
    EXPECT_EQ(p1.group->alpha, 0);
    // Now 0.3 s after the first pause but only 0.15 s after the second. An alpha of 0.5 or more
    // would mean that the first dimming had gone on.
    Seconds(0.15);
    EXPECT_LT(p1.group->alpha, 0.5f) << "the first dimming would have ended here";
    Seconds(0.15);
    EXPECT_NEAR(p1.group->alpha, 0.6, 1e-4);

    engine_->MainCamera()->transform.euler = {20, 90, 0};
    gm().ReturnEventSystems();
    EXPECT_TRUE(engine_->dispatcher.enabled()) << scene;
    EXPECT_FALSE(gm().playingMovie);
    const std::vector<Vec3> expected =
        copiesAngles ? std::vector<Vec3>{{20, 90, 0}} : std::vector<Vec3>{};
    // Two pauses followed by one return: input is back, and the angles have been handed over once
    // at most.
    EXPECT_EQ(copied, expected) << scene;
    EXPECT_TRUE(p0.activeSelf()) << "the dimming fades out first";
    Seconds(0.2);
    EXPECT_FALSE(p0.activeSelf() || p1.activeSelf()) << scene;
    EXPECT_EQ(p0.group->alpha, 0);

    // The second return of the pair finds nothing left to end.
    gm().ReturnEventSystems();
    EXPECT_TRUE(engine_->dispatcher.enabled());
    Seconds(0.2);
    EXPECT_FALSE(p0.activeSelf());
  }
}

// Holds of different owners nest: what one gives back never frees input another still holds,
// and a scene load drops whatever was left. The camera's climb to the loft holds input for
// its 1.5 s; the others start 0.2 s into it.
TEST_F(GameManagerTest, InputHoldsNestWithTheCameraMovesAndEndWithTheScene) {
  struct Case {
    const char* name;
    std::function<void()> during;
    double heldUntil;  // when, from the climb's start, its own hold ends; 0: it takes none
  };
  // The photo reward starts at 0.2 s and holds input until 3.1 s, so it outlasts the climb. The
  // accent takes no hold, and the pause is given back at once.
  const Case cases[] = {
      {"photo reward", [&] { gm().ShowGetPhotoAction(4); }, 3.1},
      {"accent effect", [&] { gm().ShowAccentEffects("key"); }, 0},
      {"pause and return",
       [&] {
         gm().PauseEventSystems();
         gm().ReturnEventSystems();
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Play("GameScene");
    InputDispatcher& input = engine_->dispatcher;
    Controller<MainCtrl>("Main Camera").MoveCameraPosition("loft");
    Seconds(0.2);
    ASSERT_TRUE(input.Holds("MainCtrl"));
    c.during();
    // Brings the clock to 1.4 s, just before the climb ends at 1.5 s. Whatever the case has
    // released by now must not have freed the climb's hold.
    Seconds(1.2);  // 1.4 s
    EXPECT_FALSE(input.enabled()) << "the climb still holds input";
    EXPECT_TRUE(input.Holds("MainCtrl"));
    Seconds(0.2);  // 1.6 s: the climb is over
    EXPECT_FALSE(input.Holds("MainCtrl"));
    EXPECT_EQ(input.enabled(), c.heldUntil == 0) << "the climb's end frees only its own hold";
    if (c.heldUntil > 0) {
      // Runs from 1.6 s to a tenth past the expected end. For the photo reward that is 3.1 - 1.6 +
      // 0.1 = 1.6 s, which reaches 3.2 s.
      Seconds(c.heldUntil - 1.6 + 0.1);
      EXPECT_TRUE(input.enabled());
    }
  }
  InputDispatcher& input = engine_->dispatcher;

  // A message during a pause: dismissing it leaves the pause in force.
  gm().PauseEventSystems();
  gm().DisplayMessage("メッセージ", "A message");
  Frames(1);
  // The key dismisses the message although the dispatcher is disabled, so a pause cannot leave a
  // message stuck on the screen.
  KeyDown();
  Frames(1);
  EXPECT_FALSE(Active(kMessage)) << "the press dismissed the message";
  EXPECT_FALSE(input.enabled());
  gm().ReturnEventSystems();
  EXPECT_TRUE(input.enabled());

  // A pause that a scene load interrupts: the next scene gets input once its fade is over.
  gm().PauseEventSystems();
  gm().GoToTitle();
  Frames(1);
  ASSERT_EQ(engine_->activeSceneName(), "Title");
  EXPECT_FALSE(input.Holds(GameManager::kPauseHold));
  Seconds(2.1);
  EXPECT_TRUE(input.enabled());
}

TEST_F(GameManagerTest, GoToMovie3LeavesForTheEndingAtExactly4Point6Seconds) {
  // Each row gives the ending in the record, the point the camera moves to and the scene that
  // follows. Only x and y of the point are checked.
  for (const auto& [ending, camera, scene] :
       {std::tuple{"trueEnd", Vec3(-9.8f, -6.4f, 0), "Movie3_true"},
        std::tuple{"normal", Vec3(-13.5f, 2.9f, 0), "GameClear_normal"}}) {
    SaveData record = Played();
    record.endingName = ending;
    Play("GameScene2", record);
    GameObject& cam = *engine_->MainCamera();
    const Vec3 start = cam.transform.position;
    gm().GoToMovie3();
    EXPECT_TRUE(engine_->dispatcher.enabled()) << "the callers pause input themselves";
    EXPECT_TRUE(Active(kFade));
    EXPECT_EQ(Object(kFadeImage).image->color, Color(1, 1, 1, 0));
    // The camera waits 0.6 s and then moves for 4 s, which gives the 4.6 s total. The white fade
    // lies inside that move, from 2.1 s to 4.1 s.
    Seconds(0.6);
    EXPECT_EQ(cam.transform.position, start) << ending;
    Seconds(1.5);  // 2.1 s
    EXPECT_NEAR(Object(kFadeImage).image->color.w, 0, 1e-4);
    Seconds(0.5);  // 2.6 s
    EXPECT_NEAR(cam.transform.position.x, start.x + 0.75f * (camera.x - start.x), 1e-3)
        << "out-quad halfway along the 4 s move";
    EXPECT_NEAR(Object(kFadeImage).image->color.w, 0.25, 1e-4);
    Seconds(0.5);  // 3.1 s
    EXPECT_NEAR(Object(kFadeImage).image->color.w, 0.5, 1e-4) << "linear fade";
    Seconds(1.0);  // 4.1 s
    EXPECT_EQ(Object(kFadeImage).image->color, Color(1, 1, 1, 1));
    // One frame short of 4.6 s. The load may not even be pending yet, and the camera is within a
    // hundredth of its goal.
    Frames(29);
    EXPECT_FALSE(engine_->sceneLoadPending());
    EXPECT_EQ(engine_->activeSceneName(), "GameScene2");
    EXPECT_NEAR(cam.transform.position.x, camera.x, 0.01);
    EXPECT_NEAR(cam.transform.position.y, camera.y, 0.01);
    // Endings not built yet fall back to the title with a log line naming them.
    const auto logged = LoggedDuring(1);
    EXPECT_TRUE(engine_->activeSceneName() == scene || Names(logged, scene)) << ending;
  }
}

TEST_F(GameManagerTest, GoToMovie2FadesToBlackThenLeavesRoomOne) {
  Play("GameScene");
  int hidden = 0;
  // Counts the calls, since the back button must be hidden exactly once.
  gm().hideCameraBackButton = [&] { ++hidden; };
  gm().GoToMovie2();
  // Unlike GoToMovie3, this exit holds input by itself.
  EXPECT_FALSE(engine_->dispatcher.enabled());
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(Object(kFadeImage).image->color, Color(0, 0, 0, 0));
  Frames(60);
  EXPECT_NEAR(Object(kFadeImage).image->color.w, 0.5, 1e-4);
  // With the 60 frames before, 119 of the fade's 120 have run and the room must still be active.
  // The next frame leaves it.
  Frames(59);
  EXPECT_EQ(engine_->activeSceneName(), "GameScene");
  const auto logged = LoggedDuring(1);
  EXPECT_TRUE(engine_->activeSceneName() == "Movie2" || Names(logged, "Movie2"));
}

TEST_F(GameManagerTest, GoToTitleLoadsTheTitleAtOnceWithoutSaving) {
  Play("GameScene");
  const auto before = ReadTextFile(dataDir_ / ".savedata.json");
  // Changed in memory only. Comparing the whole file text before and after shows that leaving for
  // the title wrote none of it.
  gm().saveData.gameChapter = 7;
  gm().GoToTitle();
  Frames(1);
  EXPECT_EQ(engine_->activeSceneName(), "Title");
  EXPECT_EQ(ReadTextFile(dataDir_ / ".savedata.json"), before);
}

TEST_F(GameManagerTest, ChapterChangesAreSavedAndReported) {
  Play("GameScene");
  gm().selectItem = "tank";
  gm().ChangeGameChapter(12);
  EXPECT_EQ(FileRecord().gameChapter, 12);
  StateReport report;
  gm().Describe(report);
  EXPECT_EQ(report.selectItem, "tank");
  // Stops the test if the report carries no record, because the next lines read through it.
  ASSERT_TRUE(report.save);
  EXPECT_EQ((*report.save)["gameChapter"], 12);
  EXPECT_EQ((*report.save)["gameSceneName"], "GameScene");
  EXPECT_EQ(report.message, std::nullopt);
}

TEST_F(GameManagerTest, DiagnosticsShowTheScreenAndTheFrameRateEveryHalfSecond) {
  WriteRecord(Played());
  // Started without the usual two-second wait, which would already have filled in the frame rate
  // before the first check.
  Start("GameScene");
  GameObject& fpsText = Object("CanvasGame/Diagnostics/fpsText");
  EXPECT_EQ(Object("CanvasGame/Diagnostics/sWidth").text->text, "Width: 1080");
  EXPECT_EQ(Object("CanvasGame/Diagnostics/sHeight").text->text, "Hight: 1920");
  // The text is written every 30 frames, which is half a second. After 29 it is still empty.
  Frames(29);
  EXPECT_EQ(fpsText.text->text, "");
  Frames(1);
  EXPECT_EQ(fpsText.text->text, "FPS: 60.0");
  // The next reading has the same value, so the text is cleared by hand to make the second write
  // visible.
  fpsText.text->text = "";
  Frames(29);
  EXPECT_EQ(fpsText.text->text, "");
  Frames(1);
  EXPECT_EQ(fpsText.text->text, "FPS: 60.0");
}

}  // namespace
}  // namespace paw
