// The window's place survives a restart through the preferences file, and a damaged value
// never opens the window somewhere unusable.

#include "app/window_place.h"

#include <gtest/gtest.h>

#include "support/files.h"

namespace paw {
namespace {

using testing::TempDir;

TEST(WindowPlace, RememberedAcrossARestart) {
  TempDir dir;
  {
    // The inner scope ends this store before the file is opened again, so the values below can
    // only come from disk.
    Preferences prefs(dir.path() / "preferences.json");
    EXPECT_FALSE(RecallWindowPlace(prefs).corner);
    EXPECT_FALSE(RecallWindowPlace(prefs).size);
    // A negative corner is valid, as when a window stands partly off the screen's left edge, and
    // must come back unchanged.
    RememberWindowPlace(prefs, {-40, 75}, {720, 1280});
    ASSERT_TRUE(prefs.Flush());
  }
  const Preferences reopened(dir.path() / "preferences.json");
  const WindowPlace place = RecallWindowPlace(reopened);
  EXPECT_EQ(place.corner, glm::ivec2(-40, 75));
  EXPECT_EQ(place.size, glm::ivec2(720, 1280));
}

TEST(WindowPlace, DamagedValuesAreLeftToTheDefaults) {
  struct Case {
    const char* x;
    const char* width;
    bool corner;
    bool size;
  };
  // Corner and size are judged separately: a width of -640 loses the size but keeps the corner.
  // Exponents, trailing spaces and numbers too large for an int are refused, and so is a width of
  // 99.
  const Case cases[] = {
      {"12", "640", true, true},   {"", "640", false, true},   {"1e3", "640", false, true},
      {"12 ", "99", false, false}, {"12", "-640", true, false}, {"99999999999", "x", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.x) + " / " + c.width);
    TempDir dir;
    Preferences prefs(dir.path() / "preferences.json");
    prefs.SetString("window_x", c.x);
    // The other half of each pair is always good, so one bad number is enough to drop its pair.
    prefs.SetString("window_y", "30");
    prefs.SetString("window_width", c.width);
    prefs.SetString("window_height", "900");
    const WindowPlace place = RecallWindowPlace(prefs);
    EXPECT_EQ(place.corner.has_value(), c.corner);
    EXPECT_EQ(place.size.has_value(), c.size);
  }
}

}  // namespace
}  // namespace paw
