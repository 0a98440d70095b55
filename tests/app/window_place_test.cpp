// SPDX-License-Identifier: GPL-3.0-or-later
// The window's place survives a restart through the preferences file, a damaged value never
// opens the window somewhere unusable, and a window that no longer fits the desktop is
// brought onto it whole.

#include "app/window_place.h"

#include <gtest/gtest.h>

#include "support/files.h"

namespace paw {
namespace {

using testing::TempDir;

// Checks that the window's place is stored, read back and fitted to the desktop.
// RememberWindowPlace writes numbers into the preferences, and RecallWindowPlace returns corner,
// size and borders as separate optionals, empty where the stored text is missing or unusable.
// FitWindow and FitsADisplay then work on a list of display areas in desktop coordinates. In that
// geometry the corner is the top left of the frame, while the size leaves the borders out, so
// borders must be added before comparing with a display.
TEST(WindowPlace, RememberedAcrossARestart) {
  TempDir dir;
  {
    // This store is destroyed at the end of the block, so the values read below can come only from
    // the file.
    Preferences prefs(dir.path() / "preferences.json");
    EXPECT_FALSE(RecallWindowPlace(prefs).corner);
    EXPECT_FALSE(RecallWindowPlace(prefs).size);
    EXPECT_FALSE(RecallWindowPlace(prefs).borders);
    RememberWindowPlace(prefs, {-40, 75}, {720, 1280}, {20, 1, 5, 1});
    ASSERT_TRUE(prefs.Flush());
  }
  const Preferences reopened(dir.path() / "preferences.json");
  const WindowPlace place = RecallWindowPlace(reopened);
  // An empty optional never equals a value, so this also checks that the corner was found.
  EXPECT_EQ(place.corner, glm::ivec2(-40, 75));
  EXPECT_EQ(place.size, glm::ivec2(720, 1280));
  EXPECT_EQ(place.borders, (WindowBorders{20, 1, 5, 1}));
}

TEST(WindowPlace, DamagedValuesAreLeftToTheDefaults) {
  struct Case {
    const char* x;
    const char* width;
    bool corner;
    bool size;
  };
  // Corner and size are judged apart: "12" with "-640" keeps the corner and drops the size. The
  // whole text must be a plain integer, so "1e3" and "12 " with its trailing space fail, and
  // 99999999999 does not fit in 32 bits. A width of 99 is a number but too small to use.
  const Case cases[] = {
      {"12", "640", true, true},   {"", "640", false, true},    {"1e3", "640", false, true},
      {"12 ", "99", false, false}, {"12", "-640", true, false}, {"99999999999", "x", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.x) + " / " + c.width);
    TempDir dir;
    Preferences prefs(dir.path() / "preferences.json");
    prefs.SetString("window_x", c.x);
    prefs.SetString("window_y", "30");
    prefs.SetString("window_width", c.width);
    prefs.SetString("window_height", "900");
    const WindowPlace place = RecallWindowPlace(prefs);
    EXPECT_EQ(place.corner.has_value(), c.corner);
    EXPECT_EQ(place.size.has_value(), c.size);
  }
}

TEST(WindowPlace, ADamagedFrameIsForgottenWhole) {
  struct Case {
    const char* top;
    bool kept;
  };
  // The other three borders stay valid at 2, 3 and 4, so a dropped frame shows that a single bad
  // value discards all four.
  const Case cases[] = {{"24", true}, {"0", true}, {"-3", false}, {"201", false}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.top);
    TempDir dir;
    Preferences prefs(dir.path() / "preferences.json");
    RememberWindowPlace(prefs, {0, 0}, {540, 960}, {1, 2, 3, 4});
    prefs.SetString("window_frame_top", c.top);
    EXPECT_EQ(RecallWindowPlace(prefs).borders.has_value(), c.kept);
  }
}

// A laptop's 1366 x 768 beside a 1920 x 1080 screen to its right; the laptop's panel takes
// its top 27 rows.
const std::vector<DesktopArea> kLaptop{{{0, 0}, {1366, 768}}};
const std::vector<DesktopArea> kLaptopWithPanel{{{0, 27}, {1366, 741}}};
const std::vector<DesktopArea> kTwoScreens{{{0, 0}, {1366, 768}}, {{1366, 0}, {1920, 1080}}};
const std::vector<DesktopArea> kTall{{{0, 0}, {1280, 2048}}};
// Adds 20 + 5 = 25 rows and 1 + 1 = 2 columns around the window's own size.
constexpr WindowBorders kFrame{20, 1, 5, 1};

