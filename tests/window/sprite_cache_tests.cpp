// SPDX-License-Identifier: GPL-3.0-or-later
// The sprite cache on disk and the store that makes sprites textures when drawn, with the GL
// calls replaced by counters.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "frontend/sprite_cache.h"
#include "frontend/sprite_store.h"
#include "platform/log.h"

namespace paw::window {
namespace {

namespace fs = std::filesystem;

// Drives the cache file and the sprite store with three small pictures whose bytes are known.
// WriteSpriteCache or a store's Load fills the file, a later Open or Load reads it back, and Use
// turns a picture into a texture. The fixture's Store() hands out stores whose upload, release and
// repaint callbacks count into the fixture, so a test can tell painting, reading and uploading
// apart. Stores of one test share those counters, and tests that run several rounds clear the ones
// they check.
PaintedSprite Solid(const std::string& name, int width, int height, uint8_t value,
                    glm::vec4 border = glm::vec4(0)) {
  PaintedSprite p{name, width, height, border, {}};
  p.rgba.resize(static_cast<size_t>(width) * height * 4);
  // The bytes run from value to value + 6 and start over: "paw" holds 200, 201, up to 206, then
  // 200 again. Seven does not divide the row lengths used here, so swapped channels or shifted
  // rows show up in a comparison.
  for (size_t i = 0; i < p.rgba.size(); ++i) p.rgba[i] = static_cast<uint8_t>(value + i % 7);
  return p;
}

// The order matters: tests take "panel" as entry 0, "paw" as 1 and "star" as 2, and damage "star"
// through the last bytes of the file. Each call builds new pictures, so callers may move out of
// the result.
std::vector<PaintedSprite> Library() {
  return {Solid("panel", 24, 16, 40, {4, 3, 5, 2}), Solid("paw", 8, 8, 200),
          Solid("star", 3, 5, 90)};
}

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Stream buffer iterators copy raw bytes, whitespace included. A file that cannot be opened
  // gives an empty string.
  return {std::istreambuf_iterator<char>(in), {}};
}

void Replace(const fs::path& file, const std::string& bytes) {
  // The temporary stream is closed at the end of the statement, so the bytes are in the file
  // before the caller opens it again.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class SpriteCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time out of each other's
    // files.
    dir_ = fs::temp_directory_path() /
           ("paw-sprite-cache-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = dir_ / kSpriteCacheFile;
    // The sink writes to log_ through this, so TearDown has to put the previous one back before
    // the fixture is destroyed.
    previous_ = SetLogSink([this](std::string_view line) { log_.emplace_back(line); });
  }
  void TearDown() override {
    SetLogSink(previous_);
    fs::remove_all(dir_);
  }

  // A store whose uploads are recorded: name -> times uploaded, with or without a mip chain.
  std::unique_ptr<SpriteStore> Store() {
    // The callbacks hold this, so a store must not outlive its fixture; tests keep their stores
    // local.
    SpriteStore::Gpu gpu;
    gpu.upload = [this](const PaintedSprite& p, bool mipmaps) {
      ++uploads_[p.name];
      if (mipmaps) ++mipmapped_[p.name];
      // Keeps the pixels of the latest upload, so a test can check what a texture was made from,
      // whether file, memory or a repaint.
      uploaded_[p.name] = p.rgba;
      // Ids count up from 1, so a made texture never has the 0 of an empty one, and no GL context
      // is needed.
      return Texture{++nextId_, p.width, p.height};
    };
    gpu.release = [this](Texture& t) {
      ++releases_;
      t = {};
    };
    // The store asks for a single picture here, when its copy in the cache fails its check. This
    // is counted apart from paintings_, which counts paintings of the whole library.
    return std::make_unique<SpriteStore>(std::move(gpu), [this](const std::string& name) {
      ++repaints_;
      for (PaintedSprite& p : Library()) {
        if (p.name == name) return std::optional<PaintedSprite>(std::move(p));
      }
      return std::optional<PaintedSprite>();
    });
  }
  SpriteStore::PaintAll Painter() {
    return [this] {
      ++paintings_;
      return Library();
    };
  }

  fs::path dir_;
  fs::path file_;
  LogSink previous_;
  std::vector<std::string> log_;
  std::map<std::string, int> uploads_;
  std::map<std::string, int> mipmapped_;
  std::map<std::string, std::vector<uint8_t>> uploaded_;
  GLuint nextId_ = 0;
  int releases_ = 0;
  int repaints_ = 0;
  int paintings_ = 0;
};

TEST_F(SpriteCacheTest, WhatIsWrittenReadsBackPictureForPicture) {
  std::string error;
  ASSERT_TRUE(WriteSpriteCache(file_, "key", Library(), &error)) << error;
  std::string why;
  auto reader = SpriteCacheReader::Open(file_, "key", &why);
  ASSERT_TRUE(reader) << why;
  const std::vector<PaintedSprite> library = Library();
  // An ASSERT, since the loop indexes both lists by the same i.
  ASSERT_EQ(reader->entries().size(), library.size());
  for (size_t i = 0; i < library.size(); ++i) {
    const SpriteCacheReader::Entry& e = reader->entries()[i];
    SCOPED_TRACE(e.name);
    EXPECT_EQ(e.name, library[i].name);
    EXPECT_EQ(e.width, library[i].width);
    EXPECT_EQ(e.height, library[i].height);
    EXPECT_EQ(e.border, library[i].border);
    std::vector<uint8_t> rgba;
    // An entry holds only the description; the pixels are read on their own and checked then, for
    // "panel" 24 * 16 * 4 = 1536 bytes.
    ASSERT_TRUE(reader->Read(e, rgba));
    EXPECT_EQ(rgba, library[i].rgba);
  }
}

// Under a process limit no thread can start: the cache is still written, by the caller
// alone, and no std::system_error ends the game. Run in a child as user nobody, since the
// limit does not bind root.
TEST_F(SpriteCacheTest, WrittenEvenWhenNoThreadMayStart) {
  std::vector<PaintedSprite> library;
  for (int i = 0; i < 64; ++i)
    library.push_back(Solid("s" + std::to_string(i), 16, 16, static_cast<uint8_t>(i)));
  // The child gives up its user before it writes, so the directory must be open to others.
  fs::permissions(dir_, fs::perms::all);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The limit counts the user's running threads, and the child is already one, so there is no
    // room for a second.
    const rlimit one{1, 1};
    // The group goes first: once the user is dropped, the right to change the group is gone. Exit
    // code 3 tells a failed setup from 1, a failed write. _exit leaves at once, without running
    // the exit handlers copied from the parent's test run.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0 || ::setrlimit(RLIMIT_NPROC, &one) != 0)
      ::_exit(3);
    std::string error;
    ::_exit(WriteSpriteCache(file_, "key", library, &error) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // An exception nobody catches would end the child by a signal rather than an exit code, and this
  // is where it would show.
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  ASSERT_EQ(WEXITSTATUS(status), 0);
  std::string why;
  auto reader = SpriteCacheReader::Open(file_, "key", &why);
  ASSERT_TRUE(reader) << why;
  ASSERT_EQ(reader->entries().size(), library.size());
  std::vector<uint8_t> rgba;
  // The last picture lies behind all the others in the list, so reading it shows that the file is
  // complete and not just its beginning.
  ASSERT_TRUE(reader->Read(reader->entries().back(), rgba));
  EXPECT_EQ(rgba, library.back().rgba);
}

// Offsets into the file written from Library(): the index starts after the magic (8), the
// key's length (4) and "key" (3), then the count (4); the first entry's name "panel" (4 + 5),
// its width, height, borders, offset and hash follow.
constexpr size_t kKeyLength = 8;
// 8 + 4 + 3 = 15, then 15 + 4 = 19 for the name's length and 19 + 4 + 5 = 28 for the width. The
// sums hold only for the key "key" and a first sprite called "panel"; changing either moves them.
constexpr size_t kCount = 15;
constexpr size_t kFirstNameLength = 19;
constexpr size_t kFirstWidth = kFirstNameLength + 4 + 5;

TEST_F(SpriteCacheTest, ABrokenFileIsRefusedBeforeAnythingIsTrustedFromIt) {
  ASSERT_TRUE(WriteSpriteCache(file_, "key", Library(), nullptr));
  const std::string good = Bytes(file_);
  // Takes the bytes by value, so the good copy stays whole for the next case.
  const auto put32 = [](std::string bytes, size_t at, uint32_t value) {
    std::memcpy(&bytes[at], &value, 4);
    return bytes;
  };
  struct Case {
    const char* why;
    std::string bytes;
    // The key the file was written with, so a case that does not name another fails on its bytes
    // alone.
    std::string key = "key";
  };
  // Changing the width from 24 to 25 leaves a plausible number, unlike the claims of 0 or
  // 0xFFFFFFFF. The huge claims must be refused before memory is set aside for them.
  const Case cases[] = {
      {"empty", ""},
      {"not a cache", "PNG\r\n" + good.substr(5)},
      {"cut inside the index", good.substr(0, 40)},
      {"cut inside the pictures", good.substr(0, good.size() - 10)},
      {"another build's key", good, "other key"},
      {"a byte of the index changed", put32(good, kFirstWidth, 25)},
      {"a key claimed 4 GiB long", put32(good, kKeyLength, 0xFFFFFFFFu)},
      {"four billion sprites claimed", put32(good, kCount, 0xFFFFFFFFu)},
      {"a name claimed 4 GiB long", put32(good, kFirstNameLength, 0xFFFFFFFFu)},
      {"a picture claimed 4 billion texels wide", put32(good, kFirstWidth, 0xFFFFFFFFu)},
      {"a picture claimed 0 texels wide", put32(good, kFirstWidth, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Replace(file_, c.bytes);
    std::string why;
    EXPECT_FALSE(SpriteCacheReader::Open(file_, c.key, &why));
    // Every refusal has to give a reason, not just fail.
    EXPECT_FALSE(why.empty());
  }
}

TEST_F(SpriteCacheTest, APictureDamagedOnDiskFailsItsOwnCheck) {
  ASSERT_TRUE(WriteSpriteCache(file_, "key", Library(), nullptr));
  std::string bytes = Bytes(file_);
  // One flipped bit, three bytes from the end, inside the 3 * 5 * 4 = 60 bytes of "star".
  bytes[bytes.size() - 3] ^= 0x40;  // in the last picture
  Replace(file_, bytes);
  auto reader = SpriteCacheReader::Open(file_, "key", nullptr);
  // Opening still succeeds: a picture's own check is made when it is read, so damage to one does
  // not cost the others.
  ASSERT_TRUE(reader);
  std::vector<uint8_t> rgba;
  EXPECT_TRUE(reader->Read(reader->entries()[0], rgba));
  EXPECT_FALSE(reader->Read(reader->entries()[2], rgba));
}

TEST_F(SpriteCacheTest, TheKeyChangesWithTheFont) {
  EXPECT_NE(SpriteCacheKey(""), SpriteCacheKey("/usr/share/fonts/some.ttc#0"));
  EXPECT_EQ(SpriteCacheKey("a.ttf#0"), SpriteCacheKey("a.ttf#0"));
}

// Painting that ran out of memory gives nothing: no cache of nothing may stand for the next
// launch, which paints again.
TEST_F(SpriteCacheTest, NothingPaintedLeavesNoCacheBehind) {
  {
    auto store = Store();
    // Load is given a painter that returns an empty list.
    store->Load(file_, "key", [] { return std::vector<PaintedSprite>{}; });
    EXPECT_FALSE(fs::exists(file_));
  }
  // A second store over the same path stands for the next launch; a file left by the first would
  // keep it from painting.
  auto store = Store();
  store->Load(file_, "key", Painter());
  EXPECT_EQ(store->loadedFrom(), "painted and cached");
  EXPECT_TRUE(store->Use("panel", 1, 0));
}

TEST_F(SpriteCacheTest, PaintedOnceThenReadAtEveryLaunch) {
  {
    // The inner block ends the first store before the second opens the file, as two launches
    // would.
    auto store = Store();
    store->Load(file_, "key", Painter());
    EXPECT_EQ(store->loadedFrom(), "painted and cached");
    EXPECT_EQ(store->CpuBytes(), 0u) << "the file holds the pixels";
  }
  // The message is built only when the check fails, so front() is not called on an empty log.
  EXPECT_TRUE(log_.empty()) << "a first launch says nothing: " << log_.front();
  auto store = Store();
  store->Load(file_, "key", Painter());
  // Still 1 after the second Load, so the second launch painted nothing.
  EXPECT_EQ(paintings_, 1);
  EXPECT_EQ(store->loadedFrom(), "read from the cache");
  EXPECT_EQ(uploads_.size(), 0u) << "nothing is a texture before it is drawn";
  // Use takes the name, the scale it is drawn at and the number of the frame.
  const SpriteTexture* panel = store->Use("panel", 1, 0);
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->texture.width, 24);
  EXPECT_EQ(panel->border, glm::vec4(4, 3, 5, 2));
  EXPECT_EQ(uploaded_["panel"], Library()[0].rgba);
  EXPECT_FALSE(store->Use("no_such_sprite", 1, 0));
}

TEST_F(SpriteCacheTest, AnUnusableCacheIsPaintedOverWithOneLine) {
  const auto damage = [this](const std::function<void()>& how) {
    // An ASSERT inside a lambda leaves only that lambda, so a failure here is recorded and the
    // case goes on.
    ASSERT_TRUE(WriteSpriteCache(file_, "key", Library(), nullptr));
    how();
  };
  struct Case {
    const char* why;
    std::function<void()> damage;
  };
  const Case cases[] = {
      {"truncated", [&] { damage([&] { Replace(file_, Bytes(file_).substr(0, 30)); }); }},
      {"another version", [&] { ASSERT_TRUE(WriteSpriteCache(file_, "old", Library(), nullptr)); }},
      {"garbage", [&] { Replace(file_, std::string(5000, '\x7f')); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    c.damage();
    // The fixture's log and count run on over the cases, and both are checked per case below.
    log_.clear();
    paintings_ = 0;
    {
      auto store = Store();
      store->Load(file_, "key", Painter());
      EXPECT_EQ(paintings_, 1);
      ASSERT_TRUE(store->Use("paw", 1, 0));
      EXPECT_EQ(uploaded_["paw"], Library()[1].rgba);
    }
    EXPECT_EQ(log_.size(), 1u);
    // A store made afterwards shows that the painted pictures replaced the unusable file.
    auto again = Store();
    again->Load(file_, "key", Painter());
    EXPECT_EQ(again->loadedFrom(), "read from the cache") << "rewritten for the next launch";
  }
}

TEST_F(SpriteCacheTest, AnUnwritableDirectoryKeepsThePaintedPixels) {
  // A plain file stands where a directory is needed. Unlike missing permissions, this stops the
  // write for root too.
  Replace(dir_ / "not-a-directory", "x");
  auto store = Store();
  store->Load(dir_ / "not-a-directory" / kSpriteCacheFile, "key", Painter());
  EXPECT_EQ(store->loadedFrom(), "painted");
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("cannot be written"), std::string::npos) << log_[0];
  EXPECT_GT(store->CpuBytes(), 0u);
  // Made, let go and made again from the pixels kept in memory.
  store->Use("star", 1, 0);
  // "star" was drawn in frame 0, before the scene changed at frame 1, and is not drawn again while
  // the scene settles, so AfterFrame lets it go.
  store->SceneChanged(1);
  store->AfterFrame(1 + SpriteStore::kSettleFrames);
  ASSERT_TRUE(store->Use("star", 1, 40));
  // The second upload proves that the texture was really released in between.
  EXPECT_EQ(uploads_["star"], 2);
  EXPECT_EQ(uploaded_["star"], Library()[2].rgba);
}

TEST_F(SpriteCacheTest, ADamagedPictureIsPaintedAloneAndTheCacheGoes) {
  ASSERT_TRUE(WriteSpriteCache(file_, "key", Library(), nullptr));
  std::string bytes = Bytes(file_);
  bytes[bytes.size() - 3] ^= 0x40;  // in "star", the last picture
  Replace(file_, bytes);
  auto store = Store();
  store->Load(file_, "key", Painter());
  // Loading reads the index and does not notice the damage; the check fails only when "star" is
  // first used.
  EXPECT_EQ(paintings_, 0);
  ASSERT_TRUE(store->Use("star", 1, 0));
  EXPECT_EQ(repaints_, 1);
  EXPECT_EQ(uploaded_["star"], Library()[2].rgba);
  EXPECT_EQ(log_.size(), 1u);
  EXPECT_FALSE(fs::exists(file_)) << "the next launch paints and writes a sound one";
  // The file's name is gone from the directory, but on POSIX systems a file that is still open can
  // be read to the end.
  ASSERT_TRUE(store->Use("paw", 1, 0)) << "the other pictures still read from the open file";
  EXPECT_EQ(uploaded_["paw"], Library()[1].rgba);
}

TEST_F(SpriteCacheTest, ANewSceneLetsGoOfWhatItDoesNotDrawOnceSettled) {
  auto store = Store();
  store->Load(file_, "key", Painter());
  store->Use("paw", 1, 5);
  store->Use("star", 1, 5);
  const HeldTextures before = store->Held();
  EXPECT_EQ(before.count, 2);
  EXPECT_EQ(before.bytes, TextureBytes(8, 8, false) + TextureBytes(3, 5, false));

  store->SceneChanged(10);
  long frame = 10;
  // Only "paw" is drawn in the new scene, so "star" is left with its last use in the old one.
  for (; frame < 10 + SpriteStore::kSettleFrames; ++frame) {
    store->Use("paw", 1, frame);
    // -1 says that nothing was looked through in this frame; otherwise the result is the number of
    // textures let go, as the 1 below.
    EXPECT_EQ(store->AfterFrame(frame), -1) << "still settling at " << frame;
  }
  EXPECT_EQ(store->AfterFrame(frame), 1);
  EXPECT_EQ(releases_, 1);
  EXPECT_EQ(store->Held().count, 1);
  EXPECT_EQ(store->AfterFrame(frame + 1), -1) << "once per scene";
  // Drawn again later, it is made again.
  ASSERT_TRUE(store->Use("star", 1, frame + 2));
  EXPECT_EQ(uploads_["star"], 2);
  EXPECT_EQ(store->Held().count, 2);
}

TEST_F(SpriteCacheTest, OnlyAPictureDrawnSmallerThanPaintedGetsAMipChain) {
  auto store = Store();
  store->Load(file_, "key", Painter());
  store->Use("paw", 1.0f, 0);
  store->Use("paw", 2.5f, 0);
  EXPECT_EQ(mipmapped_["paw"], 0) << "drawn at or above its size";
  EXPECT_EQ(store->Held().bytes, TextureBytes(8, 8, false));
  // A scale below 1 needs the smaller levels, which the first texture lacks, so the picture is
  // uploaded a second time and the plain texture no longer counts as held.
  store->Use("paw", 0.5f, 1);
  EXPECT_EQ(mipmapped_["paw"], 1) << "drawn smaller: made again with its chain";
  EXPECT_EQ(store->Held().bytes, TextureBytes(8, 8, true));
  store->Use("paw", 1.0f, 2);
  EXPECT_EQ(uploads_["paw"], 2) << "the chain stays while the texture does";
  // The levels are 8 x 8, 4 x 4, 2 x 2 and 1 x 1, at four bytes a texel: 85 * 4 = 340.
  EXPECT_EQ(TextureBytes(8, 8, true), (64u + 16u + 4u + 1u) * 4u);
  // Halving rounds down and stops at 1 on each side: 5 x 2, 2 x 1, 1 x 1, so 13 * 4 = 52 bytes.
  EXPECT_EQ(TextureBytes(5, 2, true), (10u + 2u + 1u) * 4u);
}

// A painter for the lazy launch that counts who painted what: by name, and on which side.
struct LazyPainter {
  // The callback runs on the store's thread and on the painters', so it guards the fields below.
  // Tests read them without the lock only while no painter can be running.
  std::mutex mutex;
  std::map<std::string, int> times;
  std::map<std::string, bool> onCaller;
  // Taken when the struct is built, so it must be built on the thread that uses the store.
  std::thread::id caller = std::this_thread::get_id();
  bool wrongThread = false;
  // The callback holds this, so the painter must outlive the store. Tests declare it first, which
  // makes it go last.
  SpriteStore::PaintOne Paint() {
    return [this](const std::string& name, bool here) {
      std::lock_guard lock(mutex);
      ++times[name];
      onCaller[name] = here;
      // here is the store's claim that it calls from its own thread; the ids check that claim.
      wrongThread |= here && std::this_thread::get_id() != caller;
      for (PaintedSprite& p : Library()) {
        if (p.name == name) return std::optional<PaintedSprite>(std::move(p));
      }
      return std::optional<PaintedSprite>();
    };
  }
};

std::vector<std::string> LibraryNames() {
  std::vector<std::string> names;
  for (const PaintedSprite& p : Library()) names.push_back(p.name);
  return names;
}

// A first launch paints only what is drawn before the painters start; they paint the rest
// (never what must stay on the store's thread, nor anything twice) and write the cache, which
// the store then reads from as a launch with a cache does; without a file the pixels stay.
TEST_F(SpriteCacheTest, AFirstLaunchPaintsWhatIsDrawnFirstAndTheRestBehindIt) {
  // The round with a file comes last on purpose: the file it leaves is what the store after the
  // loop reads.
  for (const bool withFile : {false, true}) {
    SCOPED_TRACE(withFile ? "with a cache file" : "without one");
    fs::remove(file_);
    uploaded_.clear();
    LazyPainter painter;
    auto store = Store();
    // An empty path means that there is no cache file. The last argument picks the names that must
    // be painted on the store's own thread, here "star".
    store->LoadLazily(withFile ? file_ : fs::path(), "key", LibraryNames(), painter.Paint(),
                      [](const std::string& name) { return name == "star"; });
    EXPECT_EQ(store->loadedFrom(), "painted as drawn");
    EXPECT_TRUE(painter.times.empty()) << "nothing is painted before it is asked for";
    EXPECT_TRUE(store->Knows("paw"));
    EXPECT_FALSE(store->Knows("nothing"));
    ASSERT_TRUE(store->Painted("panel"));
    EXPECT_EQ(store->Painted("panel")->border, glm::vec4(4, 3, 5, 2));
    // The unknown name is passed over, and "panel", painted just above, is not painted again.
    store->Prepare({"paw", "nothing"});
    EXPECT_EQ(painter.times, (std::map<std::string, int>{{"panel", 1}, {"paw", 1}}));
    // PaintRest is not called in this test, so the wait itself has to see to it that the rest gets
    // painted.
    store->WaitForPainters();
    EXPECT_FALSE(store->StillPainting());
    EXPECT_EQ(painter.times, (std::map<std::string, int>{{"panel", 1}, {"paw", 1}, {"star", 1}}));
    EXPECT_TRUE(painter.onCaller["star"]) << "painted on the store's thread";
    EXPECT_FALSE(painter.wrongThread);
    EXPECT_EQ(fs::exists(file_), withFile);
    EXPECT_EQ(store->loadedFrom(), withFile ? "painted and cached" : "painted as drawn");
    EXPECT_EQ(store->CpuBytes() == 0, withFile) << "the file holds the pixels";
    for (const PaintedSprite& p : Library()) {
      SCOPED_TRACE(p.name);
      const SpriteTexture* t = store->Use(p.name, 1, 0);
      ASSERT_TRUE(t);
      EXPECT_EQ(t->texture.width, p.width);
      EXPECT_EQ(uploaded_[p.name], p.rgba);
    }
  }
  auto again = Store();
  again->Load(file_, "key", Painter());
  EXPECT_EQ(again->loadedFrom(), "read from the cache");
  EXPECT_EQ(paintings_, 0);
}

// Pictures asked for while the painters work come out whole, each painted once, whichever
// side gets to it first; a store let go mid-painting stops its painters.
TEST_F(SpriteCacheTest, PicturesAskedForWhileThePaintersWorkComeOutWhole) {
  // Which side reaches a picture first depends on timing, so many rounds are run to meet different
  // orders.
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    fs::remove(file_);
    uploaded_.clear();
    LazyPainter painter;
    auto store = Store();
    store->LoadLazily(file_, "key", LibraryNames(), painter.Paint(),
                      [](const std::string&) { return false; });
    // Starts the painters; the loop below then competes with them for the same pictures.
    store->PaintRest();
    for (const PaintedSprite& p : Library()) {
      ASSERT_TRUE(store->Use(p.name, 1, 0));
      EXPECT_EQ(uploaded_[p.name], p.rgba);
    }
    // The odd rounds end the store here without waiting. It must stop its painters before it is
    // gone, because the painter they call is destroyed right after it.
    if (round % 2) continue;  // let go with the painters perhaps still at work
    store->WaitForPainters();
    for (const auto& [name, times] : painter.times) EXPECT_EQ(times, 1) << name;
  }
}

// The cache is regenerable, so it belongs in the per-user cache directory; a data directory
// chosen on the command line (every test's) keeps it, so no run writes into the real home.
TEST(SpriteCachePath, CacheDirectoryUnlessTheDataDirectoryWasChosen) {
  struct Case {
    bool chosen;
    const char* xdgCache;
    const char* home;
    const char* expected;
  };
  // A relative or empty XDG_CACHE_HOME counts as not set, and .cache under HOME is used. With
  // neither one, the file falls back to the data directory.
  const Case cases[] = {
      {false, nullptr, "/home/p", "/home/p/.cache/pawescape/sprites.cache"},
      {false, "/var/cache/p", "/home/p", "/var/cache/p/pawescape/sprites.cache"},
      {false, "relative", "/home/p", "/home/p/.cache/pawescape/sprites.cache"},
      {false, "", "/home/p", "/home/p/.cache/pawescape/sprites.cache"},
      {false, nullptr, nullptr, "/data/sprites.cache"},
      {true, "/var/cache/p", "/home/p", "/data/sprites.cache"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // The lookup is passed in, so the cases do not depend on the real environment of the run; null
    // stands for a variable that is not set.
    const auto env = [&c](const char* name) -> const char* {
      return std::string_view(name) == "XDG_CACHE_HOME" ? c.xdgCache
             : std::string_view(name) == "HOME"         ? c.home
                                                        : nullptr;
    };
    EXPECT_EQ(SpriteCachePath("/data", c.chosen, env), fs::path(c.expected));
  }
}

}  // namespace
}  // namespace paw::window
