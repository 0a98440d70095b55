// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Sound through the sound card: every audio source of the world is mapped onto a mixer
// channel, started when it is played anew, stopped when it stops, re-levelled every frame.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "audio/synth.h"
#include "platform/audio.h"
#include "platform/world.h"

struct Mix_Chunk;

namespace paw::window {

// What the channel mapping needs from a mixer: SDL_mixer in the game, a recorder in tests.
class MixerDevice {
 public:
  virtual ~MixerDevice() = default;
  virtual int ChannelCount() const = 0;
  // Whether the clip's samples are ready to play.
  virtual bool HasClip(const std::string& clip) const = 0;
  virtual void Start(int channel, const std::string& clip, bool loop, float volume) = 0;
  virtual void Stop(int channel) = 0;
  virtual void SetVolume(int channel, float volume) = 0;
};

// Keeps the device's channels in step with the world's sources.
class ChannelOutput : public AudioOutput {
 public:
  explicit ChannelOutput(MixerDevice& device) : device_(device) {}
  void Sync(const World& world, const AudioSystem& audio) override;
  // The channel a source plays on, or -1.
  int ChannelOf(const AudioSource& source) const;

  // A source whose clip was not ready when it was played still starts this late into it.
  static constexpr double kLateStart = 0.15;

 private:
  struct Voice {
    int channel = -1;
    uint32_t serial = 0;
    std::string clip;
    bool seen = false;
    bool tried = false;  // started, or given up on
  };
  int FreeChannel() const;
  void Release(Voice& voice);

  MixerDevice& device_;
  std::unordered_map<const AudioSource*, Voice> voices_;
};

// Bytes of samples a mixer holds once every clip of `catalog` is rendered for a device of
// `rate` and `channels` (16-bit).
size_t CatalogSampleBytes(const ClipCatalog& catalog, int rate, int channels);

// SDL_mixer: opens the sound card, renders every clip of the catalogue and plays them.
// The clips render on threads of their own while the game starts; each is playable from the
// moment it is ready.
class SdlMixer : public MixerDevice {
 public:
  // Opens the device and starts rendering, without waiting for it; without a device (a
  // server, CI) the game plays on in silence.
  static std::unique_ptr<SdlMixer> Open(const std::filesystem::path& catalogFile);
  // Stops the rendering (a clip under way is finished first) before the device closes.
  ~SdlMixer() override;

  int ChannelCount() const override { return kChannels; }
  bool HasClip(const std::string& clip) const override;
  void Start(int channel, const std::string& clip, bool loop, float volume) override;
  void Stop(int channel) override;
  void SetVolume(int channel, float volume) override;

  // Focus lost and regained.
  void Pause();
  void Resume();

  // Clips ready so far, of how many, and the bytes of their samples.
  size_t ClipCount() const;
  size_t CatalogSize() const { return entries_.size(); }
  size_t SampleBytes() const;
  // Whether every clip has been rendered (or given up on).
  bool Rendered() const { return finished_.load() >= workers_.size(); }  // none: rendered at Open

  static constexpr int kChannels = 32;

 private:
  SdlMixer() = default;
  struct Clip {
    std::vector<int16_t> samples;  // interleaved for the device's channels
    Mix_Chunk* chunk = nullptr;
  };
  void Render();  // one worker: takes the next clip until none is left or the mixer closes

  std::vector<ClipCatalogEntry> entries_;  // fixed before the workers start
  int rate_ = 0;
  int channels_ = 2;
  std::atomic<size_t> next_{0};
  std::atomic<bool> closing_{false};
  std::atomic<size_t> finished_{0};  // workers done
  mutable std::mutex mutex_;         // guards chunks_: the workers add, the game thread plays
  std::map<std::string, Clip> chunks_;
  std::vector<std::thread> workers_;
};

}  // namespace paw::window
