// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/sprite_cache.h"

#include <zlib.h>

#include <cmath>
#include <cstring>
#include <new>
#include <system_error>

#include "frontend/art_hash.h"
#include "frontend/sprites.h"
#include "platform/files.h"
#include "platform/parallel.h"

namespace paw::window {
namespace {

// Keeps painted pictures in one file: magic, key, count, an entry for each picture, a hash over
// all of that, then the deflated pixels. WriteSpriteCache lays the index out with the offsets
// worked out beforehand; SpriteCacheReader::Open reads the same fields in the same order and
// checks them, and Read later fetches one picture through its entry. Numbers are stored as their
// raw bytes in memory, so writer and reader must agree on each field's type as well as its place.
constexpr char kMagic[8] = {'P', 'A', 'W', 'S', 'P', 'R', 'C', '2'};
constexpr uint32_t kMaxKeyBytes = 4096;
constexpr uint32_t kMaxNameBytes = 256;

// A quick 64-bit hash: enough to tell a damaged or cut file, cheap over megabytes.
uint64_t Hash64(const uint8_t* bytes, size_t size) {
  // The size is part of the seed, so inputs of different lengths start from different states.
  // Whole 8-byte words go first and the rest byte by byte: 20 bytes make two words and four single
  // bytes.
  uint64_t h = 0x9E3779B97F4A7C15ull ^ size;
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    h = (h ^ word) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 29;
  }
  for (; i < size; ++i) {
    h = (h ^ bytes[i]) * 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 29;
  }
  return h;
}

uint64_t Hash64(const std::string& text) {
  return Hash64(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// The type of the argument sets how many bytes are written, which is why callers cast sizes to a
// fixed width first.
template <typename T>
void Put(std::string& out, T value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void PutText(std::string& out, const std::string& text) {
  Put(out, static_cast<uint32_t>(text.size()));
  out += text;
}

// Reads the index, keeping a copy of its bytes for the hash that closes it.
class IndexReader {
 public:
  explicit IndexReader(std::ifstream& in) : in_(in) {}
  template <typename T>
  bool Get(T& value) {
    return Bytes(reinterpret_cast<char*>(&value), sizeof value);
  }
  bool Text(std::string& text, uint32_t maxBytes) {
    uint32_t size = 0;
    // The bound comes before the resize, or a damaged length could ask for up to 4 GiB.
    if (!Get(size) || size > maxBytes) return false;
    text.resize(size);
    return Bytes(text.data(), size);
  }
  const std::string& seen() const { return seen_; }

 private:
  bool Bytes(char* to, size_t size) {
    if (size == 0) return true;
    if (!in_.read(to, static_cast<std::streamsize>(size))) return false;
    // Only bytes really read are kept. As reading starts at the top of the file, the length of
    // seen_ is also the current file offset.
    seen_.append(to, size);
    return true;
  }
  std::ifstream& in_;
  std::string seen_;
};

// Deflated quickly: a first launch writes the whole library once, at start-up.
std::vector<uint8_t> Deflate(const std::vector<uint8_t>& bytes) {
  // compressBound gives the worst case, so the buffer is large enough; compress2 then sets size to
  // what it used. A zlib stream has at least a header, so an empty result can stand for failure.
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::vector<uint8_t> out(size);
  if (compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), 1) != Z_OK)
    return {};
  out.resize(size);
  return out;
}

bool SaneBorder(const glm::vec4& b, int width, int height) {
  for (int i = 0; i < 4; ++i) {
    // NaN would pass the comparison with 0, hence the test for finite values. The sums below
    // refuse overlapping borders: 40 and 30 do not fit a width of 64.
    if (!std::isfinite(b[i]) || b[i] < 0) return false;
  }
  return b.x + b.z <= static_cast<float>(width) && b.y + b.w <= static_cast<float>(height);
}

}  // namespace

std::string SpriteCacheKey(const std::string& fontFile) {
  std::string names;
  // The newline ends each name, so moving a letter from one name to the next changes the hash.
  for (const std::string& name : SpriteNames()) names += name + '\n';
  std::string key = std::string("version ") + PAW_VERSION + "; art " + PAW_ART_HASH + "; sprites " +
                    std::to_string(Hash64(names));
  // The logo is lettered in this font: another font, or the same file changed, repaints it.
  std::error_code ec;
  const auto size = std::filesystem::file_size(fontFile, ec);
  const auto changed = std::filesystem::last_write_time(fontFile, ec);
  key += "; font " + fontFile;
  if (!fontFile.empty()) {
    // A font file that does not exist adds "0 0", so the key changes once it appears.
    key += ' ' + std::to_string(ec ? 0 : size) + ' ' +
           std::to_string(ec ? 0 : static_cast<long long>(changed.time_since_epoch().count()));
  }
  return key;
}

std::filesystem::path SpriteCachePath(const std::filesystem::path& dataDir, bool dataDirChosen,
                                      const std::function<const char*(const char*)>& env) {
  namespace fs = std::filesystem;
  if (!dataDirChosen) {
    // XDG asks to ignore a relative XDG_CACHE_HOME.
    if (const char* xdg = env("XDG_CACHE_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
      return fs::path(xdg) / "pawescape" / kSpriteCacheFile;
    if (const char* home = env("HOME"); home && *home)
      return fs::path(home) / ".cache" / "pawescape" / kSpriteCacheFile;
  }
  return dataDir / kSpriteCacheFile;
}

bool WriteSpriteCache(const std::filesystem::path& file, const std::string& key,
                      const std::vector<PaintedSprite>& sprites, std::string* error) {
  if (sprites.size() > kMaxCachedSprites) {
    if (error) *error = "too many sprites";
    return false;
  }
  for (const PaintedSprite& s : sprites) {
    // The signs are checked before the sides are cast to size_t, where a negative one would turn
    // huge. The upper bounds are those Open applies.
    if (s.width <= 0 || s.height <= 0 || s.width > kMaxCachedSpriteSide ||
        s.height > kMaxCachedSpriteSide ||
        s.rgba.size() != static_cast<size_t>(s.width) * s.height * 4) {
      if (error) *error = "sprite " + s.name + " has the wrong size";
      return false;
    }
  }
  // Deflated on the shared threads; without memory for it there is simply no cache.
  std::vector<std::vector<uint8_t>> deflated(sprites.size());
  try {
    // Each task writes only its own slot of a vector sized beforehand, so no lock is needed.
    ParallelFor(sprites.size(), [&](size_t i) { deflated[i] = Deflate(sprites[i].rgba); });
  } catch (const std::bad_alloc&) {
    if (error) *error = "out of memory";
    return false;
  }
  std::string index(kMagic, sizeof kMagic);
  PutText(index, key);
  Put(index, static_cast<uint32_t>(sprites.size()));
  // The index's size is known before the offsets: each entry has a fixed part and its name.
  uint64_t offset = index.size() + sizeof(uint64_t);
  for (const PaintedSprite& s : sprites) offset += 4 + s.name.size() + 4 + 4 + 16 + 8 + 8 + 8;
  for (size_t i = 0; i < sprites.size(); ++i) {
    const PaintedSprite& s = sprites[i];
    if (deflated[i].empty()) {
      if (error) *error = "sprite " + s.name + " cannot be deflated";
      return false;
    }
    PutText(index, s.name);
    Put(index, static_cast<uint32_t>(s.width));
    Put(index, static_cast<uint32_t>(s.height));
    for (int k = 0; k < 4; ++k) Put(index, s.border[k]);
    Put(index, offset);
    Put(index, static_cast<uint64_t>(deflated[i].size()));
    Put(index, Hash64(deflated[i].data(), deflated[i].size()));
    // Pictures lie end to end in the order of the entries, as the appending loop below writes
    // them.
    offset += deflated[i].size();
  }
  // The hash is computed before Put appends it, so it covers everything but itself.
  Put(index, Hash64(index));
  std::string bytes = std::move(index);
  // By now offset has moved past the last picture and equals the size of the whole file.
  bytes.reserve(offset);
  for (const std::vector<uint8_t>& d : deflated)
    bytes.append(reinterpret_cast<const char*>(d.data()), d.size());
  return WriteFileAtomic(file, bytes, error);
}

std::unique_ptr<SpriteCacheReader> SpriteCacheReader::Open(const std::filesystem::path& file,
                                                           const std::string& key,
                                                           std::string* why) {
  const auto fail = [why](const std::string& reason) {
    if (why) *why = reason;
    return nullptr;
  };
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return fail("there is none yet");
  const uint64_t fileSize = std::filesystem::file_size(file, ec);
  if (ec) return fail("its size cannot be read");
  std::unique_ptr<SpriteCacheReader> reader(new SpriteCacheReader());
  reader->in_.open(file, std::ios::binary);
  if (!reader->in_) return fail("it cannot be opened");
  IndexReader index(reader->in_);
  char magic[sizeof kMagic] = {};
  // Read through IndexReader, not straight from the stream, so that the magic counts in the hash
  // and in the offset.
  for (char& c : magic) {
    if (!index.Get(c)) return fail("it is truncated");
  }
  if (std::memcmp(magic, kMagic, sizeof kMagic) != 0) return fail("it is not a sprite cache");
  std::string storedKey;
  if (!index.Text(storedKey, kMaxKeyBytes)) return fail("it is truncated or damaged");
  if (storedKey != key) return fail("another build wrote it");
  uint32_t count = 0;
  if (!index.Get(count) || count > kMaxCachedSprites) return fail("it is damaged");
  std::vector<Entry> entries(count);
  for (Entry& e : entries) {
    uint32_t width = 0, height = 0;
    if (!index.Text(e.name, kMaxNameBytes) || !index.Get(width) || !index.Get(height))
      return fail("it is truncated");
    for (int i = 0; i < 4; ++i) {
      if (!index.Get(e.border[i])) return fail("it is truncated");
    }
    if (!index.Get(e.offset) || !index.Get(e.stored) || !index.Get(e.hash))
      return fail("it is truncated");
    // Checked while still unsigned: a huge value cast to int first could come out negative and
    // slip under the bound.
    if (width == 0 || height == 0 || width > kMaxCachedSpriteSide || height > kMaxCachedSpriteSide)
      return fail("it claims a picture of " + std::to_string(width) + "x" + std::to_string(height));
    e.width = static_cast<int>(width);
    e.height = static_cast<int>(height);
    if (!SaneBorder(e.border, e.width, e.height)) return fail("it is damaged");
  }
  // Taken before the stored hash is read, since Get would add those eight bytes to seen().
  const uint64_t expected = Hash64(index.seen());
  uint64_t stored = 0;
  if (!index.Get(stored)) return fail("it is truncated");
  if (stored != expected) return fail("it is damaged");
  // Now seen() includes the closing hash, so its size is where the first picture may begin.
  const uint64_t indexEnd = index.seen().size();
  for (const Entry& e : entries) {
    // The offset is compared with the file size before the subtraction, which would otherwise
    // wrap. In a file of 1000 bytes, offset 900 leaves room for 100, so 200 stored bytes are
    // refused.
    if (e.offset < indexEnd || e.offset > fileSize || e.stored == 0 ||
        e.stored > fileSize - e.offset)
      return fail("it is truncated");
  }
  // SpriteStore keeps pointers to these entries, so the vector must stay unchanged while the
  // reader lives.
  reader->entries_ = std::move(entries);
  return reader;
}

// Uses the reader's one stream and one buffer, so calls on the same reader must not overlap.
bool SpriteCacheReader::Read(const Entry& entry, std::vector<uint8_t>& rgba) {
  // The stored size was checked against the file's when it opened.
  stored_.resize(static_cast<size_t>(entry.stored));
  // An earlier failed read leaves the stream's fail bit set, and seekg would then fail as well.
  in_.clear();
  in_.seekg(static_cast<std::streamoff>(entry.offset));
  rgba.resize(static_cast<size_t>(entry.width) * static_cast<size_t>(entry.height) * 4);
  // Goes in as the room available and comes back as the bytes inflated; a shorter picture is
  // refused by the last test below.
  uLongf size = static_cast<uLongf>(rgba.size());
  // Inflated only when the hash holds, and only into the size the index promised.
  if (!in_.read(reinterpret_cast<char*>(stored_.data()),
                static_cast<std::streamsize>(stored_.size())) ||
      Hash64(stored_.data(), stored_.size()) != entry.hash ||
      uncompress(rgba.data(), &size, stored_.data(), static_cast<uLong>(stored_.size())) != Z_OK ||
      size != rgba.size()) {
    // Inflating may have stopped halfway, so the caller gets an empty buffer and not part of a
    // picture.
    rgba.clear();
    return false;
  }
  return true;
}

}  // namespace paw::window
