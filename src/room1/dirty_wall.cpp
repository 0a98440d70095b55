// SPDX-License-Identifier: GPL-3.0-or-later
#include "room1/dirty_wall.h"

#include "navigation/main_ctrl.h"
#include "platform/engine.h"
#include "platform/object_tweens.h"
#include "room1/others_words.h"
#include "save/save_data.h"
#include "shell/game_manager.h"

namespace paw {
namespace {

// Washes the loft wall with the filled water gun and uncovers the writing behind the dirt. A tap
// passes checks for the place, an earlier wash, the selected item and the filling; then the gun is
// spent and WashWall plays one sequence between fixed poses. Start rebuilds the dirty or the
// washed wall from itemWatergun alone, so there is no separate flag to keep in step.
struct Pose {
  Vec3 position;
  Vec3 angles;
};
const Pose kGunHeld{{2.79f, 3.4f, -1.74f}, {40, 180, 0}};
const Pose kGunAimed{{2.79f, 3.65f, -1.72f}, {69, 180, 0}};
const Pose kGunRecoil{{2.79f, 3.65f, -1.7f}, {356, 180, 0}};

}  // namespace

void DirtyWall::Declare(Declarations& d) {
  d.Ref("wallDirt", wallDirt);
  d.Ref("wallDirtSprite", wallDirtSprite);
  d.Ref("wallText", wallText);
  d.Ref("wallWatergun", wallWatergun);
  d.Ref("watergunParticle", watergunParticle);
  d.Ref("baseboardWater", baseboardWater);
  d.Ref("heart", heart);
}

void DirtyWall::Start() {
  const bool washed = save().itemWatergun == kWatergunUsed;
  wallDirt->SetActive(!washed);
  wallText->SetActive(washed);
  baseboardWater->SetActive(washed);
  // The gun model belongs to the movie: WashWall shows it and hides it again at the end.
  wallWatergun->SetActive(false);
}

void DirtyWall::OnClickDirtyWall() {
  if (at() != Place::LoftWall) {
    view().MoveCameraPosition(Place::LoftWall);
    return;
  }
  const SaveData& s = save();
  if (s.itemWatergun == kWatergunUsed) return;
  if (game().selectItem != Item::Watergun) {
    game().DisplayMessage("ひどく汚れている", "It's very dirty.");
    return;
  }
  if (s.itemWatergun != kWatergunFilled) {
    game().DisplayMessage("水が入っていない", "There's no water in it.");
    return;
  }
  game().UsedItemAction("watergun");
  WashWall();
}

// Timeline in seconds: the gun lifts from 0 to 0.4, sprays from 0.8, is lowered from 3.3, and the
// sequence completes at 3.6. Input stays paused until OnComplete returns it, so the two calls must
// stay paired.
void DirtyWall::WashWall() {
  TweenManager& tweens = engine().tweens;
  game().PauseEventSystems();
  wallWatergun->transform.position = kGunHeld.position;
  wallWatergun->transform.euler = kGunHeld.angles;
  wallWatergun->SetActive(true);
  wallTween_.Kill();
  wallTween_ = tweens.Sequence().Link(wallWatergun).Link(wallDirtSprite);
  wallTween_.Insert(0,
                    MoveTo(tweens, *wallWatergun, kGunAimed.position, 0.4).SetEase(Ease::OutBack));
  wallTween_.Insert(0,
                    RotateTo(tweens, *wallWatergun, kGunAimed.angles, 0.4).SetEase(Ease::OutBack));
  wallTween_.InsertCallback(0.8, [this] {
    game().ShowAccentEffects("key");
    if (watergunParticle->particles) watergunParticle->particles->Play();
  });
  // This slight fade ends at 1.2, where the text is switched on while the dirt is still almost
  // opaque; the 2.1 s fade that follows then uncovers it gradually, until 3.3.
  wallTween_.Insert(0.8, SpriteFadeTo(tweens, *wallDirtSprite, 0.99f, 0.4).SetEase(Ease::Linear));
  wallTween_.Insert(0.8,
                    MoveTo(tweens, *wallWatergun, kGunRecoil.position, 0.4).SetEase(Ease::OutBack));
  wallTween_.Insert(0.8,
                    RotateTo(tweens, *wallWatergun, kGunRecoil.angles, 0.4).SetEase(Ease::OutBack));
  wallTween_.InsertCallback(1.2, [this] { wallText->SetActive(true); });
  wallTween_.Insert(1.2, SpriteFadeTo(tweens, *wallDirtSprite, 0, 2.1).SetEase(Ease::Linear));
  wallTween_.Insert(3.3,
                    MoveTo(tweens, *wallWatergun, kGunHeld.position, 0.3).SetEase(Ease::InBack));
  wallTween_.Insert(3.3,
                    RotateTo(tweens, *wallWatergun, kGunHeld.angles, 0.3).SetEase(Ease::InBack));
  wallTween_.OnComplete([this] {
    if (watergunParticle->particles) watergunParticle->particles->Stop();
    wallWatergun->SetActive(false);
    wallDirt->SetActive(false);
    baseboardWater->SetActive(true);
    Show(heart, true);
    game().ReturnEventSystems();
  });
}

}  // namespace paw
