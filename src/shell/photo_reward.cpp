// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/photo_reward.h"

#include <utility>

#include "audio/sound_manager.h"
#include "platform/engine.h"
#include "platform/object_tweens.h"

namespace paw {
namespace {

// Plays the photo award as a single timed sequence over a dimmed room. Awake completes the
// references the scene left empty, and Play relies on the panel, image and effects parent that
// present() checks. Play takes the input hold at the start and the sequence's last callback gives
// it back, so input stays held for the whole 2.9 s.
void PlayEffect(GameObject* effect) {
  if (effect && effect->particles) effect->particles->Play();
}

}  // namespace

void PhotoReward::Declare(Declarations& d) {
  using Need = Declarations::Need;
  // Optional, since Awake fills whatever stays empty.
  d.Ref("photo_panel", photo_panel, Needs::Group, Need::Optional);
  d.Ref("photo_image", photo_image, Needs::Image, Need::Optional);
  d.Ref("kirakiraEF", kirakiraEF, Need::Optional);
  d.Ref("pikapikaEF", pikapikaEF, Need::Optional);
  d.Ref("powapowaEF", powapowaEF, Need::Optional);
  d.Ref("photoEffects", photoEffects, Need::Optional);
}

void PhotoReward::Awake(Engine& engine) {
  // clang-format off
  const std::pair<GameObject**, const char*> shared[] = {
      {&photo_panel, "CanvasGame/PhotoPanel"},
      {&photo_image, "CanvasGame/PhotoPanel/PhotoImage"},
      {&photoEffects, "PhotoEffects"},
      {&kirakiraEF, "PhotoEffects/KirakiraEF"},
      {&pikapikaEF, "PhotoEffects/PikapikaEF"},
      {&powapowaEF, "PhotoEffects/PowapowaEF"}};
  // clang-format on
  for (const auto& [slot, path] : shared) {
    // Only empty slots are looked up, so an object the scene did name is kept.
    if (!*slot) *slot = engine.world.Find(path);
  }
}

void PhotoReward::Play(Engine& engine, const std::string& sprite, GameObject& panelBackBlack,
                       GameObject& imageBackBlack, std::function<void()> done) {
  photo_tween.Kill();
  engine.dispatcher.Hold(kHold);
  photo_panel->group->alpha = 0;
  // The previous award left the picture at y 200 and scale 1, so both are set back before it
  // springs in again.
  photo_image->transform.position = {0, 0, 0};
  photo_image->transform.scale = Vec3(2.3f);
  if (photo_image->image) photo_image->image->sprite = sprite;
  panelBackBlack.SetActive(true);
  photo_panel->SetActive(true);
  // Particles live in the 3D view, so they gather just in front of wherever the camera looks.
  if (GameObject* camera = engine.MainCamera()) {
    // Moving the common parent brings all the effects along, 1.5 units ahead of the camera; the
    // spot is taken once and does not follow later camera moves.
    photoEffects->transform.position = camera->WorldPosition() + camera->Forward() * 1.5f;
  }
  PlayEffect(powapowaEF);

  TweenManager& tweens = engine.tweens;
  GameObject* backPanel = &panelBackBlack;
  Engine* e = &engine;
  photo_tween = tweens.Sequence();
  // The room dims until 1.3, then the picture shrinks from 2.3 to full size as it fades in, ready
  // at 1.7. It rests until 2.5 and flies up while everything fades, ending at 2.9 with the
  // callback.
  photo_tween.Insert(0.0, ImageFadeTo(tweens, imageBackBlack, 0.75f, 1.3))
      .InsertCallback(1.3,
                      [this] {
                        PlayEffect(kirakiraEF);
                        PlayEffect(pikapikaEF);
                        PlaySound(accent_pop);
                      })
      .Insert(1.3, ScaleTo(tweens, *photo_image, {1, 1, 1}, 0.4).SetEase(Ease::OutBack))
      .Insert(1.3, GroupFadeTo(tweens, *photo_panel, 1, 0.4))
      .Insert(2.5, MoveYTo(tweens, *photo_image, 200, 0.4).SetEase(Ease::InBack))
      .Insert(2.5, GroupFadeTo(tweens, *photo_panel, 0, 0.4))
      .Insert(2.5, ImageFadeTo(tweens, imageBackBlack, 0, 0.4))
      .InsertCallback(2.9, [this, backPanel, e, done = std::move(done)] {
        photo_panel->SetActive(false);
        backPanel->SetActive(false);
        for (GameObject* effect : {powapowaEF, kirakiraEF, pikapikaEF}) {
          if (effect && effect->particles) effect->particles->Stop();
        }
        // Called before the release, so the caller's follow-up runs with input still held.
        if (done) done();
        e->dispatcher.Release(kHold);
      });
}

}  // namespace paw
