// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The game's sounds are not recorded: every effect and the music are rendered at start-up
// from short recipes in content/audio/clips.json, so the download carries no audio files.
//
// Catalogue file:
//   {"sampleRate": 44100, "effects": [entry, ...], "music": [entry, ...]}
//   effects follow the order of the sound manager's effect enumeration; the engine reads
//   only "name" and "length" when it runs without a sound device.
//
// Entry (one clip):
//   "name"    string, required
//   "length"  seconds, required; the rendered clip has exactly this many seconds of samples
//   "loop"    bool (false); a loop's end runs seamlessly into its start
//   "peak"    the clip is scaled so its loudest sample is this, at most 0.9 (0.9)
//   "seed"    integer mixed into the clip's noise seed, to try another take (0)
//   "voices"  list of voices, all mixed together
//
// Voice (one sound layer; every key but "wave" is optional):
//   "wave"      "sine" | "triangle" | "square" | "saw" | "noise"
//   "start"     seconds (0)
//   "dur"       seconds the sound is held before its release (until the clip ends)
//   "freq"      Hz (440); "freqEnd" Hz reached at the end of "dur", exponential glide
//   "gain"      linear (1)
//   "partials"  [[ratio, gain], [ratio, gain, decayScale], ...]: additive copies of the
//               wave at freq * ratio, each decaying decayScale times as long ([[1, 1]])
//   "attack"    seconds of linear rise (0.002)
//   "decay"     seconds to fall by 60 dB after the attack, toward "sustain" (0 = no decay)
//   "sustain"   level the decay settles at (0 with a decay, else 1)
//   "release"   seconds of linear fade after "dur" (0.005)
//   "vibrato"   [rateHz, depthSemitones]
//   "filter"    {"type": "lowpass" | "highpass" | "bandpass", "freq": Hz, "freqEnd": Hz,
//               "q": 0.707}, or a list of them in series; the cut-off glides like "freq"
//   "repeat"    times the voice sounds (1), every "interval" seconds (0), each time
//               "gainStep" (1) and "freqStep" (1) times the previous one
//   "jitter"    up to this many seconds of random delay per repeat (0)
//   "freqJitter" random pitch change per repeat, +- this fraction (0)
//   "gainJitter" random level cut per repeat, up to this fraction (0)
//   "notes"     [[startBeat, beats, "C#5"], ...]: the voice plays these pitches instead of
//               "freq"; one beat lasts "beat" seconds (1); "freqEnd"/"freq" sets a glide
//
// In a loop, a voice without "dur", "notes" or "repeat" is held across the seam by a short
// crossfade; every other sound that rings past the end, or is due after it, continues at the
// start.

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace paw {

// A rendered clip.
struct Pcm {
  int sampleRate = 44100;
  std::vector<float> samples;  // mono, -1..1

  // Duration in seconds; 0 for an empty clip.
  double Seconds() const;
};

// One clip as the catalogue describes it; `recipe` is the whole entry object.
struct ClipCatalogEntry {
  std::string name;
  double length = 0.0;
  bool loop = false;
  nlohmann::json recipe;
};

struct ClipCatalog {
  int sampleRate = 44100;
  std::vector<ClipCatalogEntry> effects, music;
};

// Reads and checks a catalogue, recipes included, so that a typo in a voice is a load error
// rather than a silent sound; nullopt (with the reason in `error`) when anything is wrong.
std::optional<ClipCatalog> LoadClipCatalog(const std::filesystem::path& file,
                                           std::string* error = nullptr);

// Renders one clip: round(length * sampleRate) samples, the same bytes on every call.
// A recipe that does not parse renders as silence of the right length.
Pcm Synthesize(const ClipCatalogEntry& entry, int sampleRate);

// 16-bit samples for the audio device; out-of-range and non-finite input is clamped.
std::vector<int16_t> ToS16(const Pcm& pcm);

}  // namespace paw
