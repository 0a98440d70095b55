// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "frontend/audio_output.h"

namespace paw::window {
namespace {

// Records what the channel mapping asks of a mixer.
class RecordingMixer : public MixerDevice {
 public:
  struct Playing {
    std::string clip;
    bool loop = false;
    float volume = 0;
  };
  int ChannelCount() const override { return channels; }
  bool HasClip(const std::string& clip) const override { return ready.count(clip) != 0; }
  void Start(int channel, const std::string& clip, bool loop, float volume) override {
    // A restart on the same channel overwrites its entry, so the map keeps its size and only
    // `starts` tells the two plays apart.
    playing[channel] = {clip, loop, volume};
    ++starts;
  }
  void Stop(int channel) override { playing.erase(channel); }
  // at() throws for a channel that is not playing, so a volume sent to an idle channel fails the
  // test instead of adding an entry.
  void SetVolume(int channel, float volume) override { playing.at(channel).volume = volume; }

  int channels = 32;
  // The clips HasClip answers for; a test empties this to act out clips that are still being
  // rendered.
  std::set<std::string> ready{"kacha", "pickup", "stage_bgm0"};
  std::map<int, Playing> playing;
  int starts = 0;
};

class ChannelOutputTest : public ::testing::Test {
 protected:
  // The reference points into the world's object, so it must not be used once that object is gone.
  AudioSource& Source(const std::string& name, const std::string& group = "SE") {
    GameObject& o = world_.CreateRoot(name);
    o.audio = AudioSource{};
    o.audio->mixerGroup = group;
    return *o.audio;
  }
  void Play(AudioSource& s, const std::string& clip, float volume = 1, bool loop = false) {
    s.clip = clip;
    s.volume = volume;
    s.loop = loop;
    s.Play();
  }
  // Setting or playing a source changes only the source; the mixer hears of it at the next Sync.
  void Sync() { output_.Sync(world_, audio_); }

