// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/clear_scene.h"

#include "audio/sound_manager.h"
#include "platform/engine.h"
#include "platform/object_tweens.h"
#include "platform/screen_fade.h"

namespace paw {

// Plays the ending's entrance on one timeline and, when the LoadTitleScene handler is called,
// replaces it with a fade to black that loads the title. Both fades use the same image and are
// kept in the same tween handle.
void ClearScene::Declare(Declarations& d) {
  d.Ref("congrats_obj", congrats_obj, Needs::Group);
  d.Ref("fadeObject", fadeObject);
  d.Ref("fade_Image", fade_Image, Needs::Image);
  d.Handler("LoadTitleScene", [this] { LoadTitleScene(); });
}

void ClearScene::Start() {
  congrats_obj->transform.scale = {1.2f, 1.2f, 1.2f};
  congrats_obj->group->alpha = 0;
  fade_Image->image->color = {1, 1, 1, 1};
  // Released under the same name by the callback at 2, once the flash has cleared and the panel
  // has settled.
  engine().dispatcher.Hold("ClearScene");
  fadeObject->SetActive(true);
  PlaySound(clear);

  TweenManager& t = engine().tweens;
  sequence_ = t.Sequence();
  sequence_.Insert(0, ImageColorTo(t, *fade_Image, {1, 1, 1, 0}, 2).SetEase(Ease::Linear));
  sequence_.Insert(1, ScaleTo(t, *congrats_obj, {1, 1, 1}, 1));
  sequence_.Join(GroupFadeTo(t, *congrats_obj, 1, 1));
  sequence_.InsertCallback(2, [this] {
    fadeObject->SetActive(false);
    engine().dispatcher.Release("ClearScene");
  });
}

void ClearScene::LoadTitleScene() {
  // Left running, the entrance would keep driving the same image, and its callback would hide
  // fadeObject during the new fade.
  sequence_.Kill();
  sequence_ = StartScreenFade(engine(), *fadeObject, *fade_Image, {0, 0, 0, 0}, {0, 0, 0, 1}, 1)
                  .OnComplete([this] { engine().LoadScene("Title"); });
}

}  // namespace paw
