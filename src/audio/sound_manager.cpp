// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/sound_manager.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object_tweens.h"

namespace paw {

// Plays effects through a pool of sources and music through a pair, so that one track can fade out
// while another takes over. Awake has to run first: it claims `instance`, copies the clip lists
// and creates the sources that the other methods use. An empty clip name marks a music source as
// free, and PlayBGM and CrossFade choose by it. The music switch works through the source volumes
// written in Update, the effects switch through the mixer.
SoundManager* SoundManager::instance = nullptr;

SoundManager::~SoundManager() {
  // A later copy that gave way in Awake did not claim `instance`, so its destruction must leave
  // the pointer to the first one alone.
  if (instance == this) instance = nullptr;
}

void SoundManager::Declare(Declarations& d) {
  d.Setting("BGM_Volume", BGM_Volume);
  d.Setting("SE_Volume", SE_Volume);
  d.Setting("startMusic", startMusic_);
  d.Handler("PlaySE", [this](int se) { PlaySE(se); });
  d.Handler("StopSE", [this] { StopSE(); });
  // The handler carries only an index, so music started this way loops.
  d.Handler("PlayBGM", [this](int bgm) { PlayBGM(bgm, true); });
  d.Handler("StopBGM", [this] { StopBGM(); });
  d.Handler("MuteBGM", [this] { MuteBGM(); });
  d.Handler("ResumeBGM", [this] { ResumeBGM(); });
  d.Handler("SetAudioMixerVolume",
            [this](int vol) { SetAudioMixerVolume(static_cast<float>(vol)); });
}

void SoundManager::Awake() {
  if (instance) {
    engine().world.Destroy(object());
    return;
  }
  instance = this;
  engine().world.KeepAcrossLoads(object());
  SE_Clips = engine().audio.effectNames();
  BGM_Clips = engine().audio.musicNames();
  // An effect played by its enum must sound as its name says: the catalogue follows the list.
  if (SE_Clips.size() != kSeTypeCount) {
    Log("the clip catalogue has " + std::to_string(SE_Clips.size()) + " effects, expected " +
        std::to_string(kSeTypeCount));
  } else {
    for (int i = 0; i < kSeTypeCount; ++i) {
      if (SE_Clips[i] != kSeTypeNames[i]) {
        Log("the clip catalogue's effect " + std::to_string(i) + " is " + QuoteForLog(SE_Clips[i]) +
            ", expected " + kSeTypeNames[i]);
      }
    }
  }
  auto addSource = [this](const std::string& name, const char* group) -> GameObject& {
    auto child = std::make_unique<GameObject>(name);
    child->audio = AudioSource{};
    child->audio->mixerGroup = group;
    return object().AddChild(std::move(child));
  };
  for (size_t i = 0; i < BGM_Sources.size(); ++i) {
    bgmObjects_[i] = &addSource("BGM_" + std::to_string(i), "BGM");
    // This points into the child's own `audio`, so it holds only while the child lives and keeps
    // that audio. The object is stored as well because the fade in CrossFade is given an object,
    // not a source.
    BGM_Sources[i] = &*bgmObjects_[i]->audio;
  }
  for (size_t i = 0; i < SE_Sources.size(); ++i) {
    SE_Sources[i] = &*addSource("SE_" + std::to_string(i), "SE").audio;
  }
  const Preferences& prefs = engine().preferences;
  // Any text other than "off" leaves the sound on.
  musicOn_ = prefs.GetString(MUSIC_KEY) != "off";
  effectsOn_ = prefs.GetString(EFFECTS_KEY) != "off";
  ApplyMixer();
  SetProcess(true);
  // Has to stay last, since PlayBGM needs the clip list and both music sources.
  if (startMusic_ != SILENCE) PlayBGM(startMusic_, true);
}

void SoundManager::Update() {
  // During a cross-fade with the music on, neither branch writes the music volumes; setting
  // BGM_Volume then would undo the fade's own changes.
  if (!musicOn_) {
    // Silenced, not stopped: switched back on, the music goes on where it is.
    for (AudioSource* s : BGM_Sources) s->volume = 0;
  } else if (!isCrossFading) {
    for (AudioSource* s : BGM_Sources) s->volume = BGM_Volume;
  }
  for (AudioSource* s : SE_Sources) s->volume = SE_Volume;
}

void SoundManager::PlaySE(int seType) {
  if (seType < 0 || seType >= static_cast<int>(SE_Clips.size())) return;
  for (AudioSource* s : SE_Sources) {
    if (s->playing) continue;
    s->clip = SE_Clips[static_cast<size_t>(seType)];
    s->loop = false;
    s->Play();
    // Recorded only once a source has been found, so a dropped effect is not reported as played.
    played_.push_back(s->clip);
    return;
  }
  // All sixteen are busy: this effect is dropped.
}

void SoundManager::StopSE() {
  for (AudioSource* s : SE_Sources) {
    s->Stop();
    s->clip.clear();
  }
}

void SoundManager::PlayBGM(int bgmType, bool loopFlg) {
  if (bgmType == SILENCE) {
    StopBGM();
    return;
  }
  currentBgmIndex = bgmType;
  if (bgmType < 0 || bgmType >= static_cast<int>(BGM_Clips.size())) return;
  const std::string& clip = BGM_Clips[static_cast<size_t>(bgmType)];
  // A track that either source already holds is not restarted, and its loop flag stays as it was.
  if (BGM_Sources[0]->clip == clip || BGM_Sources[1]->clip == clip) return;
  if (!BGM_Sources[0]->clip.empty() || !BGM_Sources[1]->clip.empty()) {
    CrossFade(bgmType, loopFlg);
    return;
  }
  BGM_Sources[0]->clip = clip;
  BGM_Sources[0]->loop = loopFlg;
  BGM_Sources[0]->Play();
}

void SoundManager::CrossFade(int bgmIndex, bool loopFlg) {
  isCrossFading = true;
  const size_t fresh = BGM_Sources[0]->clip.empty() ? 0 : 1;
  AudioSource* next = BGM_Sources[fresh];
  AudioSource* old = BGM_Sources[1 - fresh];
  // Stays at zero until the old track has faded; once isCrossFading is cleared, Update raises it
  // to BGM_Volume.
  next->volume = 0;
  next->clip = BGM_Clips[static_cast<size_t>(bgmIndex)];
  next->loop = loopFlg;
  next->Play();
  crossFade_.Kill();
  crossFade_ = AudioVolumeTo(engine().tweens, *bgmObjects_[1 - fresh], 0.0f, CROSS_FADE_TIME)
                   .SetEase(Ease::Linear)
                   .OnComplete([this, old] {
                     old->Stop();
                     old->clip.clear();
                     isCrossFading = false;
                   });
}

void SoundManager::StopBGM() {
  for (AudioSource* s : BGM_Sources) {
    s->Stop();
    s->clip.clear();
  }
}

// Keeps the clip names, unlike StopBGM, so ResumeBGM can play the same tracks again.
void SoundManager::MuteBGM() {
  for (AudioSource* s : BGM_Sources) s->Stop();
}

void SoundManager::ResumeBGM() {
  for (AudioSource* s : BGM_Sources) s->Play();
}

// Works as a switch: any level but zero means on, and the level itself goes no further.
void SoundManager::SetAudioMixerVolume(float vol) {
  sceneEffectsOn_ = vol != 0;
  ApplyMixer();
}

void SoundManager::ApplyMixer() {
  engine().audio.mixer.SetFloat("volumeSE", sceneEffectsOn_ && effectsOn_ ? 0.0f : -80.0f);
}

void SoundManager::SetMusicOn(bool on) {
  musicOn_ = on;
  // Called directly so that the volumes change now rather than at the next regular Update.
  Update();
  engine().preferences.SetString(MUSIC_KEY, on ? "on" : "off");
  engine().preferences.Flush();
}

void SoundManager::SetEffectsOn(bool on) {
  effectsOn_ = on;
  ApplyMixer();
  engine().preferences.SetString(EFFECTS_KEY, on ? "on" : "off");
  engine().preferences.Flush();
}

// The exchange leaves an empty list behind, so a name is handed out once.
std::vector<std::string> SoundManager::TakePlayedNames() { return std::exchange(played_, {}); }

}  // namespace paw
