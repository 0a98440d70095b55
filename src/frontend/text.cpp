// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/text.h"

#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/install_paths.h"
#include "frontend/dot_font.h"
#include "platform/log.h"

namespace paw::window {
#ifndef __EMSCRIPTEN__
namespace {

// Copies the first value of the property into a std::string, because fontconfig's pointer is only
// good while the pattern lives and BestListed destroys the font set before it returns. A missing
// property gives "".
std::string FcString(FcPattern* p, const char* object) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(p, object, 0, &value) != FcResultMatch || !value) return "";
  return reinterpret_cast<const char*>(value);
}

// The result code can be ignored: fontconfig writes `value` only on a match, so a missing property
// leaves the fallback in place.
int FcInt(FcPattern* p, const char* object, int fallback) {
  int value = fallback;
  FcPatternGetInteger(p, object, 0, &value);
  return value;
}

// The best listed face for `pattern`, scored by `score`; nullopt when none is listed.
template <class Score>
std::optional<FontFace> BestListed(FcConfig* config, FcPattern* pattern, Score score) {
  // Listed fonts carry only the properties named here. One that a score reads but this set leaves
  // out would silently come back as its fallback.
  FcObjectSet* objects =
      FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FAMILY, FC_WEIGHT, FC_SPACING, nullptr);
  FcFontSet* set = FcFontList(config, pattern, objects);
  FcObjectSetDestroy(objects);
  std::optional<FontFace> best;
  int bestScore = 0;
  for (int i = 0; set && i < set->nfont; ++i) {
    FcPattern* font = set->fonts[i];
    // The low 16 bits are the face's place in its file; for variable fonts fontconfig keeps a
    // named instance in the bits above, so 0x20001 becomes face 1.
    FontFace face{FcString(font, FC_FILE), FcInt(font, FC_INDEX, 0) & 0xFFFF,
                  FcString(font, FC_FAMILY)};
    if (face.file.empty()) continue;
    const int s = score(font, face);
    // Equal scores go to the file path that sorts first, so the choice does not hang on the order
    // fontconfig lists fonts in. Testing `best` first lets a face win whatever its score, even
    // below zero.
    if (!best || s > bestScore || (s == bestScore && face.file < best->file)) {
      best = face;
      bestScore = s;
    }
  }
  if (set) FcFontSetDestroy(set);
  return best;
}

// Bold reads best on buttons at phone sizes; proportional faces before monospaced ones.
int WeightScore(FcPattern* font) {
  // On fontconfig's scale bold is 200 and regular 80, so a proportional bold face scores 1000, a
  // regular one 880 and a monospaced bold one 500. A face that states no weight counts as regular,
  // one that states no spacing as proportional.
  const int weight = FcInt(font, FC_WEIGHT, FC_WEIGHT_REGULAR);
  return 1000 - std::abs(weight - FC_WEIGHT_BOLD) -
         (FcInt(font, FC_SPACING, 0) == FC_MONO ? 500 : 0);
}

}  // namespace
#endif

namespace {

#ifdef PAW_BUNDLED_FONT
constexpr const char* kBundledFontName = PAW_BUNDLED_FONT;
#else
constexpr const char* kBundledFontName = "game-font";
#endif

// Lets FindFonts tell a build whose own font has gone missing, which is worth a log line, from one
// that never had any.
bool BundlesFont() {
#if defined(__EMSCRIPTEN__) || defined(PAW_BUNDLED_FONT)
  return true;
#else
  return false;
#endif
}

// Only checks that a regular file is there; whether it holds a font shows when TextRenderer opens
// it. An empty name means no font was asked for and is passed over without a log line.
std::optional<FontFace> Readable(const std::string& file) {
  if (file.empty()) return std::nullopt;
  std::error_code ec;
  if (std::filesystem::is_regular_file(file, ec)) return FontFace{file, 0, file};
  Log("cannot read the font " + file + ": looking for an installed one instead");
  return std::nullopt;
}

}  // namespace

