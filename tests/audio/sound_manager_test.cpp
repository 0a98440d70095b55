// SPDX-License-Identifier: GPL-3.0-or-later
// The sound manager's pool and music, through the real title scene.

#include "audio/sound_manager.h"

#include <gtest/gtest.h>

#include "support/game_fixture.h"

namespace paw {
namespace {

// Drives the sound manager inside the running title scene and reads the state of its sources, not
// the sound itself. The manager is reached through its static instance, so each test starts the
// game before asking for it. Time passes only as the tests run frames, and that is what ends an
// effect and moves a cross-fade along.
class SoundManagerTest : public testing::GameFixture {
 protected:
  SoundManager& Sound() {
    EXPECT_NE(SoundManager::instance, nullptr);
    return *SoundManager::instance;
  }
  int Playing() {
    int n = 0;
    for (AudioSource* s : Sound().SE_Sources) n += s->playing;
    return n;
  }
};

TEST_F(SoundManagerTest, EffectNamesFollowTheCatalogue) {
  Start();
  // Stops the test on a mismatch, since the loop below indexes the clips by the catalogue's count.
  ASSERT_EQ(Sound().SE_Clips.size(), static_cast<size_t>(kSeTypeCount));
  for (int i = 0; i < kSeTypeCount; ++i) EXPECT_EQ(Sound().SE_Clips[i], kSeTypeNames[i]) << i;
}

TEST_F(SoundManagerTest, SeventeenthEffectIsDroppedAndTheOthersGoOn) {
  Start();
  // The pool has 16 sources, so the last request finds none free; it must not cut off a playing
  // effect, nor be listed as played.
  for (int i = 0; i < 17; ++i) Sound().PlaySE(clear);
  EXPECT_EQ(Playing(), 16);
  // Taking the names also empties the list, so the check after the two invalid requests sees only
  // what they added.
  EXPECT_EQ(Sound().TakePlayedNames().size(), 16u);
  // The valid numbers run from 0 to kSeTypeCount - 1; these are the nearest ones outside.
  Sound().PlaySE(-1);
  Sound().PlaySE(kSeTypeCount);
  EXPECT_TRUE(Sound().TakePlayedNames().empty());
  // An effect plays for its clip's length on the frame clock, then frees its source.
  const double length = engine_->audio.ClipLength("clear");
  ASSERT_GT(length, 0);
  // The cast drops a part frame and the 2 makes up for it: a clip of 0.99 s gives 59 + 2 = 61
  // frames at 60 a second.
  Frames(static_cast<int>(length * 60) + 2);
  EXPECT_EQ(Playing(), 0);
  Sound().PlaySE(kacha);
  EXPECT_EQ(Playing(), 1);
}

TEST_F(SoundManagerTest, MusicKeepsPlayingAndCrossFades) {
  Start();
  Frames(1);
  AudioSource& first = *Sound().BGM_Sources[0];
  ASSERT_EQ(first.clip, "stage_bgm0") << "the title starts the music";
  const uint32_t serial = first.playSerial;
  Sound().PlayBGM(stage_bgm0, true);
  EXPECT_EQ(first.playSerial, serial) << "the same music is not restarted";

  // A change of music: fake a second track by renaming what plays.
  first.clip = "old_track";
  Sound().PlayBGM(stage_bgm0, true);
  AudioSource& second = *Sound().BGM_Sources[1];
  EXPECT_TRUE(Sound().isCrossFading);
  EXPECT_EQ(second.clip, "stage_bgm0");
  Frames(1);
  EXPECT_FLOAT_EQ(second.volume, 0) << "the new music runs silent during the change";
  // With the frame above this makes 30 of the change's 60 frames, so the old music stands at half
  // volume.
  Frames(29);
  EXPECT_NEAR(first.volume, Sound().BGM_Volume * 0.5f, 0.01f);
  Frames(30);
  EXPECT_FALSE(Sound().isCrossFading);
  EXPECT_TRUE(first.clip.empty());
  EXPECT_FLOAT_EQ(second.volume, 0);
  Frames(1);
  EXPECT_FLOAT_EQ(second.volume, Sound().BGM_Volume) << "audible from the frame after";

  // Silence takes effect within the call; no frame has to run first.
  Sound().PlayBGM(SILENCE, true);
  EXPECT_TRUE(second.clip.empty());
}

TEST_F(SoundManagerTest, ASecondSoundManagerDestroysItselfAndTheFirstPlaysOn) {
  Start();
  SoundManager* first = &Sound();
  Sound().PlaySE(kacha);
  engine_->LoadScene("Movie1");
  Frames(1);
  ASSERT_EQ(engine_->activeSceneName(), "Movie1");
  EXPECT_EQ(SoundManager::instance, first);
  int managers = 0;
  engine_->world.ForEach([&](GameObject& o) {
    // Objects already marked destroyed can still be visited here, so they are left out of the
    // count.
    managers += !o.destroyed() && o.GetController<SoundManager>() != nullptr;
  });
  EXPECT_EQ(managers, 1);
  EXPECT_EQ(Playing(), 1) << "effects are not stopped by a scene change";
}

TEST_F(SoundManagerTest, MixerSwitchesTheEffects) {
  Start();
  Sound().SetAudioMixerVolume(0);
  EXPECT_FLOAT_EQ(engine_->audio.mixer.GetFloat("volumeSE"), -80);
  // The gain must be exactly 0, where converting -80 dB would leave 0.0001.
  EXPECT_FLOAT_EQ(engine_->audio.mixer.Gain("volumeSE"), 0);
  Sound().SetAudioMixerVolume(0.5f);
  // Half volume gives 0, the full level, so the argument acts as a switch and not as a scale.
  EXPECT_FLOAT_EQ(engine_->audio.mixer.GetFloat("volumeSE"), 0);
}

}  // namespace
}  // namespace paw
