#pragma once

#include "platform/math.h"
#include "platform/tween.h"

namespace paw {

class Engine;
class GameObject;

// Starts a full-screen fade: input off, the fade object shown with its image at `from`,
// then the image's colour tweened linearly to `to` over `seconds`. Callers add what happens
// at the end (hide it and give input back, or load the next scene).
Tween StartScreenFade(Engine& engine, GameObject& fadeObject, GameObject& fadeImage, Color from,
                      Color to, double seconds);

}  // namespace paw