std::optional<FontFace> FindFontFor(const char* language) {
#ifdef __EMSCRIPTEN__
  (void)language;
  return std::nullopt;  // a page has no installed fonts, only the file it is given
#else
  if (!FcInit()) return std::nullopt;
  FcConfig* config = FcConfigGetCurrent();
  if (std::string_view(language) == "ja") {
    // Each family is searched on its own, so any listed face of the first beats even a better
    // scoring face of the second.
    for (const char* family : {"Noto Sans CJK JP", "Noto Sans JP"}) {
      FcPattern* pattern = FcPatternCreate();
      FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
      auto found = BestListed(config, pattern,
                              [](FcPattern* font, const FontFace&) { return WeightScore(font); });
      FcPatternDestroy(pattern);
      if (found) return found;
    }
  }
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(language));
  auto found = BestListed(config, pattern, [](FcPattern* font, const FontFace& face) {
    // The bonus outweighs weight and spacing together: a regular monospaced sans scores 380 + 2000
    // = 2380, a bold serif 1000. Only the first family name the font lists is looked at.
    const bool sans = face.family.find("Sans") != std::string::npos ||
                      face.family.find("Gothic") != std::string::npos;
    return WeightScore(font) + (sans ? 2000 : 0);
  });
  FcPatternDestroy(pattern);
  return found;
#endif
}

std::optional<FontFace> BundledFont(const std::filesystem::path& binaryDir) {
#ifdef __EMSCRIPTEN__
  // The page packs it where its loader hands it to --font too.
  (void)binaryDir;
  std::error_code ec;
  if (std::filesystem::is_regular_file("/font/game-font", ec))
    return FontFace{"/font/game-font", 0, "game font"};
  return std::nullopt;
#elif defined(PAW_BUNDLED_FONT)
  const auto folder = FindGameFolder(GameFolder::Fonts, PAW_BUNDLED_FONT, binaryDir);
  if (folder.empty()) return std::nullopt;
  return FontFace{(folder / PAW_BUNDLED_FONT).string(), 0, "Noto Sans CJK JP"};
#else
  (void)binaryDir;
  return std::nullopt;  // built to write with the installed fonts
#endif
}

std::optional<FontFace> FindFont(const std::string& overrideFile) {
  if (auto asked = Readable(overrideFile)) return asked;
  if (auto bundled = BundledFont(BinaryDir())) return bundled;
  return FindFontFor("ja");
}

std::vector<FontFace> FindFonts(const std::string& overrideFile,
                                const std::filesystem::path& binaryDir) {
  std::vector<FontFace> faces;
  // Skips a missing face and one already listed, as when the same installed face is the best for
  // both languages. Two faces of one collection share a file but differ in index, so both are
  // kept.
  const auto add = [&faces](std::optional<FontFace> face) {
    if (!face) return;
    for (const FontFace& f : faces) {
      if (f.file == face->file && f.index == face->index) return;
    }
    faces.push_back(std::move(*face));
  };
  add(Readable(overrideFile));
  // Has to be read before the game's own font is added, since after that a non-empty list no
  // longer tells which of the two is in it. An asked-for file that cannot be read counts as not
  // asked for.
  const bool asked = !faces.empty();
  add(BundledFont(binaryDir));
  // The game's own font alone writes everything, the same on every machine; installed fonts
  // are looked for only behind a font asked for, or when the game's own is missing.
  if (faces.size() == 1 && !asked) return faces;
  // Without an asked-for font this point is reached only while the list is still empty, so the
  // game's own font was not found.
  if (!asked && BundlesFont()) {
    Log(std::string("the game's font ") + kBundledFontName +
        " is missing: writing with the installed fonts");
  }
  add(FindFontFor("ja"));
  add(FindFontFor("en"));
  return faces;
}

std::vector<FontFace> FindFonts(const std::string& overrideFile) {
  return FindFonts(overrideFile, BinaryDir());
}

TextRenderer::TextRenderer(std::vector<FontFace> faces) {
  if (faces.empty()) return;
  // A failed start leaves faces_ empty, and the methods that measure and draw labels then use the
  // dot font.
  if (TTF_Init() != 0) {
    Log(std::string("cannot start the font renderer: ") + TTF_GetError());
    return;
  }
  // Records that TTF_Init succeeded, so that the destructor calls TTF_Quit only to match it.
  started_ = true;
  // Only faces that open are kept, so that an index into faces_ always writes.
  for (FontFace& face : faces) {
    // A trial opening at an arbitrary size; FontAt opens the face again at the sizes really asked
    // for.
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), 40, face.index);
    if (!font) {
      Log("cannot open the font " + face.file + ": " + TTF_GetError());
      continue;
    }
    TTF_CloseFont(font);
    faces_.push_back(std::move(face));
  }
}

