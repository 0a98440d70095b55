// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own font, as the build cut it: it writes every character the content and the
// code can draw, writes it as the face it was cut from does, and is the one font used.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "app/install_paths.h"
#include "frontend/markup.h"
#include "frontend/text.h"
#include "support/files.h"

namespace paw::window {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The string and character literals of a C++ source, comments left out.
std::vector<std::string> Literals(const std::string& code) {
  std::vector<std::string> found;
  const auto isWord = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  };
  for (size_t i = 0; i < code.size();) {
    const char c = code[i];
    if (code.compare(i, 2, "//") == 0) {
      i = code.find('\n', i);
    } else if (code.compare(i, 2, "/*") == 0) {
      i = code.find("*/", i + 2);
      if (i != std::string::npos) i += 2;
    } else if (std::isdigit(static_cast<unsigned char>(c)) || isWord(c)) {
      // A whole word or number, so that 1'000 opens no character literal; R"(...)" is raw.
      const size_t start = i;
      while (i < code.size() && (isWord(code[i]) || (std::isdigit(code[start]) && code[i] == '\'')))
        ++i;
      if (i < code.size() && code[i] == '"' && code[i - 1] == 'R') {
        const size_t open = code.find('(', i);
        const std::string close = ")" + code.substr(i + 1, open - i - 1) + "\"";
        const size_t end = code.find(close, open);
        found.push_back(code.substr(open + 1, end - open - 1));
        i = end + close.size();
      }
    } else if (c == '"' || c == '\'') {
      std::string text;
      for (++i; i < code.size() && code[i] != c; ++i) {
        if (code[i] == '\\')
          ++i;  // an escape stands for ASCII here (\n, \", \\)
        else
          text += code[i];
      }
      found.push_back(text);
      ++i;
    } else {
      ++i;
    }
  }
  return found;
}

void JsonStrings(const nlohmann::json& value, std::vector<std::string>& out) {
  if (value.is_string()) out.push_back(value.get<std::string>());
  if (!value.is_structured()) return;
  for (const auto& item : value) JsonStrings(item, out);
}

// Each character beyond ASCII that the game can draw, with one file it comes from.
std::map<uint32_t, std::string> DrawnCharacters() {
  std::map<uint32_t, std::string> chars;
  const auto add = [&chars](const std::vector<std::string>& strings, const fs::path& from) {
    for (const std::string& s : strings) {
      for (size_t i = 0; i < s.size();) {
        const uint32_t code = NextCodePoint(s, i);
        if (code > 0x7e) chars.emplace(code, from.string());
      }
    }
  };
  for (const auto& entry : fs::recursive_directory_iterator(PAW_CONTENT_DIR)) {
    if (entry.path().extension() != ".json") continue;
    std::vector<std::string> strings;
    JsonStrings(nlohmann::json::parse(Slurp(entry.path())), strings);
    add(strings, entry.path());
  }
  for (const auto& entry : fs::recursive_directory_iterator(PAW_SOURCE_DIR)) {
    const auto ext = entry.path().extension();
    if (ext == ".cpp" || ext == ".h") add(Literals(Slurp(entry.path())), entry.path());
  }
  return chars;
}

std::string Utf8(uint32_t code) {
  std::string s;
  if (code < 0x800) {
    s += static_cast<char>(0xC0 | (code >> 6));
  } else {
    if (code < 0x10000) {
      s += static_cast<char>(0xE0 | (code >> 12));
    } else {
      s += static_cast<char>(0xF0 | (code >> 18));
      s += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    }
    s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  }
  s += static_cast<char>(0x80 | (code & 0x3F));
  return s;
}

const FontFace kGameFont{PAW_GAME_FONT, 0, "game font"};

TEST(GameFont, WritesEveryCharacterTheGameDraws) {
  const TextRenderer font(kGameFont);
  ASSERT_TRUE(font.ok());
  std::string ascii;
  for (char c = ' '; c < 0x7f; ++c) ascii += c;
  EXPECT_TRUE(font.Writes(ascii));
  const auto chars = DrawnCharacters();
  // Far more than the hiragana alone: the scan found the texts.
  EXPECT_GT(chars.size(), 300u);
  for (const auto& [code, from] : chars) {
    EXPECT_TRUE(font.Writes(Utf8(code)))
        << Utf8(code) << " (U+" << std::hex << code << ") from " << from;
  }
}

TEST(GameFont, HoldsOnlyWhatTheGameDraws) {
  const TextRenderer font(kGameFont);
  const auto chars = DrawnCharacters();
  for (const char* unused : {"鬱", "薔", "ヴ", "漢"}) {
    size_t at = 0;
    if (chars.count(NextCodePoint(unused, at))) continue;  // the texts came to use it
    EXPECT_FALSE(font.Writes(unused)) << unused;
  }
  // The whole face is 20 MB; what the game draws is a few hundred characters.
  EXPECT_LT(fs::file_size(PAW_GAME_FONT), 512u * 1024);
}

// Cut from the face the game wrote with before it had its own, it writes the same pixels.
TEST(GameFont, DrawsAsTheFaceItWasCutFrom) {
  const TextRenderer cut(kGameFont);
  const TextRenderer whole(FontFace{PAW_GAME_FONT_SOURCE, PAW_GAME_FONT_SOURCE_INDEX, "source"});
  if (!whole.ok()) GTEST_SKIP() << PAW_GAME_FONT_SOURCE << " is not installed";
  const std::pair<const char*, int> rows[] = {{"START", 56},
                                              {"Paw Escape", 120},
                                              {"セーブデータを消去しました", 30},
                                              {"データを初期化しますか？", 52},
                                              {"「鍵」…×", 24},
                                              {"AVAWAY, fi To", 40}};
  for (const auto& [text, px] : rows) {
    SCOPED_TRACE(text);
    EXPECT_EQ(cut.Width(text, px), whole.Width(text, px));
    EXPECT_EQ(cut.LineHeight(px), whole.LineHeight(px));
    const WordMask a = cut.Words(text, px, 0);
    const WordMask b = whole.Words(text, px, 0);
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    EXPECT_EQ(a.coverage, b.coverage);
  }
}

// Where the game's font is found and what joins it.
TEST(GameFont, IsTheOnlyFontUnlessAnotherIsAskedForOrItIsMissing) {
  testing::TempDir dir;
  const fs::path withFont = dir.path() / "with";
  const fs::path without = dir.path() / "without";
  fs::create_directories(withFont / "fonts");
  fs::create_directories(without);
  fs::copy_file(PAW_GAME_FONT, withFont / "fonts" / fs::path(PAW_GAME_FONT).filename());
  testing::Spit(withFont / kBuildTreeFile, "fonts=" + (withFont / "fonts").string() + "\n");
  testing::Spit(without / kBuildTreeFile, "fonts=" + (without / "fonts").string() + "\n");
  const std::string own = (withFont / "fonts" / fs::path(PAW_GAME_FONT).filename()).string();
  const std::string asked = PAW_GAME_FONT;

  const std::vector<FontFace> alone = FindFonts("", withFont);
  ASSERT_EQ(alone.size(), 1u);
  EXPECT_EQ(alone[0].file, own);

  const std::vector<FontFace> behind = FindFonts(asked, withFont);
  ASSERT_GE(behind.size(), 2u);
  EXPECT_EQ(behind[0].file, asked);
  EXPECT_EQ(behind[1].file, own);

  for (const FontFace& face : FindFonts("", without)) EXPECT_NE(face.file, own);
}

}  // namespace
}  // namespace paw::window
