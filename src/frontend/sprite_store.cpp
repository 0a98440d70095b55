// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/sprite_store.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <set>
#include <system_error>
#include <thread>

#include "platform/files.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/parallel.h"
#include "platform/world.h"

namespace paw::window {
namespace {

// Drawn at this share of its painted size or more, a picture needs no mip chain: the
// rounding of a rect's edges should not cost trilinear sampling.
constexpr float kMinifiedBelow = 0.999f;

}  // namespace

std::vector<std::string> SpritesShown(const World& world) {
  std::vector<std::string> names;
  const auto walk = [&names](const GameObject& o, const auto& self) -> void {
    if (!o.activeSelf() || o.destroyed()) return;
    if (o.image && o.image->enabled && !o.image->sprite.empty()) names.push_back(o.image->sprite);
    if (o.sprite && o.sprite->enabled && !o.sprite->sprite.empty())
      names.push_back(o.sprite->sprite);
    for (const auto& child : o.children()) self(*child, self);
  };
  for (const GameObject* root : world.Roots()) walk(*root, walk);
  names.emplace_back("rounded_rect");
  return names;
}

size_t TextureBytes(int width, int height, bool mipmaps) {
  size_t bytes = 0;
  while (true) {
    bytes += static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (!mipmaps || (width == 1 && height == 1)) return bytes;
    width = std::max(1, width / 2);
    height = std::max(1, height / 2);
  }
}

// What the store's thread and the painter threads share while a launch without a cache paints:
// every picture painted so far (kept for the cache) and those being painted now.
struct SpriteStore::Painting {
  std::filesystem::path file;
  std::string key;
  bool missing = false;  // no cache file at all: a first launch, which needs no word
  std::string why;       // why a cache file was not used
  std::vector<std::string> names;
  PaintOne paint;
  std::function<bool(const std::string&)> callerOnly;

  std::mutex mutex;
  std::condition_variable changed;
  std::map<std::string, std::optional<PaintedSprite>, std::less<>> done;
  std::set<std::string, std::less<>> busy;
  bool started = false;
  bool othersDone = false;  // every picture the painters may paint is painted
  bool finished = false;    // and the cache written, or found not to be
  bool written = false;
  bool stop = false;
  std::thread thread;

  // On the painters' thread: everything the store's thread did not ask for, then (once that
  // thread painted its own) the cache.
  void Run() {
    ParallelOptions options;
    options.maxThreads = std::max(1u, ParallelThreads() - 1);  // one core left to the game
    ParallelFor(
        names.size(),
        [this](size_t i) {
          if (!callerOnly(names[i])) PaintIfWaiting(names[i], false);
        },
        options);
    std::vector<PaintedSprite> all;
    {
      std::unique_lock lock(mutex);
      othersDone = true;
      changed.notify_all();
      changed.wait(lock, [this] { return stop || done.size() == names.size(); });
      if (stop) return;
      for (const auto& [name, p] : done) {
        if (p && !p->rgba.empty()) all.push_back(*p);
      }
    }
    // Nothing painted (no memory for it): a cache of nothing would stand for good.
    bool ok = false;
    if (!file.empty() && !all.empty()) {
      // A write cut short by an earlier crash would leave its big temporary behind for good.
      RemoveStaleTemporaries(file);
      std::string error;
      ok = WriteSpriteCache(file, key, all, &error);
      if (ok && !missing) {
        Log("sprite cache " + file.string() + " not used (" + why + "): painted anew");
      } else if (!ok) {
        Log("sprite cache " + file.string() + (missing ? "" : " not used (" + why + ") and") +
            " cannot be written (" + error + "): sprites are painted at every launch");
      }
    }
    std::lock_guard lock(mutex);
    written = ok;
    finished = true;
  }

  // Paints `name` unless it is painted or being painted; `onCaller` on the store's thread.
  void PaintIfWaiting(const std::string& name, bool onCaller) {
    {
      std::lock_guard lock(mutex);
      if (stop || done.count(name) || busy.count(name)) return;
      busy.insert(name);
    }
    std::optional<PaintedSprite> p;
    try {
      p = paint(name, onCaller);
    } catch (const std::bad_alloc&) {
      p.reset();
    }
    std::lock_guard lock(mutex);
    busy.erase(name);
    done[name] = std::move(p);
    changed.notify_all();
  }

  // On the store's thread: the picture, painted here unless a painter has it already.
  std::optional<PaintedSprite> Take(const std::string& name) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return !busy.count(name); });
    if (const auto it = done.find(name); it != done.end()) return it->second;
    busy.insert(name);
    lock.unlock();
    std::optional<PaintedSprite> p;
    try {
      p = paint(name, true);
    } catch (const std::bad_alloc&) {
      p.reset();
    }
    lock.lock();
    busy.erase(name);
    done[name] = p;
    changed.notify_all();
    return p;
  }
};

SpriteStore::SpriteStore(Gpu gpu, Repaint repaint)
    : gpu_(std::move(gpu)), repaint_(std::move(repaint)) {}

SpriteStore::~SpriteStore() {
  StopPainting();
  ReleaseAll();
}

void SpriteStore::StopPainting() {
  if (!painting_) return;
  {
    std::lock_guard lock(painting_->mutex);
    painting_->stop = true;
    painting_->changed.notify_all();
  }
  if (painting_->thread.joinable()) painting_->thread.join();
  painting_.reset();
}

