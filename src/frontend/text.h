// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Text in the game's font: finding a font that writes Japanese, measuring and rendering
// marked-up labels into pictures.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/markup.h"
#include "frontend/raster.h"
#include "frontend/sprites.h"

typedef struct _TTF_Font TTF_Font;

namespace paw::window {

struct FontFace {
  std::string file;
  int index = 0;  // face inside a font collection
  std::string family;
};

// The font to write with: `overrideFile` when it can be read, else the game's own (installed
// with it, or made in the build tree), else "Noto Sans CJK JP" or "Noto Sans JP" (bold
// preferred), else any font fontconfig says covers Japanese.
std::optional<FontFace> FindFont(const std::string& overrideFile);

// The game's own font for a binary in `binaryDir` (in the page, the one packed with it);
// nullopt when it is missing or the build ships none.
std::optional<FontFace> BundledFont(const std::filesystem::path& binaryDir);

// The installed font fontconfig finds for a language ("ja", "en"): for Japanese the Noto
// faces first; a bold sans-serif before others.
std::optional<FontFace> FindFontFor(const char* language);

// Every font to write with, most wanted first: `overrideFile` when it can be read, then the
// game's own. With no `overrideFile` the game's own is the only one, so that every machine
// writes alike; else (or when it is missing) installed ones follow: one for Japanese (which
// writes English too), then one for English, so that each script falls back on its own.
// Empty when there is none at all.
std::vector<FontFace> FindFonts(const std::string& overrideFile,
                                const std::filesystem::path& binaryDir);
// FindFonts for the running binary.
std::vector<FontFace> FindFonts(const std::string& overrideFile);

// A label drawn into a picture; `block` tells where its lines went.
struct TextPicture {
  Raster image;
  TextBlock block;
};

// Measures and renders text at any pixel size, each string in the first of its faces that
// has all its characters (else the first); without any face, in the built-in dot font.
class TextRenderer : public TextMetrics {
 public:
  explicit TextRenderer(std::vector<FontFace> faces);
  explicit TextRenderer(FontFace face) : TextRenderer(std::vector<FontFace>{std::move(face)}) {}
  ~TextRenderer() override;
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Whether a face opened; without one only the dot font's letters are written.
  bool ok() const { return !faces_.empty(); }
  // The first face that opened (the one the logo is lettered in); empty without one.
  const FontFace& face() const;
  // Whether one of the faces has every character of `utf8`.
  bool Writes(std::string_view utf8) const;
  bool WritesJapanese() const { return Writes("日本語のかな"); }

  float Width(std::string_view utf8, float size) const override;
  float LineHeight(float size) const override;

  // Spans (sizes in pixels) laid out for a box `boxWidth` pixels wide (<= 0: as wide as the
  // text), each line aligned in it. Colours are baked in.
  TextPicture Render(const std::vector<TextSpan>& spans, float boxWidth,
                     std::string_view align) const;
  // Coverage of plain words, grown by an outline when `outline` > 0 (the logo's lettering).
  WordMask Words(const std::string& text, int pixelSize, int outline) const;

 private:
  // Face `index` at `size`; nullptr when it cannot open.
  TTF_Font* FontAt(size_t index, float size) const;
  // The face that writes `utf8` at `size`; nullptr for the dot font.
  TTF_Font* FontFor(std::string_view utf8, float size) const;
  float Ascent(std::string_view utf8, float size) const;
  WordMask Ink(std::string_view utf8, float size) const;

  std::vector<FontFace> faces_;  // those that opened
  bool started_ = false;
  mutable std::map<std::pair<size_t, int>, TTF_Font*> fonts_;
};

}  // namespace paw::window
