#include "frontend/sprite_store.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "platform/files.h"
#include "platform/log.h"

namespace paw::window {
namespace {

// Drawn at this share of its painted size or more, a picture needs no mip chain: the
// rounding of a rect's edges should not cost trilinear sampling.
constexpr float kMinifiedBelow = 0.999f;

}  // namespace

size_t TextureBytes(int width, int height, bool mipmaps) {
  size_t bytes = 0;
  while (true) {
    bytes += static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (!mipmaps || (width == 1 && height == 1)) return bytes;
    width = std::max(1, width / 2);
    height = std::max(1, height / 2);
  }
}

SpriteStore::SpriteStore(Gpu gpu, Repaint repaint)
    : gpu_(std::move(gpu)), repaint_(std::move(repaint)) {}

SpriteStore::~SpriteStore() {
  ReleaseAll();
}

void SpriteStore::ReleaseAll() {
  for (auto& [name, e] : sprites_) {
    if (!e.painted.texture.id) continue;
    const Texture painted = e.painted.texture;
    gpu_.release(e.painted.texture);
    e.painted.texture = {0, painted.width, painted.height};
  }
}

void SpriteStore::Load(const std::filesystem::path& cacheFile, const std::string& key,
                       const PaintAll& paintAll) {
  ReleaseAll();
  sprites_.clear();
  reader_.reset();
  cacheFile_ = cacheFile;
  reportedDamage_ = false;
  const auto index = [this](std::unique_ptr<SpriteCacheReader> reader) {
    reader_ = std::move(reader);
    for (const SpriteCacheReader::Entry& c : reader_->entries()) {
      Entry& e = sprites_[c.name];
      e.painted = {{0, c.width, c.height}, c.border};
      e.cached = &c;
    }
  };
  // Pixels that no file holds stay in memory.
  const auto keep = [this](std::vector<PaintedSprite>& painted) {
    for (PaintedSprite& p : painted) {
      Entry& e = sprites_[p.name];
      e.painted = {{0, p.width, p.height}, p.border};
      e.rgba = std::move(p.rgba);
    }
  };
  std::string why;
  std::error_code ec;
  // A missing cache is the first launch and needs no word; anything else gets one line.
  const bool missing = !cacheFile.empty() && !std::filesystem::exists(cacheFile, ec);
  if (!cacheFile.empty()) {
    if (auto reader = SpriteCacheReader::Open(cacheFile, key, &why)) {
      index(std::move(reader));
      loadedFrom_ = "read from the cache";
      return;
    }
  }
  std::vector<PaintedSprite> painted = paintAll();
  loadedFrom_ = "painted";
  // Nothing painted (no memory for it): a cache of nothing would stand for good.
  if (cacheFile.empty() || painted.empty()) {
    keep(painted);
    return;
  }
  // A write cut short by an earlier crash would leave its big temporary behind for good.
  RemoveStaleTemporaries(cacheFile);
  std::string error;
  if (WriteSpriteCache(cacheFile, key, painted, &error)) {
    if (!missing)
      Log("sprite cache " + cacheFile.string() + " not used (" + why + "): painted anew");
    // The file holds them now: the pixels are read back only when a sprite is drawn.
    if (auto reader = SpriteCacheReader::Open(cacheFile, key, &why)) {
      index(std::move(reader));
      loadedFrom_ = "painted and cached";
      return;
    }
  } else {
    Log("sprite cache " + cacheFile.string() + (missing ? "" : " not used (" + why + ") and") +
        " cannot be written (" + error + "): sprites are painted at every launch");
  }
  keep(painted);
}

const SpriteTexture* SpriteStore::Painted(const std::string& name) const {
  const auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second.painted;
}

bool SpriteStore::PixelsOf(const std::string& name, Entry& e, PaintedSprite& out) {
  out.name = name;
  out.width = e.painted.texture.width;
  out.height = e.painted.texture.height;
  out.border = e.painted.border;
  if (!e.cached) {
    out.rgba = std::move(e.rgba);
    return !out.rgba.empty();
  }
  if (reader_->Read(*e.cached, out.rgba)) return true;
  // A damaged picture is painted here; the file goes, so the next launch writes a sound one.
  if (!reportedDamage_) {
    reportedDamage_ = true;
    std::error_code ec;
    std::filesystem::remove(cacheFile_, ec);
    Log("sprite cache " + cacheFile_.string() + " is damaged (\"" + name +
        "\"): such sprites are painted anew, the whole cache next launch");
  }
  e.cached = nullptr;
  std::optional<PaintedSprite> fresh = repaint_ ? repaint_(name) : std::nullopt;
  if (!fresh || fresh->width != out.width || fresh->height != out.height) return false;
  out.rgba = std::move(fresh->rgba);
  return true;
}

const SpriteTexture* SpriteStore::Use(const std::string& name, float texelScale, long frame) {
  const auto it = sprites_.find(name);
  if (it == sprites_.end()) return nullptr;
  Entry& e = it->second;
  const bool minified = texelScale < kMinifiedBelow;
  if (!e.painted.texture.id) {
    const auto began = std::chrono::steady_clock::now();
    PaintedSprite pixels;
    if (!PixelsOf(name, e, pixels)) return nullptr;
    e.painted.texture = gpu_.upload(pixels, minified);
    e.mipmaps = minified;
    // Pixels that no file holds stay here, to be uploaded again after a release.
    if (!e.cached) e.rgba = std::move(pixels.rgba);
    ++made_;
    makingMs_ +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
  } else if (minified && !e.mipmaps) {
    // First drawn at its size, now smaller: made again with a mip chain.
    PaintedSprite pixels;
    if (PixelsOf(name, e, pixels)) {
      gpu_.release(e.painted.texture);
      e.painted.texture = gpu_.upload(pixels, true);
      e.mipmaps = true;
      if (!e.cached) e.rgba = std::move(pixels.rgba);
    }
  }
  e.lastUsed = frame;
  return &e.painted;
}

void SpriteStore::SceneChanged(long frame) {
  sceneFrame_ = frame;
}

int SpriteStore::AfterFrame(long frame) {
  if (sceneFrame_ < 0 || frame < sceneFrame_ + kSettleFrames) return -1;
  int released = 0;
  for (auto& [name, e] : sprites_) {
    if (!e.painted.texture.id || e.lastUsed >= sceneFrame_) continue;
    const Texture painted = e.painted.texture;
    gpu_.release(e.painted.texture);
    e.painted.texture = {0, painted.width, painted.height};
    e.mipmaps = false;
    ++released;
  }
  sceneFrame_ = -1;
  return released;
}

HeldTextures SpriteStore::Held() const {
  HeldTextures held;
  for (const auto& [name, e] : sprites_) {
    if (!e.painted.texture.id) continue;
    ++held.count;
    held.bytes += TextureBytes(e.painted.texture.width, e.painted.texture.height, e.mipmaps);
  }
  return held;
}

size_t SpriteStore::CpuBytes() const {
  size_t bytes = 0;
  for (const auto& [name, e] : sprites_) bytes += e.rgba.capacity();
  return bytes;
}

}  // namespace paw::window
