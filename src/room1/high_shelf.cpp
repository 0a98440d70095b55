// SPDX-License-Identifier: GPL-3.0-or-later
#include "room1/high_shelf.h"

#include "audio/sound_manager.h"
#include "navigation/main_ctrl.h"
#include "navigation/touch_manager.h"
#include "platform/engine.h"
#include "platform/object_ref.h"
#include "platform/object_tweens.h"
#include "save/chapters.h"
#include "shell/game_manager.h"

namespace paw {
namespace {

// Opens the shelf's flap for good and runs the view through the telescope. One click handler picks
// its action from the camera's place and the save words: at the loft a click leads to the
// telescope, at the shelf it tries the selected stick, and elsewhere it brings the camera to the
// shelf. Start hands ShowTelescope and HideTelescope to mainCtrl as callbacks. Both run on
// telescopeTween, and each kills it first, so showing and hiding never animate the same frame
// together.
constexpr std::string_view kFlapHold = "HighShelf";
constexpr std::string_view kTelescopeHold = "HighShelf.Telescope";

const Vec3 kFlapOpen{0, 0, 330};
// The telescope's framing: the camera turned across the room, magnified.
const Vec3 kScopeAngles{8.6f, 259.33f, 0};
constexpr float kScopeFov = 5;
constexpr float kFrameHiddenY = -900;

struct Pose {
  Vec3 position;
  Vec3 angles;
};
const Pose kRemoteOnShelf{{-2.37f, 2.7f, 0.49f}, {10, 90, 0}};
const Pose kRemoteOnFloor{{-1.7f, 0.02f, 0.49f}, {0, 300, 0}};
const Pose kClayOnFloor{{-1, 0.02f, -0.2f}, {0, 25, 0}};

// A null object is skipped, so OpenFlap can pose the remote and the clay without checking them
// first.
void SetPose(GameObject* o, const Pose& pose) {
  if (!o) return;
  o->transform.position = pose.position;
  o->transform.euler = pose.angles;
}

}  // namespace

void HighShelf::Declare(Declarations& d) {
  using Need = Declarations::Need;
  d.Ref("gameManager", gameManager);
  d.Ref("mainCtrl", mainCtrl);
  d.Ref("mainCamera", mainCamera);
  d.Ref("cam", cam);
  d.Ref("telescopePanel", telescopePanel);
  d.Ref("telescopeBack", telescopeBack);
  d.Ref("telescopeFront", telescopeFront);
  d.Ref("imageMosaic", imageMosaic);
  d.Ref("imageScope", imageScope);
  // The fallen items and the pet mat belong to the inventory and the hatch.
  d.Ref("remoteCon", remoteCon);
  d.Ref("clay", clay);
  d.Ref("petMatCol", petMatCol, Need::Optional);
  d.Handler("HighShelfPointerClick", [this] { HighShelfPointerClick(); });
}

void HighShelf::Start() {
  // The lambdas capture this and are kept by mainCtrl, hence the tie to this object through
  // WhileAlive.
  mainCtrl->showTelescope = WhileAlive(&object(), [this] { ShowTelescope(); });
  mainCtrl->hideTelescope = WhileAlive(&object(), [this] { HideTelescope(); });
  telescopePanel->SetActive(false);
  // A flap already open in the save is set straight to the angle that OpenFlap's tween ends on.
  if (save().flagHighShelf == kHighShelfUnlock) object().transform.euler = kFlapOpen;
}

SaveData& HighShelf::save() const { return gameManager->saveData; }

void HighShelf::HighShelfPointerClick() {
  SaveData& s = save();
  const Place at = mainCtrl->cameraLocation;
  if (at == Place::Loft) {
    if (s.flagHighShelf != kHighShelfUnlock) {
      gameManager->DisplayMessage("手が届かない", "It's out of reach.");
      return;
    }
    // The telescope must be selected until its state is kUsed; after that a click at the loft
    // needs no selection.
    if (gameManager->selectItem != Item::Telescope && s.itemTelescope != ItemState::kUsed) {
      gameManager->DisplayMessage("遠くてよく見えない", "It was too far away to see clearly.");
      return;
    }
    // The first look alone changes the chapter, enables the pet mat's tap target and saves.
    // flagTelescope keeps later looks from repeating this.
    if (!s.flagTelescope) {
      gameManager->ChangeGameChapter(chapter::kButtonSighted);
      s.flagTelescope = true;
      if (petMatCol && petMatCol->tapTarget) petMatCol->tapTarget->enabled = true;
      gameManager->Save();
    }
    if (s.itemTelescope != ItemState::kUsed && gameManager->touchManager) {
      if (auto* touch = gameManager->touchManager->GetController<TouchManager>()) {
        touch->ChangeTouchIcons("telescope");
      }
    }
    mainCtrl->MoveCameraPosition(Place::Telescope);
    return;
  }
  if (at != Place::HighShelf) {
    mainCtrl->MoveCameraPosition(Place::HighShelf);
    return;
  }
  // An open flap ignores further clicks. OpenFlap sets the flag before its animation starts, so a
  // click during the fall ends here too.
  if (s.flagHighShelf != kHighShelfLock) return;
  const std::string& item = gameManager->selectItem;
  // Stick1 opens the flap only in its hooked state. Unhooked, or with Stick2 selected, the player
  // gets a different hint from the one for other items.
  if (item == Item::Stick1 && s.itemStick1 == ItemState::kHook) {
    OpenFlap();
  } else if (item == Item::Stick1 || item == Item::Stick2) {
    gameManager->DisplayMessage("このままでは引っ張れない", "I can't open it like this.");
  } else {
    gameManager->DisplayMessage("手が届かない", "It's out of reach.");
  }
}

void HighShelf::OpenFlap() {
  save().flagHighShelf = kHighShelfUnlock;
  gameManager->UsedItemAction("stick1");

  TweenManager& tweens = engine().tweens;
  flapTween.Kill();
  SetPose(remoteCon, kRemoteOnShelf);
  flapTween = tweens.Sequence().Link(&object()).HoldInput(engine().dispatcher, kFlapHold);
  PlaySound(wood_kata);
  flapTween.Insert(0, RotateTo(tweens, object(), kFlapOpen, 0.8).SetEase(Ease::OutBounce));
  if (clay) {
    // Linked to the fallen items as well, because the callbacks below use them.
    flapTween.Link(clay);
    flapTween.InsertCallback(0.3, [this] { clay->SetActive(true); });
    flapTween.Insert(0.3, MoveTo(tweens, *clay, {-2.36f, 0.02f, 0.2f}, 1.0).SetEase(Ease::Linear));
    flapTween.Insert(0.3, RotateTo(tweens, *clay, {40, 25, 120}, 0.6));
  }
  if (remoteCon) {
    flapTween.Link(remoteCon);
    flapTween.InsertCallback(0.4, [this] { remoteCon->SetActive(true); });
    flapTween.Insert(0.4,
                     MoveTo(tweens, *remoteCon, {-2.36f, 0.02f, 0.49f}, 1.0).SetEase(Ease::Linear));
    flapTween.Insert(0.4, RotateTo(tweens, *remoteCon, {0, 180, 90}, 0.6));
  }
  flapTween.InsertCallback(1.0, [] { PlaySound(drop_00); });
  // The remote's fall starts at 0.4 and lasts 1.0, so by 1.4 both items have landed. They are then
  // set to their resting poses; the clay, for example, jumps from x -2.36 to -1.
  flapTween.InsertCallback(1.4, [this] {
    SetPose(remoteCon, kRemoteOnFloor);
    SetPose(clay, kClayOnFloor);
  });
}

void HighShelf::ShowTelescope() {
  telescopeTween.Kill();
  TweenManager& tweens = engine().tweens;
  // Frame and backdrop are reset before the panel appears, since a hide that was cut short can
  // leave them partly moved or faded.
  telescopeFront->transform.position = {0, kFrameHiddenY, 0};
  telescopeFront->transform.scale = {0, 0, 0};
  if (telescopeBack->image) telescopeBack->image->color = {0, 0, 0, 0};
  telescopePanel->SetActive(true);
  telescopeTween = tweens.Sequence().Link(telescopePanel);
  telescopeTween.Insert(0, ImageFadeTo(tweens, *telescopeBack, 1, 0.2));
  // At 0.2 the backdrop has just reached full alpha and the frame is only starting to grow, so the
  // jump in angle and field of view happens behind it.
  telescopeTween.InsertCallback(0.2, [this] {
    imageMosaic->SetActive(false);
    imageScope->SetActive(true);
    mainCamera->transform.euler = kScopeAngles;
    if (cam->camera) cam->camera->fieldOfView = kScopeFov;
  });
  telescopeTween.Insert(0.2, MoveYTo(tweens, *telescopeFront, 0, 0.4).SetEase(Ease::OutQuart));
  telescopeTween.Insert(0.2,
                        ScaleTo(tweens, *telescopeFront, {1, 1, 1}, 0.2).SetEase(Ease::OutQuart));
}

void HighShelf::HideTelescope() {
  telescopeTween.Kill();
  TweenManager& tweens = engine().tweens;
  telescopeTween =
      tweens.Sequence().Link(telescopePanel).HoldInput(engine().dispatcher, kTelescopeHold);
  telescopeTween.Insert(
      0, MoveYTo(tweens, *telescopeFront, kFrameHiddenY, 0.3).SetEase(Ease::OutQuart));
  telescopeTween.Insert(0.1,
                        ScaleTo(tweens, *telescopeFront, {0, 0, 0}, 0.1).SetEase(Ease::OutQuart));
  // The frame has shrunk to nothing by 0.2 (0.1 + 0.1) and the backdrop starts fading at 0.3. The
  // camera's return falls between the two, while the room is still covered.
  telescopeTween.InsertCallback(0.2, [this] {
    mainCtrl->MoveCameraPosition(Place::BackTelescope);
    imageMosaic->SetActive(true);
    imageScope->SetActive(false);
  });
  telescopeTween.Insert(0.3, ImageFadeTo(tweens, *telescopeBack, 0, 0.2));
  // The panel must stay active until the backdrop has faded out, at 0.5.
  telescopeTween.OnComplete([this] { telescopePanel->SetActive(false); });
}

}  // namespace paw
