// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

#include "platform/controller.h"
#include "platform/tween.h"
#include "save/save_data.h"
#include "save/save_file.h"
#include "save/save_store.h"

namespace paw {

// The title screen: loads or creates the save file, shows the cleared decoration once the
// true ending was reached, links to the maker's home page, erases progress on request and
// starts the scene the record names. A save file that could not be read is told on a
// notice, never silently replaced.
class Title : public Controller {
 public:
  void Declare(Declarations& d) override;
  void Awake() override;
  void Start() override;
  void Describe(StateReport& report) const override;

  void LoadGameScene();
  void ShowWebDialog();
  void GoToWebsite();
  void ShowResetDialog();
  void HideDialog();
  void OnReset();
  void ReloadTitle();

  void Load();
  void initializeSaveData();
  void Save();

  SaveData saveData;
  ConfigSaveData configSaveData;

 private:
  void ShowBackdrop();
  // Says, in the record's language, that the save file was unreadable and what became of it.
  void ShowLostSave(const SaveFile& file);

  GameObject* stage = nullptr;
  GameObject* clearText = nullptr;
  GameObject* fadeObject = nullptr;
  GameObject* fade_Image = nullptr;
  GameObject* dialog_web = nullptr;
  GameObject* text_web = nullptr;
  GameObject* dialog_reset = nullptr;
  GameObject* text_reset = nullptr;
  GameObject* dialog_reload = nullptr;
  GameObject* text_reload = nullptr;
  GameObject* lostSaveNotice = nullptr;
  GameObject* text_lostSave = nullptr;
  std::string lostSaveText_;    // what the notice says; empty when it is not shown
  SaveStore* store_ = nullptr;  // the run's record, which outlives the scene
  Tween fadeTween_;
};

}  // namespace paw
