// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/preferences.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/log.h"
#include "support/files.h"

namespace paw {
namespace {

using testing::FileSizeLimit;
using testing::LogCapture;
using testing::Slurp;
using testing::Spit;
using testing::TempDir;

namespace fs = std::filesystem;

// Checks a string store that lives in memory, is read from its file on construction and is written
// back only by Flush. The tests build a store on a file in a fresh temporary directory, change it,
// flush it, and then judge the result through a second store or the raw bytes. Damaged files,
// values of the wrong type and a failing write are covered too, with a log capture counting the
// lines they cause.
TEST(Preferences, ValuesSurviveAFlushAndReload) {
  TempDir dir;
  const fs::path file = dir.path() / Preferences::FILE_NAME;
  {
    // The inner scope ends the first store before the second one loads, so the values below can
    // only have come from the file.
    Preferences prefs(file);
    prefs.SetString("check_gameclear", "gameclear");
    prefs.SetString("GdprStatus", "CONSENT");
    prefs.SetString("GdprStatus", "NOT_CONSENT");
    // A quote and a newline need escaping in JSON, and the last two bytes are one UTF-8 character;
    // all must come back unchanged.
    prefs.SetString("quoted", "a \"b\"\n\xc3\xa9");
    prefs.SetString("gone", "x");
    prefs.DeleteKey("gone");
    ASSERT_TRUE(prefs.Flush());
  }
  const Preferences reloaded(file);
  EXPECT_EQ(reloaded.GetString("check_gameclear"), "gameclear");
  EXPECT_EQ(reloaded.GetString("GdprStatus"), "NOT_CONSENT");
  EXPECT_EQ(reloaded.GetString("quoted"), "a \"b\"\n\xc3\xa9");
  EXPECT_FALSE(reloaded.HasKey("gone"));
  EXPECT_EQ(reloaded.GetString("gone", "fallback"), "fallback");
}

TEST(Preferences, ChangesReachTheDiskOnlyOnFlush) {
  TempDir dir;
  const fs::path file = dir.path() / Preferences::FILE_NAME;
  Preferences prefs(file);
  prefs.SetString("check_gameclear", "gameclear");
  EXPECT_FALSE(fs::exists(file));
  ASSERT_TRUE(prefs.Flush());
  prefs.SetString("check_gameclear", "changed");
  prefs.SetString("later", "x");
  // A second store sees the state of the last flush, while prefs already holds "changed" and
  // "later" in memory.
  const Preferences other(file);
  EXPECT_EQ(other.GetString("check_gameclear"), "gameclear");
  EXPECT_FALSE(other.HasKey("later"));
}

TEST(Preferences, FileHoldsSortedKeys) {
  TempDir dir;
  const fs::path file = dir.path() / Preferences::FILE_NAME;
  Preferences prefs(file);
  for (const char* key : {"zeta", "GdprStatus", "alpha", "check_gameclear"}) {
    prefs.SetString(key, "v");
  }
  ASSERT_TRUE(prefs.Flush());
  const std::string text = Slurp(file);
  // Listed in byte order, where capitals sort before lower case, so "GdprStatus" comes ahead of
  // "alpha".
  const std::vector<std::size_t> positions = {text.find("\"GdprStatus\""), text.find("\"alpha\""),
                                              text.find("\"check_gameclear\""),
                                              text.find("\"zeta\"")};
  EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end())) << text;
  // A missing key gives npos, the largest value, which would still pass as sorted in the last
  // place.
  EXPECT_EQ(std::count(positions.begin(), positions.end(), std::string::npos), 0) << text;
  const std::string first = text;
  // Flushing again without a change must give the same bytes.
  ASSERT_TRUE(prefs.Flush());
  EXPECT_EQ(Slurp(file), first);
}

TEST(Preferences, DeleteAllForgetsEverythingOnDisk) {
  TempDir dir;
  const fs::path file = dir.path() / Preferences::FILE_NAME;
  Preferences prefs(file);
  prefs.SetString("check_gameclear", "gameclear");
  prefs.SetString("GdprStatus", "CONSENT");
  ASSERT_TRUE(prefs.Flush());
  prefs.DeleteAll();
  EXPECT_FALSE(prefs.HasKey("check_gameclear"));
  ASSERT_TRUE(prefs.Flush());
  const Preferences reloaded(file);
  EXPECT_FALSE(reloaded.HasKey("check_gameclear"));
  EXPECT_FALSE(reloaded.HasKey("GdprStatus"));
}

TEST(Preferences, CorruptFileGivesAnEmptyStoreAndALogLine) {
  // Besides broken text, this has valid JSON whose root is not an object: an array, a string and
  // null.
  const std::string corrupt[] = {"", "garbage", "[\"a\",\"b\"]", "{\"a\":", "\"text\"", "null"};
  for (const auto& bytes : corrupt) {
    SCOPED_TRACE(bytes);
    TempDir dir;
    const fs::path file = dir.path() / Preferences::FILE_NAME;
    std::ofstream(file, std::ios::binary) << bytes;
    // The capture must exist before the store, because loading happens in the constructor.
    LogCapture log;
    Preferences prefs(file);
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(log.lines.size(), 1u);
    // The store keeps working and replaces the damaged file.
    prefs.SetString("a", "1");
    ASSERT_TRUE(prefs.Flush());
    EXPECT_EQ(Preferences(file).GetString("a"), "1");
  }
}

TEST(Preferences, ValuesThatAreNotStringsAreDropped) {
  TempDir dir;
  const fs::path file = dir.path() / Preferences::FILE_NAME;
  std::ofstream(file) << R"({"kept":"yes","number":1,"list":["x"],"none":null})";
  LogCapture log;
  const Preferences prefs(file);
  EXPECT_EQ(prefs.GetString("kept"), "yes");
  for (const char* key : {"number", "list", "none"}) EXPECT_FALSE(prefs.HasKey(key)) << key;
  // Three values are dropped but one line is logged for the whole file.
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST(Preferences, FlushIntoAMissingDirectoryFailsAndLogs) {
  TempDir dir;
  // Flush does not create the parent directory, so the write has nowhere to go.
  Preferences prefs(dir.path() / "missing" / Preferences::FILE_NAME);
  prefs.SetString("a", "1");
  LogCapture log;
  EXPECT_FALSE(prefs.Flush());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("missing"), std::string::npos) << log.lines[0];
  // A failed flush leaves the values in memory, so they can still be read.
  EXPECT_EQ(prefs.GetString("a"), "1");
}

}  // namespace
}  // namespace paw
