#include "room1/others.h"

#include "audio/sound_manager.h"
#include "inventory/item_manager.h"
#include "navigation/main_ctrl.h"
#include "navigation/touch_manager.h"
#include "platform/engine.h"
#include "platform/object_tweens.h"
#include "room1/show_opened.h"
#include "shell/game_manager.h"

namespace paw {
namespace {

constexpr std::string_view kHandleHold = "Others.Handle";
constexpr std::string_view kBoneHold = "Others.Bone";
constexpr std::string_view kCushionHold = "Others.Cushion";
constexpr std::string_view kKeyHold = "Others.Key";
constexpr std::string_view kRibbonHold = "Others.Ribbon";

const Vec3 kLeafOpen{0, 0, 0};
const Vec3 kLeafClosed{180, 0, 0};
const Vec3 kSocketPanelClosed{3.1f, 1.003f, -3.285f};
const Vec3 kSocketPanelOpen{3.145f, 1.003f, -3.285f};
const Vec3 kBaseboardLifted{3.03f, 0.13f, -3.25f};
constexpr float kDrawerShut = -0.076f;
// Where the drawer stands once the third bone has freed it, until it is pulled open.
constexpr float kDrawerAjar = -0.1f;
constexpr float kDrawerOpen = -0.2f;
const Vec3 kCushionOver{-115, 30, 0};
const Vec3 kCushionBack{-115, 30, 180};

struct Pose {
  Vec3 position;
  Vec3 angles;
};
const Pose kGunHeld{{2.79f, 3.4f, -1.74f}, {40, 180, 0}};
const Pose kGunAimed{{2.79f, 3.65f, -1.72f}, {69, 180, 0}};
const Pose kGunRecoil{{2.79f, 3.65f, -1.7f}, {356, 180, 0}};

bool IsBone(const std::string& item) {
  return item == "bone1" || item == "bone2" || item == "bone3";
}

void Show(GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

}  // namespace

void Others::Declare(Declarations& d) {
  d.Ref("gameManager", gameManager);
  d.Ref("mainCtrl", mainCtrl);
  d.Ref("handle", handle);
  d.Ref("socketPanel", socketPanel);
  d.Refs("window", window);
  d.Ref("sunLight", sunLight);
  d.Ref("baseboard", baseboard);
  d.Ref("wallDirt", wallDirt);
  d.Ref("wallDirtSprite", wallDirtSprite);
  d.Ref("wallText", wallText);
  d.Ref("wallWatergun", wallWatergun);
  d.Ref("watergunParticle", watergunParticle);
  d.Ref("baseboardWater", baseboardWater);
  d.Ref("petFoodDrawer", petFoodDrawer);
  d.Refs("petFoodDrawerContents", petFoodDrawerContents, Declarations::Need::Optional);
  d.Refs("bonePiece", bonePiece);
  d.Ref("cushion", cushion);
  d.Ref("cushionSeam", cushionSeam);
  d.Ref("stickLongStage", stickLongStage);
  // Item models of the inventory: they move into the zoom view once taken.
  d.Ref("heart", heart);
  d.Ref("bone2", bone2);
  d.Ref("stick1", stick1);
  d.Ref("stick2", stick2);
  d.Ref("hat_ribbon", hat_ribbon);
  d.Ref("keyStage", keyStage);
  d.Handler("OnClickHandle", [this] { OnClickHandle(); });
  d.Handler("OnClickBaseboard", [this] { OnClickBaseboard(); });
  d.Handler("OnClickBaseboardWater", [this] { OnClickBaseboardWater(); });
  d.Handler("OnClickDirtyWall", [this] { OnClickDirtyWall(); });
  d.Handler("OnClickPetFoodDrawer", [this] { OnClickPetFoodDrawer(); });
  d.Handler("OnClickCushion", [this](const std::string& name) { OnClickCushion(name); });
  d.Handler("OnClickBone_cushion", [this] { OnClickBone_cushion(); });
  d.Handler("OnClickKey", [this] { OnClickKey(); });
  d.Handler("OnClickStick", [this](const std::string& name) { OnClickStick(name); });
  d.Handler("OnClickHook", [this] { OnClickHook(); });
}

void Others::Start() {
  const SaveData& s = save();
  handle->SetActive(s.itemHandle == "used");

  const bool closed = s.flagWindow == kWindowClose;
  socketPanel->transform.position = closed ? kSocketPanelClosed : kSocketPanelOpen;
  for (GameObject* leaf : window) leaf->transform.euler = closed ? kLeafClosed : kLeafOpen;
  sunLight->SetActive(!closed);

  cushionSeam->SetActive(!s.flagCushion);
  Show(bone2, s.flagCushion && s.itemBone[1].empty());

  // The contents keep their place in the drawer as the scene sets them in the shut drawer.
  for (GameObject* c : petFoodDrawerContents) {
    contentOffset.push_back(c ? c->transform.position.x - petFoodDrawer->transform.position.x : 0);
  }
  const bool unlocked = s.flagPetFoodStand == kStandOpen || s.flagPetFoodStand == kStandClose;
  if (unlocked) PlaceStandDrawer(s.flagPetFoodStand == kStandOpen ? kDrawerOpen : kDrawerShut);
  for (GameObject* c : petFoodDrawerContents) {
    if (c && c->tapTarget) c->tapTarget->enabled = s.flagPetFoodStand == kStandOpen;
  }
  if (unlocked) {
  }
  const bool set1 = s.flagPetFoodStand == kStandSet1;
  const bool set2 = s.flagPetFoodStand == kStandSet2;
  for (size_t i = 0; i < bonePiece.size(); ++i) {
    const bool shown = unlocked || (i == 0 && (set1 || set2)) || (i == 1 && set2);
    bonePiece[i]->SetActive(shown);
  }

  const bool washed = s.itemWatergun == kWatergunUsed;
  wallDirt->SetActive(!washed);
  wallText->SetActive(washed);
  baseboardWater->SetActive(washed);
  wallWatergun->SetActive(false);
  stickLongStage->SetActive(false);

  if (s.flagBaseboard) baseboard->transform.position = kBaseboardLifted;
}

SaveData& Others::save() const { return gameManager->saveData; }

const std::string& Others::at() const { return mainCtrl->cameraLocation; }

void Others::TouchIcon(const std::string& name) {
  if (!gameManager->touchManager) return;
  if (auto* touch = gameManager->touchManager->GetController<TouchManager>()) {
    touch->ChangeTouchIcons(name);
  }
}

void Others::Held(Tween& slot, Tween sequence, std::string_view owner) {
  StopHeld(slot, owner);
  engine().dispatcher.Hold(owner);
  const std::string name(owner);
  slot = sequence.OnComplete([this, name] { engine().dispatcher.Release(name); });
}

void Others::StopHeld(Tween& slot, std::string_view owner) {
  if (!slot.IsActive()) return;
  slot.Kill();
  engine().dispatcher.Release(owner);
}

// The window ----------------------------------------------------------------------------

void Others::OnClickHandle() {
  if (at() != "socket") {
    mainCtrl->MoveCameraPosition("socket");
    return;
  }
  SaveData& s = save();
  if (s.flagWindow == kWindowNoHandle) {
    if (gameManager->selectItem != "handle") {
      gameManager->DisplayMessage("何かを差し込む穴がある", "There's a hole to fit something in.");
      return;
    }
    PlaySound(kacha);
    handle->SetActive(true);
    s.flagWindow = kWindowOpen;
    gameManager->UsedItemAction("handle");
  } else if (s.flagWindow == kWindowOpen) {
    gameManager->ShowGetPhotoAction(5);
    for (GameObject* leaf : window) leaf->transform.euler = kLeafClosed;
    sunLight->SetActive(false);
    s.flagWindow = kWindowClose;
    gameManager->Save();
    PlaySound(rotate_02);
    TurnHandle(true);
  } else if (s.flagWindow == kWindowClose) {
    for (GameObject* leaf : window) leaf->transform.euler = kLeafOpen;
    sunLight->SetActive(true);
    s.flagWindow = kWindowOpen;
    gameManager->Save();
    PlaySound(rotate_02);
    TurnHandle(false);
  }
}

void Others::TurnHandle(bool closing) {
  TweenManager& tweens = engine().tweens;
  // Each turn starts from rest, so closing and opening both spin the handle twice.
  handle->transform.euler.z = 0;
  const Vec3 target{0, 0, closing ? 720.0f : -720.0f};
  const float panelX = closing ? kSocketPanelClosed.x : kSocketPanelOpen.x;
  Tween seq = tweens.Sequence().Link(handle).Link(socketPanel);
  seq.Insert(0, RotateTo(tweens, *handle, target, 1.0, RotateMode::Literal).SetEase(Ease::Linear));
  seq.Insert(0, MoveXTo(tweens, *socketPanel, panelX, 1.0).SetEase(Ease::Linear));
  Held(handleTween, seq, kHandleHold);
}

// The baseboard and the wall -------------------------------------------------------------

void Others::OnClickBaseboard() {
  if (at() == "baseboard") {
    mainCtrl->MoveCameraPosition("baseboardZoom");
    return;
  }
  if (at() != "baseboardZoom") {
    mainCtrl->MoveCameraPosition("baseboard");
    return;
  }
  SaveData& s = save();
  if (s.flagBaseboard) return;
  gameManager->ShowGetPhotoAction(9);
  s.flagBaseboard = true;
  if (mainCtrl->basebordCol && mainCtrl->basebordCol->tapTarget) {
    mainCtrl->basebordCol->tapTarget->enabled = false;
  }
  gameManager->Save();
  PlaySound(wood_kata);
  baseboardTween.Kill();
  baseboardTween = MoveYTo(engine().tweens, *baseboard, kBaseboardLifted.y, 0.4);
}

void Others::OnClickBaseboardWater() {
  if (at() != "baseboardZoom") mainCtrl->MoveCameraPosition("baseboard");
}

void Others::OnClickDirtyWall() {
  if (at() != "loftWall") {
    mainCtrl->MoveCameraPosition("loftWall");
    return;
  }
  const SaveData& s = save();
  if (s.itemWatergun == kWatergunUsed) return;
  if (gameManager->selectItem != "watergun") {
    gameManager->DisplayMessage("ひどく汚れている", "It's very dirty.");
    return;
  }
  if (s.itemWatergun != kWatergunFilled) {
    gameManager->DisplayMessage("水が入っていない", "There's no water in it.");
    return;
  }
  gameManager->UsedItemAction("watergun");
  WashWall();
}

void Others::WashWall() {
  TweenManager& tweens = engine().tweens;
  gameManager->PauseEventSystems();
  wallWatergun->transform.position = kGunHeld.position;
  wallWatergun->transform.euler = kGunHeld.angles;
  wallWatergun->SetActive(true);
  wallTween.Kill();
  wallTween = tweens.Sequence().Link(wallWatergun).Link(wallDirtSprite);
  wallTween.Insert(0, MoveTo(tweens, *wallWatergun, kGunAimed.position, 0.4).SetEase(Ease::OutBack));
  wallTween.Insert(0, RotateTo(tweens, *wallWatergun, kGunAimed.angles, 0.4).SetEase(Ease::OutBack));
  wallTween.InsertCallback(0.8, [this] {
    gameManager->ShowAccentEffects("key");
    if (watergunParticle->particles) watergunParticle->particles->Play();
  });
  wallTween.Insert(0.8, SpriteFadeTo(tweens, *wallDirtSprite, 0.99f, 0.4).SetEase(Ease::Linear));
  wallTween.Insert(0.8, MoveTo(tweens, *wallWatergun, kGunRecoil.position, 0.4).SetEase(Ease::OutBack));
  wallTween.Insert(0.8, RotateTo(tweens, *wallWatergun, kGunRecoil.angles, 0.4).SetEase(Ease::OutBack));
  wallTween.InsertCallback(1.2, [this] { wallText->SetActive(true); });
  wallTween.Insert(1.2, SpriteFadeTo(tweens, *wallDirtSprite, 0, 2.1).SetEase(Ease::Linear));
  wallTween.Insert(3.3, MoveTo(tweens, *wallWatergun, kGunHeld.position, 0.3).SetEase(Ease::InBack));
  wallTween.Insert(3.3, RotateTo(tweens, *wallWatergun, kGunHeld.angles, 0.3).SetEase(Ease::InBack));
  wallTween.OnComplete([this] {
    if (watergunParticle->particles) watergunParticle->particles->Stop();
    wallWatergun->SetActive(false);
    wallDirt->SetActive(false);
    baseboardWater->SetActive(true);
    Show(heart, true);
    gameManager->ReturnEventSystems();
  });
}

// The pet-food stand ---------------------------------------------------------------------

void Others::PlaceStandDrawer(float x) {
  petFoodDrawer->transform.position.x = x;
  for (size_t c = 0; c < petFoodDrawerContents.size(); ++c) {
    if (petFoodDrawerContents[c]) petFoodDrawerContents[c]->transform.position.x = x + contentOffset[c];
  }
}

Tween Others::SlideStandDrawer(float x, double duration) {
  TweenManager& tweens = engine().tweens;
  Tween move = tweens.Sequence().Append(MoveXTo(tweens, *petFoodDrawer, x, duration)).Link(petFoodDrawer);
  for (size_t c = 0; c < petFoodDrawerContents.size(); ++c) {
    GameObject* content = petFoodDrawerContents[c];
    if (!content) continue;
    move.Join(MoveXTo(tweens, *content, x + contentOffset[c], duration)).Link(content);
    if (content->tapTarget) content->tapTarget->enabled = x == kDrawerOpen;
  }
  return move;
}

void Others::OnClickPetFoodDrawer() {
  if (at() != "petFoodStand") {
    mainCtrl->MoveCameraPosition("petFoodStand");
    return;
  }
  SaveData& s = save();
  TweenManager& tweens = engine().tweens;
  if (s.flagPetFoodStand == kStandOpen) {
    PlaySound(drawer_close_01);
    s.flagPetFoodStand = kStandClose;
    gameManager->Save();
    drawerTween.Kill();
    drawerTween = SlideStandDrawer(kDrawerShut, 0.6);
  } else if (s.flagPetFoodStand == kStandClose) {
    PlaySound(drawer_01);
    gameManager->ShowGetPhotoAction(6);
    s.flagPetFoodStand = kStandOpen;
    gameManager->Save();
    drawerTween.Kill();
    drawerTween = SlideStandDrawer(kDrawerOpen, 0.6);
  } else if (!IsBone(gameManager->selectItem)) {
    PlaySound(lock_00);
    drawerTween.Kill();
    PlaceStandDrawer(kDrawerShut);
    drawerTween = tweens.Sequence()
                      .Append(SlideStandDrawer(-0.086f, 0.1))
                      .Append(SlideStandDrawer(kDrawerShut, 0.2));
  } else {
    SetBone();
  }
}

void Others::SetBone() {
  // The next free slot, whichever bone fills it.
  struct Slot {
    std::string_view before;
    std::string_view after;
  };
  static constexpr Slot kSlots[] = {
      {kStandEmpty, kStandSet1}, {kStandSet1, kStandSet2}, {kStandSet2, kStandClose}};
  SaveData& s = save();
  size_t slot = 0;
  while (slot < std::size(kSlots) && s.flagPetFoodStand != kSlots[slot].before) ++slot;
  if (slot == std::size(kSlots) || slot >= bonePiece.size()) return;
  s.flagPetFoodStand = kSlots[slot].after;
  const bool unlocked = s.flagPetFoodStand == kStandClose;
  if (unlocked) {
    int chapter = 19;
    if (!s.itemRemote.empty() && !s.itemClay.empty()) {
      chapter = 23;
    } else if (s.itemHook == "used") {
      chapter = 22;
    }
    gameManager->ChangeGameChapter(chapter);
  }
  TouchIcon("bone");
  gameManager->UsedItemAction(gameManager->selectItem);

  TweenManager& tweens = engine().tweens;
  GameObject& bone = *bonePiece[slot];
  bone.SetActive(true);
  PlaySound(wood_pachi);
  bone.transform.position.x = -0.045f;
  Tween seq = tweens.Sequence().Link(&bone);
  seq.Append(MoveXTo(tweens, bone, -0.018f, 0.4));
  if (unlocked) {
    // Once the accent fades, the freed drawer springs ajar before the player's eyes.
    seq.AppendCallback([this] { gameManager->ShowAccentEffects("unlock"); })
        .AppendInterval(kUnlockAccentTime)
        .AppendCallback([] { PlaySound(drawer_01); })
        .Append(SlideStandDrawer(kDrawerAjar, 0.3).SetEase(Ease::OutBack));
  }
  Held(drawerTween, seq, kBoneHold);
}

// The cushion ----------------------------------------------------------------------------

void Others::OnClickCushion(const std::string& name) {
  if (at() != "cushion") {
    if (at() == "default" || at() == "table") mainCtrl->MoveCameraPosition("cushion");
    return;
  }
  SaveData& s = save();
  if (name == "seam") {
    if (s.flagCushion) return;
    if (gameManager->selectItem != "scissors") {
      gameManager->DisplayMessage("よく見ると縫い目がある", "There's a stitch.");
      return;
    }
    PlaySound(scissors);
    cushionSeam->SetActive(false);
    Show(bone2, true);
    s.flagCushion = true;
    gameManager->UsedItemAction("scissors");
  } else if (name == "cushion") {
    PlaySound(cloth_00);
    cushionReverse = !cushionReverse;
    Tween turn = RotateTo(engine().tweens, *cushion, cushionReverse ? kCushionOver : kCushionBack,
                          0.4);
    Held(cushionTween, turn, kCushionHold);
  }
}

void Others::OnClickBone_cushion() {
  if (at() != "cushion") {
    mainCtrl->MoveCameraPosition("cushion");
    return;
  }
  if (cushionReverse) gameManager->GetItemActions("bone2");
}

// The key under the bed ------------------------------------------------------------------

void Others::OnClickKey() {
  if (at() != "loft" && at() != "bed") return;
  SaveData& s = save();
  if (s.itemKey == kKeyPushed) {
    gameManager->GetItemActions("key");
    return;
  }
  if (s.itemKey != kKeyUnderBed || at() != "bed") return;
  const std::string& item = gameManager->selectItem;
  if (item == "stick1" && s.itemStick1 == kStickLong) {
    PlaySound(kosure);
    s.itemKey = kKeyPushed;
    gameManager->Save();
    TouchIcon("stick1_long");
    TweenManager& tweens = engine().tweens;
    // The stick reaches in just past the key and draws it out.
    if (keyStage) stickLongStage->transform.position.z = keyStage->transform.position.z + 0.16f;
    stickLongStage->SetActive(true);
    Tween seq = tweens.Sequence().Link(stickLongStage);
    seq.Insert(0, MoveZTo(tweens, *stickLongStage, 0.47f, 1.5));
    if (keyStage) seq.Link(keyStage).Insert(0, MoveZTo(tweens, *keyStage, kKeyPushedOut.z, 1.5));
    seq.AppendCallback([this] { stickLongStage->SetActive(false); });
    Held(keyTween, seq, kKeyHold);
  } else if (item == "stick1" || item == "stick2") {
    gameManager->DisplayMessage("もう少し長ければ届きそう", "If only it were longer...");
  } else {
    gameManager->DisplayMessage("手が届かない", "I can't reach it.");
  }
}

// The coat rack and the sticks -----------------------------------------------------------

void Others::OnClickStick(const std::string& itemName) {
  SaveData& s = save();
  const std::string& item = gameManager->selectItem;
  if (itemName == "stick1") {
    if (s.itemStick1 == kStickFixed || s.itemStick1 == kStickOiled) {
      CoatRackStick(stick1, s.itemStick1, "stick1", {330, 0, 0}, "固くて外せない",
                    "The screws are too tight to remove.");
    } else if (s.itemStick1 == kStickTaken && item == "stick2") {
      JoinSticks();
    } else if (s.itemStick1 == kStickLong && item == "hook") {
      TouchIcon("hook");
      gameManager->UsedItemAction("hook");
      gameManager->GetItemActions("stick1");
    }
  } else if (itemName == "stick2") {
    if (s.itemStick2 == kStickFixed || s.itemStick2 == kStickOiled) {
      CoatRackStick(stick2, s.itemStick2, "stick2", {30, 0, 0}, "ネジがうまく回らない",
                    "The screw does not turn properly.");
    } else if (s.itemStick2 == kStickTaken && item == "stick1" && s.itemStick1 == kStickTaken) {
      JoinSticks();
    }
  } else if (itemName == "ribbon") {
    if (!s.itemRibbon.empty()) return;
    if (at() == "default") {
      mainCtrl->MoveCameraPosition("coatRack");
      return;
    }
    if (at() != "coatRack") return;
    if (item == "scissors") {
      gameManager->UsedItemAction("scissors");
      Tween wait = engine().tweens.DelayedCall(0.6, [this] { gameManager->GetItemActions("ribbon"); },
                                               true);
      wait.Link(&object());
      Held(ribbonTween, wait, kRibbonHold);
    } else if (hat_ribbon) {
      TweenManager& tweens = engine().tweens;
      ribbonTween.Kill();
      hat_ribbon->transform.euler = {0, 0, 0};
      ribbonTween = tweens.Sequence()
                        .Link(hat_ribbon)
                        .Append(RotateTo(tweens, *hat_ribbon, {20, 0, 0}, 0.1).SetEase(Ease::OutBounce))
                        .Append(RotateTo(tweens, *hat_ribbon, {0, 0, 0}, 0.2).SetEase(Ease::OutBounce));
      gameManager->DisplayMessage("しっかり縫い付けてある", "It is sewn on.");
    } else {
      gameManager->DisplayMessage("しっかり縫い付けてある", "It is sewn on.");
    }
  }
}

void Others::CoatRackStick(GameObject* stick, std::string& word, const std::string& itemName,
                           Vec3 restAngles, const char* refusalJp, const char* refusalEn) {
  if (at() == "default") {
    mainCtrl->MoveCameraPosition("coatRack");
    return;
  }
  if (at() != "coatRack") return;
  if (word == kStickOiled) {
    gameManager->GetItemActions(itemName);
    return;
  }
  if (gameManager->selectItem == "oil") {
    PlaySound(water_drop_02);
    word = kStickOiled;
    gameManager->UsedItemAction("oil");
    gameManager->DisplayMessage("油を差した", "I inserted sewing machine oil.");
    return;
  }
  PlaySound(wrench_00);
  gameManager->DisplayMessage(refusalJp, refusalEn);
  if (!stick) return;
  TweenManager& tweens = engine().tweens;
  stickTween.Kill();
  stick->transform.euler = restAngles;
  stickTween = tweens.Sequence()
                   .Link(stick)
                   .Append(RotateTo(tweens, *stick, restAngles + Vec3(0, 0, 20), 0.2))
                   .Append(RotateTo(tweens, *stick, restAngles, 0.2));
}

void Others::JoinSticks() {
  TouchIcon(gameManager->selectItem);
  gameManager->UsedItemAction("stick2");
  gameManager->GetItemActions("stick1");
}

void Others::OnClickHook() {
  const SaveData& s = save();
  // Only the joined stick takes the hook; a short one would skip the second stick.
  if (s.itemHook != "get" || gameManager->selectItem != "stick1" || s.itemStick1 != kStickLong) {
    return;
  }
  TouchIcon("stick1_long");
  gameManager->UsedItemAction("hook");
  gameManager->GetItemActions("stick1");
}

}  // namespace paw
