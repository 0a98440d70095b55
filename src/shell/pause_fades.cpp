// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/pause_fades.h"

#include <utility>

#include "platform/engine.h"
#include "platform/object_tweens.h"
#include "platform/screen_fade.h"

namespace paw {

// Runs two separate veils, each with its own tween. The fade image covers the screen for scene
// changes, and loading the next scene waits for the tween to reach its end. The pause panels dim
// the room while a named input hold is in force, so a Pause needs a matching Resume to give input
// back.
void PauseAndFades::Declare(Declarations& d) {
  d.Ref("fadeObject", fadeObject);
  d.Ref("fade_Image", fade_Image, Needs::Image);
}

void PauseAndFades::DeclarePause(Declarations& d) { d.Refs("panelPause", panelPause); }

void PauseAndFades::Awake() {
  if (fade_Image->image) fade_Image->image->color = {0, 0, 0, 1};
}

void PauseAndFades::FadeIn(Engine& engine, Color from, std::function<void()> done) {
  Engine* e = &engine;
  fadeTween = StartScreenFade(engine, *fadeObject, *fade_Image, from, {0, 0, 0, 0}, 2.0)
                  .OnComplete([this, e, done = std::move(done)] {
                    EndScreenFade(*e, *fadeObject);
                    if (done) done();
                  });
}

void PauseAndFades::FadeOutTo(Engine& engine, const std::string& scene) {
  Engine* e = &engine;
  fadeTween.Kill();
  // The callback runs two seconds after this call returns, so it keeps its own copy of the scene
  // name.
  fadeTween = StartScreenFade(engine, *fadeObject, *fade_Image, {0, 0, 0, 0}, {0, 0, 0, 1}, 2.0)
                  .OnComplete([e, scene] { e->LoadScene(scene); });
}

void PauseAndFades::WhiteOutTo(Engine& engine, Vec3 pose, const std::string& scene) {
  fade_Image->image->color = {1, 1, 1, 0};
  fadeObject->SetActive(true);
  fadeTween.Kill();

  TweenManager& tweens = engine.tweens;
  Engine* e = &engine;
  fadeTween = tweens.Sequence();
  if (GameObject* camera = engine.MainCamera()) {
    // The camera travels from 0.6 to 4.6 and the white is full at 4.1, so the scene loads as the
    // camera arrives, half a second into full white.
    fadeTween.Insert(0.6, MoveTo(tweens, *camera, pose, 4.0));
  }
  fadeTween.Insert(2.1, ImageColorTo(tweens, *fade_Image, {1, 1, 1, 1}, 2.0).SetEase(Ease::Linear))
      .InsertCallback(4.6, [e, scene] { e->LoadScene(scene); });
}

bool PauseAndFades::fading() const { return fadeObject->activeInHierarchy(); }

void PauseAndFades::Pause(Engine& engine) {
  engine.dispatcher.Hold(kHold);
  // Stops a Resume still fading out, whose completion would otherwise hide the panels shown again
  // below.
  pauseTween.Kill();
  TweenManager& tweens = engine.tweens;
  pauseTween = tweens.Sequence();
  for (GameObject* panel : panelPause) {
    panel->group->alpha = 0;
    panel->group->blocksRaycasts = true;
    panel->SetActive(true);
    pauseTween.Insert(0.0, GroupFadeTo(tweens, *panel, 0.6f, 0.3));
  }
}

void PauseAndFades::Resume(Engine& engine, const std::function<void()>& beforeInputBack) {
  pauseTween.Kill();
  TweenManager& tweens = engine.tweens;
  pauseTween = tweens.Sequence();
  for (GameObject* panel : panelPause) {
    // The dimming fades out over input that is already back.
    panel->group->blocksRaycasts = false;
    pauseTween.Insert(0.0, GroupFadeTo(tweens, *panel, 0, 0.2));
  }
  pauseTween.OnComplete([this] {
    for (GameObject* panel : panelPause) panel->SetActive(false);
  });
  // Runs while the hold is still in force, so whatever it changes is in place before input
  // returns.
  if (beforeInputBack) beforeInputBack();
  engine.dispatcher.Release(kHold);
}

}  // namespace paw
