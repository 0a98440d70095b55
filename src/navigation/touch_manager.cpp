// SPDX-License-Identifier: GPL-3.0-or-later
#include "navigation/touch_manager.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "platform/engine.h"
#include "platform/gesture.h"
#include "platform/object_tweens.h"
#include "platform/view.h"

namespace paw {

// Remembers the gesture of each touch and draws feedback where the finger is. A press stores the
// start point and a release the end point, and the pair is classified into Direction, which stays
// set between touches. On a release whose gesture is Touch, Update emits one particle, unless
// ChangeTouchIcons has raised showTouchEF; that release then only clears the flag, so the item
// icon takes the particle's place. Both effects get their world position from EffectPosition.
void TouchManager::Declare(Declarations& d) {
  d.Ref("touchItemIcon", touchItemIcon);
  d.Ref("targetIconsImage", targetIconsImage, Needs::Sprite);
  d.Ref("cameraFore", cameraFore, Needs::Camera);
  d.Ref("touchEF", touchEF, Needs::Particles);
  // An unknown word leaves Direction unchanged and reports false.
  d.SettingWith("Direction", [this](const nlohmann::json& value) {
    const std::optional<Swipe> swipe = SwipeNamed(value.get<std::string>());
    if (swipe) Direction = *swipe;
    return swipe.has_value();
  });
  d.Setting("imagePlate", imagePlate);
  d.Setting("imageBook", imageBook);
  d.Setting("imageOil", imageOil);
  d.Setting("imageKey", imageKey);
  d.Setting("imageStick1", imageStick1);
  d.Setting("imageStick2", imageStick2);
  d.Setting("imageScissors", imageScissors);
  d.Setting("imageDriver", imageDriver);
  d.Setting("imageBone", imageBone);
  d.Setting("imageRibbon", imageRibbon);
  d.Setting("imageHandle", imageHandle);
  d.Setting("imageHook", imageHook);
  d.Setting("imageRemote", imageRemote);
  d.Setting("imageDisk", imageDisk);
  d.Setting("imageTelescope", imageTelescope);
  d.Setting("imageKnob", imageKnob);
  d.Setting("imageNejimaki", imageNejimaki);
  d.Setting("imageValve", imageValve);
  d.Setting("imageClay", imageClay);
  d.Setting("imageWatergun", imageWatergun);
  d.Setting("imageTank", imageTank);
  d.Setting("imageHeart", imageHeart);
  d.Setting("imagePuzzle", imagePuzzle);
  d.Setting("imageSekiban", imageSekiban);
  d.Setting("imageSekiban_full", imageSekiban_full);
  d.Handler("ChangeTouchIcons", [this](const std::string& name) { ChangeTouchIcons(name); });
  d.Handler("PointerDownInputStart", [this] { PointerDownInputStart(); });
  d.Handler("PointerUpInputEnd", [this] { PointerUpInputEnd(); });
}

void TouchManager::Awake() { SetProcess(true); }

// The press is handled before the release, so a touch that starts and ends within one frame is
// measured from its own start point, not from the previous touch's.
void TouchManager::Update() {
  const Input& input = engine().input;
  if (input.pressedThisFrame()) PointerDownInputStart();
  if (!input.releasedThisFrame()) return;
  PointerUpInputEnd();
  if (Direction == Swipe::Touch && !showTouchEF) {
    touchImagePos = EffectPosition(touchEndPos);
    touchEF->transform.position = touchImagePos;
    if (touchEF->particles) touchEF->particles->Emit(1);
  } else {
    // A release that emits nothing ends here, swipes included, so one call of ChangeTouchIcons
    // holds back the particle of one release at most.
    showTouchEF = false;
  }
}

Vec3 TouchManager::PointerPosition() const {
  const Vec2 p = engine().input.position();
  return {p.x, p.y, 0};
}

void TouchManager::PointerDownInputStart() { touchStartPos = PointerPosition(); }

// The end point must be stored first, because GetDirection reads both points.
void TouchManager::PointerUpInputEnd() {
  touchEndPos = PointerPosition();
  GetDirection();
}

void TouchManager::GetDirection() {
  // A move too short to be a swipe keeps the previous gesture.
  const Swipe swipe = ClassifyGesture(Vec2(touchEndPos - touchStartPos), kSwipeThreshold);
  if (swipe != Swipe::None) Direction = swipe;
}

Vec3 TouchManager::EffectPosition(Vec3 screenPoint) const {
  // Our foreground camera has perspective, so "under the finger" is taken along its ray.
  return ScreenToWorldPoint(*cameraFore, Vec2(screenPoint), 10, engine().screen());
}

// The table holds pointers to the members, so a lookup yields whatever name the scene has set.
// Words with several forms pick a slot of an array: "stick1_hook" gives imageStick1[2]. The result
// points into this object and must not outlive it.
const std::string* TouchManager::SpriteFor(const std::string& word) const {
  const std::pair<const char*, const std::string*> table[] = {
      {"book", &imageBook},
      {"oil", &imageOil},
      {"key", &imageKey},
      {"plate_dirt", &imagePlate[0]},
      {"plate", &imagePlate[1]},
      {"stick1", &imageStick1[0]},
      {"stick1_long", &imageStick1[1]},
      {"stick1_hook", &imageStick1[2]},
      {"stick2", &imageStick2},
      {"scissors", &imageScissors},
      {"driver", &imageDriver},
      {"bone", &imageBone},
      {"ribbon", &imageRibbon},
      {"handle", &imageHandle},
      {"hook", &imageHook},
      {"telescope", &imageTelescope},
      {"knob", &imageKnob},
      {"nejimaki", &imageNejimaki},
      {"valve", &imageValve},
      {"clay", &imageClay[0]},
      {"clay_hot", &imageClay[1]},
      {"watergun", &imageWatergun},
      {"tank", &imageTank},
      {"heart", &imageHeart},
      {"puzzle", &imagePuzzle},
      {"sekiban0", &imageSekiban[0]},
      {"sekiban1", &imageSekiban[1]},
      {"sekiban2", &imageSekiban[2]},
      {"sekiban_full", &imageSekiban_full},
      {"remote", &imageRemote},
      {"disk", &imageDisk},
  };
  for (const auto& [name, sprite] : table) {
    if (word == name) return sprite;
  }
  return nullptr;
}

void TouchManager::ChangeTouchIcons(const std::string& name) {
  showTouchEF = true;
  // A word outside the table keeps the sprite shown last, yet the icon still appears and fades.
  if (const std::string* sprite = SpriteFor(name); sprite && targetIconsImage->sprite) {
    targetIconsImage->sprite->sprite = *sprite;
  }
  touchImagePos = EffectPosition(PointerPosition());
  touchItemIcon->transform.position = touchImagePos;

  // The earlier animation has to stop before the scale and colour are reset; otherwise it would go
  // on shrinking and fading the icon, and its completion would hide the new one early.
  usedItemTween.Kill();
  touchItemIcon->transform.scale = {0.5f, 0.5f, 0.5f};
  // The last run faded the image to alpha 0, so full opacity is restored before the icon is shown
  // again.
  if (targetIconsImage->sprite) targetIconsImage->sprite->color = {1, 1, 1, 1};
  touchItemIcon->SetActive(true);
  TweenManager& tweens = engine().tweens;
  usedItemTween = tweens.Sequence().Link(touchItemIcon);
  // Both tweens start at time 0 and last one second: the scale halves from 0.5 to 0.25 while the
  // alpha falls from 1 to 0. Only then is the icon switched off.
  usedItemTween.Insert(0, ScaleTo(tweens, *touchItemIcon, {0.25f, 0.25f, 0.25f}, 1.0))
      .Insert(0, SpriteFadeTo(tweens, *targetIconsImage, 0, 1.0))
      .OnComplete([this] { touchItemIcon->SetActive(false); });
}

}  // namespace paw
