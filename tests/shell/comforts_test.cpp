// SPDX-License-Identifier: GPL-3.0-or-later
// The menu's sound, larger-text and quality switches (kept across restarts and new games), and
// the language switch reaching an open hint.

#include <gtest/gtest.h>

#include <string>

#include "audio/sound_manager.h"
#include "platform/files.h"
#include "save/save_data.h"
#include "scenes/title.h"
#include "shell/menu.h"
#include "support/game_fixture.h"

namespace paw {
namespace {

// Switches are driven by pointer taps, or by calling the menu's handler directly, and the outcome
// is read back from the scene objects, the mixer, the preference store and the text of
// preferences.json. Most tests load a record, change a setting and check it at once. Those that
// check it is kept then destroy the engine and start another on the same data directory, so only
// what reached the disk can pass. Objects belong to the engine that made them, so after a restart
// they are looked up again by path.
constexpr const char* kView = "CameraMenu/CanvasMenu/PanelMenu/Menu_view/";
constexpr const char* kHintPanel = "CameraMenu/CanvasMenu/PanelHint";
constexpr const char* kContainer = "CameraMenu/CanvasMenu/PanelHint/HintViewPanel/HintContainer";
constexpr const char* kMessage = "CanvasGame/MessageWindow/MessageText";
constexpr const char* kTipsText = "CanvasGame/Dialog/Dialog_tips_0/Text";
constexpr const char* kTipsOK = "CanvasGame/Dialog/Dialog_tips_0/BtnOK/Label";
constexpr const char* kHintNone = "CameraMenu/CanvasMenu/PanelHint/HintNone";

class ComfortsTest : public testing::GameFixture {
 protected:
  Menu& menu() { return Controller<Menu>("CameraMenu/CanvasMenu"); }
  // This overload hides the fixture's own Play, hence the qualified call below. The hint tests
  // look for HintData5, so the default chapter and that name must change together.
  void Play(int chapter = 5, const std::string& lang = "jp") {
    SaveData record = Played();
    record.gameChapter = chapter;
    record.selectLang = lang;
    GameFixture::Play(record);
  }
  void Tap(const std::string& path) {
    // The aim point is taken once, before the press, so press and release land on the same spot
    // even if the press moves the object. Each gets a frame of its own.
    const Vec2 at = engine_->dispatcher.AimPoint(Object(path));
    engine_->input.QueuePointerDown(at);
    Frames(1);
    engine_->input.QueuePointerUp(at);
    Frames(1);
  }
  void OpenMenu() {
    menu().OnClickMenu();
    Seconds(0.3);
  }
  // A new process on the same data directory.
  void Restart() {
    // The old engine must be gone before the next one starts. Any GameObject pointer or reference
    // taken earlier is dangling from here on.
    engine_.reset();
    Start("GameScene");
    Seconds(2);
  }
  bool Mark(const std::string& button, const std::string& check) {
    return Object(kView + button + "/Box/" + check).activeSelf();
  }
  float Size(const std::string& path) { return Object(path).text->fontSize; }
  // A file that is missing reads as empty text, so a search in it finds nothing and the
  // expectation fails in the ordinary way.
  std::string PrefsFile() { return ReadTextFile(dataDir_ / "preferences.json").value_or(""); }
  // Dereferenced without a check, so the first test asserts the instance before it relies on this.
  SoundManager& Sound() { return *SoundManager::instance; }
  // The tests read 0 as effects heard and -80 as effects muted.
  float MixerSE() { return engine_->audio.mixer.GetFloat("volumeSE"); }
};

TEST_F(ComfortsTest, SoundSwitchesApplyAtOnceAndAreKeptAcrossARestart) {
  Play();
  OpenMenu();
  ASSERT_NE(SoundManager::instance, nullptr);
  EXPECT_TRUE(Mark("BtnMusic", "MusicCheck"));
  EXPECT_TRUE(Mark("BtnEffects", "EffectsCheck"));
  EXPECT_EQ(MixerSE(), 0);

  Tap(std::string(kView) + "BtnMusic");
  EXPECT_FALSE(Mark("BtnMusic", "MusicCheck"));
  for (AudioSource* s : Sound().BGM_Sources) EXPECT_EQ(s->volume, 0);
  Tap(std::string(kView) + "BtnEffects");
  EXPECT_FALSE(Mark("BtnEffects", "EffectsCheck"));
  EXPECT_EQ(MixerSE(), -80);
  // A scene opening the effects group does not override the player.
  Sound().SetAudioMixerVolume(1);
  // With the switch on, the same request leaves the mixer at 0; here the player's choice must win.
  EXPECT_EQ(MixerSE(), -80);
  // Only the key's presence is checked. That the stored value means off is shown by the restart
  // below.
  EXPECT_NE(PrefsFile().find("\"setting.music\""), std::string::npos);
  EXPECT_NE(PrefsFile().find("\"setting.effects\""), std::string::npos);

  Restart();
  OpenMenu();
  EXPECT_FALSE(Mark("BtnMusic", "MusicCheck"));
  EXPECT_FALSE(Mark("BtnEffects", "EffectsCheck"));
  EXPECT_EQ(MixerSE(), -80);
  for (AudioSource* s : Sound().BGM_Sources) EXPECT_EQ(s->volume, 0);

  // Back on, the effects follow the scene's wish again, and the music its volume.
  Tap(std::string(kView) + "BtnEffects");
  EXPECT_EQ(MixerSE(), 0);
  Sound().SetAudioMixerVolume(0);
  EXPECT_EQ(MixerSE(), -80);
  Sound().SetAudioMixerVolume(1);
  Tap(std::string(kView) + "BtnMusic");
  Frames(1);
  // The volume is compared with the manager's own field, not a literal, and only for the first
  // source, while the muted checks above go through all of them.
  EXPECT_EQ(Sound().BGM_Sources[0]->volume, Sound().BGM_Volume);
  EXPECT_TRUE(Mark("BtnMusic", "MusicCheck"));
}

TEST_F(ComfortsTest, LargerTextGrowsMessagesHintsAndDialogsButNotTheirButtons) {
  Play();
  // Sizes are copied as plain numbers before the switch is touched, so they stay usable after the
  // restart. Scaling twice would show up there as the size times the scale squared.
  const float message = Size(kMessage), tips = Size(kTipsText), ok = Size(kTipsOK);
  const float none = Size(kHintNone), noneJp = Size(std::string(kHintNone) + "/Japanese");
  OpenMenu();
  EXPECT_FALSE(Mark("BtnLargeText", "LargeTextCheck"));
  Tap(std::string(kView) + "BtnLargeText");
  EXPECT_TRUE(Mark("BtnLargeText", "LargeTextCheck"));
  EXPECT_EQ(Size(kMessage), message * kLargeTextScale);
  EXPECT_EQ(Size(kTipsText), tips * kLargeTextScale);
  EXPECT_EQ(Size(kHintNone), none * kLargeTextScale);
  EXPECT_EQ(Size(std::string(kHintNone) + "/Japanese"), noneJp * kLargeTextScale);
  // A button's label sits in the same dialog as the tips text but must keep its size.
  EXPECT_EQ(Size(kTipsOK), ok);
  EXPECT_NE(PrefsFile().find("\"setting.largeText\""), std::string::npos);

  // Kept: a restart starts large, and a hint screen made afterwards is large too.
  Restart();
  EXPECT_EQ(Size(kMessage), message * kLargeTextScale);
  EXPECT_EQ(Size(kHintNone), none * kLargeTextScale);
  menu().OnClickHint();
  Seconds(0.3);
  Tap(std::string(kHintPanel) + "/BtnShowHint");
  GameObject* hint = Object(kContainer).Child("HintData5");
  ASSERT_NE(hint, nullptr);
  // This hint was created with larger text already on, so its normal size was never measured; the
  // check at the end derives it by dividing by the scale.
  const float hintSize = hint->text->fontSize;
  EXPECT_EQ(hint->ChildAt(0)->text->fontSize, hintSize);

  // Off again: every size is the data's exactly, the shown hint's included.
  menu().OnClickSelectMenu("largeText");
  EXPECT_EQ(Size(kMessage), message);
  EXPECT_EQ(Size(kTipsText), tips);
  EXPECT_EQ(Size(kHintNone), none);
  // The pointer is still good because no restart came between: the hint already on screen must be
  // resized in place, not only the ones made later.
  EXPECT_EQ(hint->text->fontSize, hintSize / kLargeTextScale);
  EXPECT_EQ(hint->ChildAt(0)->text->fontSize, hintSize / kLargeTextScale);
}

// The quality button goes round auto, high and low, says which in the record's language,
// and is kept in the preferences across a restart.
TEST_F(ComfortsTest, QualityGoesRoundItsThreeSettingsAndIsKept) {
  Play(5, "en");
  OpenMenu();
  const std::string label = std::string(kView) + "BtnQuality/Text_quality";
  struct Step {
    const char* kept;
    const char* en;
  };
  EXPECT_EQ(Object(label).text->text, "Quality: auto");
  // Four taps for three settings: the third returns to auto and the fourth shows that the round
  // starts again. It also ends on high, which differs from the starting value, so the restart
  // check cannot pass by falling back to auto.
  for (const Step step : {Step{"high", "Quality: high"}, Step{"low", "Quality: low"},
                          Step{"auto", "Quality: auto"}, Step{"high", "Quality: high"}}) {
    SCOPED_TRACE(step.kept);
    Tap(std::string(kView) + "BtnQuality");
    EXPECT_EQ(engine_->preferences.GetString(kQualityKey), step.kept);
    EXPECT_EQ(Object(label).text->text, step.en);
  }
  menu().OnClickSelectMenu("setting");
  // The entry named "setting" switches the language. The quality itself was not touched, so the
  // label must be rewritten in Japanese with the same choice.
  EXPECT_EQ(Object(label).text->text, "画質：高");
  // The match includes the space after the colon, so it depends on how the file is laid out as
  // well as on its content.
  EXPECT_NE(PrefsFile().find("\"setting.quality\": \"high\""), std::string::npos);
  Restart();
  // The menu has not been opened since the restart, so the label must be right from the start, in
  // both the kept language and the kept quality.
  EXPECT_EQ(Object(label).text->text, "画質：高");
}

TEST_F(ComfortsTest, SwitchingTheLanguageUpdatesTheHintOnShowAtOnce) {
  Play(5, "jp");
  menu().OnClickHint();
  Seconds(0.3);
  Tap(std::string(kHintPanel) + "/BtnShowHint");
  GameObject* hint = Object(kContainer).Child("HintData5");
  ASSERT_NE(hint, nullptr);
  // Child 0 holds the Japanese text, shown while the record's language is "jp".
  EXPECT_TRUE(hint->ChildAt(0)->activeSelf());
  menu().OnClickSelectMenu("setting");
  EXPECT_FALSE(hint->ChildAt(0)->activeSelf()) << "English hides the Japanese text";
  // The text for having no hint must follow the language too, even though a hint is on show.
  EXPECT_FALSE(Object(std::string(kHintNone) + "/Japanese").activeSelf());
  menu().OnClickSelectMenu("setting");
  EXPECT_TRUE(hint->ChildAt(0)->activeSelf());
}

TEST_F(ComfortsTest, ANewGameForgetsTheProgressButKeepsThePlayersSettings) {
  // Written before the engine starts, so the settings are loaded as if an earlier session had left
  // them: one progress key and two player settings.
  WriteData(
      "preferences.json",
      R"({"check_gameclear": "gameclear", "setting.music": "off", "setting.largeText": "on"})");
  Start("Title");
  Controller<Title>("TitleController").OnReset();
  EXPECT_FALSE(engine_->preferences.HasKey("check_gameclear"));
  EXPECT_EQ(engine_->preferences.GetString("setting.music"), "off");
  EXPECT_EQ(engine_->preferences.GetString("setting.largeText"), "on");
  // The checks above read the store in memory. A second start shows that the reset also left the
  // setting on disk, since without it music would be on, as the first test finds.
  engine_.reset();
  Start("Title");
  EXPECT_FALSE(SoundManager::instance->musicOn());
}

}  // namespace
}  // namespace paw
