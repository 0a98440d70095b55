// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <span>

#include "platform/files.h"
#include "platform/random.h"

namespace paw {
namespace {

using nlohmann::json;

// Reads a JSON catalogue of sound recipes and synthesizes clips from them. LoadClipCatalog parses
// each recipe in full to check it but keeps the JSON, which Synthesize parses again. Synthesize
// expands each voice into events, mixes these into buffers, brings the buffers down to the clip's
// length and normalizes the result. Error texts pass upwards, gaining the voice, clip and file
// they belong to on the way. Random choices are seeded from the clip's name, its seed and the
// voice's position, so a clip comes out the same each time it is rendered.
constexpr double kMaxPeak = 0.9;
// Also bounds memory: at 192000 Hz, the highest rate a catalogue may ask for, 600 seconds are
// 115.2 million samples.
constexpr double kMaxClipSeconds = 600.0;
constexpr int kMaxRepeat = 1000;
// Time for an exponential decay to fall by 60 dB, as a multiple of its time constant.
constexpr double kLn1000 = 6.907755278982137;
// Non-looping clips fade in and out this fast so that they never start or stop with a click.
constexpr double kFadeInSeconds = 0.003;
constexpr double kFadeOutSeconds = 0.01;
// Held voices of a loop cross the seam through a crossfade of this length (at most).
constexpr double kLoopCrossfadeSeconds = 0.1;
// Resonant filters keep ringing after a sound's release; this much of the ring is kept.
constexpr double kFilterRingSeconds = 0.02;
// Gliding cut-offs and vibrato are recomputed this often, in samples.
constexpr int kControlInterval = 16;

enum class Wave { kSine, kTriangle, kSquare, kSaw, kNoise };
enum class FilterType { kLowPass, kHighPass, kBandPass };

struct FilterSettings {
  FilterType type = FilterType::kLowPass;
  double freq = 1000.0;
  double freqEnd = 1000.0;
  // About 0.707, the Butterworth value: the response stays flat up to the cut-off, with no peak
  // there.
  double q = std::numbers::sqrt2 / 2.0;
};

// `ratio` multiplies the event's frequency and `decayScale` the voice's decay time: with a decay
// of 0.8 s, a decayScale of 0.5 makes this partial fall by 60 dB in 0.4 s.
struct Partial {
  double ratio = 1.0;
  double gain = 1.0;
  double decayScale = 1.0;
};

struct Note {
  double startBeat = 0.0;
  double beats = 1.0;
  double freq = 440.0;
};

struct Voice {
  Wave wave = Wave::kSine;
  double start = 0.0;
  // Absent means that the voice lasts as long as the clip lets it; Synthesize works out that
  // length. A voice with notes takes its lengths from them instead.
  std::optional<double> dur;
  double freq = 440.0;
  double freqEnd = 440.0;
  double gain = 1.0;
  std::vector<Partial> partials{Partial{}};
  double attack = 0.002;
  // Seconds to fall by 60 dB towards the sustain level. Zero means no decay, and `sustain` is then
  // ignored when rendering.
  double decay = 0.0;
  double sustain = 1.0;
  double release = 0.005;
  double vibratoRate = 0.0;
  double vibratoDepth = 0.0;
  std::vector<FilterSettings> filters;
  // Repeats start `interval` seconds apart, and the two steps multiply up from one to the next:
  // gain 1, interval 0.2 and gainStep 0.5 give gains of 1, 0.5 and 0.25 at 0, 0.2 and 0.4 s after
  // the voice's start.
  int repeat = 1;
  double interval = 0.0;
  double gainStep = 1.0;
  double freqStep = 1.0;
  double jitter = 0.0;
  double freqJitter = 0.0;
  double gainJitter = 0.0;
  std::vector<Note> notes;
  double beat = 1.0;
};

struct Recipe {
  double peak = kMaxPeak;
  uint64_t seed = 0;
  std::vector<Voice> voices;
};

// One sounding of a voice: a repeat, or one note of a repeat.
struct Event {
  double start = 0.0;
  double dur = 0.0;
  double freq = 440.0;
  double glide = 1.0;  // frequency at the end of dur over frequency at the start
  double gain = 1.0;
  // Each event carries its own seed, so its noise does not depend on which events were rendered
  // before it.
  uint64_t noiseSeed = 0;
};

// ---- Reading recipes ------------------------------------------------------------------

bool Fail(std::string* error, const std::string& why) {
  if (error != nullptr) *error = why;
  return false;
}

// Unknown keys are errors: a misspelt "frequency" would otherwise play the default pitch.
bool CheckKeys(const json& obj, std::initializer_list<const char*> allowed, std::string* error) {
  for (const auto& item : obj.items()) {
    const bool known = std::any_of(allowed.begin(), allowed.end(),
                                   [&](const char* key) { return item.key() == key; });
    if (!known) return Fail(error, "unknown key \"" + item.key() + "\"");
  }
  return true;
}

// Numbers in messages as a designer wrote them: 600, not 600.000000.
std::string FormatNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// Leaves `out` at its default when the key is absent.
bool ReadNumber(const json& obj, const char* key, double lo, double hi, double* out,
                std::string* error) {
  const auto it = obj.find(key);
  if (it == obj.end()) return true;
  if (!it->is_number()) return Fail(error, std::string("\"") + key + "\" must be a number");
  const double value = it->get<double>();
  // Both bounds are allowed. `out` is written only after this check, so a refused value leaves it
  // unchanged.
  if (!std::isfinite(value) || value < lo || value > hi) {
    return Fail(error, std::string("\"") + key + "\" must be between " + FormatNumber(lo) +
                           " and " + FormatNumber(hi));
  }
  *out = value;
  return true;
}

// "A4" is 440 Hz; sharps are written '#', flats 'b'; octaves 0 to 9.
std::optional<double> NoteFrequency(const std::string& name) {
  static constexpr std::array<int, 7> kSemitones{9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name.size() > 3) return std::nullopt;
  const char letter = name[0];
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kSemitones[static_cast<size_t>(letter - 'A')];
  size_t pos = 1;
  if (name[pos] == '#' || name[pos] == 'b') {
    semitone += name[pos] == '#' ? 1 : -1;
    ++pos;
  }
  // Exactly one octave digit must remain, and it must be the last character: "C#" and "A44" both
  // fail here.
  if (pos + 1 != name.size() || name[pos] < '0' || name[pos] > '9') return std::nullopt;
  // MIDI numbering, where A4 is 12 * 5 + 9 = 69. C4 gives 60, which is 440 * 2^(-9/12), about
  // 261.63 Hz. A flat may step below its octave: "Cb4" gives 59, the same pitch as "B3".
  const int midi = 12 * (name[pos] - '0' + 1) + semitone;
  return 440.0 * std::exp2((midi - 69) / 12.0);
}

bool ParseFilter(const json& obj, FilterSettings* filter, std::string* error) {
  if (!obj.is_object()) return Fail(error, "a filter must be an object");
  if (!CheckKeys(obj, {"type", "freq", "freqEnd", "q"}, error)) return false;
  const auto type = obj.find("type");
  if (type == obj.end() || !type->is_string()) return Fail(error, "a filter needs a \"type\"");
  const std::string name = type->get<std::string>();
  if (name == "lowpass") {
    filter->type = FilterType::kLowPass;
  } else if (name == "highpass") {
    filter->type = FilterType::kHighPass;
  } else if (name == "bandpass") {
    filter->type = FilterType::kBandPass;
  } else {
    return Fail(error, "unknown filter type \"" + name + "\"");
  }
  if (!obj.contains("freq")) return Fail(error, "a filter needs a \"freq\"");
  if (!ReadNumber(obj, "freq", 1.0, 100000.0, &filter->freq, error)) return false;
  // Set between the two reads: without it, a filter that names only "freq" would glide to the
  // default of 1000 Hz.
  filter->freqEnd = filter->freq;
  return ReadNumber(obj, "freqEnd", 1.0, 100000.0, &filter->freqEnd, error) &&
         ReadNumber(obj, "q", 0.1, 50.0, &filter->q, error);
}

bool ParsePartials(const json& list, std::vector<Partial>* partials, std::string* error) {
  if (!list.is_array() || list.empty()) return Fail(error, "\"partials\" must be a list");
  // Drops the single plain partial that a voice starts with; otherwise it would sound along with
  // the listed ones.
  partials->clear();
  for (const json& item : list) {
    const bool shaped = item.is_array() && (item.size() == 2 || item.size() == 3) &&
                        std::all_of(item.begin(), item.end(), [](const json& v) {
                          return v.is_number() && std::isfinite(v.get<double>());
                        });
    if (!shaped) return Fail(error, "a partial is [ratio, gain] or [ratio, gain, decayScale]");
    Partial partial{item[0].get<double>(), item[1].get<double>(),
                    item.size() == 3 ? item[2].get<double>() : 1.0};
    if (partial.ratio <= 0.0 || partial.ratio > 64.0 || partial.decayScale <= 0.0) {
      return Fail(error, "a partial's ratio and decayScale must be positive");
    }
    partials->push_back(partial);
  }
  return true;
}

bool ParseNotes(const json& list, std::vector<Note>* notes, std::string* error) {
  if (!list.is_array() || list.empty()) return Fail(error, "\"notes\" must be a list of notes");
  for (const json& item : list) {
    const bool shaped = item.is_array() && item.size() == 3 && item[0].is_number() &&
                        item[1].is_number() && item[2].is_string();
    if (!shaped) return Fail(error, "a note is [startBeat, beats, \"C#5\"]");
    const double start = item[0].get<double>();
    const double beats = item[1].get<double>();
    // Written as the negation of what is wanted so that a NaN, for which each comparison is false,
    // is refused too.
    if (!(start >= 0.0 && start < 1e4 && beats > 0.0 && beats < 1e4)) {
      return Fail(error, "a note's start must be >= 0 and its length > 0");
    }
    const std::optional<double> freq = NoteFrequency(item[2].get<std::string>());
    if (!freq) return Fail(error, "unknown note \"" + item[2].get<std::string>() + "\"");
    notes->push_back(Note{start, beats, *freq});
  }
  return true;
}

bool ParseVoice(const json& obj, Voice* voice, std::string* error) {
  if (!obj.is_object()) return Fail(error, "a voice must be an object");
  if (!CheckKeys(obj, {"wave",       "start",      "dur",      "freq",     "freqEnd",  "gain",
                       "partials",   "attack",     "decay",    "sustain",  "release",  "vibrato",
                       "filter",     "repeat",     "interval", "gainStep", "freqStep", "jitter",
                       "freqJitter", "gainJitter", "notes",    "beat"},
                 error)) {
    return false;
  }
  static const std::array<std::pair<const char*, Wave>, 5> kWaves{{{"sine", Wave::kSine},
                                                                   {"triangle", Wave::kTriangle},
                                                                   {"square", Wave::kSquare},
                                                                   {"saw", Wave::kSaw},
                                                                   {"noise", Wave::kNoise}}};
  const auto wave = obj.find("wave");
  if (wave == obj.end() || !wave->is_string()) return Fail(error, "a voice needs a \"wave\"");
  const auto known = std::find_if(kWaves.begin(), kWaves.end(), [&](const auto& named) {
    return wave->get<std::string>() == named.first;
  });
  if (known == kWaves.end()) {
    return Fail(error, "unknown wave \"" + wave->get<std::string>() + "\"");
  }
  voice->wave = known->second;

  // Lies outside the accepted range of 0 to 600, so it can only mean that the key was absent. A
  // "dur" of 0 is a real value and is kept.
  double dur = -1.0;
  if (!ReadNumber(obj, "start", 0.0, kMaxClipSeconds, &voice->start, error) ||
      !ReadNumber(obj, "dur", 0.0, kMaxClipSeconds, &dur, error) ||
      !ReadNumber(obj, "freq", 1.0, 100000.0, &voice->freq, error)) {
    return false;
  }
  if (dur >= 0.0) voice->dur = dur;
  // The end pitch follows the start pitch unless the recipe names its own, so a plain voice does
  // not glide. This must come after "freq" is read and before "freqEnd".
  voice->freqEnd = voice->freq;
  double repeat = 1.0;
  if (!ReadNumber(obj, "freqEnd", 1.0, 100000.0, &voice->freqEnd, error) ||
      !ReadNumber(obj, "gain", 0.0, 100.0, &voice->gain, error) ||
      !ReadNumber(obj, "attack", 0.0, 60.0, &voice->attack, error) ||
      !ReadNumber(obj, "decay", 0.0, 600.0, &voice->decay, error) ||
      !ReadNumber(obj, "release", 0.0, 60.0, &voice->release, error) ||
      !ReadNumber(obj, "repeat", 1.0, kMaxRepeat, &repeat, error) ||
      !ReadNumber(obj, "interval", 0.0, kMaxClipSeconds, &voice->interval, error) ||
      !ReadNumber(obj, "gainStep", 0.0, 10.0, &voice->gainStep, error) ||
      !ReadNumber(obj, "freqStep", 0.1, 10.0, &voice->freqStep, error) ||
      !ReadNumber(obj, "jitter", 0.0, kMaxClipSeconds, &voice->jitter, error) ||
      !ReadNumber(obj, "freqJitter", 0.0, 0.9, &voice->freqJitter, error) ||
      !ReadNumber(obj, "gainJitter", 0.0, 1.0, &voice->gainJitter, error) ||
      !ReadNumber(obj, "beat", 0.001, 60.0, &voice->beat, error)) {
    return false;
  }
  // Read as a double first so that 2.5 is refused instead of being cut to 2.
  if (repeat != std::floor(repeat)) return Fail(error, "\"repeat\" must be a whole number");
  voice->repeat = static_cast<int>(repeat);
  // The default depends on the decay just read: a decaying voice dies away to nothing, any other
  // holds its level. An explicit "sustain" then replaces it, so this line must come first.
  voice->sustain = voice->decay > 0.0 ? 0.0 : 1.0;
  if (!ReadNumber(obj, "sustain", 0.0, 1.0, &voice->sustain, error)) return false;

  if (const auto vibrato = obj.find("vibrato"); vibrato != obj.end()) {
    const bool shaped = vibrato->is_array() && vibrato->size() == 2 && (*vibrato)[0].is_number() &&
                        (*vibrato)[1].is_number();
    if (!shaped) return Fail(error, "\"vibrato\" is [rateHz, depthSemitones]");
    voice->vibratoRate = (*vibrato)[0].get<double>();
    voice->vibratoDepth = (*vibrato)[1].get<double>();
    if (!(voice->vibratoRate >= 0.0 && voice->vibratoRate <= 100.0 &&
          std::abs(voice->vibratoDepth) <= 24.0)) {
      return Fail(error, "\"vibrato\" rate must be 0..100 Hz and depth within 24 semitones");
    }
  }
  if (const auto filter = obj.find("filter"); filter != obj.end()) {
    // A lone filter object becomes a list of one. The order in the recipe is kept, and in
    // rendering the output of one filter feeds the next.
    const json chain = filter->is_array() ? *filter : json::array({*filter});
    for (const json& item : chain) {
      FilterSettings settings;
      if (!ParseFilter(item, &settings, error)) return false;
      voice->filters.push_back(settings);
    }
  }
  if (const auto partials = obj.find("partials"); partials != obj.end()) {
    // Refused rather than ignored, because the renderer makes a single state for noise and does
    // not look at the partials.
    if (voice->wave == Wave::kNoise) return Fail(error, "noise has no partials");
    if (!ParsePartials(*partials, &voice->partials, error)) return false;
  }
  if (const auto notes = obj.find("notes"); notes != obj.end()) {
    if (!ParseNotes(*notes, &voice->notes, error)) return false;
  }
  return true;
}

// Takes the whole clip object, so "name", "length" and "loop" are allowed here although ParseEntry
// is what reads them. With a null `error` it only reports success or failure.
std::optional<Recipe> ParseRecipe(const json& entry, std::string* error) {
  if (!entry.is_object()) {
    Fail(error, "a clip must be an object");
    return std::nullopt;
  }
  if (!CheckKeys(entry, {"name", "length", "loop", "peak", "seed", "voices"}, error)) {
    return std::nullopt;
  }
  Recipe recipe;
  if (!ReadNumber(entry, "peak", 0.0, kMaxPeak, &recipe.peak, error)) return std::nullopt;
  if (const auto seed = entry.find("seed"); seed != entry.end()) {
    if (!seed->is_number_integer()) {
      Fail(error, "\"seed\" must be an integer");
      return std::nullopt;
    }
    // A negative seed wraps to a large unsigned number, which serves as a seed just as well.
    recipe.seed = seed->get<uint64_t>();
  }
  const auto voices = entry.find("voices");
  if (voices == entry.end() || !voices->is_array() || voices->empty()) {
    Fail(error, "a clip needs a list of \"voices\"");
    return std::nullopt;
  }
  for (size_t i = 0; i < voices->size(); ++i) {
    Voice voice;
    std::string why;
    if (!ParseVoice((*voices)[i], &voice, &why)) {
      Fail(error, "voice " + std::to_string(i) + ": " + why);
      return std::nullopt;
    }
    recipe.voices.push_back(std::move(voice));
  }
  return recipe;
}

bool ParseEntry(const json& obj, ClipCatalogEntry* entry, std::string* error) {
  if (!obj.is_object()) return Fail(error, "a clip must be an object");
  const auto name = obj.find("name");
  if (name == obj.end() || !name->is_string() || name->get<std::string>().empty()) {
    return Fail(error, "a clip needs a \"name\"");
  }
  entry->name = name->get<std::string>();
  const auto length = obj.find("length");
  if (length == obj.end()) return Fail(error, entry->name + ": a clip needs a \"length\"");
  entry->length = 0.0;
  std::string why;
  if (!ReadNumber(obj, "length", 0.0, kMaxClipSeconds, &entry->length, &why)) {
    return Fail(error, entry->name + ": " + why);
  }
  if (entry->length <= 0.0) return Fail(error, entry->name + ": \"length\" must be positive");
  entry->loop = false;
  if (const auto loop = obj.find("loop"); loop != obj.end()) {
    if (!loop->is_boolean()) return Fail(error, entry->name + ": \"loop\" must be true or false");
    entry->loop = loop->get<bool>();
  }
  // Parsed only to find mistakes at load time, while there is a file and a clip to name in the
  // message. The result is dropped and the JSON is stored for Synthesize.
  if (!ParseRecipe(obj, &why)) return Fail(error, entry->name + ": " + why);
  entry->recipe = obj;
  return true;
}

// Names must differ within one list only: effects and music fill separate vectors, so an effect
// and a piece of music may share a name. The first bad clip ends the reading.
bool ParseEntries(const json& root, const char* key, std::vector<ClipCatalogEntry>* entries,
                  std::string* error) {
  const auto list = root.find(key);
  if (list == root.end() || !list->is_array()) {
    return Fail(error, std::string("\"") + key + "\" must be a list of clips");
  }
  for (size_t i = 0; i < list->size(); ++i) {
    ClipCatalogEntry entry;
    std::string why;
    if (!ParseEntry((*list)[i], &entry, &why)) {
      return Fail(error, std::string(key) + "[" + std::to_string(i) + "]: " + why);
    }
    // Sounds are looked up by name too, so a second clip of one name could never be heard.
    const bool taken = std::any_of(entries->begin(), entries->end(),
                                   [&](const ClipCatalogEntry& e) { return e.name == entry.name; });
    if (taken) {
      return Fail(error, std::string(key) + "[" + std::to_string(i) + "]: \"" + entry.name +
                             "\" is already used");
    }
    entries->push_back(std::move(entry));
  }
  return true;
}

// ---- Rendering ------------------------------------------------------------------------

// sin(2 pi x) for x in [0, 1), by table: a few times faster than std::sin on the hot path.
constexpr int kSineTableSize = 4096;
using SineTable = std::array<float, kSineTableSize + 1>;

// Fetched once per sound rather than per sample, to keep the initialisation check off the loop.
const SineTable& Sines() {
  // The table has one entry more than the period, equal to the first but for rounding, so that
  // interpolation after the last step has a right-hand neighbour. Being a local static, it is
  // filled once, even if several threads ask for it at the same time.
  static const SineTable table = [] {
    SineTable t{};
    for (int i = 0; i <= kSineTableSize; ++i) {
      t[static_cast<size_t>(i)] =
          static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kSineTableSize));
    }
    return t;
  }();
  return table;
}

