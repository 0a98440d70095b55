// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/btn_option.h"

#include "platform/engine.h"

namespace paw {

void BtnOption::Declare(Declarations& d) {
  d.Handler("PointerDown", [this] { PointerDown(); });
  d.Handler("PointerUp", [this] { PointerUp(); });
}

void BtnOption::Start() { defaultScale_ = object().transform.scale; }

void BtnOption::PointerDown() {
  object().transform.scale = defaultScale_ - Vec3(0.05f);
  // A press abandoned by disabled input never gets its release; the late step watches for it.
  SetLateProcess(true);
}

void BtnOption::PointerUp() {
  object().transform.scale = defaultScale_;
  SetLateProcess(false);
}

void BtnOption::LateUpdate() {
  if (!engine().input.held()) PointerUp();
}

}  // namespace paw
