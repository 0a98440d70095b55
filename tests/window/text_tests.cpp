// SPDX-License-Identifier: GPL-3.0-or-later
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "frontend/text.h"

namespace paw::window {
namespace {

// Against the font the game would use; skipped on a machine without one.
class TextTest : public ::testing::Test {
 protected:
  // GTEST_SKIP and a failed ASSERT both return from SetUp, and gtest then leaves the test body
  // out, so each body can use text_ without a null check.
  void SetUp() override {
    const auto face = FindFont("");
    if (!face) GTEST_SKIP() << "no font covering Japanese is installed";
    text_ = std::make_unique<TextRenderer>(*face);
    ASSERT_TRUE(text_->ok()) << face->file;
  }
  // Markup without a colour tag of its own starts from opaque white. Tests that want a single
  // unwrapped line pass a width of 0.
  TextPicture Render(const std::string& markup, float size, float width,
                     const char* align = "center") {
    return text_->Render(ParseMarkup(markup, size, {1, 1, 1, 1}), width, align);
  }
  std::unique_ptr<TextRenderer> text_;
};

// The leftmost column with ink, or -1.
int FirstInkColumn(const Raster& r) {
  // Columns are the outer loop, so the first hit is the leftmost one whatever its row. Pixels at
  // half alpha or less, such as the soft edge of a glyph, don't count as ink.
  for (int x = 0; x < r.width(); ++x) {
    for (int y = 0; y < r.height(); ++y) {
      if (r.At(x, y).w > 0.5f) return x;
    }
  }
  return -1;
}

TEST_F(TextTest, TheFoundFontWritesJapanese) {
  // The string has 12 characters, about 624 wide if each fills a 52 square; asking for more than
  // 520 leaves room for narrower glyphs.
  EXPECT_GT(text_->Width("データを初期化しますか？", 52), 52 * 10);
  const TextPicture picture = Render("セーブデータを消去しました", 52, 0);
  EXPECT_EQ(picture.block.lines.size(), 1u);
  EXPECT_GE(FirstInkColumn(picture.image), 0);
}

TEST_F(TextTest, AnUnreadableOverrideFallsBackToAnInstalledFont) {
  const auto face = FindFont("/no/such/font.ttf");
  ASSERT_TRUE(face);
  EXPECT_NE(face->file, "/no/such/font.ttf");
}

TEST_F(TextTest, LabelsWrapToTheirBoxAndStackTheirLines) {
  const TextPicture one = Render("外部サイトへ移動します", 52, 0);
  const TextPicture wrapped = Render("外部サイトへ移動します", 52, 260);
  EXPECT_EQ(one.block.lines.size(), 1u);
  // Eleven characters at size 52 come to about 572 if full width, more than twice the 260 box, so
  // one line can't hold them.
  EXPECT_GE(wrapped.block.lines.size(), 2u);
  EXPECT_EQ(wrapped.image.width(), 260);
  // The image has a whole number of rows while the line height may be fractional, hence the
  // tolerance of one pixel.
  EXPECT_NEAR(wrapped.image.height(), wrapped.block.lines.size() * text_->LineHeight(52), 1.0);
  for (const LaidLine& line : wrapped.block.lines) EXPECT_LE(line.width, 260);
}

TEST_F(TextTest, AlignmentMovesTheInk) {
  const int left = FirstInkColumn(Render("OK", 56, 600, "left").image);
  const int center = FirstInkColumn(Render("OK", 56, 600, "center").image);
  const int right = FirstInkColumn(Render("OK", 56, 600, "right").image);
  EXPECT_LT(left, 10);
  EXPECT_LT(left, center);
  EXPECT_LT(center, right);
}

TEST_F(TextTest, MarkupColoursTheirWords) {
  const TextPicture picture =
      Render("<color=#ff0000>AAAA</color><color=#0000ff>BBBB</color>", 60, 0);
  const Raster& r = picture.image;
  bool red = false;
  bool blue = false;
  for (int y = 0; y < r.height(); ++y) {
    for (int x = 0; x < r.width(); ++x) {
      const Color c = r.At(x, y);
      // Edge pixels are partly transparent and their colour is less certain, so only nearly solid
      // ones are judged.
      if (c.w < 0.9f) continue;
      // Four letters of each colour put the change of colour near the middle, provided the As and
      // Bs are about equally wide.
      if (x < r.width() / 2) {
        red = true;
        EXPECT_GT(c.x, c.z);
      } else {
        blue = true;
        EXPECT_GT(c.z, c.x);
      }
    }
  }
  // A blank picture would pass the loop without checking a pixel; this demands solid ink in both
  // halves.
  EXPECT_TRUE(red && blue);
}

TEST_F(TextTest, LetteringForTheLogoGrowsWithItsOutline) {
  const WordMask body = text_->Words("Paw", 120, 0);
  const WordMask rim = text_->Words("Paw", 120, 10);
  ASSERT_FALSE(body.empty());
  // An outline of 10 adds 10 on each of two opposite sides, so both dimensions grow by 20.
  EXPECT_EQ(rim.width, body.width + 20);
  EXPECT_EQ(rim.height, body.height + 20);
}

// An installed face that writes English but no Japanese; nullopt where there is none.
std::optional<FontFace> LatinOnlyFace() {
  if (!FcInit()) return std::nullopt;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("en"));
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
  FcFontSet* set = FcFontList(nullptr, pattern, objects);
  std::optional<FontFace> found;
  for (int i = 0; set && i < set->nfont && !found; ++i) {
    // Fontconfig keeps ownership of this string: it must not be freed here, and it dies with the
    // font set below.
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
    FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
    // Fontconfig puts a variable font's named instance in the upper 16 bits; the mask keeps the
    // face's place in its file, so 0x10002 becomes 2.
    FontFace face{reinterpret_cast<const char*>(file), index & 0xFFFF, ""};
    const TextRenderer alone(face);
    if (alone.Writes("OK") && !alone.WritesJapanese()) found = face;
  }
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return found;
}

// Each string is written by the first face that has all its characters: a Latin-only face
// asked for first writes the English, and the Japanese still finds its own face.
TEST_F(TextTest, EachScriptFallsBackOnItsOwn) {
  const auto latin = LatinOnlyFace();
  if (!latin) GTEST_SKIP() << "no Latin-only font is installed";
  // Order matters: the Latin face comes first, so Japanese can only be written by falling through
  // to the second.
  const TextRenderer both(std::vector<FontFace>{*latin, text_->face()});
  const TextRenderer latinAlone(*latin);
  EXPECT_TRUE(both.WritesJapanese());
  EXPECT_EQ(both.Width("Saved data erased.", 52), latinAlone.Width("Saved data erased.", 52));
  EXPECT_EQ(both.Width("セーブデータを消去しました", 52),
            text_->Width("セーブデータを消去しました", 52));
  // The two faces measure English differently, so the first check tells them apart.
  EXPECT_NE(latinAlone.Width("Saved data erased.", 52), text_->Width("Saved data erased.", 52));
}

TEST_F(TextTest, FindFontsListsTheAskedForFaceFirstAndNoFaceTwice) {
  const std::vector<FontFace> found = FindFonts(text_->face().file);
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found.front().file, text_->face().file);
  for (size_t i = 0; i < found.size(); ++i) {
    for (size_t j = i + 1; j < found.size(); ++j) {
      // Two entries may share a file if their indices differ, as the faces of one collection do.
      EXPECT_FALSE(found[i].file == found[j].file && found[i].index == found[j].index)
          << found[i].file;
    }
  }
}

}  // namespace
}  // namespace paw::window
