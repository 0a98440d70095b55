#pragma once

// Text in the game's font: finding a font that writes Japanese, measuring and rendering
// marked-up labels into pictures.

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

// The font to write with: `overrideFile` when it can be read, else "Noto Sans CJK JP" or
// "Noto Sans JP" (bold preferred), else any font fontconfig says covers Japanese.
std::optional<FontFace> FindFont(const std::string& overrideFile);

// A label drawn into a picture; `block` tells where its lines went.
struct TextPicture {
  Raster image;
  TextBlock block;
};

// Measures and renders text in one font face at any pixel size.
class TextRenderer : public TextMetrics {
 public:
  explicit TextRenderer(FontFace face);
  ~TextRenderer() override;
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Whether the face opened; without it nothing is measured or drawn.
  bool ok() const { return ok_; }
  const FontFace& face() const { return face_; }

  float Width(std::string_view utf8, float size) const override;
  float LineHeight(float size) const override;

  // Spans (sizes in pixels) laid out for a box `boxWidth` pixels wide (<= 0: as wide as the
  // text), each line aligned in it. Colours are baked in.
  TextPicture Render(const std::vector<TextSpan>& spans, float boxWidth,
                     std::string_view align) const;
  // Coverage of plain words, grown by an outline when `outline` > 0 (the logo's lettering).
  WordMask Words(const std::string& text, int pixelSize, int outline) const;

 private:
  TTF_Font* FontAt(float size) const;

  FontFace face_;
  bool started_ = false;
  bool ok_ = false;
  mutable std::map<int, TTF_Font*> fonts_;
};

}  // namespace paw::window
