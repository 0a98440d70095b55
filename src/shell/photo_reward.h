// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/controller.h"
#include "platform/tween.h"

namespace paw {

// The album photo a puzzle awards: the picture springs out of sparkles in front of the camera,
// then flies up to the header, whose album button is told a new photo came.
class PhotoReward {
 public:
  // Owner of the input hold the reward takes while it plays.
  static constexpr std::string_view kHold = "GameManager.PhotoReward";

  void Declare(Declarations& d);
  // Scenes that leave the panel and effects unset get the shared interface's own objects.
  void Awake(Engine& engine);

  // Plays the reward for a photo showing `sprite`; `done` runs when it has flown away.
  void Play(Engine& engine, const std::string& sprite, GameObject& panelBackBlack,
            GameObject& imageBackBlack, std::function<void()> done);
  // The scene has what the reward draws on.
  bool present() const { return photo_panel && photo_image && photoEffects; }

 private:
  GameObject* photo_panel = nullptr;
  GameObject* photo_image = nullptr;
  GameObject* kirakiraEF = nullptr;
  GameObject* pikapikaEF = nullptr;
  GameObject* powapowaEF = nullptr;
  // The effects' common parent, placed in front of the camera when a photo is awarded.
  GameObject* photoEffects = nullptr;
  Tween photo_tween;
};

}  // namespace paw
