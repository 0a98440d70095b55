// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace paw {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Renders the game's own clip catalogue and small hand-made recipes to samples, and measures
// length, peak, loudness, pitch and the joins of loops. The catalogue is loaded once and its clips
// are rendered once, both kept in function statics that the catalogue tests share. The recipe
// tests build entries directly and so bypass the loader's checks, which lets them hand the
// synthesizer input that a file could not deliver. The loader tests write catalogue text to a
// temporary file and look for the offending word in the error.
const fs::path kCatalogFile = fs::path(PAW_CONTENT_DIR) / "audio" / "clips.json";
// The rate for the hand-made recipes; the game's catalogue must state the same one.
constexpr int kRate = 44100;

// The sound manager indexes its effect clips by these values, so the order is the contract.
const std::vector<std::string> kEffectNames = {
    "ceramic_01",    "drawer",          "drawer_close", "unlock_se",  "lock_00",
    "lock_01",       "switch_00",       "wrench_00",    "drawer_01",  "drawer_close_01",
    "wood_pachi",    "neji_00",         "wood_cover",   "ceramic_00", "cloth_00",
    "bookshelf_00",  "lever_00",        "wood_kata",    "slide_00",   "water_loop",
    "dial_00",       "book_mekuru",     "book_close",   "kacha",      "water_drain",
    "water_drop_00", "ladder",          "event_powa",   "accent_pop", "find_item",
    "scissors",      "water_drop_02",   "landing",      "rotate_02",  "kosure",
    "drop_00",       "machine_open_02", "accent_event", "walk_09",    "metal00",
    "pickup",        "machine_load",    "batan",        "clear",      "close_00",
    "drag_00",       "stone_move",      "door_open",    "nejimaki",   "start_00",
};

// Sums in double, because a float would lose precision over the many thousands of squares in a
// clip. An empty list gives 0 instead of a division by zero.
double Rms(const std::vector<float>& s) {
  double sum = 0.0;
  for (const float x : s) sum += static_cast<double>(x) * x;
  return s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size()));
}

// A NaN sample is passed over, since comparing with it is false and std::max then keeps the old
// peak. Finiteness therefore needs a check of its own.
float Peak(const std::vector<float>& s) {
  float peak = 0.0f;
  for (const float x : s) peak = std::max(peak, std::abs(x));
  return peak;
}

// Largest step between neighbouring samples: how sharp the roughest moment of a clip is.
float LargestStep(const std::vector<float>& s) {
  // The pair from the last sample back to the first is not looked at, so a loop's seam can be
  // judged against this value. Fewer than two samples give 0.
  float step = 0.0f;
  for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
  return step;
}

// Takes seconds and measures a half-open range: 0.2 to 0.25 at 44100 Hz covers samples 8820 to
// 11024. Both ends must lie within the clip, as the iterators are not checked.
double RmsBetween(const Pcm& pcm, double from, double to) {
  return Rms({pcm.samples.begin() + static_cast<long>(from * pcm.sampleRate),
              pcm.samples.begin() + static_cast<long>(to * pcm.sampleRate)});
}

// Upward zero crossings per second: the pitch of a clean periodic wave.
double UpwardCrossingsPerSecond(const Pcm& pcm) {
  int crossings = 0;
  for (size_t i = 1; i < pcm.samples.size(); ++i) {
    // Strict on one side only, so a sample of exactly zero counts once: -0.1, 0, 0.1 is a single
    // crossing.
    if (pcm.samples[i - 1] < 0.0f && pcm.samples[i] >= 0.0f) ++crossings;
  }
  return crossings / pcm.Seconds();
}

// Length and loop are given both as fields of the entry and inside its recipe, so a test that
// later changes one of them leaves the other as it was.
ClipCatalogEntry Clip(double length, bool loop, json voices) {
  json recipe = {{"name", "probe"}, {"length", length}, {"voices", std::move(voices)}};
  if (loop) recipe["loop"] = true;
  return ClipCatalogEntry{"probe", length, loop, recipe};
}

