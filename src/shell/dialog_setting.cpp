// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/dialog_setting.h"

#include "platform/engine.h"
#include "platform/object_tweens.h"

namespace paw {

void Dialog_Setting::Awake() { SetLateProcess(true); }

// Late steps run only while the panel is shown, after input and tween callbacks, so a panel
// opened anywhere in a frame is caught before that frame is drawn.
void Dialog_Setting::LateUpdate() {
  const long frame = engine().clock.frameCount;
  const bool justShown = lastShownFrame_ != frame - 1;
  lastShownFrame_ = frame;
  if (!justShown) return;
  popTween_.Kill();
  object().transform.scale = {0.8f, 0.8f, 0.8f};
  popTween_ = ScaleTo(engine().tweens, object(), {1, 1, 1}, 0.3).SetEase(Ease::OutCubic);
}

}  // namespace paw