TEST(WindowPlace, FitsTheDisplayWholeKeepingItsShape) {
  // On the 1366 x 768 laptop the frame leaves 768 - 25 = 743 rows, and 743 * 9 / 16 gives a width
  // of 417. Centring the framed width of 419 puts the corner at (1366 - 419) / 2 = 473. Fractions
  // are cut off in both steps.
  struct Case {
    const char* why;
    const std::vector<DesktopArea>& displays;
    glm::ivec2 size;
    std::optional<glm::ivec2> corner;
    // Set when the size was asked for outright: it is then not shrunk, even if it is larger than
    // the display.
    bool keepSize;
    WindowGeometry expected;
  };
  // clang-format off
  const Case cases[] = {
      {"the first window on a small screen shrinks to its height, 9:16, centred",
       kLaptop, {540, 960}, std::nullopt, false, {{473, 0}, {417, 743}}},
      {"below a panel", kLaptopWithPanel, {540, 960}, std::nullopt, false, {{481, 27}, {402, 716}}},
      {"where it fits, it keeps its size, centred", kTall, {540, 960}, std::nullopt, false,
       {{369, 531}, {540, 960}}},
      {"a remembered place that fits is kept", kLaptop, {360, 640}, glm::ivec2{10, 40}, false,
       {{10, 40}, {360, 640}}},
      {"a size remembered on a larger screen shrinks where it was", kLaptop, {1080, 1920},
       glm::ivec2{300, 0}, false, {{300, 0}, {417, 743}}},
      {"half off the right edge moves in", kLaptop, {360, 640}, glm::ivec2{1200, 50}, false,
       {{1004, 50}, {360, 640}}},
      {"above the top moves down, title bar first", kLaptop, {360, 640}, glm::ivec2{100, -76},
       false, {{100, 0}, {360, 640}}},
      {"on the screen it was on", kTwoScreens, {540, 960}, glm::ivec2{1500, 20}, false,
       {{1500, 20}, {540, 960}}},
      {"off every screen (one unplugged) comes to the first", kLaptop, {360, 640},
       glm::ivec2{2500, 300}, false, {{1004, 103}, {360, 640}}},
      {"a size asked for is kept, its top left on the screen", kLaptop, {540, 960}, std::nullopt,
       true, {{412, 0}, {540, 960}}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // A window over the edge moves only as far as needed: 360 columns plus 2 of border put the
    // rightmost corner at 1366 - 362 = 1004, and 640 rows plus 25 put the lowest at 768 - 665 =
    // 103.
    const WindowGeometry placed = FitWindow(c.displays, c.size, c.corner, kFrame, c.keepSize);
    EXPECT_EQ(placed.corner, c.expected.corner);
    EXPECT_EQ(placed.size, c.expected.size);
    // A kept size may not fit: 960 + 25 = 985 rows exceed the laptop's 768.
    if (!c.keepSize) {
      EXPECT_TRUE(FitsADisplay(c.displays, placed, kFrame));
    }
  }
}

TEST(WindowPlace, AFrameFitsOnlyWhollyInsideOneDisplay) {
  struct Case {
    WindowGeometry window;
    bool fits;
  };
  // 1364 + 2 by 743 + 25 fills the first screen exactly, and one more row is too many. The window
  // at x = 1300 ends at 1402, so the two screens cover it together but neither holds it whole. On
  // the second screen, 1918 by 1055 fits only at y = 0.
  const Case cases[] = {
      {{{0, 0}, {1364, 743}}, true},     {{{0, 0}, {1364, 744}}, false},
      {{{-1, 0}, {100, 100}}, false},    {{{1300, 0}, {100, 100}}, false},
      {{{1366, 0}, {1918, 1055}}, true}, {{{1366, 1}, {1918, 1055}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.window.corner.x << "," << c.window.corner.y << " "
                                      << c.window.size.x << "x" << c.window.size.y);
    EXPECT_EQ(FitsADisplay(kTwoScreens, c.window, kFrame), c.fits);
  }
}

}  // namespace
}  // namespace paw
