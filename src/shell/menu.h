// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/controller.h"
#include "platform/math.h"
#include "platform/tween.h"
#include "shell/album.h"

namespace paw {

class GameManager;
class Header;
class Hints;
class Preferences;
class Tips_lang;

// The larger-text setting, kept in the preferences under a key of our own ("on"; absent is off).
inline constexpr const char* kLargeTextKey = "setting.largeText";
inline constexpr float kLargeTextScale = 1.25f;
// How finely the rooms are drawn, kept in the preferences: "auto" (absent), "high" or "low".
// The window reads it each frame; the menu only writes it.
inline constexpr const char* kQualityKey = "setting.quality";
// How much bigger than in the data messages, hints and dialogs are written now.
float ReadingTextScale(const Preferences& prefs);
// Rescales the labels under `root` that were drawn at `from` of their data size to `to`.
// Controls keep their size (their labels fill fixed buttons); a hint screen keeps its own
// account, since it may arrive after the setting changed.
void ScaleReadingText(GameObject& root, float from, float to);

// The in-game menu: three panels (the menu proper, the photo album and the hint) opened from
// the header, the language and camera settings, the help dialogs and the way to the title.
class Menu : public Controller {
 public:
  void Declare(Declarations& d) override;
  void Awake() override;
  void Start() override;

  void OnClickHint();
  void OnClickMenu();
  void OnClickAlbum();
  void OnClickBack();
  void OnClickMenuBack();
  void OnClickSelectMenu(const std::string& select);
  void GoToContactPage();
  void GoToTitle();
  // Album pages are leafed by swipes: the press starts one, the release reads its direction.
  void PointerDownAlbum();
  void PointerUpAlbum();
  // The page arrows: 1 leafs on to the next page, -1 back, wrapping round as swipes do.
  void TurnAlbumPage(int step);

  // Puts the record's language on the menu labels, the tips pages, the start dialogs and the
  // hint shown in the hint panel.
  void ChangeLanguage();
  // The sprite of album page `page`'s photo; the photo reward shows the same picture.
  const std::string& PhotoSprite(size_t page) const { return Unlocked_Photo_sp[page]; }

  // "menu", "hint", "album", or "" while no panel is open.
  std::string currentMenuContents;
  int currentShowPage = 0;
  GameObject* targetObject = nullptr;
  GameObject* targetCG = nullptr;

 private:
  // Opens `targetObject`: the dark backdrop fades in and the panel grows into place.
  void OpenPanel();
  void ClosePanel();
  // Shows photo `page` if it was found; a new one counts as seen from now on.
  void RefreshPage(int page);
  void ChangePage(Swipe direction);
  // The sound and text switches' marks, from what is in force.
  void ShowComfortMarks();
  // Brings the reading labels to the preference's size.
  void ApplyTextScale();
  // The quality button's label: the setting in force, in the record's language.
  void ShowQuality();

  GameManager* gameManager = nullptr;
  Header* header = nullptr;
  Hints* hints = nullptr;
  Tips_lang* tips_Lang = nullptr;

  GameObject* panelFade = nullptr;
  GameObject* panelMenu = nullptr;
  GameObject* panelAlbum = nullptr;
  GameObject* panelHint = nullptr;
  GameObject* btnClose = nullptr;
  GameObject* menuView = nullptr;
  GameObject* settingView = nullptr;
  GameObject* album = nullptr;
  std::vector<GameObject*> albumPages;

  GameObject* menuTitle = nullptr;
  GameObject* text_lang = nullptr;
  GameObject* text_contact = nullptr;
  GameObject* text_tittle = nullptr;
  GameObject* text_HowToPlay = nullptr;
  GameObject* text_viewTips = nullptr;
  GameObject* text_Tips = nullptr;
  GameObject* cameraRevers = nullptr;
  GameObject* moveCamera = nullptr;
  GameObject* itemCamera = nullptr;
  GameObject* moveCheckBtn = nullptr;
  GameObject* itemCheckBtn = nullptr;
  GameObject* text_music = nullptr;
  GameObject* text_effects = nullptr;
  GameObject* text_largeText = nullptr;
  GameObject* text_quality = nullptr;
  GameObject* musicCheckBtn = nullptr;
  GameObject* effectsCheckBtn = nullptr;
  GameObject* largeTextCheckBtn = nullptr;
  // Titles that show in the player's language only.
  GameObject* albumTitle = nullptr;
  GameObject* contactTitle = nullptr;
  GameObject* contactLink = nullptr;  // the label of the report dialog's button
  GameObject* photoCaption = nullptr;
  // Where messages, hints and dialogs live: their labels follow the larger-text setting.
  std::vector<GameObject*> readingTextRoots;
  float readingTextScale_ = 1;

  std::array<std::string, 2> btnSprite{"icon_close", "icon_back"};
  std::array<std::string, kAlbumPages> Unlocked_Photo_sp = DefaultPhotoSprites();
  // Each page's photo title, in Japanese and in English.
  std::array<std::string, kAlbumPages> photoTitlesJa{};
  std::array<std::string, kAlbumPages> photoTitlesEn{};

  Tween panelTween_;
  Tween fadeTween_;
  Tween ChangePageTween;
  // Where the album press began.
  Vec2 swipeStart_{0, 0};
};

}  // namespace paw
