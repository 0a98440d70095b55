// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controller.h"
#include "platform/math.h"
#include "platform/tween.h"

namespace paw {

// The room's screen-wide veils: the dimming that pauses input while a device animates, and the
// fades into the scene and out to the next one.
class PauseAndFades {
 public:
  // Owner of the input hold a device animation's pause takes.
  static constexpr std::string_view kHold = "GameManager.Pause";

  void Declare(Declarations& d);
  void DeclarePause(Declarations& d);
  void Awake();

  // The scene fades in from `from`; `done` runs when it is clear and input is back.
  void FadeIn(Engine& engine, Color from, std::function<void()> done);
  // Fades to black, then loads `scene`.
  void FadeOutTo(Engine& engine, const std::string& scene);
  // The camera drifts to `pose` while the screen turns white, then `scene` loads.
  void WhiteOutTo(Engine& engine, Vec3 pose, const std::string& scene);
  bool fading() const;

  // Dims the room and holds input until Resume.
  void Pause(Engine& engine);
  // Lifts the dimming; `beforeInputBack` runs just before the hold is released.
  void Resume(Engine& engine, const std::function<void()>& beforeInputBack);

 private:
  GameObject* fadeObject = nullptr;
  GameObject* fade_Image = nullptr;
  Tween fadeTween;

  std::vector<GameObject*> panelPause;
  Tween pauseTween;
};

}  // namespace paw
