// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/title.h"

#include <nlohmann/json.hpp>

#include "audio/sound_manager.h"
#include "platform/engine.h"
#include "platform/object_tweens.h"
#include "platform/screen_fade.h"
#include "platform/state_report.h"
#include "shell/page_link.h"

namespace paw {
// Settles the save record in Awake, before Start decides what the screen shows, because Start
// displays the lost-save text that Load may prepare. The button handlers then work on saveData, a
// copy of the store's record, and Save hands that copy back. One fade object serves both the scene
// fades and the dark backdrop behind the dialogs. LoadGameScene leaves for the scene the record
// names, while a reset ends in a reload of this scene.
void Title::Declare(Declarations& d) {
  d.Ref("stage", stage);
  d.Ref("clearText", clearText);
  d.Ref("fadeObject", fadeObject);
  d.Ref("fade_Image", fade_Image, Needs::Image);
  d.Ref("dialog_web", dialog_web);
  d.Ref("text_web", text_web, Needs::Text);
  d.Ref("dialog_reset", dialog_reset);
  d.Ref("text_reset", text_reset, Needs::Text);
  d.Ref("dialog_reload", dialog_reload);
  d.Ref("text_reload", text_reload, Needs::Text);
  d.Ref("lostSaveNotice", lostSaveNotice);
  d.Ref("text_lostSave", text_lostSave, Needs::Text);
  d.Handler("LoadGameScene", [this] { LoadGameScene(); });
  d.Handler("ShowWebDialog", [this] { ShowWebDialog(); });
  d.Handler("GoToWebsite", [this] { GoToWebsite(); });
  d.Handler("ShowResetDialog", [this] { ShowResetDialog(); });
  d.Handler("HideDialog", [this] { HideDialog(); });
  d.Handler("OnReset", [this] { OnReset(); });
  d.Handler("ReloadTitle", [this] { ReloadTitle(); });
  d.Handler("Save", [this] { Save(); });
}

void Title::Awake() { Load(); }

void Title::Start() {
  // The clear flag lives in the preferences, apart from the record; initializeSaveData deletes it
  // along with the rest of them.
  if (engine().preferences.GetString("check_gameclear") == "gameclear") {
    stage->SetActive(false);
    clearText->SetActive(true);
  } else {
    clearText->SetActive(false);
  }
  // Saves that fail from the start are told here; the rooms tell what comes later.
  if (store_->news() == SaveStore::News::NotSaving) {
    const SaveStore::Words words = SaveStore::WordsFor(store_->TakeNews());
    // ShowLostSave may already have left a text; the line break lets one notice carry both
    // messages.
    if (!lostSaveText_.empty()) lostSaveText_ += "\n";
    lostSaveText_ += saveData.selectLang == "en" ? words.en : words.jp;
  }
  if (!lostSaveText_.empty()) {
    SetLabelText(text_lostSave, lostSaveText_);
    lostSaveNotice->SetActive(true);
  }
  fadeTween_ = StartScreenFade(engine(), *fadeObject, *fade_Image, {0, 0, 0, 1}, {0, 0, 0, 0}, 2.0)
                   .OnComplete([this] { EndScreenFade(engine(), *fadeObject); });
}

void Title::Describe(StateReport& report) const {
  if (!lostSaveText_.empty()) report.message = lostSaveText_;
  report.save = std::make_shared<const nlohmann::ordered_json>(SaveDataToJson(saveData));
}

void Title::Load() {
  // The file is read at launch only; a return to the title takes the run's record, once the
  // last save is settled, so that the notice below tells how saving stands.
  store_ = &SaveStore::Of(engine());
  store_->Finish();
  if (store_->opened()) {
    saveData = store_->record();
    return;
  }
  switch (store_->Open()) {
    case SaveFile::LoadResult::Loaded:
      saveData = store_->record();
      break;
    case SaveFile::LoadResult::NoFile:
      // With no file the preferences are cleared too, so a clear flag left there does not outlive
      // the save it belonged to.
      initializeSaveData();
      break;
    case SaveFile::LoadResult::Damaged:
      // A new record, but the clear flag and the consent answer did not go bad with the save.
      saveData = SaveData{};
      saveData.createdSaveData = true;
      // rfind from position 0 tests for a prefix: "ja" and "ja-JP" give "jp", while "fr" gives
      // "en".
      saveData.selectLang = engine().systemLanguage().rfind("ja", 0) == 0 ? "jp" : "en";
      Save();
      // Comes after selectLang is set, since the notice's language is picked from it.
      ShowLostSave(store_->file());
      break;
  }
}

void Title::ShowLostSave(const SaveFile& file) {
  const bool en = saveData.selectLang == "en";
  // keptAs holds a path when the unreadable file was moved aside. Without one, the notice warns
  // that progress is not saved during this run.
  if (const auto& kept = file.keptAs()) {
    // The file stays where it is, renamed, so a player or a helper can still recover it.
    const std::string name = kept->filename().string();
    lostSaveText_ = en ? "The save data could not be read, so a new game begins.\n"
                         "The old file was kept as " +
                             name + "."
                       : "セーブデータを読み込めなかったため、新しく始めます。\n"
                         "元のファイルは " +
                             name + " として残しました。";
  } else {
    lostSaveText_ = en ? "The save data could not be read, nor moved aside.\n"
                         "Progress will not be saved until the game restarts."
                       : "セーブデータを読み込めず、移動もできませんでした。\n"
                         "次に起動するまで進み具合は保存されません。";
  }
}

// Serves both a first run and the player's reset. The language is chosen afresh from the system,
// so a reset also drops the one stored in the old record.
void Title::initializeSaveData() {
  saveData = SaveData{};
  saveData.createdSaveData = true;
  Save();
  saveData.selectLang = engine().systemLanguage().rfind("ja", 0) == 0 ? "jp" : "en";
  Save();
  engine().preferences.DeleteAll();
  engine().preferences.Flush();
}

void Title::Save() { store_->Save(saveData); }

void Title::LoadGameScene() {
  PlaySound(start_00);
  // The two rooms are entered through white and other scenes through black. An empty name, which
  // becomes "Movie1" below, therefore fades to black.
  const bool room = saveData.gameSceneName == "GameScene" || saveData.gameSceneName == "GameScene2";
  const float c = room ? 1.0f : 0.0f;
  // The 2 s opening fade may still be running; stopping it keeps two tweens from driving the same
  // image.
  fadeTween_.Kill();
  fadeTween_ = StartScreenFade(engine(), *fadeObject, *fade_Image, {c, c, c, 0}, {c, c, c, 1}, 1.0)
                   .OnComplete([this] {
                     // An empty name means that no scene has been recorded yet. The default is
                     // saved before the load, so the record and the scene that starts agree.
                     if (saveData.gameSceneName.empty()) {
                       saveData.gameSceneName = "Movie1";
                       Save();
                     }
                     engine().LoadScene(saveData.gameSceneName);
                   });
}

// Borrows the fade object as a fixed black layer of 0.86 opacity, with no tween; HideDialog
// switches it off again.
void Title::ShowBackdrop() {
  fade_Image->image->color = {0, 0, 0, 0.86f};
  fadeObject->SetActive(true);
}

void Title::ShowWebDialog() {
  ShowBackdrop();
  SetLabelText(text_web, PageNotice(engine().config().homePageUrl, saveData.selectLang == "en"));
  dialog_web->SetActive(true);
}

void Title::GoToWebsite() {
  // With no address configured the button does nothing.
  if (const std::string& url = engine().config().homePageUrl; !url.empty()) engine().openUrl(url);
}

void Title::ShowResetDialog() {
  ShowBackdrop();
  // Only English sets the label; otherwise it keeps the text the scene gave it.
  if (saveData.selectLang == "en") SetLabelText(text_reset, "Do you want to initialize?");
  dialog_reset->SetActive(true);
}

// Closes whichever of the two dialogs is open. The reload dialog is left out, as its way on is
// ReloadTitle.
void Title::HideDialog() {
  fadeObject->SetActive(false);
  dialog_reset->SetActive(false);
  dialog_web->SetActive(false);
}

void Title::OnReset() {
  // Must come before initializeSaveData, which picks selectLang anew: the message follows the
  // language the player was using.
  if (saveData.selectLang == "en") SetLabelText(text_reload, "Saved data erased.");
  initializeSaveData();
  // Erased means erased on disk, before the player is told so.
  store_->Finish();
  dialog_reset->SetActive(false);
  dialog_reload->SetActive(true);
}

// The new Title finds the store already open, so its Load takes the erased record from there and
// not from the file.
void Title::ReloadTitle() { engine().LoadScene("Title"); }

}  // namespace paw
