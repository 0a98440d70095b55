#include "shell/game_manager.h"

#include <cstdio>

#include "audio/sound_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object_tweens.h"
#include "platform/screen_fade.h"
#include "platform/state_report.h"
#include "shell/header.h"
#include "shell/album.h"
#include "shell/menu.h"

namespace paw {
namespace {

// The frame clock sums 1/60 s steps, so "half a second has passed" must tolerate rounding.
constexpr double kClockTolerance = 1e-9;

void Show(GameObject* o, bool active) {
  if (o) o->SetActive(active);
}

GameObject* FindChild(GameObject* parent, const char* name) {
  GameObject* child = parent ? parent->Child(name) : nullptr;
  if (!child) Log(std::string("GameManager: no child '") + name + "' under its container");
  return child;
}

bool IsGameScene(const std::string& scene) {
  return scene == "GameScene" || scene == "GameScene2" || scene == "GameScenePrologue";
}

}  // namespace

void GameManager::Declare(Declarations& d) {
  using Need = Declarations::Need;
  d.Ref("touchManager", touchManager, Need::Optional);
  d.Ref("itemManager", itemManager, Need::Optional);
  d.Ref("itemManager_room2", itemManager_room2, Need::Optional);
  d.Ref("mainCtrl", mainCtrl, Need::Optional);
  d.Ref("mainCtrl_room2", mainCtrl_room2, Need::Optional);
  d.Ref("header", header, Need::Optional);
  d.Ref("menu", menu, Need::Optional);
  d.Ref("panelBackBlack", panelBackBlack);
  d.Ref("imageBackBlack", imageBackBlack, Needs::Image);
  d.Ref("dialog", dialog);
  d.Ref("fadeObject", fadeObject);
  d.Ref("fade_Image", fade_Image, Needs::Image);
  d.Ref("messageWindow", messageWindow);
  d.Ref("messageText", messageText, Needs::Text);
  d.Ref("messageWindowImage", messageWindowImage, Needs::Image);
  d.Ref("flickIcons", flickIcons, Needs::Group);
  d.Ref("accentPanel", accentPanel, Needs::Group);
  d.Ref("accentCircle", accentCircle);
  d.Ref("accentKeyObject", accentKeyObject);
  d.Ref("accentOpenKeyObject", accentOpenKeyObject);
  d.Refs("panelPause", panelPause);
  d.Ref("photo_panel", photo_panel, Needs::Group, Need::Optional);
  d.Ref("photo_image", photo_image, Needs::Image, Need::Optional);
  d.Ref("kirakiraEF", kirakiraEF, Need::Optional);
  d.Ref("pikapikaEF", pikapikaEF, Need::Optional);
  d.Ref("powapowaEF", powapowaEF, Need::Optional);
  d.Ref("photoEffects", photoEffects, Need::Optional);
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
  dialog_tips = {FindChild(dialog, "Dialog_tips_0"), FindChild(dialog, "Dialog_tips_1"),
                 FindChild(dialog, "Dialog_tips_2")};
  dialog_contact = FindChild(dialog, "Dialog_contact");
  dialog_album = FindChild(dialog, "Dialog_album");
  flickFinger = FindChild(flickIcons, "flickFinger");
  flickDown = FindChild(flickIcons, "flickDown");
  flickUp = FindChild(flickIcons, "flickUp");
  flickLeft = FindChild(flickIcons, "flickLeft");
  flickRight = FindChild(flickIcons, "flickRight");

  // Scenes that leave these unset get the shared interface's own objects.
  const std::pair<GameObject**, const char*> shared[] = {
      {&header, "CanvasHeader"},
      {&menu, "CameraMenu/CanvasMenu"},
      {&photo_panel, "CanvasGame/PhotoPanel"},
      {&photo_image, "CanvasGame/PhotoPanel/PhotoImage"},
      {&photoEffects, "PhotoEffects"},
      {&kirakiraEF, "PhotoEffects/KirakiraEF"},
      {&pikapikaEF, "PhotoEffects/PikapikaEF"},
      {&powapowaEF, "PhotoEffects/PowapowaEF"}};
  for (const auto& [slot, path] : shared) {
    if (!*slot) *slot = engine().world.Find(path);
  }

  const Vec2 screen = engine().screen();
  SetLabelText(sWidth, "Width: " + std::to_string(static_cast<int>(screen.x)));
  SetLabelText(sHeight, "Hight: " + std::to_string(static_cast<int>(screen.y)));

  frameCount = 0;
  prevTime = 0;
  if (fade_Image->image) fade_Image->image->color = {0, 0, 0, 1};
  SetProcess(true);
  Load();
}

void GameManager::Start() {
  if (flickIcons->group) flickIcons->group->alpha = 0;
  dialog->SetActive(false);

  const std::string& scene = engine().activeSceneName();
  if (IsGameScene(scene)) {
    if (saveData.gameSceneName != scene) saveData.gameSceneName = scene;
    // Room 2 keeps pointing the hint at its first puzzle until the puzzle piece is taken.
    if (saveData.gameSceneName == "GameScene2" && saveData.itemPuzzle.empty()) {
      saveData.gameChapter = 38;
      Save();
    }
  }

  const float c = scene == "GameScene" ? 1.0f : 0.0f;
  fadeTween = StartScreenFade(engine(), *fadeObject, *fade_Image, {c, c, c, 1}, {0, 0, 0, 0}, 2.0)
                  .OnComplete([this] {
                    EndScreenFade(engine(), *fadeObject);
                    if (!saveData.start_comment) {
                      ShowDialog(3);
                      saveData.start_comment = true;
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
  const bool clear = !messageWindow->activeInHierarchy() && !onZoomMode &&
                     !dialog->activeInHierarchy() && !fadeObject->activeInHierarchy() &&
                     engine().dispatcher.enabled();
  if (clear && store_->news() != SaveStore::News::None) {
    const SaveStore::Words words = SaveStore::WordsFor(store_->TakeNews());
    DisplayMessage(words.jp, words.en);
  }

  ++frameCount;
  const double now = engine().clock.realtimeSinceStartup;
  const double elapsed = now - prevTime;
  if (elapsed + kClockTolerance < 0.5) return;
  fps = frameCount / elapsed;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "FPS: %.1f", fps);
  SetLabelText(fpsText, buffer);
  frameCount = 0;
  prevTime = now;
}

void GameManager::Describe(StateReport& report) const {
  report.save = std::make_shared<const nlohmann::ordered_json>(SaveDataToJson(saveData));
  report.selectItem = selectItem;
  if (messageWindow->activeInHierarchy() && messageText->text) {
    report.message = messageText->text->text;
  }
}

void GameManager::Load() {
  // Read from the file only when this scene is the first of the run (a room started directly).
  store_ = &SaveStore::Of(engine());
  const bool first = !store_->opened();
  if (first && store_->Open() != SaveFile::LoadResult::Loaded) {
    initializeSaveData();
  } else {
    saveData = store_->record();
  }
}

void GameManager::initializeSaveData() {
  saveData = SaveData{};
  saveData.createdSaveData = true;
  Save();
}

void GameManager::Save() {
  store_->Save(saveData);
}

void GameManager::ChangeGameChapter(int hintNum) {
  saveData.gameChapter = hintNum;
  Save();
}

void GameManager::DisplayMessage(const std::string& mes, const std::string& mesEn) {
  std::string text = mes;
  if (saveData.selectLang == "en") {
    if (mesEn.empty()) return;
    text = mesEn;
  }
  SetLabelText(messageText, text);

  messageWindow->transform.position = {0, onZoomMode ? 340.0f : 432.0f, 0};
  messageWindowImage->SetActive(!onZoomMode);
  messageWindowImage->image->color = {0, 0, 0, 0};
  messageWindow->SetActive(true);
  messageWindow->transform.scale = {0.85f, 0.85f, 0};
  TweenManager& tweens = engine().tweens;
  ScaleTo(tweens, *messageWindow, {1, 1, 0}, 0.4).SetEase(Ease::OutBounce);
  ImageFadeTo(tweens, *messageWindowImage, 0.7f, 0.3);
  // Only a press that begins after the message appeared dismisses it, never the one that raised
  // it; an older message's wait ending on that press must not hide the newer text.
  const long shownFrame = engine().clock.frameCount;
  const int serial = ++messageSerial;
  tweens
      .WaitUntil([this, shownFrame] {
        return engine().clock.frameCount > shownFrame && engine().input.anyKeyDown();
      })
      .Link(messageWindow)
      .OnComplete([this, serial] {
        if (serial == messageSerial) messageWindow->SetActive(false);
      });
}

void GameManager::ShowFlickEffects(const std::string& name) {
  const bool upDown = name == "upDown";
  if (!upDown && name != "LR") return;
  flickTween.Kill();

  Show(flickDown, upDown);
  Show(flickUp, upDown);
  Show(flickLeft, !upDown);
  Show(flickRight, !upDown);
  flickFinger->transform.position = upDown ? Vec3{36, -20, 0} : Vec3{0, -25, 0};
  flickFinger->transform.euler = upDown ? Vec3{0, 0, 0} : Vec3{0, 0, 310};
  flickIcons->group->alpha = 0;

  TweenManager& tweens = engine().tweens;
  auto swing = [&](float to) {
    return (upDown ? MoveYTo(tweens, *flickFinger, to, 0.4)
                   : MoveXTo(tweens, *flickFinger, to, 0.4))
        .SetEase(Ease::OutSine);
  };
  const float high = upDown ? 15.0f : 60.0f;
  const float low = upDown ? -55.0f : -60.0f;
  flickTween = tweens.Sequence();
  flickTween.Insert(0.0, GroupFadeTo(tweens, *flickIcons, 1, 0.4))
      .Insert(0.0, swing(high))
      .Insert(0.4, swing(low))
      .Insert(0.8, swing(high))
      .Insert(0.8, GroupFadeTo(tweens, *flickIcons, 0, 0.6));
}

void GameManager::ShowAccentEffects(const std::string& imageName) {
  GameObject* target = nullptr;
  if (imageName == "unlock") {
    PlaySound(unlock_se);
    target = accentOpenKeyObject;
  } else if (imageName == "key") {
    PlaySound(accent_event);
    target = accentKeyObject;
  } else {
    return;
  }
  accentTween.Kill();
  // A stopped accent would otherwise leave its icon showing next to the new one.
  if (accentTargetObject && accentTargetObject != target) accentTargetObject->SetActive(false);
  accentTargetObject = target;

  target->SetActive(true);
  accentPanel->SetActive(true);
  panelBackBlack->SetActive(true);
  accentPanel->group->alpha = 0;
  accentCircle->transform.scale = {2, 2, 2};
  target->transform.scale = {2, 2, 2};

  TweenManager& tweens = engine().tweens;
  accentTween = tweens.Sequence();
  accentTween.Insert(0.0, ScaleTo(tweens, *accentCircle, {1, 1, 1}, 0.4).SetEase(Ease::OutBack))
      .Insert(0.0, ScaleTo(tweens, *target, {1, 1, 1}, 0.4))
      .Insert(0.0, ImageFadeTo(tweens, *imageBackBlack, 0.5f, 0.4))
      .Insert(0.0, GroupFadeTo(tweens, *accentPanel, 1, 0.4))
      .Insert(0.2, PunchRotation(tweens, *target, {0, 0, 30}, 0.4, 10, 1))
      .Insert(0.8, ScaleTo(tweens, *accentCircle, {2, 2, 2}, 0.4).SetEase(Ease::InBack))
      .Insert(1.0, GroupFadeTo(tweens, *accentPanel, 0, 0.4))
      .Insert(1.0, ImageFadeTo(tweens, *imageBackBlack, 0, 0.4))
      .InsertCallback(1.4, [this, target] {
        accentPanel->SetActive(false);
        panelBackBlack->SetActive(false);
        target->SetActive(false);
      });
}

void GameManager::PauseEventSystems() {
  engine().dispatcher.Hold(kPauseHold);
  playingMovie = true;
  pauseTween.Kill();
  TweenManager& tweens = engine().tweens;
  pauseTween = tweens.Sequence();
  for (GameObject* panel : panelPause) {
    panel->group->alpha = 0;
    panel->group->blocksRaycasts = true;
    panel->SetActive(true);
    pauseTween.Insert(0.0, GroupFadeTo(tweens, *panel, 0.6f, 0.3));
  }
}

void GameManager::ReturnEventSystems() {
  pauseTween.Kill();
  TweenManager& tweens = engine().tweens;
  pauseTween = tweens.Sequence();
  for (GameObject* panel : panelPause) {
    // The dimming fades out over input that is already back.
    panel->group->blocksRaycasts = false;
    pauseTween.Insert(0.0, GroupFadeTo(tweens, *panel, 0, 0.2));
  }
  pauseTween.OnComplete([this] {
    for (GameObject* panel : panelPause) panel->SetActive(false);
  });

  const std::string& scene = engine().activeSceneName();
  if ((scene == "GameScene" || scene == "GameScene2") && setCameraTargetAngles) {
    if (GameObject* camera = engine().MainCamera())
      setCameraTargetAngles(camera->LocalEulerAngles());
  }
  engine().dispatcher.Release(kPauseHold);
  playingMovie = false;
}

void GameManager::GoToMovie2() {
  if (hideCameraBackButton) hideCameraBackButton();
  fadeTween.Kill();
  fadeTween = StartScreenFade(engine(), *fadeObject, *fade_Image, {0, 0, 0, 0}, {0, 0, 0, 1}, 2.0)
                  .OnComplete([this] { engine().LoadScene("Movie2"); });
}

void GameManager::GoToMovie3() {
  const bool trueEnd = saveData.endingName == "trueEnd";
  fade_Image->image->color = {1, 1, 1, 0};
  fadeObject->SetActive(true);
  fadeTween.Kill();

  TweenManager& tweens = engine().tweens;
  fadeTween = tweens.Sequence();
  if (GameObject* camera = engine().MainCamera()) {
    const Vec3 pose = trueEnd ? Vec3{-9.8f, -6.4f, 0} : Vec3{-13.5f, 2.9f, 0};
    fadeTween.Insert(0.6, MoveTo(tweens, *camera, pose, 4.0));
  }
  fadeTween.Insert(2.1, ImageColorTo(tweens, *fade_Image, {1, 1, 1, 1}, 2.0).SetEase(Ease::Linear))
      .InsertCallback(4.6, [this, trueEnd] {
        engine().LoadScene(trueEnd ? "Movie3_true" : "GameClear_normal");
      });
}

void GameManager::ShowGetPhotoAction(int photo_num) {
  if (photo_num < 0 || photo_num >= static_cast<int>(saveData.album_contents.size())) return;
  std::string& photo = saveData.album_contents[static_cast<size_t>(photo_num)];
  if (!photo.empty()) return;
  photo = "lock";
  Save();
  if (!photo_panel || !photo_image || !photoEffects) {
    Log("GameManager: no photo reward panel in this scene");
    return;
  }

  photo_tween.Kill();
  engine().dispatcher.Hold(kPhotoHold);
  photo_panel->group->alpha = 0;
  photo_image->transform.position = {0, 0, 0};
  photo_image->transform.scale = Vec3(2.3f);
  // The album's list names the photos; a scene without the menu shows the usual pictures.
  const Menu* album = menu ? menu->GetController<Menu>() : nullptr;
  if (photo_image->image) {
    photo_image->image->sprite = album ? album->PhotoSprite(static_cast<size_t>(photo_num))
                                       : std::string(kPhotoSprites[static_cast<size_t>(photo_num)]);
  }
  panelBackBlack->SetActive(true);
  photo_panel->SetActive(true);
  // Particles live in the 3D view, so they gather just in front of wherever the camera looks.
  if (GameObject* camera = engine().MainCamera()) {
    photoEffects->transform.position = camera->WorldPosition() + camera->Forward() * 1.5f;
  }
  auto play = [](GameObject* effect) {
    if (effect && effect->particles) effect->particles->Play();
  };
  play(powapowaEF);

  TweenManager& tweens = engine().tweens;
  photo_tween = tweens.Sequence();
  photo_tween.Insert(0.0, ImageFadeTo(tweens, *imageBackBlack, 0.75f, 1.3))
      .InsertCallback(1.3,
                      [this, play] {
                        play(kirakiraEF);
                        play(pikapikaEF);
                        PlaySound(accent_pop);
                      })
      .Insert(1.3, ScaleTo(tweens, *photo_image, {1, 1, 1}, 0.4).SetEase(Ease::OutBack))
      .Insert(1.3, GroupFadeTo(tweens, *photo_panel, 1, 0.4))
      .Insert(2.5, MoveYTo(tweens, *photo_image, 200, 0.4).SetEase(Ease::InBack))
      .Insert(2.5, GroupFadeTo(tweens, *photo_panel, 0, 0.4))
      .Insert(2.5, ImageFadeTo(tweens, *imageBackBlack, 0, 0.4))
      .InsertCallback(2.9, [this] {
        photo_panel->SetActive(false);
        panelBackBlack->SetActive(false);
        for (GameObject* effect : {powapowaEF, kirakiraEF, pikapikaEF}) {
          if (effect && effect->particles) effect->particles->Stop();
        }
        if (Header* h = header ? header->GetController<Header>() : nullptr) h->GetNewPhoto();
        engine().dispatcher.Release(kPhotoHold);
      });
}

void GameManager::ShowDialog(int dialogNum) {
  Save();
  for (GameObject* page : dialog_tips) Show(page, false);
  Show(dialog_contact, false);
  Show(dialog_album, false);
  dialog->SetActive(true);
  switch (dialogNum) {
    case 3:
      Show(dialog_album, true);
      break;
    case 2:
      Show(dialog_contact, true);
      break;
    case 1:
      current_state = 0;
      Show(dialog_tips[0], true);
      break;
    default:
      break;
  }
}

void GameManager::OnClickAlbumOKBtn() {
  ShowDialog(1);
}

void GameManager::OnClickTipsOKBtn() {
  Show(dialog_tips[current_state], false);
  if (current_state < 2) {
    ++current_state;
    Show(dialog_tips[current_state], true);
  } else {
    current_state = 0;
    dialog->SetActive(false);
  }
}

void GameManager::HideDialog() {
  dialog->SetActive(false);
}

void GameManager::GoToTitle() {
  engine().LoadScene("Title");
}

}  // namespace paw
