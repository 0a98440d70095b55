// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The built-in components a scene object may carry. They are plain data: the renderer, the
// input dispatcher and the audio system read them; controllers and tweens write them.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/math.h"

namespace paw {

class GameObject;

// A perspective camera looking along its object's forward axis.
struct Camera {
  float fieldOfView = 60;  // vertical, degrees
  Color background{0, 0, 0, 1};
  bool clearColor = true;              // false: draws over the cameras below it (depth only)
  uint32_t cullingMask = 0xFFFFFFFFu;  // bit per layer
  int depth = 0;  // drawing order: higher draws later, on top, and is ray-cast first
  float nearClip = 0.05f;
  float farClip = 200.0f;
  bool main = false;  // the scene's main camera
  // Layers it draws together with the cameras below it into one picture, kept and shown again
  // for as long as none of that changes, while anything is shown on them (a dimmed room behind
  // an overlay).
  uint32_t keptMask = 0;
};

// A lit mesh: a primitive shape ("box", "cylinder", "sphere", "quad", ...) with a colour.
struct MeshRenderer {
  bool enabled = true;
  std::string mesh = "box";
  std::string material;  // a named look ("wood", "metal", "cloth", "stone", "glass", "unlit")
  Color color{1, 1, 1, 1};
};

// A flat picture in the 3D space, one unit tall by default.
struct SpriteRenderer {
  bool enabled = true;
  std::string sprite;
  Color color{1, 1, 1, 1};
  Vec2 size{1, 1};
};

// Size of an interface element in reference-canvas pixels; its object's local position is
// its centre relative to the parent's centre, also in pixels.
struct RectSize {
  Vec2 size{100, 100};
};

// A picture of the interface. It stops touches when `raycastTarget` is set.
struct Image {
  bool enabled = true;
  std::string sprite;  // "" is a plain rectangle of the colour
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;
};

// A text label; `text` may carry inline markup: <color=#rrggbb>, <size=N>, line breaks.
struct TextLabel {
  bool enabled = true;
  std::string text;
  float fontSize = 40;
  Color color{1, 1, 1, 1};
  std::string align = "center";  // "left", "center", "right"
  bool raycastTarget = false;
};

// Alpha and interactivity applied to a whole interface subtree.
struct CanvasGroup {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// Root of an interface tree covering the reference canvas, drawn over the 3D view.
struct Canvas {
  int sortOrder = 0;  // higher draws on top and receives touches first
};

// A clickable control; not interactable means taps on it are refused.
struct Button {
  bool interactable = true;
};

// The box through which a 3D object receives taps, in the object's local space.
struct TapTarget {
  bool enabled = true;
  Vec3 center{0, 0, 0};
  Vec3 size{1, 1, 1};
};

// A billboard particle effect; the renderer simulates particles from these counters.
struct ParticleEffect {
  std::string style = "sparkle";  // "sparkle", "dust", "bubbles", ...
  Color color{1, 1, 1, 1};
  float startSpeed = 1;
  float rate = 10;  // particles per second while playing
  float lifetime = 1;
  float size = 0.1f;
  bool playing = false;
  bool playOnAwake = false;
  int burstRequests = 0;  // particles asked for by Emit since the renderer last looked

  void Play() { playing = true; }
  void Stop() { playing = false; }
  void Emit(int count) { burstRequests += count; }
};

// Drives a character's animations by named triggers. The scene data maps trigger names to
// poses the animation system plays; the last trigger is kept for tests and the renderer.
struct Animator {
  std::string lastTrigger;
  int triggerCount = 0;
  std::function<void(const std::string&)> onTrigger;

  void SetTrigger(const std::string& name) {
    lastTrigger = name;
    ++triggerCount;
    if (onTrigger) onTrigger(name);
  }
};

// A sound player. The audio system advances `time` on the frame clock while it plays; a
// clip that does not loop stops at its end.
struct AudioSource {
  std::string clip;  // "" when it holds no clip
  float volume = 1;
  bool loop = false;
  bool playing = false;
  double time = 0;          // seconds into the clip
  std::string mixerGroup;   // "SE" for effects, whose volume the mixer switches
  uint32_t playSerial = 0;  // counts Play calls, so an output device can tell a restart

  void Play() {
    playing = !clip.empty();
    time = 0;
    ++playSerial;
  }
  void Stop() {
    playing = false;
    time = 0;
  }
};

}  // namespace paw
