// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "navigation/viewpoint_camera.h"

namespace paw {

class TapFinger;

// The prologue's camera: it turns only left and right, teaches the swipe and the tap with
// two hint fingers, steps up to the album and, on a second tap, plays the album's opening
// that leads into room 1.
class MainCtrl_prologue : public ViewpointCamera {
 public:
  MainCtrl_prologue();

  void Declare(Declarations& d) override;
  void Start() override;
  void Update() override;

  using ViewpointCamera::MoveCameraPosition;
  void MoveCameraPosition(Place place) override;
  void OnClickBtnBack() override;
  void OnClickAlbum();
  void ShakeTest();

  TapFinger* flickFinger = nullptr;
  TapFinger* tapFinger = nullptr;
  GameObject* fx_dust_obj = nullptr;
  bool movedSwipe = false;
  GameObject* album_animControl = nullptr;
  GameObject* album = nullptr;
  GameObject* fadeObj = nullptr;
  GameObject* fadeImg = nullptr;
  GameObject* fx_powapowa = nullptr;
  GameObject* fx_light = nullptr;
  GameObject* fx_powa = nullptr;
  GameObject* fx_charge = nullptr;
  GameObject* fx_pikapika = nullptr;

  // The camera shake.
  double duration = 2;
  float strength = 0.06f;
  int vibrato = 6;
  float randomness = 90;
  bool snapping = false;
  bool fadeOut = true;

 private:
  void Trigger(const char* name);
  static void Play(GameObject* effect);
  static void Stop(GameObject* effect);

  Tween albumTween_;
};

}  // namespace paw
