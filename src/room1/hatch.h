// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "navigation/place.h"
#include "platform/controller.h"
#include "platform/gesture.h"
#include "platform/tween.h"
#include "room1/solutions.h"
#include "save/save_words.h"

namespace paw {

class GameManager;
class MainCtrl;
class TouchManager;

// State words of the door button (`flagDoorBtn`): hidden, found, cover open, hatch door open.
inline constexpr DoorBtn kDoorBtnFind = DoorBtn::kFind;
inline constexpr DoorBtn kDoorBtnOpen = DoorBtn::kOpen;
inline constexpr DoorBtn kDoorBtnHatchOpen = DoorBtn::kHatchOpen;
// State words of the dog's cover (`flagDogCover`).
inline constexpr DoorState kDogCoverLock = DoorState::kLock;
inline constexpr DoorState kDogCoverOpen = DoorState::kOpen;
inline constexpr DoorState kDogCoverClose = DoorState::kClose;
// The hatch once the name dials are solved (`flagHatch`).
inline constexpr HatchLock kHatchUnlock = HatchLock::kUnlock;

// The way out of room 1: the pet furniture over the door button, the button and its cover,
// the hatch door, and the dog-shaped hatch with its winding key, cover, six name dials and
// heart button. The right name opens the hatch, and the open hatch leads to "Movie2".
class hatch : public Controller {
 public:
  void Declare(Declarations& d) override;
  void Start() override;

  void OnClickDoorBtn();
  void FindDoorBtn();
  void PointerDownDoorBtn();
  void PointerUpDoorBtn();
  void OnClickHatch();
  void OnClickNejimaki();
  void OnClickDogCover();
  void PointerDownHeartBtn();
  void PointerUpHeartBtn();
  void PointerDownDogDial();
  void PointerUpDogDial(int num);

  GameManager* gameManager = nullptr;
  MainCtrl* mainCtrl = nullptr;
  TouchManager* touchManager = nullptr;
  GameObject* mainCamera = nullptr;
  GameObject* cam = nullptr;
  GameObject* petBed = nullptr;
  GameObject* petStand = nullptr;
  GameObject* petMat = nullptr;
  GameObject* doorBtnKnob = nullptr;
  GameObject* doorBtnCover = nullptr;
  GameObject* doorBtn = nullptr;
  GameObject* hatchObject = nullptr;
  GameObject* hatchDoor = nullptr;
  GameObject* dogCover = nullptr;
  std::vector<GameObject*> dogNameDial;
  GameObject* dogHeart = nullptr;
  GameObject* dogHeartRenderer = nullptr;
  GameObject* heartSocket = nullptr;
  GameObject* hatchCoverR = nullptr;
  GameObject* hatchCoverL = nullptr;
  GameObject* nejimaki = nullptr;
  GameObject* dogEye = nullptr;
  GameObject* petMatCol = nullptr;
  GameObject* fx_powa = nullptr;
  double tweenTime = 0.4;

 private:
  void OnDogDialSwitch(int num, Swipe direction);
  void CheckDogDialPass();
  void OpenHatchMovie();
  void RotateNejimaki();
  void MovePetPlace();

  void OpenDoorBtnCover();
  void OpenHatchDoor();
  void WindNejimaki();
  void FitHeart();
  void EnablePetMat(bool enabled);
  void DrawHeart(bool drawn);
  Place Location() const;

  // One running animation per choreography.
  Tween movieTween;     // furniture move, hatch door, key winding, hatch opening
  Tween knobTween;      // fitting the knob and opening the cover
  Tween doorBtnTween;   // the button's squash
  Tween heartTween;     // fitting the heart, and its squash
  Tween coverTween;     // the dog's cover
  Tween nejimakiTween;  // the key turning for good
  std::array<Tween, room1_solutions::kDogDials.size()> dialTween;
};

}  // namespace paw