  World world_;
  AudioSystem audio_;
  RecordingMixer mixer_;
  // Declared after mixer_, which therefore exists before the output takes it and outlives it.
  ChannelOutput output_{mixer_};
};

TEST_F(ChannelOutputTest, PlaysEachNewPlayOnce) {
  AudioSource& s = Source("SE_0");
  Play(s, "kacha", 0.5f);
  Sync();
  // Nothing was played since the last Sync, so this one must not start the sound again.
  Sync();
  ASSERT_EQ(mixer_.playing.size(), 1u);
  EXPECT_EQ(mixer_.starts, 1);
  const int channel = output_.ChannelOf(s);
  // operator[] below would quietly add an entry for -1, so a real channel is required first.
  ASSERT_GE(channel, 0);
  EXPECT_EQ(mixer_.playing[channel].clip, "kacha");
  EXPECT_FLOAT_EQ(mixer_.playing[channel].volume, 0.5f);
  s.Play();  // played again while playing: the sound starts over
  Sync();
  EXPECT_EQ(mixer_.starts, 2);
  EXPECT_EQ(mixer_.playing.size(), 1u);
}

TEST_F(ChannelOutputTest, StopsWhenTheSourceStopsOrGoes) {
  AudioSource& a = Source("SE_0");
  AudioSource& b = Source("SE_1");
  AudioSource& c = Source("SE_2");
  Play(a, "kacha");
  Play(b, "pickup");
  Play(c, "pickup");
  Sync();
  ASSERT_EQ(mixer_.playing.size(), 3u);
  // The three sources end in three ways: stopped, switched off with their object, and destroyed.
  // One Sync has to free all three channels.
  a.Stop();
  world_.Find("SE_1")->SetActive(false);
  world_.Destroy(*world_.Find("SE_2"));
  world_.Sweep();
  Sync();
  EXPECT_TRUE(mixer_.playing.empty());
  EXPECT_EQ(output_.ChannelOf(a), -1);
}

TEST_F(ChannelOutputTest, EffectsFollowTheEffectsVolumeAndMusicDoesNot) {
  AudioSource& se = Source("SE_0");
  AudioSource& bgm = Source("BGM_0", "BGM");
  Play(se, "kacha", 0.2f);
  Play(bgm, "stage_bgm0", 0.1f, true);
  // The effect must come out at zero: EXPECT_FLOAT_EQ allows only a few units in the last place,
  // so a merely tiny volume would fail.
  audio_.mixer.SetFloat("volumeSE", -80);
  Sync();
  EXPECT_FLOAT_EQ(mixer_.playing[output_.ChannelOf(se)].volume, 0.0f);
  EXPECT_FLOAT_EQ(mixer_.playing[output_.ChannelOf(bgm)].volume, 0.1f);
  EXPECT_TRUE(mixer_.playing[output_.ChannelOf(bgm)].loop);
  audio_.mixer.SetFloat("volumeSE", 0);
  bgm.volume = 0.05f;  // a cross-fade in progress
  // Both sounds are already playing, so this Sync has to carry the new volumes to their channels
  // without another Play.
  Sync();
  EXPECT_FLOAT_EQ(mixer_.playing[output_.ChannelOf(se)].volume, 0.2f);
  EXPECT_FLOAT_EQ(mixer_.playing[output_.ChannelOf(bgm)].volume, 0.05f);
}

TEST_F(ChannelOutputTest, AClipNotYetRenderedStartsOnlyWhileItIsStillTimely) {
  AudioSource& late = Source("SE_0");
  AudioSource& music = Source("BGM_0", "BGM");
  mixer_.ready.clear();
  Play(late, "kacha");
  Play(music, "stage_bgm0", 0.1f, true);
  Sync();
  EXPECT_TRUE(mixer_.playing.empty());
  // The play position is set by hand in place of waiting; 0.1 past the limit is enough to make the
  // effect too late.
  late.time = ChannelOutput::kLateStart + 0.1;
  music.time = 5;
  mixer_.ready = {"kacha", "stage_bgm0"};
  Sync();
  EXPECT_EQ(output_.ChannelOf(late), -1) << "an effect heard late would be out of step";
  EXPECT_GE(output_.ChannelOf(music), 0) << "music may join at any time";
}

TEST_F(ChannelOutputTest, SourcesBeyondTheChannelsStaySilent) {
  mixer_.channels = 2;
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 3; ++i) {
    sources.push_back(&Source("SE_" + std::to_string(i)));
    Play(*sources.back(), "kacha");
  }
  Sync();
  EXPECT_EQ(mixer_.playing.size(), 2u);
  // The two channels go to the first two sources, and the third gets -1 rather than taking one
  // over.
  EXPECT_EQ(output_.ChannelOf(*sources[2]), -1);
  sources[0]->Stop();
  Sync();
  // The freed channel is not handed to the source that missed out: one stopped, one plays on and
  // one stays silent, which leaves 1 and not 2.
  EXPECT_EQ(mixer_.playing.size(), 1u);
}

// The real mixer on SDL's silent driver: it opens without waiting for the clips, which come
// in from the rendering threads; closed while they are still at work it neither hangs nor
// leaves a thread behind.
TEST(SdlMixerTest, ClipsArriveAfterItOpensAndClosingMidwayIsSafe) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::filesystem::path catalog = std::string(PAW_CONTENT_DIR) + "/audio/clips.json";
  {
    // Leaving this block destroys the mixer, and that is the close in the middle of rendering.
    auto closedEarly = SdlMixer::Open(catalog);
    ASSERT_TRUE(closedEarly);
    EXPECT_FALSE(closedEarly->Rendered()) << "Open waited for the rendering";
  }
  auto mixer = SdlMixer::Open(catalog);
  ASSERT_TRUE(mixer);
  while (!mixer->Rendered()) std::this_thread::yield();
  // With rendering over no more clips can arrive, so a clip that failed to render would show as a
  // lower count.
  EXPECT_EQ(mixer->ClipCount(), mixer->CatalogSize());
  // More than 1000 bytes a clip on average, so 40 clips would need over 40,000; clips that arrived
  // empty would not pass.
  EXPECT_GT(mixer->SampleBytes(), mixer->CatalogSize() * 1000);
  EXPECT_TRUE(mixer->HasClip("kacha"));
  mixer->Start(0, "kacha", false, 1);
  mixer->Stop(0);
}

}  // namespace
}  // namespace paw::window