void SpriteStore::LoadLazily(const std::filesystem::path& cacheFile, const std::string& key,
                             const std::vector<std::string>& names, PaintOne paint,
                             std::function<bool(const std::string&)> callerOnly) {
  StopPainting();
  ReleaseAll();
  sprites_.clear();
  reader_.reset();
  cacheFile_ = cacheFile;
  reportedDamage_ = false;
  std::error_code ec;
  auto painting = std::make_unique<Painting>();
  painting->missing = !cacheFile.empty() && !std::filesystem::exists(cacheFile, ec);
  if (!cacheFile.empty()) {
    if (auto reader = SpriteCacheReader::Open(cacheFile, key, &painting->why)) {
      reader_ = std::move(reader);
      for (const SpriteCacheReader::Entry& c : reader_->entries()) {
        Entry& e = sprites_[c.name];
        e.painted = {{0, c.width, c.height}, c.border};
        e.cached = &c;
      }
      loadedFrom_ = "read from the cache";
      return;
    }
  }
  painting->file = cacheFile;
  painting->key = key;
  painting->names = names;
  painting->paint = std::move(paint);
  painting->callerOnly = std::move(callerOnly);
  for (const std::string& name : names) sprites_[name].pending = true;
  painting_ = std::move(painting);
  loadedFrom_ = "painted as drawn";
}

void SpriteStore::PaintRest() {
  if (!painting_ || painting_->started) return;
  painting_->started = true;
  try {
    painting_->thread = std::thread([p = painting_.get()] { p->Run(); });
  } catch (const std::system_error&) {
    // No thread to be had: everything is painted here, as it is asked for, and never cached.
    Log("no thread to paint the pictures on: each is painted when first drawn");
  }
}

void SpriteStore::Prepare(const std::vector<std::string>& names) {
  if (!painting_) return;
  std::vector<std::string> waiting;
  for (const std::string& name : names) {
    const auto it = sprites_.find(name);
    if (it != sprites_.end() && it->second.pending) waiting.push_back(name);
  }
  if (waiting.empty()) return;
  Painting& p = *painting_;
  ParallelOptions options;
  options.onCaller = [&] {
    for (const std::string& name : waiting) {
      if (p.callerOnly(name)) p.PaintIfWaiting(name, true);
    }
  };
  ParallelFor(
      waiting.size(),
      [&](size_t i) {
        if (!p.callerOnly(waiting[i])) p.PaintIfWaiting(waiting[i], false);
      },
      options);
  for (const std::string& name : waiting) Paint(name, sprites_.find(name)->second);
}

bool SpriteStore::Paint(const std::string& name, Entry& e) {
  if (!painting_) return false;
  std::optional<PaintedSprite> p = painting_->Take(name);
  if (!p || p->rgba.empty()) return false;
  e.pending = false;
  e.painted = {{0, p->width, p->height}, p->border};
  e.rgba = std::move(p->rgba);
  return true;
}

void SpriteStore::WaitForPainters() {
  PaintRest();
  FinishPainting(true);
}

void SpriteStore::FinishPainting(bool wait) {
  if (!painting_ || !painting_->thread.joinable()) return;
  Painting& p = *painting_;
  std::vector<std::string> own;
  {
    std::unique_lock lock(p.mutex);
    if (wait) p.changed.wait(lock, [&] { return p.othersDone; });
    if (!p.othersDone) return;
    for (const std::string& name : p.names) {
      if (p.callerOnly(name) && !p.done.count(name)) own.push_back(name);
    }
  }
  for (const std::string& name : own) p.Take(name);
  {
    std::lock_guard lock(p.mutex);
    if (!p.finished && !wait) return;
  }
  p.thread.join();
  std::string why;
  if (p.written) {
    if (auto reader = SpriteCacheReader::Open(p.file, p.key, &why)) {
      // The file holds them now: the pixels are read back only when a sprite is drawn.
      reader_ = std::move(reader);
      for (const SpriteCacheReader::Entry& c : reader_->entries()) {
        Entry& e = sprites_[c.name];
        if (e.pending) e.painted = {{0, c.width, c.height}, c.border};
        e.pending = false;
        e.cached = &c;
        std::vector<uint8_t>().swap(e.rgba);
      }
      loadedFrom_ = "painted and cached";
    }
  }
  // What no file holds stays in memory.
  for (auto& [name, e] : sprites_) {
    if (!e.pending) continue;
    const auto it = p.done.find(name);
    if (it == p.done.end() || !it->second || it->second->rgba.empty()) continue;
    e.pending = false;
    e.painted = {{0, it->second->width, it->second->height}, it->second->border};
    e.rgba = std::move(it->second->rgba);
  }
  painting_.reset();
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
  StopPainting();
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

const SpriteTexture* SpriteStore::Painted(const std::string& name) {
  const auto it = sprites_.find(name);
  if (it == sprites_.end()) return nullptr;
  if (it->second.pending && !Paint(name, it->second)) return nullptr;
  return &it->second.painted;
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
  if (e.pending && !Paint(name, e)) return nullptr;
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

void SpriteStore::SceneChanged(long frame) { sceneFrame_ = frame; }

int SpriteStore::AfterFrame(long frame) {
  FinishPainting();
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