const ClipCatalog& Catalog() {
  static const ClipCatalog catalog = [] {
    std::string error;
    std::optional<ClipCatalog> loaded = LoadClipCatalog(kCatalogFile, &error);
    EXPECT_TRUE(loaded.has_value()) << error;
    // After a failed load the error is reported in the test that asked first, and later callers
    // get an empty catalogue instead of reading an empty optional.
    return loaded.value_or(ClipCatalog{});
  }();
  return catalog;
}

struct RenderedClip {
  // Points into the catalogue's static, which is complete before the rendering starts and is never
  // changed, so the pointer stays valid for all the tests.
  const ClipCatalogEntry* entry;
  Pcm pcm;
};

// Every effect then the music, rendered once in that order and shared by the tests below.
const std::vector<RenderedClip>& Rendered() {
  static const std::vector<RenderedClip> clips = [] {
    std::vector<RenderedClip> all;
    for (const auto* list : {&Catalog().effects, &Catalog().music}) {
      for (const ClipCatalogEntry& e : *list)
        all.push_back({&e, Synthesize(e, Catalog().sampleRate)});
    }
    return all;
  }();
  return clips;
}

// ---- The game's catalogue -------------------------------------------------------------

TEST(ClipCatalog, ListsEveryEffectInSoundManagerOrderAndTheMusic) {
  const ClipCatalog& catalog = Catalog();
  EXPECT_EQ(catalog.sampleRate, kRate);
  std::vector<std::string> names;
  for (const auto& e : catalog.effects) names.push_back(e.name);
  EXPECT_EQ(names, kEffectNames);
  // Must stop the test here, because the lines below read the first element.
  ASSERT_EQ(catalog.music.size(), 1u);
  EXPECT_EQ(catalog.music[0].name, "stage_bgm0");
  EXPECT_TRUE(catalog.music[0].loop);
  EXPECT_GE(catalog.music[0].length, 24.0);
  EXPECT_LE(catalog.music[0].length, 32.0);
}

TEST(ClipCatalog, EffectsAreShortAndOnlyTheWaterLoops) {
  for (const auto& e : Catalog().effects) {
    SCOPED_TRACE(e.name);
    EXPECT_GE(e.length, 0.08);
    EXPECT_LE(e.length, 3.0);
    // Comparing the two truth values checks both directions: the water must loop, and no other
    // effect may.
    EXPECT_EQ(e.loop, e.name == "water_loop");
  }
}

TEST(ClipCatalog, EveryClipRendersAtItsLengthAudibleAndInRange) {
  // The one extra clip is the music.
  ASSERT_EQ(Rendered().size(), kEffectNames.size() + 1);
  for (const auto& [clip, pcm] : Rendered()) {
    SCOPED_TRACE(clip->name);
    // One sample of slack allows for rounding where length times rate is not a whole number.
    EXPECT_NEAR(static_cast<double>(pcm.samples.size()), clip->length * Catalog().sampleRate, 1.0);
    EXPECT_NEAR(pcm.Seconds(), clip->length, 1.0 / Catalog().sampleRate);
    EXPECT_TRUE(std::all_of(pcm.samples.begin(), pcm.samples.end(),
                            [](float x) { return std::isfinite(x); }));
    EXPECT_LE(Peak(pcm.samples), 0.9f);
    // A recipe the synthesizer cannot use renders as silence of the right length, which the length
    // check alone would let through.
    EXPECT_GT(Rms(pcm.samples), 0.01);
    if (!clip->loop) {
      // A clip that starts or stops away from zero clicks.
      EXPECT_LT(std::abs(pcm.samples.front()), 1e-3f);
      EXPECT_LT(std::abs(pcm.samples.back()), 1e-3f);
    }
  }
}

