// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "platform/math.h"
#include "platform/tween.h"

namespace paw {

class Engine;
class GameObject;

// The owner of the input hold a screen fade takes.
inline constexpr std::string_view kScreenFadeHold = "ScreenFade";

// Starts a full-screen fade: input held (owner kScreenFadeHold), the fade object shown with
// its image at `from`, then the image's colour tweened linearly to `to` over `seconds`.
// Callers add what happens at the end: EndScreenFade, or loading the next scene (which
// drops every hold).
Tween StartScreenFade(Engine& engine, GameObject& fadeObject, GameObject& fadeImage, Color from,
                      Color to, double seconds);
// Hides the fade object and gives input back from the fade's hold.
void EndScreenFade(Engine& engine, GameObject& fadeObject);

}  // namespace paw
