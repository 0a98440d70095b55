// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/controller.h"
#include "platform/tween.h"

namespace paw {

// Pops a dialog panel in each time it is shown: from 0.8 of its size to full in 0.3 s.
class Dialog_Setting : public Controller {
 public:
  void Awake() override;
  void LateUpdate() override;

 private:
  // The frame of the last late step in which the panel was shown; a gap means it was hidden.
  long lastShownFrame_ = -2;
  Tween popTween_;
};

}  // namespace paw