TextRenderer::~TextRenderer() {
  // The fonts must be closed while the library is still running, so this comes before TTF_Quit.
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  if (started_) TTF_Quit();
}

const FontFace& TextRenderer::face() const {
  static const FontFace kNone;
  return faces_.empty() ? kNone : faces_.front();
}

TTF_Font* TextRenderer::FontAt(size_t index, float size) const {
  // Sizes are rounded to whole pixels, so 23.6 and 24.2 share the font opened at 24. `index` must
  // be below faces_.size(); it is not checked here.
  const int px = std::clamp(static_cast<int>(std::lround(size)), 1, 1000);
  const std::pair<size_t, int> key{index, px};
  if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFontIndex(faces_[index].file.c_str(), px, faces_[index].index);
  if (!font) return nullptr;
  // Labels come and go in many sizes; keep the set of open faces small.
  if (fonts_.size() >= 24) {
    TTF_CloseFont(fonts_.begin()->second);
    fonts_.erase(fonts_.begin());
  }
  fonts_[key] = font;
  return font;
}

namespace {

// Whether `font` has a glyph for every character of `utf8` but spaces and controls.
bool HasEveryGlyph(TTF_Font* font, std::string_view utf8) {
  // The loop has no step of its own: it relies on NextCodePoint to move `i` past the character it
  // read. Empty text passes as having every glyph.
  for (size_t i = 0; i < utf8.size();) {
    const uint32_t code = NextCodePoint(utf8, i);
    if (code > ' ' && !TTF_GlyphIsProvided32(font, code)) return false;
  }
  return true;
}

}  // namespace

// A string is not split between faces: a single character that a face lacks sends the whole string
// on to the next one.
TTF_Font* TextRenderer::FontFor(std::string_view utf8, float size) const {
  TTF_Font* first = nullptr;
  for (size_t i = 0; i < faces_.size(); ++i) {
    TTF_Font* font = FontAt(i, size);
    if (!font) continue;
    if (HasEveryGlyph(font, utf8)) return font;
    if (!first) first = font;
  }
  return first;
}

bool TextRenderer::Writes(std::string_view utf8) const {
  for (size_t i = 0; i < faces_.size(); ++i) {
    // Which characters a face has does not depend on its size, so one fixed size serves every
    // question.
    if (TTF_Font* font = FontAt(i, 40); font && HasEveryGlyph(font, utf8)) return true;
  }
  return false;
}

float TextRenderer::Width(std::string_view utf8, float size) const {
  if (utf8.empty()) return 0;
  if (faces_.empty()) return dot_font::Width(utf8, size);
  TTF_Font* font = FontFor(utf8, size);
  if (!font) return 0;
  int w = 0;
  int h = 0;
  // The view need not end in a zero byte, which SDL_ttf expects, hence the copy.
  TTF_SizeUTF8(font, std::string(utf8).c_str(), &w, &h);
  return static_cast<float>(w);
}

float TextRenderer::LineHeight(float size) const {
  if (faces_.empty()) return dot_font::LineHeight(size);
  // Taken from the first face whichever one writes the text, so lines of one size are equally high
  // in any script. If it cannot open, a size of 20 gives 28.
  TTF_Font* font = FontAt(0, size);
  return font ? static_cast<float>(TTF_FontHeight(font)) : size * 1.4f;
}

float TextRenderer::Ascent(std::string_view utf8, float size) const {
  if (faces_.empty()) return dot_font::Ascent(size);
  // Unlike LineHeight this asks the face that writes the text, so that Render puts the glyphs
  // really drawn on the baseline.
  TTF_Font* font = FontFor(utf8, size);
  return font ? static_cast<float>(TTF_FontAscent(font)) : 0;
}

