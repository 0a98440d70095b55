// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>

#include "platform/controller.h"
#include "platform/gesture.h"
#include "platform/math.h"
#include "platform/tween.h"

namespace paw {

// Feedback for every touch of a room: a particle burst where the finger taps, the icon of an
// item used on something, and the gesture word of each release that dials and levers read.
class TouchManager : public Controller {
 public:
  void Declare(Declarations& d) override;
  void Awake() override;
  void Update() override;

  // Shows the used-item icon for `name` under the finger, shrinking and fading.
  void ChangeTouchIcons(const std::string& name);
  void PointerDownInputStart();
  void PointerUpInputEnd();
  // Classifies the last press-release pair; small moves keep the previous word.
  void GetDirection();

  Vec3 touchStartPos{0, 0, 0};
  Vec3 touchEndPos{0, 0, 0};
  Swipe Direction = Swipe::Touch;
  bool showTouchEF = false;
  Vec3 touchImagePos{0, 0, 0};

  GameObject* touchItemIcon = nullptr;
  GameObject* targetIconsImage = nullptr;
  GameObject* cameraFore = nullptr;
  GameObject* touchEF = nullptr;
  Tween usedItemTween;

  // The sprite each touch-icon word selects; the scene may name others.
  std::array<std::string, 2> imagePlate{"circle", "circle"};
  std::string imageBook = "rounded_rect";
  std::string imageOil = "circle";
  std::string imageKey = "key";
  std::array<std::string, 3> imageStick1{"rounded_rect", "rounded_rect", "rounded_rect"};
  std::string imageStick2 = "rounded_rect";
  std::string imageScissors = "star";
  std::string imageDriver = "rounded_rect";
  std::string imageBone = "paw";
  std::string imageRibbon = "heart";
  std::string imageHandle = "ring";
  std::string imageHook = "ring";
  std::string imageRemote = "rounded_rect";
  std::string imageDisk = "circle";
  std::string imageTelescope = "circle";
  std::string imageKnob = "circle";
  std::string imageNejimaki = "star";
  std::string imageValve = "ring";
  std::array<std::string, 2> imageClay{"circle", "circle"};
  std::string imageWatergun = "rounded_rect";
  std::string imageTank = "rounded_rect";
  std::string imageHeart = "heart";
  std::string imagePuzzle = "star";
  std::array<std::string, 3> imageSekiban{"panel", "panel", "panel"};
  std::string imageSekiban_full = "panel";

 private:
  // The sprite of a touch-icon word, or nullptr for a word outside the table.
  const std::string* SpriteFor(const std::string& word) const;
  // The world point 10 units in front of the foreground camera under a screen point.
  Vec3 EffectPosition(Vec3 screenPoint) const;
  Vec3 PointerPosition() const;
};

}  // namespace paw
