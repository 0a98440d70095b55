// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/game_manager.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/state_report.h"
#include "save/chapters.h"
#include "shell/album.h"
#include "shell/header.h"
#include "shell/item_rules.h"
#include "shell/menu.h"

namespace paw {
namespace {

// The frame clock sums 1/60 s steps, so "half a second has passed" must tolerate rounding.
constexpr double kClockTolerance = 1e-9;

// Tells which scenes Start records as the place to resume. In a scene not listed here,
// gameSceneName is left as it was.
bool IsGameScene(const std::string& scene) {
  return scene == "GameScene" || scene == "GameScene2" || scene == "GameScenePrologue";
}

}  // namespace

void GameManager::Declare(Declarations& d) {
  using Need = Declarations::Need;
  // These may be null in scenes that lack the object, so code that uses header or menu tests them
  // first. Those two get a second chance in Awake.
  d.Ref("touchManager", touchManager, Need::Optional);
  d.Ref("itemManager", itemManager, Need::Optional);
  d.Ref("itemManager_room2", itemManager_room2, Need::Optional);
  d.Ref("mainCtrl", mainCtrl, Need::Optional);
  d.Ref("mainCtrl_room2", mainCtrl_room2, Need::Optional);
  d.Ref("header", header, Need::Optional);
  d.Ref("menu", menu, Need::Optional);
  d.Ref("panelBackBlack", panelBackBlack);
  d.Ref("imageBackBlack", imageBackBlack, Needs::Image);
  dialogs_.Declare(d);
  veils_.Declare(d);
  messages_.Declare(d);
  veils_.DeclarePause(d);
  photo_.Declare(d);
  d.Ref("sWidth", sWidth, Needs::Text);
  d.Ref("sHeight", sHeight, Needs::Text);
  d.Ref("fpsText", fpsText, Needs::Text);

  d.Handler("OnClickAlbumOKBtn", [this] { OnClickAlbumOKBtn(); });
  d.Handler("OnClickTipsOKBtn", [this] { OnClickTipsOKBtn(); });
  d.Handler("HideDialog", [this] { HideDialog(); });
  d.Handler("ShowDialog", std::function<void(int)>([this](int n) { ShowDialog(n); }));
  d.Handler("GoToTitle", [this] { GoToTitle(); });
  d.Handler("ShowFlickEffects", std::function<void(const std::string&)>(
                                    [this](const std::string& s) { ShowFlickEffects(s); }));
  d.Handler("ShowAccentEffects", std::function<void(const std::string&)>(
                                     [this](const std::string& s) { ShowAccentEffects(s); }));
  d.Handler("PauseEventSystems", [this] { PauseEventSystems(); });
  d.Handler("ReturnEventSystems", [this] { ReturnEventSystems(); });
  d.Handler("GoToMovie2", [this] { GoToMovie2(); });
  d.Handler("GoToMovie3", [this] { GoToMovie3(); });
  d.Handler("Save", [this] { Save(); });
  d.Handler("GetItemActions", [this](const std::string& name) { GetItemActions(name); });
  d.Handler("UsedItemAction", [this](const std::string& name) { UsedItemAction(name); });
  d.Handler("GetItemActions_room2",
            [this](const std::string& name) { GetItemActions_room2(name); });
  d.Handler("UsedItemAction_room2",
            [this](const std::string& name) { UsedItemAction_room2(name); });
  d.Handler("ShowGetPhotoAction",
            std::function<void(int)>([this](int n) { ShowGetPhotoAction(n); }));
}

void GameManager::Awake() {
  dialogs_.Awake();
  messages_.Awake();

  // Scenes that leave these unset get the shared interface's own objects.
  const std::pair<GameObject**, const char*> shared[] = {{&header, "CanvasHeader"},
                                                         {&menu, "CameraMenu/CanvasMenu"}};
  for (const auto& [slot, path] : shared) {
    // `slot` points at the member itself, so the object found is stored straight into header or
    // menu.
    if (!*slot) *slot = engine().world.Find(path);
  }
  photo_.Awake(engine());

  const Vec2 screen = engine().screen();
  SetLabelText(sWidth, "Width: " + std::to_string(static_cast<int>(screen.x)));
  SetLabelText(sHeight, "Hight: " + std::to_string(static_cast<int>(screen.y)));

  frameCount = 0;
  prevTime = 0;
  veils_.Awake();
  SetProcess(true);
  // Start reads saveData, so the record has to be in place before Awake ends.
  Load();
}

void GameManager::Start() {
  messages_.Start();
  dialogs_.Hide();

  const std::string& scene = engine().activeSceneName();
  if (IsGameScene(scene)) {
    // This changes only the copy held here; the store gets it with the next Save, such as the one
    // made in ShowDialog.
    if (saveData.gameSceneName != scene) saveData.gameSceneName = scene;
    // Room 2 keeps pointing the hint at its first puzzle until the puzzle piece is taken.
    if (saveData.gameSceneName == "GameScene2" && saveData.itemPuzzle == ItemState::kNone) {
      saveData.gameChapter = chapter::kStoneRoom;
      Save();
    }
  }

  // GameScene opens out of white, other scenes out of black.
  const float c = scene == "GameScene" ? 1.0f : 0.0f;
  veils_.FadeIn(engine(), {c, c, c, 1}, [this] {
    // start_comment makes the album notice a one-time event for a record: a later visit finds it
    // true and goes straight into play.
    if (!saveData.start_comment) {
      ShowDialog(static_cast<int>(DialogId::Album));
      saveData.start_comment = true;
      // ShowDialog saves too, but before the flag is set, so this second save is what stores it.
      Save();
    }
  });

  engine().input.multiTouchEnabled = false;
  if (Menu* m = menu ? menu->GetController<Menu>() : nullptr) m->ChangeLanguage();
}

void GameManager::Update() {
  store_->Poll(engine().clock.time);
  // Said between the scene's own messages, fades, dialogs and item views, so that neither
  // hides the other.
  const bool clear = !messages_.showing() && !onZoomMode && !dialogs_.open() && !veils_.fading() &&
                     engine().dispatcher.enabled();
  // The news is taken only when the screen is clear. News that arrives during a dialog, say, stays
  // in the store, and the test is made again on the next frame.
  if (clear && store_->news() != SaveStore::News::None) {
    const SaveStore::Words words = SaveStore::WordsFor(store_->TakeNews());
    DisplayMessage(words.jp, words.en);
  }

  ++frameCount;
  const double now = engine().clock.realtimeSinceStartup;
  const double elapsed = now - prevTime;
  // Until half a second has passed only the count grows. Then 30 frames in 0.5 s show as "FPS:
  // 60.0", and count and time start again for the next figure.
  if (elapsed + kClockTolerance < 0.5) return;
  fps = frameCount / elapsed;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "FPS: %.1f", fps);
  SetLabelText(fpsText, buffer);
  frameCount = 0;
  prevTime = now;
}

