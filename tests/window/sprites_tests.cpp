// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "frontend/sprites.h"

namespace paw::window {
namespace {

// Checks the painted sprite library by name and by pixel. SpriteNames lists what exists, and
// PaintSprite turns a name and an optional WordPainter into a raster with slice borders. The tests
// hold that list against the title scene, look at the alpha and colour of each picture, and
// compare whole rasters as 8-bit bytes where two paintings must agree or differ. PaintAhead is run
// against several asking threads, and the fake word painters stand in for a font.
bool Known(const std::string& name) {
  const auto& names = SpriteNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(Sprites, TheLibraryPaintsEveryNameTheTitleUses) {
  std::ifstream file(std::string(PAW_CONTENT_DIR) + "/scenes/Title.json");
  ASSERT_TRUE(file);
  std::stringstream text;
  text << file.rdbuf();
  const std::string json = text.str();
  // The raw string needs its own delimiter, since the pattern contains a quote right after a
  // closing bracket, which would end a plain one.
  const std::regex sprite(R"re("sprite"\s*:\s*"([^"]+)")re");
  std::set<std::string> used;
  // The iterators point into json, so the text is kept in a named string that outlives them.
  for (auto it = std::sregex_iterator(json.begin(), json.end(), sprite);
       it != std::sregex_iterator(); ++it) {
    used.insert((*it)[1]);
  }
  // Without a lower bound, a pattern that matched nothing would let the loop below pass with no
  // name checked.
  EXPECT_GE(used.size(), 8u);
  for (const std::string& name : used) EXPECT_TRUE(Known(name)) << name;
}

TEST(Sprites, TheLibraryPaintsTheGenericPictures) {
  for (const char* name : {"rounded_rect", "circle",     "ring",       "paw",         "star",
                           "arrow_up",     "arrow_down", "arrow_left", "arrow_right", "finger",
                           "icon_menu",    "icon_back",  "icon_album", "icon_hint",   "icon_close",
                           "notice_dot",   "sparkle",    "key",        "lock_open",   "panel"}) {
    EXPECT_TRUE(Known(name)) << name;
  }
}

// Every sprite is a real picture: some of it opaque, some of it clear, valid premultiplied
// colour, and slices that leave a middle.
TEST(Sprites, EverySpriteIsAWellFormedPicture) {
  for (const std::string& name : SpriteNames()) {
    const auto sprite = PaintSprite(name, {});
    ASSERT_TRUE(sprite) << name;
    const Raster& r = sprite->image;
    ASSERT_FALSE(r.empty()) << name;
    // Both start at the far end of the range, so the first pixel replaces them and each ends as
    // the true extreme.
    float most = 0;
    float least = 1;
    bool premultiplied = true;
    for (int y = 0; y < r.height(); ++y) {
      for (int x = 0; x < r.width(); ++x) {
        const Color c = r.At(x, y);
        most = std::max(most, c.w);
        least = std::min(least, c.w);
        // In premultiplied colour no channel exceeds alpha: with alpha 0.5, a red of 0.6 would be
        // wrong. The 1e-4 leaves room for float rounding.
        premultiplied =
            premultiplied && c.x <= c.w + 1e-4f && c.y <= c.w + 1e-4f && c.z <= c.w + 1e-4f;
      }
    }
    EXPECT_GT(most, 0.5f) << name;
    EXPECT_TRUE(premultiplied) << name;
    // A backdrop may fill its picture to the edges, so it needs no clear part.
    if (name.find("backdrop") == std::string::npos) {
      EXPECT_LT(least, 0.05f) << name << " has no clear edge";
    }
    const glm::vec4 b = sprite->border;
    // x and z are cut from the width, y and w from the height. The sums must stay below the size,
    // or no middle would be left to stretch.
    EXPECT_LT(b.x + b.z, static_cast<float>(r.width())) << name;
    EXPECT_LT(b.y + b.w, static_cast<float>(r.height())) << name;
  }
}

TEST(Sprites, AnUnknownNameIsNotPainted) { EXPECT_FALSE(PaintSprite("no_such_sprite", {})); }

TEST(Sprites, PaintingIsRepeatable) {
  EXPECT_EQ(PaintSprite("paw", {})->image.ToRgba8(), PaintSprite("paw", {})->image.ToRgba8());
}

// What is painted ahead comes out as painted when asked, to every one of several threads asking
// at once (one takes it, the others paint their own); the logo still gets the font it is given.
TEST(Sprites, PicturesPaintedAheadAreThePicturesAsAskedFor) {
  const std::vector<std::string> names = {"title_backdrop", "dog_face", "paw", "title_logo"};
  const WordPainter words = [](const std::string& text, int px, int outline) {
    WordMask mask;
    // The mask grows with the text, as a font's would: "Paw" at 10 pixels with an outline of 1 is
    // 10 * 3 / 2 + 2 = 17 wide and 12 high.
    mask.width = px * static_cast<int>(text.size()) / 2 + outline * 2;
    mask.height = px + outline * 2;
    mask.coverage.assign(static_cast<size_t>(mask.width) * mask.height, 0.5f);
    return mask;
  };
  std::vector<std::vector<uint8_t>> expected;
  // Painted before PaintAhead is called, so the expected pictures owe nothing to it.
  for (const std::string& name : names)
    expected.push_back(PaintSprite(name, words)->image.ToRgba8());

  // The repeated "paw" and the unknown name must do no harm. No font is passed, so a logo made
  // here could not stand for the lettered one.
  PaintAhead({"title_backdrop", "dog_face", "paw", "paw", "title_logo", "no_such_sprite"});
  constexpr int kAskers = 3;
  // Has its full size before the threads start; each one then writes only to its own slot, so no
  // lock is needed.
  std::vector<std::vector<std::vector<uint8_t>>> got(kAskers);
  std::vector<std::thread> askers;
  for (int a = 0; a < kAskers; ++a) {
    // a is copied, because the loop goes on changing it while the thread runs.
    askers.emplace_back([&, a] {
      for (const std::string& name : names) {
        const auto sprite = PaintSprite(name, words);
        // A missing picture still takes its place in the list, so index i means the same name in
        // got and in expected.
        got[a].push_back(sprite ? sprite->image.ToRgba8() : std::vector<uint8_t>{});
      }
    });
  }
  for (std::thread& t : askers) t.join();
  for (int a = 0; a < kAskers; ++a) {
    for (size_t i = 0; i < names.size(); ++i) {
      SCOPED_TRACE(names[i] + ", asker " + std::to_string(a));
      EXPECT_TRUE(got[a][i] == expected[i]);
    }
  }
}

TEST(Sprites, TheLogoIsLetteredWithTheFont) {
  std::vector<std::string> asked;
  const WordPainter words = [&](const std::string& text, int px, int outline) {
    asked.push_back(text);
    WordMask mask;
    mask.width = px * static_cast<int>(text.size()) / 2 + outline * 2;
    mask.height = px + outline * 2;
    mask.coverage.assign(static_cast<size_t>(mask.width) * mask.height, 1.0f);
    return mask;
  };
  const auto lettered = PaintSprite("title_logo", words);
  const auto plain = PaintSprite("title_logo", {});
  ASSERT_TRUE(lettered && plain);
  // The two words are asked for one by one, not as a single line of text.
  EXPECT_NE(std::find(asked.begin(), asked.end(), "Paw"), asked.end());
  EXPECT_NE(std::find(asked.begin(), asked.end(), "Escape"), asked.end());
  EXPECT_NE(lettered->image.ToRgba8(), plain->image.ToRgba8());
}

TEST(Icon, IsOpaqueInsideWithClearCorners) {
  const Raster icon = PaintIcon(128);
  // A point halfway across and near the top, where the shape must already be solid.
  EXPECT_GT(icon.At(64, 20).w, 0.99f);
  EXPECT_LT(icon.At(1, 1).w, 0.05f);
  // The pixels run from 0 to 127, so 126 is the mirror image of 1 in the opposite corner.
  EXPECT_LT(icon.At(126, 126).w, 0.05f);
}

}  // namespace
}  // namespace paw::window
