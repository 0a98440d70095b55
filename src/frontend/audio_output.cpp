// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <new>
#include <system_error>
#include <thread>

#include "audio/synth.h"
#include "platform/log.h"
#include "platform/parallel.h"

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
    // A new serial means the same clip was played again, so it restarts from the beginning. The
    // old channel is released before the voice is overwritten, or nothing would remember to stop
    // it.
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
      // A one-shot clip that becomes ready at 0.1 s still starts, but one not ready at 0.2 s is
      // past kLateStart and stays silent until played anew. A loop keeps waiting.
      v.tried = !s.loop && s.time > kLateStart;
      return;
    }
    // Set even when no channel is free, so that a sound that found them all taken does not pop up
    // in a later frame.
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

size_t CatalogSampleBytes(const ClipCatalog& catalog, int rate, int channels) {
  size_t samples = 0;
  for (const auto* list : {&catalog.effects, &catalog.music}) {
    // Each length is rounded to whole samples: 0.5 s at 44100 Hz is 22050 samples, or 88200 bytes
    // in stereo.
    for (const ClipCatalogEntry& e : *list)
      samples += static_cast<size_t>(std::llround(e.length * rate));
  }
  return samples * static_cast<size_t>(channels) * sizeof(int16_t);
}

namespace {

#ifndef __EMSCRIPTEN__  // a page plays through the browser: no ALSA, and nothing to dlopen
// ALSA's own messages, as detail lines (--verbose): without them the log of a machine with
// no sound card starts with a dozen of them before the game's one line.
void AlsaDetail(const char* file, int line, const char* function, int err, const char* format,
                ...) {
  if (!VerboseLog()) return;
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  LogDetail(std::string("ALSA ") + file + ":" + std::to_string(line) + " " + function + ": " +
            text + (err ? " (" + std::to_string(err) + ")" : ""));
}

// SDL loads ALSA itself when it tries it. Loading it first, and keeping it loaded, lets its
// error handler be set without the game linking it; without ALSA there is nothing to quiet.
void QuietAlsa() {
  static void* const alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (const auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
    set(&AlsaDetail);
}
#endif

}  // namespace

std::unique_ptr<SdlMixer> SdlMixer::Open(const std::filesystem::path& catalogFile) {
#ifndef __EMSCRIPTEN__
  QuietAlsa();
#endif
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log(std::string("no sound device (") + SDL_GetError() + "): the game plays silently");
    return nullptr;
  }
  std::string error;
  const auto catalog = LoadClipCatalog(catalogFile, &error);
  if (!catalog) {
    Log(error + ": the game plays silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  if (Mix_OpenAudio(catalog->sampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    Log(std::string("no sound device (") + Mix_GetError() + "): the game plays silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int rate = catalog->sampleRate;
  Uint16 format = 0;
  int channels = 2;
  Mix_QuerySpec(&rate, &format, &channels);
  Mix_AllocateChannels(kChannels);
  std::unique_ptr<SdlMixer> mixer(new SdlMixer());
  mixer->rate_ = rate;
  mixer->channels_ = channels;
  // The music first: it is the longest, and the title plays it at once.
  for (const auto* list : {&catalog->music, &catalog->effects}) {
    for (const ClipCatalogEntry& e : *list) mixer->entries_.push_back(e);
  }
  // A few threads, so that the title's first frames keep most of the processor. A thread the
  // system refuses leaves its clips to the others; with none at all they render here.
  const unsigned cores = std::max(2u, ParallelThreads());
  const size_t workers = std::min<size_t>({mixer->entries_.size(), cores - 1, 4});
  try {
    for (size_t i = 0; i < workers; ++i)
      mixer->workers_.emplace_back([m = mixer.get()] { m->Render(); });
  } catch (const std::system_error&) {
  }
  if (mixer->workers_.empty()) mixer->Render();
  // Says whether threads were had: a page gets them only where it is served isolated.
  const size_t started = mixer->workers_.size();
  Log("audio: " + std::to_string(mixer->entries_.size()) + " clips at " + std::to_string(rate) +
      " Hz, " +
      (started ? "rendering on " + std::to_string(started) + (started == 1 ? " thread" : " threads")
               : "rendered without threads"));
  return mixer;
}

void SdlMixer::Render() {
  while (!closing_.load(std::memory_order_relaxed)) {
    const size_t i = next_.fetch_add(1);
    if (i >= entries_.size()) break;
    Clip clip;
    try {
      const std::vector<int16_t> mono = ToS16(Synthesize(entries_[i], rate_));
      clip.samples.reserve(mono.size() * static_cast<size_t>(channels_));
      for (const int16_t s : mono)
        clip.samples.insert(clip.samples.end(), static_cast<size_t>(channels_), s);
    } catch (const std::bad_alloc&) {
      continue;  // no memory for this clip: it stays silent, the others still play
    }
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto [it, fresh] = chunks_.try_emplace(entries_[i].name);
    if (!fresh) continue;  // a name listed twice plays its first recipe
    Clip& kept = it->second;
    kept.samples = std::move(clip.samples);  // the buffer moves, its address stays
    kept.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(kept.samples.data()),
                                   static_cast<Uint32>(kept.samples.size() * sizeof(int16_t)));
    if (!kept.chunk) chunks_.erase(it);
  }
  ++finished_;
}

SdlMixer::~SdlMixer() {
  closing_ = true;
  // The order matters: workers may write to chunks_ until joined, and a channel must be halted
  // before the samples it reads are freed. The chunks only point at the sample vectors, which are
  // freed later with the map.
  for (std::thread& worker : workers_) worker.join();
  Mix_HaltChannel(-1);
  for (auto& [name, clip] : chunks_) Mix_FreeChunk(clip.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixer::HasClip(const std::string& clip) const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return chunks_.count(clip) != 0;
}

size_t SdlMixer::ClipCount() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return chunks_.size();
}

size_t SdlMixer::SampleBytes() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  size_t bytes = 0;
  for (const auto& [name, clip] : chunks_) bytes += clip.samples.size() * sizeof(int16_t);
  return bytes;
}

void SdlMixer::Start(int channel, const std::string& clip, bool loop, float volume) {
  const std::lock_guard<std::mutex> lock(mutex_);
  const auto it = chunks_.find(clip);
  if (it == chunks_.end()) return;
  Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
  Mix_PlayChannel(channel, it->second.chunk, loop ? -1 : 0);
}

void SdlMixer::Stop(int channel) { Mix_HaltChannel(channel); }

void SdlMixer::SetVolume(int channel, float volume) {
  Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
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