TEST(ClipCatalog, LoopsJoinWithoutAStep) {
  for (const auto& [clip, pcm] : Rendered()) {
    if (!clip->loop) continue;
    SCOPED_TRACE(clip->name);
    ASSERT_GT(pcm.samples.size(), 2u);
    const float seam = std::abs(pcm.samples.front() - pcm.samples.back());
    // The seam may be no rougher than the roughest moment inside the clip. A noisy clip has large
    // steps of its own, so the fixed limit below is needed as well.
    EXPECT_LE(seam, LargestStep(pcm.samples));
    EXPECT_LT(seam, 0.1f);
  }
}

TEST(ClipCatalog, RendersTheSameBytesWhateverTheOrder) {
  const std::vector<RenderedClip>& first = Rendered();
  // Rendering backwards would expose any random state shared between clips.
  for (size_t i = first.size(); i-- > 0;) {
    SCOPED_TRACE(first[i].entry->name);
    const Pcm again = Synthesize(*first[i].entry, Catalog().sampleRate);
    // Compared as 16-bit samples, so a difference too small to change the converted value does not
    // count.
    EXPECT_TRUE(ToS16(again) == ToS16(first[i].pcm));
  }
}

// ---- Recipes --------------------------------------------------------------------------

TEST(Synthesize, PlaysThePitchItIsAskedFor) {
  struct Case {
    const char* what;
    json voice;
    double hz;
  };
  // The expected pitches follow equal temperament from A4 = 440 Hz: C#5 is 4 semitones up, 440 *
  // 2^(4/12) = 554.37, and Bb3 is 11 down, 233.08. The partial row sounds only the second
  // harmonic, 2 * 200. With a freqStep of 2 the voice plays 300 Hz and then 600 Hz for half a
  // second each, so 150 + 300 = 450 crossings fall in the one second.
  const std::vector<Case> cases = {
      {"sine freq", {{"wave", "sine"}, {"freq", 440}}, 440.0},
      {"triangle freq", {{"wave", "triangle"}, {"freq", 220}}, 220.0},
      {"square freq", {{"wave", "square"}, {"freq", 330}}, 330.0},
      {"saw freq", {{"wave", "saw"}, {"freq", 1000}}, 1000.0},
      {"note A4", {{"wave", "sine"}, {"notes", {{0, 1, "A4"}}}}, 440.0},
      {"note C#5", {{"wave", "sine"}, {"notes", {{0, 1, "C#5"}}}}, 554.37},
      {"note Bb3", {{"wave", "sine"}, {"notes", {{0, 1, "Bb3"}}}}, 233.08},
      {"second partial", {{"wave", "sine"}, {"freq", 200}, {"partials", {{2, 1}}}}, 400.0},
      {"repeat freqStep",
       {{"wave", "sine"},
        {"freq", 300},
        {"dur", 0.5},
        {"repeat", 2},
        {"interval", 0.5},
        {"freqStep", 2}},
       450.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Pcm pcm = Synthesize(Clip(1.0, false, json::array({c.voice})), kRate);
    // The fixed 2 Hz covers a crossing lost at either end of the clip, which 1% alone would not
    // allow for at low pitches.
    EXPECT_NEAR(UpwardCrossingsPerSecond(pcm), c.hz, c.hz * 0.01 + 2.0);
  }
}

TEST(Synthesize, GlidesFromFreqToFreqEnd) {
  const Pcm pcm = Synthesize(
      Clip(1.0, false, {{{"wave", "sine"}, {"freq", 200}, {"freqEnd", 800}, {"dur", 1.0}}}), kRate);
  // Each half lasts 0.5 s and doubles the pitch, from 200 to 400 and then from 400 to 800. The
  // first half holds about 144 cycles, hence 289 a second; a linear glide would average 350 there
  // and fail.
  const size_t half = pcm.samples.size() / 2;
  Pcm first{kRate, {pcm.samples.begin(), pcm.samples.begin() + half}};
  Pcm second{kRate, {pcm.samples.begin() + half, pcm.samples.end()}};
  // An exponential glide from 200 to 800 Hz averages ~289 Hz in its first half, ~577 in its second.
  EXPECT_NEAR(UpwardCrossingsPerSecond(first), 289.0, 10.0);
  EXPECT_NEAR(UpwardCrossingsPerSecond(second), 577.0, 15.0);
}

TEST(Synthesize, RepeatsSoundAtTheirIntervalsAndDieAway) {
  const Pcm pcm = Synthesize(Clip(1.0, false,
                                  {{{"wave", "noise"},
                                    {"dur", 0.01},
                                    {"release", 0.01},
                                    {"start", 0.1},
                                    {"repeat", 3},
                                    {"interval", 0.25}}}),
                             kRate);
  // The onsets are the start plus 0, 1 and 2 intervals of 0.25.
  for (const double onset : {0.1, 0.35, 0.6}) {
    SCOPED_TRACE(onset);
    EXPECT_GT(RmsBetween(pcm, onset, onset + 0.01), 0.05);
    // Each burst lasts 0.01 s and fades for another 0.01, so it is over 0.02 s after its onset.
    // The window ends just before the next burst and demands exact zeros.
    EXPECT_EQ(RmsBetween(pcm, onset + 0.03, onset + 0.24), 0.0);
  }
  EXPECT_EQ(RmsBetween(pcm, 0.0, 0.099), 0.0);
}

TEST(Synthesize, ScalesToThePeakItIsGiven) {
  for (const double peak : {0.2, 0.5, 0.9}) {
    SCOPED_TRACE(peak);
    // A gain of 7 is far beyond full scale, so the result can meet the peak only if the finished
    // mix is scaled to it.
    ClipCatalogEntry clip = Clip(0.5, false, {{{"wave", "saw"}, {"freq", 110}, {"gain", 7}}});
    clip.recipe["peak"] = peak;
    EXPECT_NEAR(Peak(Synthesize(clip, kRate).samples), peak, 1e-4);
  }
}

TEST(Synthesize, LoopCarriesHeldSoundsAndRingingTailsAcrossTheSeam) {
  // 437 Hz does not fit a whole number of cycles into 0.3 s: only a crossfade hides the jump.
  const Pcm held =
      Synthesize(Clip(0.3, true, {{{"wave", "sine"}, {"freq", 437}, {"attack", 0}}}), kRate);
  // Neighbouring samples of a 437 Hz sine differ by at most about 0.06 of its amplitude, 2 * pi *
  // 437 / 44100. A plain cut after 0.3 * 437 = 131.1 cycles would jump by about 0.59, far above
  // the limit below.
  const float sineStep = LargestStep(held.samples);
  EXPECT_LE(std::abs(held.samples.front() - held.samples.back()), sineStep * 1.5f);

  // A note struck near the end keeps ringing at the start of the next pass.
  const Pcm tail = Synthesize(
      Clip(1.0, true,
           {{{"wave", "sine"}, {"freq", 500}, {"start", 0.9}, {"dur", 0.05}, {"release", 0.3}}}),
      kRate);
  // The note is released at 0.95 and fades until about 1.25, so the last quarter second of its
  // tail must be added to the start of the clip.
  EXPECT_GT(RmsBetween(tail, 0.0, 0.1), 0.05);
  EXPECT_LE(std::abs(tail.samples.front() - tail.samples.back()), LargestStep(tail.samples));
}

TEST(Synthesize, LoopPlaysASoundDueAfterItsEndThatLongAfterItsStart) {
  const Pcm pcm = Synthesize(
      Clip(1.0, true, {{{"wave", "noise"}, {"start", 1.2}, {"dur", 0.05}, {"release", 0.0}}}),
      kRate);
  // A start of 1.2 in a loop of 1.0 wraps round to 0.2, so the burst fills 0.2 to 0.25 and the
  // rest stays at zero.
  EXPECT_EQ(RmsBetween(pcm, 0.0, 0.19), 0.0);
  EXPECT_GT(RmsBetween(pcm, 0.2, 0.25), 0.1);
  EXPECT_EQ(RmsBetween(pcm, 0.26, 1.0), 0.0);
}

TEST(Synthesize, NoiseDiffersBetweenClipsAndSeeds) {
  const json voices = {{{"wave", "noise"}}};
  ClipCatalogEntry a = Clip(0.2, false, voices);
  ClipCatalogEntry b = a;
  // Only the entry's name changes; the recipe still says "probe". The noise must therefore depend
  // on the entry's name.
  b.name = "other";
  ClipCatalogEntry c = a;
  c.recipe["seed"] = 7;
  const std::vector<int16_t> pa = ToS16(Synthesize(a, kRate));
  EXPECT_NE(pa, ToS16(Synthesize(b, kRate)));
  EXPECT_NE(pa, ToS16(Synthesize(c, kRate)));
}

TEST(Synthesize, BadRecipeOrArgumentsGiveSilenceNotACrash) {
  const ClipCatalogEntry bad = Clip(0.25, false, {{{"wave", "kazoo"}}});
  const Pcm silent = Synthesize(bad, kRate);
  // An unusable recipe still keeps its length, here 11025 zero samples, whereas an unusable rate
  // or length below gives no samples at all.
  EXPECT_EQ(silent.samples.size(), static_cast<size_t>(0.25 * kRate));
  EXPECT_EQ(Peak(silent.samples), 0.0f);

  const ClipCatalogEntry good = Clip(0.25, false, {{{"wave", "sine"}}});
  EXPECT_TRUE(Synthesize(good, 0).samples.empty());
  ClipCatalogEntry negative = good;
  negative.length = -1.0;
  EXPECT_TRUE(Synthesize(negative, kRate).samples.empty());
  ClipCatalogEntry notANumber = good;
  // NaN makes every ordering comparison false, so a check for a length of zero or less would not
  // catch it.
  notANumber.length = std::nan("");
  EXPECT_TRUE(Synthesize(notANumber, kRate).samples.empty());
}

TEST(ToS16, ScalesAndClamps) {
  const Pcm pcm{kRate, {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 3.0f, -3.0f, std::nanf(""), INFINITY}};
  // The scale is 32767 on both sides, so -32768 does not occur. 0.5 becomes 16383.5 and rounds
  // away from zero to 16384. Values beyond full scale are clamped, but NaN and infinity become 0.
  const std::vector<int16_t> expected{0, 16384, -16384, 32767, -32767, 32767, -32767, 0, 0};
  EXPECT_EQ(ToS16(pcm), expected);
}

// ---- Loading --------------------------------------------------------------------------

class ClipCatalogFile : public ::testing::Test {
 protected:
  // Removing a file that was never written is not an error, which matters for the test that loads
  // a missing one.
  void TearDown() override { fs::remove(path_); }

  std::optional<ClipCatalog> Load(const std::string& text, std::string* error) {
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before it is read back.
    std::ofstream(path_) << text;
    return LoadClipCatalog(path_, error);
  }

  // The running test's name keeps the files apart when several tests run at the same time in
  // separate processes.
  fs::path path_ =
      fs::temp_directory_path() /
      ("paw_clips_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
       ".json");
};

TEST_F(ClipCatalogFile, ReadsAMinimalCatalogue) {
  std::string error;
  const std::optional<ClipCatalog> catalog = Load(R"({"sampleRate": 22050, "music": [],
      "effects": [{"name": "beep", "length": 0.1, "voices": [{"wave": "sine"}]}]})",
                                                  &error);
  ASSERT_TRUE(catalog.has_value()) << error;
  EXPECT_EQ(catalog->sampleRate, 22050);
  ASSERT_EQ(catalog->effects.size(), 1u);
  EXPECT_EQ(catalog->effects[0].name, "beep");
  EXPECT_DOUBLE_EQ(catalog->effects[0].length, 0.1);
  EXPECT_FALSE(catalog->effects[0].loop);
  // 0.1 s at the catalogue's own 22050 Hz is 2205 samples.
  EXPECT_EQ(Synthesize(catalog->effects[0], catalog->sampleRate).samples.size(), 2205u);
}

