// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The sprites as the renderer holds them: every picture known from the start (read from the
// cache or painted), each a texture only once it is drawn, and let go again when a new scene
// no longer draws it. The GL calls come in as functions so that the bookkeeping runs in tests
// without a context.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontend/gpu.h"
#include "frontend/sprite_cache.h"

namespace paw {
class World;
}

namespace paw::window {

// The pictures the active objects of `world` draw (with the one an unknown picture is drawn
// as), in the order met: what its first frame waits for when nothing is painted yet.
std::vector<std::string> SpritesShown(const World& world);

struct SpriteTexture {
  Texture texture;
  glm::vec4 border{0};
};

// Counts of what is held on the GPU.
struct HeldTextures {
  int count = 0;
  size_t bytes = 0;
};

// Bytes of a width x height RGBA8 texture, with its mip chain when it has one.
size_t TextureBytes(int width, int height, bool mipmaps);

class SpriteStore {
 public:
  struct Gpu {
    std::function<Texture(const PaintedSprite&, bool mipmaps)> upload;
    std::function<void(Texture&)> release;
  };
  // Paints one sprite again when its cached pixels turn out damaged; nullopt if it cannot.
  using Repaint = std::function<std::optional<PaintedSprite>(const std::string& name)>;
  // Paints every sprite (a launch without a usable cache).
  using PaintAll = std::function<std::vector<PaintedSprite>()>;
  // Paints one sprite; `onCaller` is true on the thread that owns the store. nullopt if it
  // cannot.
  using PaintOne =
      std::function<std::optional<PaintedSprite>(const std::string& name, bool onCaller)>;

  SpriteStore(Gpu gpu, Repaint repaint);
  ~SpriteStore();
  SpriteStore(const SpriteStore&) = delete;
  SpriteStore& operator=(const SpriteStore&) = delete;

  // Knows every sprite: from `cacheFile` when it holds this `key`'s pictures, else painted and
  // written there for the next launch. An empty `cacheFile` paints and keeps the pixels.
  // A cache that cannot be read or written costs one log line, never the pictures.
  void Load(const std::filesystem::path& cacheFile, const std::string& key,
            const PaintAll& paintAll);
  // As Load, but a launch without a usable cache paints nothing yet: each of `names` is painted
  // on this thread when it is first asked for (so the first frame waits only for its own
  // pictures), and PaintRest() paints the others on painter threads; once all are painted the
  // cache is written, there, for the next launch. Those `callerOnly` names (pictures that need
  // this thread, such as the font's) are painted here after the others.
  void LoadLazily(const std::filesystem::path& cacheFile, const std::string& key,
                  const std::vector<std::string>& names, PaintOne paint,
                  std::function<bool(const std::string&)> callerOnly);
  // Starts the painters on what was not asked for yet; nothing when nothing waits.
  void PaintRest();
  // Waits for the painters (starting them if they were not) and takes up what they made: for
  // a quit that should leave the cache behind, and for tests.
  void WaitForPainters();
  // Whether some pictures are still to be painted.
  bool StillPainting() const { return painting_ != nullptr; }
  // Paints those of `names` still to be painted now, spread over the painter threads (a frame
  // about to draw them waits for the slowest, not for their sum).
  void Prepare(const std::vector<std::string>& names);
  // How the last Load found its pictures ("read from the cache", "painted ...").
  const std::string& loadedFrom() const { return loadedFrom_; }

  bool Knows(const std::string& name) const { return sprites_.count(name) != 0; }
  // The painted size and borders, without making a texture (painted now if it is still to
  // be); nullptr for an unknown name.
  const SpriteTexture* Painted(const std::string& name);
  // The sprite as a texture, made now if it is not one. `texelScale` is how many screen
  // pixels one texel covers where it is drawn: below 1 it is drawn smaller than painted and
  // gets a mip chain; at or above, plain linear filtering. nullptr for an unknown name.
  const SpriteTexture* Use(const std::string& name, float texelScale, long frame);

  // A new scene's first frame is `frame`.
  void SceneChanged(long frame);
  // After each frame: once the new scene has drawn for a while, the textures it has not drawn
  // go (made again if they are drawn later). Returns how many went, or -1 while it waits.
  // Paints what only this thread may, and takes up the cache once the painters wrote it.
  int AfterFrame(long frame);
  // Frames the new scene draws before what it did not draw is let go.
  static constexpr long kSettleFrames = 30;

  HeldTextures Held() const;
  // Textures made so far and the time that took (reading the pixels, uploading them).
  int made() const { return made_; }
  double makingMs() const { return makingMs_; }
  size_t CpuBytes() const;  // pixels kept in memory (none when the cache file holds them)

 private:
  struct Painting;
  struct Entry {
    bool pending = false;   // still to be painted: no size, no pixels yet
    SpriteTexture painted;  // the texture's id is 0 while it is not uploaded
    bool mipmaps = false;
    long lastUsed = -1;
    const SpriteCacheReader::Entry* cached = nullptr;  // where its pixels are in the file
    std::vector<uint8_t> rgba;                         // its pixels when no file holds them
  };
  bool PixelsOf(const std::string& name, Entry& e, PaintedSprite& out);
  void ReleaseAll();
  // Gives a pending entry its picture, painting it here unless a painter has it; false when
  // it cannot be painted.
  bool Paint(const std::string& name, Entry& e);
  // Once every picture is painted: the cache the painters wrote, or their pixels kept here.
  // `wait`: until then, rather than only if it is so already.
  void FinishPainting(bool wait = false);
  void StopPainting();

  Gpu gpu_;
  Repaint repaint_;
  std::unique_ptr<SpriteCacheReader> reader_;
  std::filesystem::path cacheFile_;
  std::map<std::string, Entry, std::less<>> sprites_;
  std::string loadedFrom_;
  long sceneFrame_ = -1;  // first frame of a scene whose leftovers are not yet released
  bool reportedDamage_ = false;
  int made_ = 0;
  double makingMs_ = 0;
  std::unique_ptr<Painting> painting_;  // while a launch without a cache paints
};

}  // namespace paw::window
