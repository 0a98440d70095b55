// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/menu.h"

#include <functional>

#include "audio/sound_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object_tweens.h"
#include "shell/album.h"
#include "shell/game_manager.h"
#include "shell/header.h"
#include "shell/hint_text.h"
#include "shell/hints.h"
#include "shell/page_link.h"
#include "shell/tips_lang.h"

namespace paw {

// Runs the in-game menu: the click handlers choose a panel, OpenPanel fades it in over a shared
// backdrop, ClosePanel hides everything, and the header redraws its icons from
// currentMenuContents. OpenPanel works on targetObject and targetCG, so a handler must set both
// first. Settings live in three places: language and rotation direction in the game record,
// written by GameManager::Save; large text and quality in the engine's preferences, written by
// Flush; music and effects in the SoundManager. Labels and check marks are redrawn from those
// sources after a change.
float ReadingTextScale(const Preferences& prefs) {
  return prefs.GetString(kLargeTextKey) == "on" ? kLargeTextScale : 1.0f;
}

// Rescales the text under `root` from factor `from` to factor `to`; `from` must not be 0. A button
// stops the walk, so its label and everything beneath it keep their size. A HintText also stops it
// and rescales its own subtree, because it remembers its own factor: a hint created later has
// already scaled itself in Start, and dividing it by `from` again would give a wrong size.
void ScaleReadingText(GameObject& root, float from, float to) {
  if (root.button) return;
  if (auto* hint = root.GetController<HintText>()) {
    hint->SetTextScale(to);
    return;
  }
  // Divided first, so that a size scaled up and back is the data's size exactly.
  if (root.text) root.text->fontSize = root.text->fontSize / from * to;
  for (const auto& child : root.children()) ScaleReadingText(*child, from, to);
}

namespace {

// Calls `visit` on every hint text under `root`.
void ForEachHintText(GameObject& root, const std::function<void(HintText&)>& visit) {
  // The walk goes on beneath a hint it has visited, so nested hints are reached too.
  if (auto* hint = root.GetController<HintText>()) visit(*hint);
  for (const auto& child : root.children()) ForEachHintText(*child, visit);
}

}  // namespace

void Menu::Declare(Declarations& d) {
  d.Ref("gameManager", gameManager);
  d.Ref("header", header);
  d.Ref("hints", hints);
  d.Ref("tips_Lang", tips_Lang);
  d.Ref("panelFade", panelFade, Needs::Group);
  d.Ref("panelMenu", panelMenu, Needs::Group);
  d.Ref("panelAlbum", panelAlbum, Needs::Group);
  d.Ref("panelHint", panelHint, Needs::Group);
  d.Ref("btnClose", btnClose, Needs::Image);
  d.Ref("menuView", menuView, Needs::Group);
  d.Ref("settingView", settingView, Needs::Group);
  d.Ref("album", album);
  d.Refs("albumPages", albumPages);
  d.Ref("menuTitle", menuTitle, Needs::Text);
  d.Ref("text_lang", text_lang, Needs::Text);
  d.Ref("text_contact", text_contact, Needs::Text);
  d.Ref("text_tittle", text_tittle, Needs::Text);
  d.Ref("text_HowToPlay", text_HowToPlay, Needs::Text);
  d.Ref("text_viewTips", text_viewTips, Needs::Text);
  d.Ref("text_Tips", text_Tips, Needs::Text);
  d.Ref("cameraRevers", cameraRevers);
  d.Ref("moveCamera", moveCamera);
  d.Ref("itemCamera", itemCamera);
  d.Ref("moveCheckBtn", moveCheckBtn);
  d.Ref("itemCheckBtn", itemCheckBtn);
  d.Ref("text_music", text_music, Needs::Text);
  d.Ref("text_effects", text_effects, Needs::Text);
  d.Ref("text_largeText", text_largeText, Needs::Text);
  d.Ref("text_quality", text_quality, Needs::Text);
  d.Ref("musicCheckBtn", musicCheckBtn);
  d.Ref("effectsCheckBtn", effectsCheckBtn);
  d.Ref("largeTextCheckBtn", largeTextCheckBtn);
  d.Refs("readingTextRoots", readingTextRoots);
  d.Ref("albumTitle", albumTitle, Needs::Text);
  d.Ref("contactTitle", contactTitle, Needs::Text);
  d.Ref("contactLink", contactLink, Needs::Text);
  d.Ref("photoCaption", photoCaption, Needs::Text);
  d.Setting("btnSprite", btnSprite);
  d.Setting("Unlocked_Photo_sp", Unlocked_Photo_sp);
  d.Setting("photoTitlesJa", photoTitlesJa);
  d.Setting("photoTitlesEn", photoTitlesEn);

  d.Handler("OnClickHint", [this] { OnClickHint(); });
  d.Handler("OnClickMenu", [this] { OnClickMenu(); });
  d.Handler("OnClickAlbum", [this] { OnClickAlbum(); });
  d.Handler("OnClickBack", [this] { OnClickBack(); });
  d.Handler("OnClickMenuBack", [this] { OnClickMenuBack(); });
  d.Handler("OnClickSelectMenu", std::function<void(const std::string&)>(
                                     [this](const std::string& s) { OnClickSelectMenu(s); }));
  d.Handler("GoToContactPage", [this] { GoToContactPage(); });
  d.Handler("GoToTitle", [this] { GoToTitle(); });
  d.Handler("PointerDownAlbum", [this] { PointerDownAlbum(); });
  d.Handler("PointerUpAlbum", [this] { PointerUpAlbum(); });
  d.Handler("TurnAlbumPage", [this](int step) { TurnAlbumPage(step); });
}

void Menu::Awake() {
  if (albumPages.size() != kAlbumPages) {
    Log("Menu: the album needs " + std::to_string(kAlbumPages) + " pages, the scene gives " +
        std::to_string(albumPages.size()));
    // Resizing works both ways: a long list is cut, a short one is filled up with its last page,
    // or with `album` when it is empty. The same object may then stand in several slots, but each
    // slot up to kAlbumPages exists.
    albumPages.resize(kAlbumPages, albumPages.empty() ? album : albumPages.back());
  }
  panelFade->SetActive(false);
  panelMenu->SetActive(false);
  panelAlbum->SetActive(false);
  panelHint->SetActive(false);
}

void Menu::Start() {
  for (GameObject* page : albumPages) page->SetActive(false);
  moveCheckBtn->SetActive(gameManager->saveData.cameraRotateReverse);
  itemCheckBtn->SetActive(gameManager->saveData.itemRotateReverse);
  ShowComfortMarks();
  ApplyTextScale();
}

void Menu::ShowComfortMarks() {
  const SoundManager* sound = SoundManager::instance;
  // Without a sound manager both marks show as on.
  musicCheckBtn->SetActive(!sound || sound->musicOn());
  effectsCheckBtn->SetActive(!sound || sound->effectsOn());
  largeTextCheckBtn->SetActive(ReadingTextScale(engine().preferences) != 1.0f);
}

// Brings the reading text to the size the preference asks for. The sizes are changed relative to
// the present factor, so readingTextScale_ must match what the labels now carry; it starts the
// next change from there.
void Menu::ApplyTextScale() {
  const float scale = ReadingTextScale(engine().preferences);
  if (scale == readingTextScale_) return;
  for (GameObject* root : readingTextRoots) ScaleReadingText(*root, readingTextScale_, scale);
  // Stored only after the loop, since every root has to be divided by the same old factor.
  readingTextScale_ = scale;
}

void Menu::OpenPanel() {
  TweenManager& tweens = engine().tweens;
  // When one panel replaces another the backdrop is already up, so it keeps its alpha instead of
  // flashing from 0.
  if (!panelFade->activeSelf()) {
    fadeTween_.Kill();
    panelFade->group->alpha = 0;
    panelFade->SetActive(true);
    fadeTween_ = GroupFadeTo(tweens, *panelFade, 1, 0.3);
  }
  const bool isAlbum = targetObject == panelAlbum;
  // The album shrinks from 1.45 to its resting scale of 1.25, while the other panels grow from 0.9
  // to 1.
  const float from = isAlbum ? 1.45f : 0.9f;
  const float to = isAlbum ? 1.25f : 1.0f;
  // An opening cut short still hands input back before the next one takes it.
  panelTween_.Complete();
  // Input stays held under the name "Menu" for the 0.3 seconds of the opening. The release sits in
  // OnComplete, so a sequence dropped without completing would leave the input held.
  engine().dispatcher.Hold("Menu");
  targetCG->group->alpha = 0;
  targetObject->transform.scale = Vec3(from);
  panelTween_ = tweens.Sequence();
  panelTween_.Insert(0, GroupFadeTo(tweens, *targetCG, 1, 0.3))
      .Insert(0, ScaleTo(tweens, *targetObject, Vec3(to), 0.3))
      .OnComplete([this] { engine().dispatcher.Release("Menu"); });
}

// Hides the backdrop and all three panels at once, without a tween. The header is not told, so a
// caller that wants the icons to follow calls ChangeMenuIcons afterwards.
void Menu::ClosePanel() {
  currentMenuContents = "";
  // Stopped first, or a backdrop still fading in would go on changing the alpha reset below.
  fadeTween_.Kill();
  panelFade->group->alpha = 0;
  panelFade->SetActive(false);
  panelMenu->SetActive(false);
  panelAlbum->SetActive(false);
  panelHint->SetActive(false);
}

void Menu::OnClickHint() {
  currentMenuContents = "hint";
  targetObject = panelHint;
  targetCG = panelHint;
  // A click while the hint panel is open closes it, and ClosePanel empties the name set above, so
  // the header falls back to its plain icons.
  if (panelHint->activeSelf()) {
    ClosePanel();
  } else {
    panelAlbum->SetActive(false);
    panelMenu->SetActive(false);
    panelHint->SetActive(true);
    // Fills the panel before the fade begins, so the right hint, button or label is there from the
    // first frame.
    hints->PanelShown();
    OpenPanel();
  }
  header->ChangeMenuIcons();
}

void Menu::OnClickMenu() {
  currentMenuContents = "menu";
  targetObject = panelMenu;
  targetCG = panelMenu;
  if (panelMenu->activeSelf()) {
    ClosePanel();
    header->ChangeMenuIcons();
    return;
  }
  SetLabelText(menuTitle, "メニュー");
  // Labels are rewritten at each opening, so they match the record even if its language changed
  // while the menu was closed.
  ChangeLanguage();
  // The menu opens on its main view, whatever view was showing when it was last closed.
  menuView->group->alpha = 1;
  menuView->transform.position = {0, 105, 0};
  menuView->SetActive(true);
  settingView->SetActive(false);
  if (btnClose->image) btnClose->image->sprite = btnSprite[0];
  panelAlbum->SetActive(false);
  panelHint->SetActive(false);
  panelMenu->SetActive(true);
  OpenPanel();
  header->ChangeMenuIcons();
}

void Menu::OnClickBack() {
  ClosePanel();
  header->ChangeMenuIcons();
}

void Menu::OnClickMenuBack() {
  if (currentMenuContents == "menu") ClosePanel();
}

void Menu::OnClickSelectMenu(const std::string& select) {
  SaveData& record = gameManager->saveData;
  if (select == "setting") {
    // Anything other than "jp", an empty value included, turns into "jp"; only "jp" turns into
    // "en".
    record.selectLang = record.selectLang == "jp" ? "en" : "jp";
    ChangeLanguage();
    gameManager->Save();
  } else if (select == "title") {
    gameManager->GoToTitle();
  } else if (select == "tips") {
    gameManager->ShowDialog(3);
  } else if (select == "contact") {
    gameManager->ShowDialog(2);
  } else if (select == "camera") {
    record.cameraRotateReverse = !record.cameraRotateReverse;
    moveCheckBtn->SetActive(record.cameraRotateReverse);
    gameManager->Save();
  } else if (select == "itemCamera") {
    record.itemRotateReverse = !record.itemRotateReverse;
    itemCheckBtn->SetActive(record.itemRotateReverse);
    gameManager->Save();
  } else if (select == "music") {
    // With no sound manager the click changes nothing and the mark stays on.
    if (SoundManager::instance) {
      SoundManager::instance->SetMusicOn(!SoundManager::instance->musicOn());
    }
    ShowComfortMarks();
  } else if (select == "effects") {
    if (SoundManager::instance) {
      SoundManager::instance->SetEffectsOn(!SoundManager::instance->effectsOn());
    }
    ShowComfortMarks();
  } else if (select == "largeText") {
    Preferences& prefs = engine().preferences;
    // Toggles on the resulting scale, not on the stored word, so an unset or unknown value counts
    // as off and the first click turns large text on.
    prefs.SetString(kLargeTextKey, ReadingTextScale(engine().preferences) == 1.0f ? "on" : "off");
    prefs.Flush();
    // Has to follow SetString, because both this call and ShowComfortMarks read the preference
    // again.
    ApplyTextScale();
    ShowComfortMarks();
  } else if (select == "quality") {
    // Round the three: auto, high, low.
    Preferences& prefs = engine().preferences;
    const std::string now = prefs.GetString(kQualityKey, "auto");
    // An unset preference reads as auto and moves to high; low and any unknown word both move to
    // auto.
    prefs.SetString(kQualityKey, now == "auto" ? "high" : now == "high" ? "low" : "auto");
    prefs.Flush();
    ShowQuality();
    PlaySound(switch_00);
  }
}

void Menu::ShowQuality() {
  // Uses the same default as the click handler, so the word shown agrees with the step the next
  // click takes. An unknown stored word is shown as auto.
  const std::string now = engine().preferences.GetString(kQualityKey, "auto");
  const bool en = gameManager->saveData.selectLang == "en";
  const char* word = now == "high"  ? (en ? "high" : "高")
                     : now == "low" ? (en ? "low" : "低")
                                    : (en ? "auto" : "自動");
  SetLabelText(text_quality, std::string(en ? "Quality: " : "画質：") + word);
}

void Menu::GoToContactPage() {
  const std::string& url = engine().config().reportPageUrl;
  // Needs both a configured page and an engine that can open one; lacking either, the click does
  // nothing.
  if (!url.empty() && engine().openUrl) engine().openUrl(url);
}

// Loads the title scene directly, whereas the "title" entry of OnClickSelectMenu goes through the
// manager's GoToTitle.
void Menu::GoToTitle() { engine().LoadScene("Title"); }

void Menu::ChangeLanguage() {
  const std::string& lang = gameManager->saveData.selectLang;
  // Only "en" selects English; every other value gives the Japanese texts.
  const bool en = lang == "en";
  // Each row gives the label, then its English text, then its Japanese one; the loop below relies
  // on that order.
  const std::pair<GameObject*, std::pair<const char*, const char*>> labels[] = {
      {menuTitle, {"MENU", "メニュー"}},
      {text_lang, {"Language", "言語の設定"}},
      {text_contact, {"Report", "不具合報告"}},
      {text_tittle, {"Title", "タイトルへ"}},
      {text_HowToPlay, {"How To Play", "あそびかた"}},
      {text_viewTips, {"View Tips", "ヒント<size=45>を</size>見<size=45>る</size>"}},
      {text_Tips, {"TIPS", "ヒント"}},
      {cameraRevers, {"Camera rotation: Reverse", "カメラを逆回転に設定"}},
      {moveCamera, {"Move", "移動"}},
      {itemCamera, {"Item", "アイテム"}},
      {text_music, {"Music", "音楽"}},
      {text_effects, {"Effects", "効果音"}},
      {text_largeText, {"Larger text", "文字を大きく"}},
      {albumTitle, {"Album", "アルバム"}},
      {contactTitle, {"Report", "不具合報告"}},
      {photoCaption, {"New photo!", "写真をみつけた！"}},
  };
  for (const auto& [label, texts] : labels) SetLabelText(label, en ? texts.first : texts.second);
  // Kept out of the table because its text is built from the configured page as well as the
  // language.
  SetLabelText(contactLink, ReportLinkLabel(engine().config().reportPageUrl, en));
  ShowQuality();
  // Both limits matter: the page list may be shorter than kAlbumPages before Awake has filled it,
  // and the titles are read by the same index.
  for (size_t i = 0; i < albumPages.size() && i < kAlbumPages; ++i) {
    SetLabelText(albumPages[i]->Child("PhotoTitle"), en ? photoTitlesEn[i] : photoTitlesJa[i]);
  }
  tips_Lang->ChangeTipsLang(lang);
  tips_Lang->ChangeDialog(lang);
  // A hint on show changes language with the menu, not at its next opening.
  ForEachHintText(*panelHint, [](HintText& hint) { hint.Apply(); });
}

}  // namespace paw