TEST_F(ClipCatalogFile, RejectsMalformedCatalogues) {
  // One effect with the given fields before its voices.
  const auto catalogue = [](const std::string& voice,
                            const std::string& fields = R"("name": "x", "length": 0.5)") {
    // Everything around the two arguments is valid, so a refusal can come only from the part that
    // a case spoils.
    return R"({"sampleRate": 44100, "music": [], "effects": [{)" + fields + R"(, "voices": [)" +
           voice + "]}]}";
  };
  struct Case {
    const char* what;
    std::string text;
    // A word the error must contain; without it, a text refused for some other reason would also
    // pass.
    const char* mentions;
  };
  const std::vector<Case> cases = {
      {"not JSON", "{\"sampleRate\": 44100,", "JSON"},
      {"not an object", "[1, 2]", "JSON"},
      {"no sample rate", R"({"effects": [], "music": []})", "sampleRate"},
      {"sample rate too low", R"({"sampleRate": 10, "effects": [], "music": []})", "sampleRate"},
      {"no effects", R"({"sampleRate": 44100, "music": []})", "effects"},
      {"no music", R"({"sampleRate": 44100, "effects": []})", "music"},
      {"clip without length",
       R"({"sampleRate": 44100, "music": [], "effects": [{"name": "x", "voices": []}]})", "length"},
      {"two clips of one name",
       R"({"sampleRate": 44100, "music": [], "effects": [
          {"name": "x", "length": 1, "voices": [{"wave": "sine"}]},
          {"name": "x", "length": 1, "voices": [{"wave": "sine"}]}]})",
       "already used"},
      {"clip without name", R"({"sampleRate": 44100, "music": [], "effects": [{"length": 1}]})",
       "name"},
      {"negative length", catalogue(R"({"wave": "sine"})", R"("name": "x", "length": -1)"),
       "length"},
      {"loop not a bool",
       catalogue(R"({"wave": "sine"})", R"("name": "x", "length": 1, "loop": "yes")"), "loop"},
      {"peak above 0.9",
       catalogue(R"({"wave": "sine"})", R"("name": "x", "length": 1, "peak": 1.5)"), "peak"},
      {"no voices", catalogue(""), "voices"},
      {"unknown wave", catalogue(R"({"wave": "kazoo"})"), "kazoo"},
      {"misspelt key", catalogue(R"({"wave": "sine", "frequency": 300})"), "frequency"},
      {"freq not a number", catalogue(R"({"wave": "sine", "freq": "high"})"), "freq"},
      {"zero freq", catalogue(R"({"wave": "sine", "freq": 0})"), "freq"},
      {"fractional repeat", catalogue(R"({"wave": "sine", "repeat": 2.5})"), "repeat"},
      {"huge repeat", catalogue(R"({"wave": "sine", "repeat": 1e9})"), "repeat"},
      {"unknown note", catalogue(R"({"wave": "sine", "notes": [[0, 1, "H4"]]})"), "H4"},
      {"no notes", catalogue(R"({"wave": "sine", "notes": []})"), "notes"},
      {"note not a triple", catalogue(R"({"wave": "sine", "notes": [[0, "C4"]]})"), "note"},
      {"unknown filter", catalogue(R"({"wave": "noise", "filter": {"type": "comb", "freq": 9}})"),
       "comb"},
      {"filter without freq", catalogue(R"({"wave": "noise", "filter": {"type": "lowpass"}})"),
       "freq"},
      {"partials on noise", catalogue(R"({"wave": "noise", "partials": [[1, 1]]})"), "partials"},
      {"bad partial", catalogue(R"({"wave": "sine", "partials": [[0, 1]]})"), "partial"},
      {"bad vibrato", catalogue(R"({"wave": "sine", "vibrato": [5]})"), "vibrato"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    // Opening the file for writing empties it first, so nothing of the previous case's text
    // remains.
    EXPECT_FALSE(Load(c.text, &error).has_value());
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

TEST_F(ClipCatalogFile, ReportsAMissingFile) {
  std::string error;
  EXPECT_FALSE(LoadClipCatalog(path_.string() + ".missing", &error).has_value());
  // The caller must get a reason here too, not just an empty result.
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace paw
