// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/character_animation.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object_tweens.h"

namespace paw {
namespace {

using nlohmann::json;

// Turns JSON clips into lists of pose steps and plays them as tweens when the object's animator
// fires a trigger. Declare parses and checks the clips, Awake then looks up each step's part and
// hooks the animator, and Start may play a first clip. Play relies on the targets found in Awake,
// and it keeps its tweens in a list so that a later clip can stop those on the parts it takes
// over.
std::optional<Vec3> ReadVec3(const json& step, const char* key, std::string& error) {
  const auto it = step.find(key);
  if (it == step.end()) return std::nullopt;
  if (!it->is_array() || it->size() != 3 ||
      !std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_number(); })) {
    error = std::string("'") + key + "' needs 3 numbers";
    // The result is empty for an absent key as well as for a malformed one; only error tells them
    // apart.
    return std::nullopt;
  }
  return Vec3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
}

// One step of a clip from its JSON; `error` says what is wrong with it.
CharacterAnimation::PoseStep ReadStep(const json& j, std::string& error) {
  CharacterAnimation::PoseStep step;
  if (!j.is_object() || !j.contains("part") || !j["part"].is_string()) {
    error = "a step needs a \"part\"";
    return step;
  }
  step.part = j["part"].get<std::string>();
  step.position = ReadVec3(j, "position", error);
  step.rotation = ReadVec3(j, "rotation", error);
  step.scale = ReadVec3(j, "scale", error);
  // value() and get() throw when a key holds the wrong type, so one bad field becomes an error
  // message for this step instead of escaping to the caller.
  try {
    step.duration = j.value("duration", step.duration);
    step.delay = j.value("delay", step.delay);
    step.loops = j.value("loops", step.loops);
    step.yoyo = j.value("yoyo", step.yoyo);
    if (j.contains("ease")) {
      const auto ease = EaseFromName(j["ease"].get<std::string>());
      if (!ease) error = "unknown ease '" + j["ease"].get<std::string>() + "'";
      step.ease = ease.value_or(kDefaultEase);
    }
  } catch (const json::exception& e) {
    error = e.what();
  }
  // Checked only when nothing else failed, or a malformed vector would be reported as a missing
  // one.
  if (error.empty() && !step.position && !step.rotation && !step.scale) {
    error = "step on '" + step.part + "' sets no position, rotation or scale";
  }
  return step;
}

}  // namespace

void CharacterAnimation::Declare(Declarations& d) {
  json clips = json::object();
  d.Setting("clips", clips);
  d.Setting("playOnStart", playOnStart_);
  if (!clips.is_object()) {
    d.errors().push_back("setting 'clips' must map trigger names to lists of steps");
    return;
  }
  for (const auto& [trigger, steps] : clips.items()) {
    if (!steps.is_array()) {
      d.errors().push_back("clip '" + trigger + "' must be a list of steps");
      continue;
    }
    for (const json& j : steps) {
      std::string error;
      PoseStep step = ReadStep(j, error);
      if (!error.empty()) {
        d.errors().push_back("clip '" + trigger + "': " + error);
        // Only the faulty step is dropped; the clip keeps its good ones. A clip left with none
        // gets no entry in clips_, so naming it in playOnStart is reported too.
        continue;
      }
      clips_[trigger].push_back(std::move(step));
    }
  }
  if (!playOnStart_.empty() && !clips_.contains(playOnStart_)) {
    d.errors().push_back("playOnStart names no clip: '" + playOnStart_ + "'");
  }
}

void CharacterAnimation::Awake() {
  for (auto& [trigger, steps] : clips_) {
    for (PoseStep& step : steps) {
      // A part that is not found leaves target null, which Play skips, so the rest of the clip
      // still works.
      step.target = step.part == "." ? &object() : object().FindPath(step.part);
      if (!step.target) {
        Log("CharacterAnimation '" + object().Path() + "': clip '" + trigger + "' names no part '" +
            step.part + "'");
      }
    }
  }
  // An animator already on the object is kept; one is created only so that there is something to
  // receive triggers.
  if (!object().animator) object().animator.emplace();
  object().animator->onTrigger = [this](const std::string& trigger) { Play(trigger); };
}

void CharacterAnimation::Start() {
  if (!playOnStart_.empty()) Play(playOnStart_);
}

void CharacterAnimation::Play(const std::string& trigger) {
  const auto clip = clips_.find(trigger);
  if (clip == clips_.end()) return;
  // A new pose replaces whatever the same parts were still doing.
  std::set<GameObject*> parts;
  for (const PoseStep& step : clip->second) parts.insert(step.target);
  // A tween survives only if it is still active and its part is not in the new clip. Finished ones
  // are dropped here as well, which keeps the list from growing. This must come before the new
  // tweens are added, or they would be killed too.
  std::erase_if(running_, [&](std::pair<GameObject*, Tween>& r) {
    if (!parts.contains(r.first) && r.second.IsActive()) return false;
    r.second.Kill();
    return true;
  });

  TweenManager& tweens = engine().tweens;
  // The steps are not chained: all their tweens are created now, and only delay staggers them. Two
  // steps on one part therefore run side by side.
  for (const PoseStep& step : clip->second) {
    if (!step.target) continue;
    GameObject& part = *step.target;
    const auto start = [&](Tween t) {
      t.SetEase(step.ease)
          .SetDelay(step.delay)
          .SetLoops(step.loops, step.yoyo ? LoopType::Yoyo : LoopType::Restart);
      // Position, rotation and scale each get their own tween, so one part can have several
      // entries.
      running_.emplace_back(&part, t);
    };
    if (step.position) start(MoveTo(tweens, part, *step.position, step.duration));
    if (step.rotation) start(RotateTo(tweens, part, *step.rotation, step.duration));
    if (step.scale) start(ScaleTo(tweens, part, *step.scale, step.duration));
  }
}

}  // namespace paw
