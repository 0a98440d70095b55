// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/normal_end.h"

#include "audio/sound_manager.h"
#include "platform/engine.h"
#include "platform/object_tweens.h"
#include "platform/screen_fade.h"

namespace paw {

// Runs the ending screen on one tween sequence at a time. Start holds the dispatcher while the
// text fades in, and the sequence itself releases it. LoadTitleScene replaces that sequence with
// the fade-out that ends in the title's load.
void NormalEnd::Declare(Declarations& d) {
  d.Ref("text_group", text_group, Needs::Group);
  d.Ref("fadeObject", fadeObject);
  d.Ref("fade_Image", fade_Image, Needs::Image);
  d.Handler("LoadTitleScene", [this] { LoadTitleScene(); });
}

void NormalEnd::Start() {
  text_group->group->alpha = 0;
  engine().dispatcher.Hold("NormalEnd");

  TweenManager& t = engine().tweens;
  sequence_ = t.Sequence();
  sequence_.Insert(2, GroupFadeTo(t, *text_group, 1, 3));
  sequence_.InsertCallback(2, [] { PlaySound(clear); });
  // The text's fade starts at 2 s and lasts 3, so the hold ends at 5 s, when the text is fully
  // shown.
  sequence_.InsertCallback(5, [this] { engine().dispatcher.Release("NormalEnd"); });
}

void NormalEnd::LoadTitleScene() {
  sequence_.Kill();
  TweenManager& t = engine().tweens;
  sequence_ = t.Sequence();
  sequence_.Insert(
      0, StartScreenFade(engine(), *fadeObject, *fade_Image, {0, 0, 0, 0}, {0, 0, 0, 1}, 1));
  sequence_.Join(GroupFadeTo(t, *text_group, 0, 1));
  // Both fades start at 0 and last 1 s, so the load comes when the screen is fully black.
  sequence_.InsertCallback(1, [this] { engine().LoadScene("Title"); });
}

}  // namespace paw
