// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/files.h"
#include "platform/world.h"

namespace paw {

// Keeps sound sources running on the frame clock by clip length alone, and turns mixer decibels
// into linear gains. LoadCatalog fills the table that Advance reads through ClipLength, so it has
// to run first: an unlisted clip counts as zero seconds long and its source stops at the next
// step.
float AudioMixer::GetFloat(const std::string& name) const {
  const auto it = params_.find(name);
  return it == params_.end() ? 0.0f : it->second;
}

float AudioMixer::Gain(const std::string& name) const {
  const float db = GetFloat(name);
  // A parameter nobody set reads as 0 dB and so gives gain 1, not silence; -20 dB gives 10^-1 =
  // 0.1.
  return db <= -80.0f ? 0.0f : std::pow(10.0f, db / 20.0f);
}

bool AudioSystem::LoadCatalog(const std::filesystem::path& file, std::string* error) {
  const auto text = ReadTextFile(file);
  if (!text) {
    if (error) *error = file.string() + ": cannot read the clip catalogue";
    return false;
  }
  const auto json = nlohmann::json::parse(*text, nullptr, false);
  if (!json.is_object()) {
    if (error) *error = file.string() + ": the clip catalogue is not a JSON object";
    return false;
  }
  // Cleared only once the new text has parsed, so an unreadable or malformed file leaves the
  // previous catalogue in place.
  lengths_.clear();
  effects_.clear();
  music_.clear();
  for (const char* list : {"effects", "music"}) {
    for (const auto& clip : json.value(list, nlohmann::json::array())) {
      const std::string name = clip.value("name", "");
      if (name.empty()) continue;
      lengths_[name] = clip.value("length", 0.0);
      (std::string(list) == "effects" ? effects_ : music_).push_back(name);
    }
  }
  return true;
}

double AudioSystem::ClipLength(const std::string& clip) const {
  const auto it = lengths_.find(clip);
  return it == lengths_.end() ? 0.0 : it->second;
}

void AudioSystem::Advance(const std::vector<GameObject*>& sources, const World& world, double dt) {
  for (GameObject* object : sources) {
    GameObject& o = *object;
    if (o.destroyed() || !o.audio || !o.audio->playing) continue;
    AudioSource& s = *o.audio;
    const double length = ClipLength(s.clip);
    s.time += dt;
    if (s.time < length - 1e-9) continue;
    if (s.loop && length > 0) {
      // Carries the overshoot into the next round: 2.1 s into a 2 s clip becomes 0.1 s.
      s.time = std::fmod(s.time, length);
    } else {
      s.playing = false;
      s.time = 0;
    }
  }
  if (output) output->Sync(world, *this);
}

}  // namespace paw
