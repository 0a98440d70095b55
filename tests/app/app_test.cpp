// SPDX-License-Identifier: GPL-3.0-or-later
// Starting the game over a data directory that a crash, a full disk or another program left
// in a bad state, and pointer input that is no position at all.

#include "app/app.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "navigation/room1_fixture.h"
#include "save/save_data.h"
#include "support/files.h"

namespace paw {
namespace {

namespace fs = std::filesystem;
using testing::LogCapture;
using testing::Slurp;
using testing::Spit;
using testing::TempDir;

// Boots the game over a temporary data directory prepared in a bad state, then checks what is left
// on disk and in the preferences. The boot tests write their files first, start the game, and read
// the directory back; the returned App stays alive while its preferences are inspected. The
// pointer test instead drives a running room through its fixture with NaN, infinite and huge
// positions, and reads the camera, the controller and the input state afterwards.
std::unique_ptr<App> Boot(const fs::path& dataDir) {
  AppOptions options;
  options.dataDir = dataDir.string();
  options.systemLang = "en";
  return App::Boot(options, true);
}

std::string SavedRecord() {
  SaveData data;
  data.createdSaveData = true;
  data.gameSceneName = "GameScene";
  data.gameChapter = 12;
  return SerializeSaveData(data);
}

TEST(AppStart, RemovesStaleTemporariesOfTheSaveAndThePreferences) {
  TempDir dir;
  // The child exits at once and is reaped below, so the number put into the file names belongs to
  // a process that has ended.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  const std::string dead = std::to_string(child);
  Spit(dir.path() / ".savedata.json", SavedRecord());
  Spit(dir.path() / (".savedata.json.tmp-" + dead + "-4"), "{\"createdSa");
  Spit(dir.path() / ("preferences.json.tmp-" + dead + "-0"), "{\"check_");
  // Has the same ".tmp-" shape but neither the save's nor the preferences' base name, so the
  // clean-up must leave it alone.
  Spit(dir.path() / "readme.tmp-1-1", "not ours");
  LogCapture log;
  ASSERT_NE(Boot(dir.path()), nullptr);
  EXPECT_FALSE(fs::exists(dir.path() / (".savedata.json.tmp-" + dead + "-4")));
  EXPECT_FALSE(fs::exists(dir.path() / ("preferences.json.tmp-" + dead + "-0")));
  EXPECT_TRUE(fs::exists(dir.path() / "readme.tmp-1-1"));
  EXPECT_EQ(Slurp(dir.path() / ".savedata.json"), SavedRecord());
}

TEST(AppStart, ADamagedFileIsKeptAsideAndTakesNothingElseWithIt) {
  const std::string clearFlag = "{\"check_gameclear\":\"gameclear\"}";
  // 2 << 20 is 2,097,152 characters, or 2 MiB.
  const std::string huge(2 << 20, '{');
  struct Case {
    std::string why;
    std::string save;  // "fifo" for a FIFO in its place
    std::string prefs;
    // Chooses which file must be set aside; the other one must come through with its content
    // intact.
    bool saveDamaged;
  };
  const Case cases[] = {
      {"save not JSON", "{\"gameChap", clearFlag, true},
      {"save too large", huge, clearFlag, true},
      {"save is a FIFO", "fifo", clearFlag, true},
      {"preferences too large", SavedRecord(), huge, false},
      {"preferences not an object", SavedRecord(), "[1]", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TempDir dir;
    const fs::path save = dir.path() / ".savedata.json";
    const fs::path prefs = dir.path() / "preferences.json";
    if (c.save == "fifo") {
      // Opening a FIFO for reading normally blocks until a writer appears, so a plain open during
      // the start would hang the test.
      ASSERT_EQ(::mkfifo(save.c_str(), 0644), 0);
    } else {
      Spit(save, c.save);
    }
    Spit(prefs, c.prefs);
    LogCapture log;
    auto app = Boot(dir.path());
    ASSERT_NE(app, nullptr);
    Preferences& store = app->engine().preferences;
    if (c.saveDamaged) {
      // A new record to play on, while the clear flag and the consent answer survive.
      EXPECT_EQ(store.GetString("check_gameclear"), "gameclear");
      EXPECT_TRUE(fs::exists(fs::symlink_status(dir.path() / ".savedata.json.corrupt")));
      // A FIFO holds no bytes to compare, and reading it here would block.
      if (c.save != "fifo") {
        EXPECT_EQ(Slurp(dir.path() / ".savedata.json.corrupt"), c.save);
      }
      const SaveParse fresh = ParseSaveData(Slurp(save));
      EXPECT_TRUE(fresh.valid && fresh.data.createdSaveData);
      // The language comes from this start's options, which shows that the record was newly made.
      EXPECT_EQ(fresh.data.selectLang, "en");
    } else {
      EXPECT_EQ(Slurp(save), SavedRecord());
      EXPECT_EQ(Slurp(dir.path() / "preferences.json.corrupt"), c.prefs);
      EXPECT_EQ(store.GetString("check_gameclear"), "");
      // The store must still be able to write once the bad file is out of its way.
      EXPECT_TRUE(store.Flush());
    }
    // Bad content must not flood the log: a 2 MiB value echoed whole would break this limit.
    for (const auto& line : log.lines)
      EXPECT_LE(line.size(), kMaxLogLine + 40) << line.substr(0, 200);
  }
}

class PointerNowhere : public testing::Room1Fixture {};

TEST_F(PointerNowhere, NonFinitePositionsNeverTurnTheCamera) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  StartRoom();
  const Vec3 start = camera().transform.euler;
  // A press nowhere does not start a drag; nor do moves nowhere during a real one.
  Down({nan, 900});
  Move({nan, nan});
  Up({nan, 900});
  EXPECT_EQ(camera().transform.euler, start);
  // A real drag of 31 units is under way before the bad positions arrive, so each of them reaches
  // the code as a further step of that drag.
  Down({500, 900});
  Move({531, 900});
  // 1e30 is finite, but its square overflows a float to infinity, so checking only the input for
  // finiteness may not be enough.
  for (const Vec2 p : {Vec2{nan, 900}, Vec2{inf, 900}, Vec2{500, -inf}, Vec2{1e30f, 1e30f}})
    Move(p);
  Up({nan, nan});
  const Vec3 angles = camera().transform.euler;
  // The real part of the drag may have turned the camera, so the angles must be finite but need
  // not equal the start.
  EXPECT_TRUE(std::isfinite(angles.x) && std::isfinite(angles.y) && std::isfinite(angles.z))
      << angles.x << " " << angles.y << " " << angles.z;
  EXPECT_TRUE(std::isfinite(ctrl().newAngle.y));
  EXPECT_TRUE(std::isfinite(engine_->input.position().x) &&
              std::isfinite(engine_->input.position().y));
  // A release at no position must still end the press, or later moves would carry the drag on.
  EXPECT_FALSE(engine_->input.held());
}

}  // namespace
}  // namespace paw
