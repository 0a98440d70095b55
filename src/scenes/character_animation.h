// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/controller.h"
#include "platform/ease.h"
#include "platform/tween.h"

namespace paw {

// Gives a character's Animator triggers something to show: each trigger names a clip of
// short pose tweens on the character's parts, read from the scene data:
//   "settings": {"clips": {"stopTrigger": [{"part": "Tail", "rotation": [0, 0, 20],
//                 "duration": 0.3, "loops": 4, "yoyo": true, "ease": "inOutSine"}]},
//                "playOnStart": "walkTrigger"}
// A step may set "position", "rotation" and "scale" (local targets), "delay" and "loops"
// (-1: endless); "part" is a path below the character, "." the character itself.
class CharacterAnimation : public Controller {
 public:
  struct PoseStep {
    std::string part;
    std::optional<Vec3> position;
    std::optional<Vec3> rotation;
    std::optional<Vec3> scale;
    double duration = 0.3;
    double delay = 0;
    int loops = 1;
    bool yoyo = false;
    Ease ease = kDefaultEase;
    GameObject* target = nullptr;  // resolved when the character wakes
  };

  void Declare(Declarations& d) override;
  void Awake() override;
  void Start() override;

  // Plays the clip of that trigger, replacing what its parts were doing; unknown names do
  // nothing (the Animator still records them).
  void Play(const std::string& trigger);

 private:
  std::map<std::string, std::vector<PoseStep>, std::less<>> clips_;
  std::string playOnStart_;
  std::vector<std::pair<GameObject*, Tween>> running_;
};

}  // namespace paw