// Interpolates linearly between neighbours: phase 0.3 gives x = 1228.8, so the result lies 0.8 of
// the way from entry 1228 to 1229. The phase must be at least 0 and below 1, since at 1 the
// right-hand neighbour would lie outside the table.
float SineOfPhase(const SineTable& sines, double phase) {
  const double x = phase * kSineTableSize;
  const int index = static_cast<int>(x);
  const float frac = static_cast<float>(x - index);
  const float a = sines[static_cast<size_t>(index)];
  return a + (sines[static_cast<size_t>(index) + 1] - a) * frac;
}

// Smooths the jump of a saw or square wave so that high notes do not alias into hiss.
double PolyBlep(double phase, double dt) {
  // `dt` is the phase step per sample, so only samples within one step of the wrap are corrected.
  // With dt 0.1, phase 0.05 gives t = 0.5 and a result of -0.25, phase 0.95 gives t = -0.5 and
  // 0.25, and phase 0.5 gives 0.
  if (phase < dt) {
    const double t = phase / dt;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - dt) {
    const double t = (phase - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

template <Wave kWave>
double Oscillate(const SineTable& sines, double phase, double dt) {
  if constexpr (kWave == Wave::kSine) {
    return SineOfPhase(sines, phase);
  } else if constexpr (kWave == Wave::kTriangle) {
    // Rises from -1 at phase 0 to 1 at phase 0.5 and falls back. It has no jump, so it needs no
    // PolyBlep.
    return 1.0 - 4.0 * std::abs(phase - 0.5);
  } else if constexpr (kWave == Wave::kSquare) {
    // A square jumps twice per period: up at phase 0 and down at 0.5. Shifting by half a period
    // brings the second jump to 0, where PolyBlep expects it, and its correction is subtracted
    // because that jump goes down.
    const double shifted = phase < 0.5 ? phase + 0.5 : phase - 0.5;
    return (phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, dt) - PolyBlep(shifted, dt);
  } else {
    return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
  }
}

// Topology-preserving state-variable filter: stable at every cut-off, so glides are safe.
class StateVariableFilter {
 public:
  explicit StateVariableFilter(const FilterSettings& settings) : settings_(settings) {}

  // Sets the coefficients only; the filter's memory is left alone, so it can be retuned in the
  // middle of a sound. It must be called before the first Process, as the coefficients start at
  // zero. The clamp keeps the cut-off below half the sample rate, where the tangent has its pole:
  // at 48000 Hz the limit is 21600 Hz.
  void Tune(double cutoff, int sampleRate) {
    const double nyquistSafe = 0.45 * sampleRate;
    const double g =
        std::tan(std::numbers::pi * std::clamp(cutoff, 10.0, nyquistSafe) / sampleRate);
    k_ = 1.0 / settings_.q;
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }

  // Filters a block in place; the state lives in registers for the length of the loop.
  void Process(double* samples, int count) {
    switch (settings_.type) {
      case FilterType::kLowPass:
        return Run(samples, count, [](double, double, double low) { return low; });
      case FilterType::kHighPass:
        return Run(samples, count,
                   [k = k_](double in, double band, double low) { return in - k * band - low; });
      case FilterType::kBandPass:
        // Unity gain at the centre, whatever the q.
        return Run(samples, count, [k = k_](double, double band, double) { return k * band; });
    }
  }

  const FilterSettings& settings() const { return settings_; }

 private:
  template <typename Output>
  void Run(double* samples, int count, Output output) {
    double ic1 = ic1_, ic2 = ic2_;
    for (int i = 0; i < count; ++i) {
      const double in = samples[i];
      const double v3 = in - ic2;
      const double v1 = a1_ * ic1 + a2_ * v3;
      const double v2 = ic2 + a2_ * ic1 + a3_ * v3;
      // The two integrator states for the next sample. They are saved after the loop, so that
      // consecutive blocks are filtered as one unbroken signal.
      ic1 = 2.0 * v1 - ic1;
      ic2 = 2.0 * v2 - ic2;
      samples[i] = output(in, v1, v2);
    }
    ic1_ = ic1;
    ic2_ = ic2;
  }

  FilterSettings settings_;
  double k_ = 1.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
  double ic1_ = 0.0, ic2_ = 0.0;
};

// Rounds to the nearest sample instead of cutting off, so a time just below a whole sample through
// floating-point error still lands on it.
int64_t ToSamples(double seconds, double sampleRate) {
  return static_cast<int64_t>(std::llround(seconds * sampleRate));
}

uint64_t HashName(const std::string& name) {
  uint64_t hash = 0xCBF29CE484222325ull;  // FNV-1a
  for (const char c : name) {
    // Where char is signed, a byte above 127 would otherwise extend its sign into the upper bits,
    // and names outside ASCII would hash differently from platform to platform.
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001B3ull;
  }
  return hash;
}

// Every repeat and note of a voice, with the random choices drawn from the voice's own stream.
std::vector<Event> ExpandEvents(const Voice& voice, double heldDur, uint64_t voiceSeed) {
  Random rng(voiceSeed);
  std::vector<Event> events;
  double repeatGain = voice.gain;
  double repeatFreqScale = 1.0;
  // Kept as a ratio so that it suits any starting pitch: freq 400 and freqEnd 200 give 0.5, and
  // each note of the voice then falls by an octave as well.
  const double glide = voice.freqEnd / voice.freq;
  for (int r = 0; r < voice.repeat; ++r) {
    // Always three draws per repeat, so that turning one jitter on does not reshuffle another.
    const double delay = voice.jitter * rng.Value();
    const double pitch = 1.0 + voice.freqJitter * (2.0 * rng.Value() - 1.0);
    const double level = 1.0 - voice.gainJitter * rng.Value();
    const double start = voice.start + r * voice.interval + delay;
    const double gain = repeatGain * level;
    if (voice.notes.empty()) {
      const double dur = voice.dur.value_or(heldDur);
      // Drawing the noise seed advances the stream for every event, whatever the wave, so changing
      // only the wave leaves the jitter of later repeats as it was.
      events.push_back({start, dur, voice.freq * repeatFreqScale * pitch, glide, gain, rng.Next()});
    } else {
      for (const Note& note : voice.notes) {
        events.push_back({start + note.startBeat * voice.beat, note.beats * voice.beat,
                          note.freq * repeatFreqScale * pitch, glide, gain, rng.Next()});
      }
    }
    repeatGain *= voice.gainStep;
    repeatFreqScale *= voice.freqStep;
  }
  return events;
}

// Samples from an event's start to the end of its release and of its filters' ring.
int64_t EventSpan(const Voice& voice, const Event& event, bool held, double sampleRate) {
  const double tail =
      held ? 0.0 : voice.release + (voice.filters.empty() ? 0.0 : kFilterRingSeconds);
  // An event lasts at least one sample, even with a dur of 0. For a dur of 0.1 s, a release of
  // 0.005 s and a filter at 48000 Hz, the span is 4800 + 1200 = 6000 samples.
  return std::max<int64_t>(1, ToSamples(event.dur, sampleRate)) + ToSamples(tail, sampleRate);
}

// Mixes one event into `out`, cut at its end; a held event has no release. The wave is a
// template argument so that the per-sample loop carries no switch.
template <Wave kWave>
void RenderEventAs(const Voice& voice, const Event& event, bool held, int sampleRate,
                   std::vector<float>* out) {
  const double sr = sampleRate;
  const int64_t first = ToSamples(event.start, sr);
  // Cut to what is left of the buffer. An event that starts beyond the end gets a negative count
  // and is skipped below.
  const int64_t count =
      std::min(EventSpan(voice, event, held, sr), static_cast<int64_t>(out->size()) - first);
  if (count <= 0 || event.gain == 0.0) return;

  // At least 1, because the glide and the filter progress both divide by it.
  const int64_t durSamples = std::max<int64_t>(1, ToSamples(event.dur, sr));
  // The glide is a fixed ratio per sample until dur, then the pitch holds.
  const double glideStep = std::pow(event.glide, 1.0 / static_cast<double>(durSamples));
  const int64_t attackSamples = ToSamples(voice.attack, sr);
  const double invAttack = attackSamples > 0 ? 1.0 / static_cast<double>(attackSamples) : 0.0;
  const double invRelease = 1.0 / std::max(1.0, (held ? 0.0 : voice.release) * sr);
  const double invRate = 1.0 / sr;
  const double sustain = voice.decay > 0.0 ? voice.sustain : 1.0;
  const auto fallPerSample = [&](double decayScale) {
    // The factor that, applied once per sample, leaves a thousandth after the decay time: with a
    // decay of 0.5 s at 48000 Hz, that is after 24000 samples.
    return voice.decay > 0.0 ? std::exp(-kLn1000 / (voice.decay * decayScale * sr)) : 1.0;
  };

  struct PartialState {
    double ratio, gain, fall;
    double level = 1.0;
    double phase = 0.0;
  };
  std::vector<PartialState> partials;
  // The highest pitch that glide and vibrato can reach, so a partial is kept or dropped for the
  // whole event and cannot vanish midway. At 440 Hz with a vibrato depth of 12 semitones it is 880
  // Hz; a partial of ratio 30 would reach 26400 Hz and is dropped at a rate of 48000.
  const double topFreq =
      event.freq * std::max(1.0, event.glide) * std::exp2(std::abs(voice.vibratoDepth) / 12.0);
  if constexpr (kWave == Wave::kNoise) {
    // One state carries the decay level for noise; its ratio, gain and phase go unused.
    partials.push_back({1.0, 1.0, fallPerSample(1.0)});
  } else {
    for (const Partial& p : voice.partials) {
      // A partial above the Nyquist limit would fold back as an unrelated pitch.
      if (topFreq * p.ratio >= 0.48 * sr) continue;
      partials.push_back({p.ratio, p.gain, fallPerSample(p.decayScale)});
    }
  }
  if (partials.empty()) return;

  std::vector<StateVariableFilter> filters;
  bool filtersGlide = false;
  for (const FilterSettings& settings : voice.filters) {
    // New filters for each event, so the ring of one event does not leak into the next.
    filters.emplace_back(settings);
    filtersGlide = filtersGlide || settings.freqEnd != settings.freq;
  }
  Random noise(event.noiseSeed);
  const SineTable& sines = Sines();
  // Cycles per block, not per sample: a rate of 6 Hz at 48000 Hz gives 6 * 16 / 48000 = 0.002.
  const double vibratoStep = voice.vibratoRate * kControlInterval / sr;
  double vibratoPhase = 0.0;
  double freq = event.freq;
  float* dst = out->data() + first;

  // Cut-offs and vibrato change slowly: they are updated once per block of samples.
  for (int64_t block = 0; block < count; block += kControlInterval) {
    if (!filters.empty() && (block == 0 || filtersGlide)) {
      // Reaches 1 at the end of dur and stays there, so the cut-off holds still through the
      // release and the ring.
      const double progress = std::min(1.0, static_cast<double>(block) / durSamples);
      for (StateVariableFilter& filter : filters) {
        const FilterSettings& settings = filter.settings();
        // Moves by equal ratios in equal times, as pitch is heard: from 400 to 1600 Hz, halfway is
        // 800 Hz, not 1000.
        filter.Tune(settings.freq * std::pow(settings.freqEnd / settings.freq, progress),
                    sampleRate);
      }
    }
    double vibrato = 1.0;
    if (vibratoStep > 0.0) {
      vibrato = std::exp2(voice.vibratoDepth / 12.0 * SineOfPhase(sines, vibratoPhase));
      vibratoPhase += vibratoStep;
      vibratoPhase -= std::floor(vibratoPhase);
    }
    // Pitch and envelope of the block first, then each partial over the whole block, so
    // that a partial's phase and level stay in registers.
    const int n = static_cast<int>(std::min<int64_t>(count - block, kControlInterval));
    double step[kControlInterval], shape[kControlInterval], mix[kControlInterval];
    // The first sample of this block that decays; `n` means none does. With an attack of 20
    // samples, the first block of 16 keeps its level, and the second starts to decay at j = 4.
    int decayFrom = n;
    for (int j = 0; j < n; ++j) {
      const int64_t i = block + j;
      mix[j] = 0.0;
      step[j] = freq * vibrato * invRate;
      if (i < durSamples) freq *= glideStep;
      shape[j] = i < attackSamples ? static_cast<double>(i) * invAttack : 1.0;
      if (i >= durSamples) {
        // A straight fall to zero over the release. It multiplies the attack ramp, so a sound
        // shorter than its attack is released from the height it had reached. The max matters when
        // there are filters: the span then runs past the release, and the filters must be fed
        // silence while they ring.
        shape[j] *= std::max(0.0, 1.0 - static_cast<double>(i - durSamples) * invRelease);
      }
      if (i >= attackSamples && decayFrom == n) decayFrom = j;
    }
    for (PartialState& p : partials) {
      double phase = p.phase;
      double level = p.level;
      for (int j = 0; j < n; ++j) {
        // `level` falls from 1 towards 0, and the amplitude from full to the sustain: a sustain of
        // 0.25 at level 0.5 gives 0.25 + 0.75 * 0.5 = 0.625.
        const double amplitude = sustain + (1.0 - sustain) * level;
        if constexpr (kWave == Wave::kNoise) {
          mix[j] = (2.0 * noise.Value() - 1.0) * amplitude;
        } else {
          const double dt = step[j] * p.ratio;
          mix[j] += p.gain * amplitude * Oscillate<kWave>(sines, phase, dt);
          phase += dt;
          // One subtraction is enough, because partials at or above 0.48 of the sample rate were
          // dropped and dt stays below 1. It keeps the phase in the range that SineOfPhase needs.
          phase -= phase >= 1.0 ? 1.0 : 0.0;
        }
        if (j >= decayFrom) level *= p.fall;
      }
      p.phase = phase;
      p.level = level;
    }
    for (int j = 0; j < n; ++j) mix[j] *= shape[j];
    // The filters come after the envelope, so that their ring outlasts the release instead of
    // being cut off by it. Each works in place on the output of the one before.
    for (StateVariableFilter& filter : filters) filter.Process(mix, n);
    // Added, not assigned, since events of this and other voices may overlap in the same buffer.
    for (int j = 0; j < n; ++j) dst[block + j] += static_cast<float>(mix[j] * event.gain);
  }
}

void RenderEvent(const Voice& voice, const Event& event, bool held, int sampleRate,
                 std::vector<float>* out) {
  switch (voice.wave) {
    case Wave::kSine:
      return RenderEventAs<Wave::kSine>(voice, event, held, sampleRate, out);
    case Wave::kTriangle:
      return RenderEventAs<Wave::kTriangle>(voice, event, held, sampleRate, out);
    case Wave::kSquare:
      return RenderEventAs<Wave::kSquare>(voice, event, held, sampleRate, out);
    case Wave::kSaw:
      return RenderEventAs<Wave::kSaw>(voice, event, held, sampleRate, out);
    case Wave::kNoise:
      return RenderEventAs<Wave::kNoise>(voice, event, held, sampleRate, out);
  }
}

// How many samples a voice's events reach, counted from the clip start.
int64_t EventsEnd(const Voice& voice, const std::vector<Event>& events, int sampleRate) {
  int64_t end = 0;
  for (const Event& event : events) {
    end = std::max(end,
                   ToSamples(event.start, sampleRate) + EventSpan(voice, event, false, sampleRate));
  }
  return end;
}

// Straight ramps that bring the first and the last sample to exactly zero. In a clip shorter than
// a ramp, the ramp is shortened to the clip and both apply to the same samples.
void Fade(std::span<float> samples, int sampleRate) {
  const size_t fadeIn = std::min(samples.size(), static_cast<size_t>(kFadeInSeconds * sampleRate));
  const size_t fadeOut =
      std::min(samples.size(), static_cast<size_t>(kFadeOutSeconds * sampleRate));
  for (size_t i = 0; i < fadeIn; ++i) samples[i] *= static_cast<float>(i) / fadeIn;
  for (size_t i = 0; i < fadeOut; ++i) {
    samples[samples.size() - 1 - i] *= static_cast<float>(i) / fadeOut;
  }
}

// Scales up as well as down: with a loudest sample of 0.3 and a peak of 0.6, everything is
// doubled. Values that are not finite are zeroed first, since one infinity would turn the scale
// into 0. A silent clip returns early to avoid dividing by zero, and the clamp catches rounding
// just over the target.
void Normalize(std::span<float> samples, double peak) {
  float loudest = 0.0f;
  for (float& s : samples) {
    if (!std::isfinite(s)) s = 0.0f;
    loudest = std::max(loudest, std::abs(s));
  }
  if (loudest <= 0.0f) return;
  const float target = static_cast<float>(std::min(peak, kMaxPeak));
  const float scale = target / loudest;
  for (float& s : samples) s = std::clamp(s * scale, -target, target);
}

}  // namespace

double Pcm::Seconds() const {
  return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
}

std::optional<ClipCatalog> LoadClipCatalog(const std::filesystem::path& file, std::string* error) {
  std::string why;
  const std::optional<std::string> text = ReadTextFile(file, &why);
  if (!text) {
    Fail(error, why);
    return std::nullopt;
  }
  // With exceptions turned off, malformed text gives a discarded value, which the next check
  // reports like any other wrong root.
  const json root = json::parse(*text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    Fail(error, file.string() + ": not a JSON object");
    return std::nullopt;
  }
  ClipCatalog catalog;
  double sampleRate = 0.0;
  // Checked apart because ReadNumber accepts an absent key and would leave the rate at 0.
  if (!root.contains("sampleRate")) {
    Fail(error, file.string() + ": missing \"sampleRate\"");
    return std::nullopt;
  }
  if (!ReadNumber(root, "sampleRate", 8000.0, 192000.0, &sampleRate, &why) ||
      !ParseEntries(root, "effects", &catalog.effects, &why) ||
      !ParseEntries(root, "music", &catalog.music, &why)) {
    Fail(error, file.string() + ": " + why);
    return std::nullopt;
  }
  catalog.sampleRate = static_cast<int>(sampleRate);
  return catalog;
}

Pcm Synthesize(const ClipCatalogEntry& entry, int sampleRate) {
  Pcm pcm;
  pcm.sampleRate = sampleRate;
  // These cases give a Pcm without samples, while a recipe that does not parse gives silence of
  // the full length further down. The negated comparison also catches a length that is NaN.
  if (sampleRate <= 0 || !(entry.length > 0.0) || entry.length > kMaxClipSeconds) return pcm;
  const int64_t length = ToSamples(entry.length, sampleRate);
  pcm.samples.assign(static_cast<size_t>(length), 0.0f);
  const std::optional<Recipe> recipe = ParseRecipe(entry.recipe, nullptr);
  if (!recipe || length == 0) return pcm;

  // At most a quarter of the clip, so that a short loop is not mostly crossfade: 0.2 s at 48000 Hz
  // is 9600 samples, which gives 2400 rather than 4800.
  const int64_t crossfade =
      std::min<int64_t>(ToSamples(kLoopCrossfadeSeconds, sampleRate), length / 4);
  // The name takes part, so two clips with the same recipe get different noise, and renaming a
  // clip changes its noise. A seed of 0 leaves the name's hash as it is.
  const uint64_t clipSeed = HashName(entry.name) ^ (recipe->seed * 0x9E3779B97F4A7C15ull);
  // Held voices of a loop mix apart from the rest, since they cross the seam differently.
  std::vector<float> struck(static_cast<size_t>(length), 0.0f);
  std::vector<float> held;

  for (size_t v = 0; v < recipe->voices.size(); ++v) {
    const Voice& voice = recipe->voices[v];
    // Only a single sound without an end of its own can be held across the seam. Voices with a
    // dur, notes or repeats have ends, which are folded back onto the start instead.
    const bool isHeld = entry.loop && !voice.dur && voice.notes.empty() && voice.repeat == 1;
    // A held voice runs to the clip end (one crossfade further in a loop).
    const double heldDur =
        isHeld ? entry.length - voice.start + static_cast<double>(crossfade) / sampleRate
               : std::max(0.0, entry.length - voice.start - voice.release);
    // Outside a held voice, heldDur leaves room for the release: in a clip of 2 s, a start of 0.5
    // and a release of 0.3 give 1.2 s. The voice's number goes into its seed, so inserting a voice
    // changes the random choices of those after it.
    std::vector<Event> events =
        ExpandEvents(voice, heldDur, clipSeed + 0x632BE59BD9B4E019ull * (v + 1));
    std::vector<float>* target = &struck;
    if (isHeld) {
      held.resize(static_cast<size_t>(length + crossfade), 0.0f);
      target = &held;
    } else if (entry.loop) {
      // In a loop, a sound due after the end is heard that much after the start instead,
      // and everything ringing past the end is kept, to fold it back onto the start.
      for (Event& event : events) event.start = std::fmod(event.start, entry.length);
      // Measured after the starts have been wrapped. The buffer only grows, because earlier voices
      // may already ring further than this one.
      const int64_t end = EventsEnd(voice, events, sampleRate);
      if (end > static_cast<int64_t>(struck.size())) struck.resize(static_cast<size_t>(end), 0.0f);
    }
    for (const Event& event : events) RenderEvent(voice, event, isHeld, sampleRate, target);
  }

  std::vector<float>& out = pcm.samples;
  // Folds the buffer onto the clip one clip length at a time: with 100 samples in the clip and 250
  // in the buffer, 0-99, 100-199 and 200-249 are added up. A clip that does not loop takes a
  // single pass.
  for (size_t from = 0; from < struck.size(); from += out.size()) {
    const size_t n = std::min(out.size(), struck.size() - from);
    for (size_t i = 0; i < n; ++i) out[i] += struck[from + i];
  }
  if (!held.empty()) {
    // Equal power, since the two ends of a held noise are unrelated.
    for (int64_t i = 0; i < length; ++i) {
      float sample = held[static_cast<size_t>(i)];
      // At i = 0 the sine is 0 and the cosine 1, so the output is held[length], the very sample
      // that follows the clip's last one; the jump back to the start is therefore continuous. Over
      // the crossfade the voice's own beginning takes over, and the squares of the two weights
      // always add up to 1.
      if (i < crossfade) {
        const double angle = std::numbers::pi / 2.0 * static_cast<double>(i) / crossfade;
        sample = static_cast<float>(sample * std::sin(angle) +
                                    held[static_cast<size_t>(i + length)] * std::cos(angle));
      }
      out[static_cast<size_t>(i)] += sample;
    }
  }
  // A loop is left alone, since fading its ends would make a gap at each turn.
  if (!entry.loop) Fade(out, sampleRate);
  // Comes last, so that the peak is measured on the finished mix.
  Normalize(out, recipe->peak);
  return pcm;
}

std::vector<int16_t> ToS16(const Pcm& pcm) {
  std::vector<int16_t> out;
  out.reserve(pcm.samples.size());
  for (const float s : pcm.samples) {
    // Full scale is 32767 both ways, so -1 becomes -32767 and the conversion cannot overflow. A
    // value that is not finite becomes silence.
    const float clamped = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    out.push_back(static_cast<int16_t>(std::lrint(clamped * 32767.0f)));
  }
  return out;
}

}  // namespace paw