// Reports the copy held here, including changes that have not been saved yet.
void GameManager::Describe(StateReport& report) const {
  report.save = std::make_shared<const nlohmann::ordered_json>(SaveDataToJson(saveData));
  report.selectItem = selectItem;
  if (messages_.showing()) report.message = messages_.text();
}

void GameManager::Load() {
  // Read from the file only when this scene is the first of the run (a room started directly).
  store_ = &SaveStore::Of(engine());
  const bool first = !store_->opened();
  // The && lets Open run only for the first scene of the run; later ones take the store's record.
  // Any result but Loaded, a damaged file included, starts a new record.
  if (first && store_->Open() != SaveFile::LoadResult::Loaded) {
    initializeSaveData();
  } else {
    saveData = store_->record();
  }
}

// Unlike the title's version, this leaves selectLang at the default of SaveData and does not touch
// the preferences.
void GameManager::initializeSaveData() {
  saveData = SaveData{};
  saveData.createdSaveData = true;
  Save();
}

// The store is handed the whole record, not single fields, so callers change saveData first and
// call this afterwards.
void GameManager::Save() { store_->Save(saveData); }

void GameManager::ChangeGameChapter(int hintNum) {
  saveData.gameChapter = hintNum;
  Save();
}

void GameManager::DisplayMessage(const std::string& mes, const std::string& mesEn) {
  const bool english = saveData.selectLang == "en";
  // With English selected, a message that has no English text is dropped, not shown in the other
  // language.
  if (english && mesEn.empty()) return;
  messages_.Show(engine(), english ? mesEn : mes, onZoomMode);
}

void GameManager::ShowFlickEffects(const std::string& name) {
  messages_.ShowSwipeHint(engine(), name);
}

void GameManager::ShowAccentEffects(const std::string& imageName) {
  // The photo reward is given the same two backdrop objects in ShowGetPhotoAction, so a change to
  // them affects both effects.
  messages_.ShowAccent(engine(), imageName, *panelBackBlack, *imageBackBlack);
}

void GameManager::PauseEventSystems() {
  veils_.Pause(engine());
  playingMovie = true;
}

