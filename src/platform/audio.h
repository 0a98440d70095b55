// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace paw {

class GameObject;
class World;

// Named parameters in decibels, as an audio mixer exposes them ("volumeSE").
class AudioMixer {
 public:
  void SetFloat(const std::string& name, float decibels) { params_[name] = decibels; }
  float GetFloat(const std::string& name) const;
  // The linear gain of a parameter (0 dB is 1; -80 dB is silence).
  float Gain(const std::string& name) const;

 private:
  std::map<std::string, float> params_;
};

// Where sound actually goes. The headless game has none; the window front end plays the
// playing sources of the world through the sound card.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Called once per frame after the sources advanced: start, stop and re-level channels.
  virtual void Sync(const World& world, const class AudioSystem& audio) = 0;
};

// The audio model: clip lengths from the clip catalogue, and the frame-clock advance of
// every playing source, so that sources "play" for their clip's length with or without a
// sound card.
class AudioSystem {
 public:
  // Reads clip names and lengths ("effects" and "music" lists with "name" and "length").
  bool LoadCatalog(const std::filesystem::path& file, std::string* error);
  double ClipLength(const std::string& clip) const;
  bool HasClip(const std::string& clip) const { return lengths_.count(clip) != 0; }
  const std::vector<std::string>& effectNames() const { return effects_; }
  const std::vector<std::string>& musicNames() const { return music_; }

  // Moves every playing source on by dt; a source that does not loop stops at its end.
  void Advance(const std::vector<GameObject*>& sources, const World& world, double dt);

  AudioMixer mixer;
  AudioOutput* output = nullptr;

 private:
  std::map<std::string, double> lengths_;
  std::vector<std::string> effects_;
  std::vector<std::string> music_;
};

}  // namespace paw
