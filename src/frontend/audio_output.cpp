#include "frontend/audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <future>

#include "audio/synth.h"
#include "platform/log.h"

namespace paw::window {

void ChannelOutput::Sync(const World& world, const AudioSystem& audio) {
  for (auto& [source, voice] : voices_) voice.seen = false;
  const float seGain = audio.mixer.Gain("volumeSE");
  world.ForEach([&](GameObject& o) {
    if (!o.audio) return;
    const AudioSource& s = *o.audio;
    if (!s.playing || s.clip.empty() || o.destroyed() || !o.activeInHierarchy()) return;
    const float volume = std::clamp(s.volume * (s.mixerGroup == "SE" ? seGain : 1.0f), 0.0f, 1.0f);
    auto [it, fresh] = voices_.try_emplace(&s);
    Voice& v = it->second;
    v.seen = true;
    if (fresh || v.serial != s.playSerial || v.clip != s.clip) {
      Release(v);
      v = Voice{-1, s.playSerial, s.clip, true, false};
    }
    if (v.channel >= 0) {
      device_.SetVolume(v.channel, volume);
      return;
    }
    if (v.tried) return;
    // A clip still being rendered starts when it is ready, unless the moment has passed.
    if (!device_.HasClip(s.clip)) {
      v.tried = !s.loop && s.time > kLateStart;
      return;
    }
    v.tried = true;
    if (!s.loop && s.time > kLateStart) return;
    v.channel = FreeChannel();
    if (v.channel >= 0) device_.Start(v.channel, s.clip, s.loop, volume);
  });
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (it->second.seen) {
      ++it;
      continue;
    }
    Release(it->second);
    it = voices_.erase(it);
  }
}

int ChannelOutput::ChannelOf(const AudioSource& source) const {
  const auto it = voices_.find(&source);
  return it == voices_.end() ? -1 : it->second.channel;
}

int ChannelOutput::FreeChannel() const {
  std::vector<bool> taken(static_cast<size_t>(device_.ChannelCount()), false);
  for (const auto& [source, voice] : voices_) {
    if (voice.channel >= 0) taken[static_cast<size_t>(voice.channel)] = true;
  }
  for (int c = 0; c < device_.ChannelCount(); ++c) {
    if (!taken[static_cast<size_t>(c)]) return c;
  }
  return -1;
}

void ChannelOutput::Release(Voice& voice) {
  if (voice.channel >= 0) device_.Stop(voice.channel);
  voice.channel = -1;
}

std::unique_ptr<SdlMixer> SdlMixer::Open(const std::filesystem::path& catalogFile) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log(std::string("no audio device (") + SDL_GetError() + "): playing in silence");
    return nullptr;
  }
  std::string error;
  const auto catalog = LoadClipCatalog(catalogFile, &error);
  if (!catalog) {
    Log(error + ": playing in silence");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  if (Mix_OpenAudio(catalog->sampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    Log(std::string("no audio device (") + Mix_GetError() + "): playing in silence");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int rate = catalog->sampleRate;
  Uint16 format = 0;
  int channels = 2;
  Mix_QuerySpec(&rate, &format, &channels);
  Mix_AllocateChannels(kChannels);
  std::unique_ptr<SdlMixer> mixer(new SdlMixer());

  // Every clip renders on its own thread; the longest (the music) sets the wait.
  std::vector<const ClipCatalogEntry*> entries;
  for (const auto* list : {&catalog->effects, &catalog->music}) {
    for (const ClipCatalogEntry& e : *list) entries.push_back(&e);
  }
  std::vector<std::future<std::vector<int16_t>>> rendered;
  for (const ClipCatalogEntry* e : entries) {
    rendered.push_back(
        std::async(std::launch::async, [e, rate] { return ToS16(Synthesize(*e, rate)); }));
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::vector<int16_t> mono = rendered[i].get();
    Clip& clip = mixer->chunks_[entries[i]->name];
    clip.samples.reserve(mono.size() * static_cast<size_t>(channels));
    for (const int16_t s : mono)
      clip.samples.insert(clip.samples.end(), static_cast<size_t>(channels), s);
    clip.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.samples.data()),
                                   static_cast<Uint32>(clip.samples.size() * sizeof(int16_t)));
    if (!clip.chunk) mixer->chunks_.erase(entries[i]->name);
  }
  Log("audio: " + std::to_string(mixer->chunks_.size()) + " clips at " + std::to_string(rate) +
      " Hz");
  return mixer;
}

SdlMixer::~SdlMixer() {
  Mix_HaltChannel(-1);
  for (auto& [name, clip] : chunks_) Mix_FreeChunk(clip.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixer::Start(int channel, const std::string& clip, bool loop, float volume) {
  const auto it = chunks_.find(clip);
  if (it == chunks_.end()) return;
  Mix_Volume(channel, static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f));
  Mix_PlayChannel(channel, it->second.chunk, loop ? -1 : 0);
}

void SdlMixer::Stop(int channel) {
  Mix_HaltChannel(channel);
}

void SdlMixer::SetVolume(int channel, float volume) {
  Mix_Volume(channel, static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f));
}

void SdlMixer::Pause() {
  Mix_Pause(-1);
  Mix_PauseMusic();
}

void SdlMixer::Resume() {
  Mix_Resume(-1);
  Mix_ResumeMusic();
}

}  // namespace paw::window