void GameManager::ReturnEventSystems() {
  veils_.Resume(engine(), [this] {
    const std::string& scene = engine().activeSceneName();
    // Hands the camera's present angles to the hook, so that the target matches where the camera
    // stands once input returns. The hook may be unset, hence the test, and scenes other than the
    // two rooms skip it.
    if ((scene == "GameScene" || scene == "GameScene2") && setCameraTargetAngles) {
      if (GameObject* camera = engine().MainCamera())
        setCameraTargetAngles(camera->LocalEulerAngles());
    }
  });
  playingMovie = false;
}

void GameManager::GoToMovie2() {
  // The hook is optional, and runs before the fade-out is started.
  if (hideCameraBackButton) hideCameraBackButton();
  veils_.FadeOutTo(engine(), "Movie2");
}

void GameManager::GoToMovie3() {
  // Only the exact name "trueEnd" leads to the true ending; an empty or different name takes the
  // normal one. Each ending has its own point for the white-out.
  const bool trueEnd = saveData.endingName == "trueEnd";
  veils_.WhiteOutTo(engine(), trueEnd ? Vec3{-9.8f, -6.4f, 0} : Vec3{-13.5f, 2.9f, 0},
                    trueEnd ? "Movie3_true" : "GameClear_normal");
}

void GameManager::ShowGetPhotoAction(int photo_num) {
  // Photo numbers count from 0. A negative number or one past the list is dropped here, before it
  // is used as an index.
  if (photo_num < 0 || photo_num >= static_cast<int>(saveData.album_contents.size())) return;
  AlbumPhoto& photo = saveData.album_contents[static_cast<size_t>(photo_num)];
  // Both kLock and kUnlock return here, so a photo is rewarded once and one already viewed is
  // never locked again.
  if (photo != AlbumPhoto::kNone) return;
  photo = AlbumPhoto::kLock;
  // Saved ahead of the animation, so the photo is kept even when the scene has no reward panel or
  // is left while the reward plays.
  Save();
  if (!photo_.present()) {
    Log("GameManager: no photo reward panel in this scene");
    return;
  }
  // The album's list names the photos; a scene without the menu shows the usual pictures.
  const Menu* album = menu ? menu->GetController<Menu>() : nullptr;
  const std::string sprite = album ? album->PhotoSprite(static_cast<size_t>(photo_num))
                                   : std::string(kPhotoSprites[static_cast<size_t>(photo_num)]);
  photo_.Play(engine(), sprite, *panelBackBlack, *imageBackBlack, [this] {
    // The scene may have no header; the photo is already in the record by now, so skipping this
    // call loses nothing.
    if (Header* h = header ? header->GetController<Header>() : nullptr) h->GetNewPhoto();
  });
}

void GameManager::ShowDialog(int dialogNum) {
  // Opening a dialog is also a save point, even for a number that has no dialog.
  Save();
  dialogs_.Show(DialogIdOf(dialogNum));
}

// The second step of a new game's introduction: the album notice leads to the first tips page, and
// OnClickTipsOKBtn pages on from there until the panel closes.
void GameManager::OnClickAlbumOKBtn() { ShowDialog(static_cast<int>(DialogId::Tips)); }

void GameManager::OnClickTipsOKBtn() { dialogs_.NextTipsPage(); }

void GameManager::HideDialog() { dialogs_.Hide(); }

void GameManager::GetItemActions(const std::string& itemName) {
  // A room's rules may lack a function, so it is tested before the call and an item without one
  // changes nothing. The rule receives this manager to act on. The next three handlers work alike
  // and differ only in the room and in taking or spending.
  if (const ItemRules& rules = ItemRulesOf(ItemRoom::Room1); rules.take)
    rules.take(*this, itemName);
}

void GameManager::UsedItemAction(const std::string& itemName) {
  if (const ItemRules& rules = ItemRulesOf(ItemRoom::Room1); rules.spend)
    rules.spend(*this, itemName);
}

void GameManager::GetItemActions_room2(const std::string& itemName) {
  if (const ItemRules& rules = ItemRulesOf(ItemRoom::Room2); rules.take)
    rules.take(*this, itemName);
}

void GameManager::UsedItemAction_room2(const std::string& itemName) {
  if (const ItemRules& rules = ItemRulesOf(ItemRoom::Room2); rules.spend)
    rules.spend(*this, itemName);
}

// Changes to saveData must be saved before this, since the title takes the store's record and not
// the copy held here.
void GameManager::GoToTitle() { engine().LoadScene("Title"); }

}  // namespace paw