namespace {

// Coverage of a blended white surface, rows bottom-up.
WordMask MaskOf(SDL_Surface* surface) {
  WordMask mask;
  // A failed rendering arrives here as null and becomes an empty mask, so callers need no check of
  // their own. The surface stays the caller's to free.
  if (!surface) return mask;
  // Converting first fixes the layout, so that the top byte of each pixel is its alpha.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return mask;
  mask.width = argb->w;
  mask.height = argb->h;
  mask.coverage.resize(static_cast<size_t>(argb->w) * argb->h);
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    // The pitch counts bytes and can be more than four per pixel of width, so the row is found in
    // bytes before the cast.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                        y * argb->pitch);
    for (int x = 0; x < argb->w; ++x) {
      // Turns the rows over: in a surface 10 high, row 0 lands in row 9. The text is white
      // throughout, so alpha alone is its coverage; 128 becomes about 0.5.
      mask.coverage[static_cast<size_t>(argb->h - 1 - y) * argb->w + x] =
          static_cast<float>(row[x] >> 24) / 255.0f;
    }
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return mask;
}

}  // namespace

WordMask TextRenderer::Ink(std::string_view utf8, float size) const {
  if (faces_.empty()) return dot_font::Words(utf8, size);
  TTF_Font* font = FontFor(utf8, size);
  if (!font) return {};
  SDL_Surface* surface =
      TTF_RenderUTF8_Blended(font, std::string(utf8).c_str(), SDL_Color{255, 255, 255, 255});
  WordMask mask = MaskOf(surface);
  SDL_FreeSurface(surface);
  return mask;
}

WordMask TextRenderer::Words(const std::string& text, int pixelSize, int outline) const {
  TTF_Font* font = faces_.empty() ? nullptr : FontFor(text, static_cast<float>(pixelSize));
  if (!font || text.empty()) return {};
  // The font is shared through fonts_, so the outline is put back to 0 right after rendering. Left
  // on, it would also swell later labels and measurements at this size.
  TTF_SetFontOutline(font, outline);
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  TTF_SetFontOutline(font, 0);
  WordMask mask = MaskOf(surface);
  SDL_FreeSurface(surface);
  return mask;
}

TextPicture TextRenderer::Render(const std::vector<TextSpan>& spans, float boxWidth,
                                 std::string_view align) const {
  TextPicture out;
  // Laid out with this renderer's own measurements, so the line breaks fit the faces the runs are
  // drawn in.
  out.block = LayOutText(spans, boxWidth, *this);
  // Text that cannot be broken to fit widens the picture instead of being cut: a block 130 wide in
  // a box of 100 gives 130.
  const float width = boxWidth > 0 ? std::max(boxWidth, out.block.width) : out.block.width;
  const int w = static_cast<int>(std::ceil(width));
  const int h = static_cast<int>(std::ceil(out.block.height));
  // With nothing to draw the image stays empty, but the caller still gets the layout.
  if (w <= 0 || h <= 0) return out;
  out.image = Raster(w, h);
  for (const LaidLine& line : out.block.lines) {
    const float x0 = AlignedX(align, line.width, width);
    // Runs of different sizes share the line's baseline.
    float ascent = 0;
    for (const LaidRun& run : line.runs)
      ascent = std::max(ascent, Ascent(run.text, spans[run.span].size));
    // The text is centred in its line: with a top of 10, a line height of 40, a font line of 30
    // and a largest ascent of 22, the baseline is 10 + 5 + 22 = 37, counted down from the
    // picture's top.
    const float baseline = line.top + (line.height - LineHeight(line.size)) * 0.5f + ascent;
    for (const LaidRun& run : line.runs) {
      // Blank runs have no ink; their width is already in the places of the runs after them.
      if (run.text.find_first_not_of(" \t") == std::string::npos) continue;
      const float size = spans[run.span].size;
      const WordMask mask = Ink(run.text, size);
      if (mask.empty()) continue;
      // A smaller run starts lower so that it stands on the same baseline: an ascent of 16 under a
      // baseline of 37 gives 21.
      const float top = baseline - Ascent(run.text, size);
      const Color color = spans[run.span].color;
      // `top` counts down from the top while the rows run bottom-up, so the mask's lowest row is
      // wanted: in a picture 60 high, a mask 20 high with its top at 21 goes in at row 19.
      out.image.Stamp(
          mask.coverage, mask.width, mask.height, static_cast<int>(std::lround(x0 + run.x)),
          h - static_cast<int>(std::lround(top)) - mask.height, [color](Vec2) { return color; });
    }
  }
  return out;
}

}  // namespace paw::window
