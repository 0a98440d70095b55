// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/controller.h"

namespace paw {

// Hold-to-skip for a cutscene the player has seen before: a press held anywhere for
// `kHoldSeconds` fills a ring of marks under the finger, then ends the cutscene, once. A
// shorter press does nothing. Seen cutscenes are remembered in the preferences store, never
// in the save record. The ring is the scene's "SkipRing" object under its canvas; its one
// "Mark" child is copied round the circle at start.
class SkipHold {
 public:
  static constexpr double kHoldSeconds = 1.0;
  static constexpr int kMarks = 24;
  static constexpr float kRadius = 78;

  // The preferences key that says `scene` was watched to its end.
  static std::string WatchedKey(const std::string& scene);

  // Reads whether `scene` was watched and builds the ring; `skip` ends the cutscene. A null
  // `ring` leaves the cutscene unskippable.
  void Start(Controller& owner, GameObject* ring, std::string scene, std::function<void()> skip);
  // Follows the pointer; call once per frame.
  void Update();
  // Remembers that the cutscene was seen to its end.
  void MarkWatched();
  // Ends the cutscene with `nextScene`'s load, once: the sequence's end and a held press may
  // both get here. A cutscene ended either way counts as watched.
  void Finish(const std::string& nextScene);

  bool enabled() const { return enabled_; }

 private:
  void Show(int lit);

  Controller* owner_ = nullptr;
  GameObject* ring_ = nullptr;
  std::vector<GameObject*> marks_;
  std::string scene_;
  std::function<void()> skip_;
  bool enabled_ = false;
  bool holding_ = false;
  bool skipped_ = false;
  bool finished_ = false;
  double held_ = 0;
};

}  // namespace paw
