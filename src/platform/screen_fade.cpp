// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/screen_fade.h"

#include "platform/engine.h"
#include "platform/object_tweens.h"

namespace paw {

// Pairs a linear image-colour tween with an input hold that stays until EndScreenFade is called,
// even after the tween finishes.
Tween StartScreenFade(Engine& engine, GameObject& fadeObject, GameObject& fadeImage, Color from,
                      Color to, double seconds) {
  // Set before activation, so the object never becomes active with an earlier fade's colour.
  if (fadeImage.image) fadeImage.image->color = from;
  engine.dispatcher.Hold(kScreenFadeHold);
  fadeObject.SetActive(true);
  return ImageColorTo(engine.tweens, fadeImage, to, seconds).SetEase(Ease::Linear);
}

void EndScreenFade(Engine& engine, GameObject& fadeObject) {
  fadeObject.SetActive(false);
  engine.dispatcher.Release(kScreenFadeHold);
}

}  // namespace paw
