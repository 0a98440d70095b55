// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "frontend/pointer_map.h"
#include "frontend/screen_map.h"

namespace paw::window {
namespace {

// Follows a pointer from the window to the game. ParseWindowSize turns a size string into window
// dimensions, Letterbox::Fit places the 1080 x 1920 reference canvas in the drawable, and
// PointerMap uses that box to turn SDL events into Input state in reference pixels with y up. The
// fixture at the end joins the last two: a test feeds events, begins a frame, and only then reads
// what Input says.
const Vec2 kReference{1080, 1920};

TEST(WindowSize, ReadsWidthByHeight) {
  const struct {
    const char* text;
    std::optional<glm::ivec2> size;
  } cases[] = {
      {"540x960", glm::ivec2(540, 960)},
      {"1080X1920", glm::ivec2(1080, 1920)},
      {"", std::nullopt},
      {"540", std::nullopt},
      {"x960", std::nullopt},
      {"540x", std::nullopt},
      {"widexhigh", std::nullopt},
      {"10x10", std::nullopt},
      {"540x960x2", std::nullopt},
      {"-540x960", std::nullopt},
      {" 540x960", std::nullopt},
      {"99999x960", std::nullopt},
  };
  // The refusals are not just for bad syntax: "10x10" and "99999x960" are well formed and still
  // give nullopt, so the size itself has bounds.
  for (const auto& c : cases) EXPECT_EQ(ParseWindowSize(c.text), c.size) << c.text;
}

TEST(Letterbox, CentresTheCanvasBetweenBars) {
  const struct {
    glm::ivec2 drawable;
    glm::ivec2 origin;
    glm::ivec2 size;
    float scale;
  } cases[] = {
      {{540, 960}, {0, 0}, {540, 960}, 0.5f},          // the default window: no bars
      {{1080, 1920}, {0, 0}, {1080, 1920}, 1.0f},      // high density: the full reference
      {{1000, 960}, {230, 0}, {540, 960}, 0.5f},       // too wide: bars left and right
      {{540, 1200}, {0, 120}, {540, 960}, 0.5f},       // too tall: bars above and below
      {{1920, 1080}, {656, 0}, {608, 1080}, 0.5625f},  // a landscape screen
  };
  for (const auto& c : cases) {
    // The tighter side sets the scale. For 1920 x 1080 that is the height: 1080 / 1920 = 0.5625,
    // the width becomes 1080 * 0.5625 = 607.5, expected as 608, and (1920 - 608) / 2 = 656 is left
    // on each side.
    const Letterbox box = Letterbox::Fit(c.drawable, kReference);
    EXPECT_EQ(box.origin, c.origin) << c.drawable.x << "x" << c.drawable.y;
    EXPECT_EQ(box.size, c.size) << c.drawable.x << "x" << c.drawable.y;
    EXPECT_FLOAT_EQ(box.scale, c.scale) << c.drawable.x << "x" << c.drawable.y;
  }
}

TEST(Letterbox, MapsWindowPixelsToTheReferenceYUp) {
  const Letterbox box = Letterbox::Fit({1000, 960}, kReference);  // bars 230 wide
  const struct {
    Vec2 pixel;  // y down from the window's top
    std::optional<Vec2> reference;
    Vec2 clamped;
  } cases[] = {
      {{230, 0}, Vec2(0, 1920), {0, 1920}},      // the canvas's top-left corner
      {{770, 960}, Vec2(1080, 0), {1080, 0}},    // its bottom-right corner
      {{500, 480}, Vec2(540, 960), {540, 960}},  // the centre
      {{100, 480}, std::nullopt, {0, 960}},      // in the left bar
      {{900, 100}, std::nullopt, {1080, 1720}},  // in the right bar
  };
  for (const auto& c : cases) {
    const auto at = box.ToReference(c.pixel);
    // An ASSERT, because the checks below dereference c.reference whenever the box gave a value.
    ASSERT_EQ(at.has_value(), c.reference.has_value()) << c.pixel.x << "," << c.pixel.y;
    if (at) {
      EXPECT_NEAR(at->x, c.reference->x, 1e-3);
      EXPECT_NEAR(at->y, c.reference->y, 1e-3);
    }
    // Clamping happens after the mapping, on each axis alone. Pixel (900, 100) maps to x = (900 -
    // 230) / 0.5 = 1340, cut to 1080, while y = 1920 - 100 / 0.5 = 1720 stays as it is.
    const Vec2 clamped = box.ToReferenceClamped(c.pixel);
    EXPECT_NEAR(clamped.x, c.clamped.x, 1e-3);
    EXPECT_NEAR(clamped.y, c.clamped.y, 1e-3);
  }
}

// SDL_Event is a union, so the motion and button members must be filled according to the type. A
// which of SDL_TOUCH_MOUSEID marks a mouse event that SDL made up from a touch; button is ignored
// for motions.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    e.button.button = button;
  }
  return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 with y down, unlike the mouse's
// window units.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

class PointerMapTest : public ::testing::Test {
 protected:
  // A high-density window: 540 x 960 window units over 1080 x 1920 pixels.
  void Feed(const SDL_Event& e) { map_.Feed(e, input_, box_, {540, 960}); }
  // What was fed since the last call becomes the state of one frame, so several events before a
  // Frame() land in the same frame.
  void Frame() { input_.BeginFrame(); }

  // Scale 1 and no bars, so one window unit is two reference pixels. The tests with bars replace
  // this box before they feed anything; the window size given by Feed stays 540 x 960.
  Letterbox box_ = Letterbox::Fit({1080, 1920}, kReference);
  Input input_;
  PointerMap map_;
};

TEST_F(PointerMapTest, MouseButtonOneIsThePointerInReferencePixels) {
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 135, 240));
  Frame();
  EXPECT_TRUE(input_.pressedThisFrame());
  EXPECT_EQ(input_.finger(), 0);
  // 135 * 2 = 270 across; 240 * 2 = 480 down from the top is 1920 - 480 = 1440 up.
  EXPECT_NEAR(input_.position().x, 270, 1e-3);
  EXPECT_NEAR(input_.position().y, 1440, 1e-3);
  EXPECT_TRUE(map_.held());
  Feed(Mouse(SDL_MOUSEMOTION, 270, 480));
  Feed(Mouse(SDL_MOUSEBUTTONUP, 270, 480));
  Frame();
  EXPECT_TRUE(input_.releasedThisFrame());
  EXPECT_NEAR(input_.position().x, 540, 1e-3);
  EXPECT_FALSE(map_.held());
}

TEST_F(PointerMapTest, ADragKeepsWhereItWentDownAndEveryMoveOfAFrame) {
  // Motions that come in the press's frame, and out-and-back ones within a frame, still count.
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 480));
  Feed(Mouse(SDL_MOUSEMOTION, 120, 480));
  Feed(Mouse(SDL_MOUSEMOTION, 165, 480));
  Frame();
  EXPECT_TRUE(input_.pressedThisFrame());
  EXPECT_NEAR(input_.pressPosition().x, 200, 1e-3);
  EXPECT_NEAR(input_.pressPosition().y, 960, 1e-3);
  // The last motion of the frame wins, 165 * 2 = 330, while the press position stays at 100 * 2 =
  // 200.
  EXPECT_NEAR(input_.position().x, 330, 1e-3);
  Feed(Mouse(SDL_MOUSEMOTION, 100, 400));
  Feed(Mouse(SDL_MOUSEMOTION, 100, 480));
  Frame();
  EXPECT_NEAR(input_.position().x, 200, 1e-3);
  // The farthest distance is kept for each axis apart and over the whole drag: x from the frame
  // before, 330 - 200 = 130, and y from the move to 400, 1120 - 960 = 160, although that move was
  // undone within its frame.
  EXPECT_NEAR(input_.farthestFromPress().x, 130, 1e-3);
  EXPECT_NEAR(input_.farthestFromPress().y, 160, 1e-3);
  Feed(Mouse(SDL_MOUSEMOTION, 130, 480));
  Feed(Mouse(SDL_MOUSEBUTTONUP, 135, 480));
  Frame();
  EXPECT_TRUE(input_.releasedThisFrame());
  // The button came up at 135 with no motion there, so 270 rather than 260 shows that the release
  // carries its own position.
  EXPECT_NEAR(input_.position().x, 270, 1e-3) << "the release's own move";
}

TEST_F(PointerMapTest, OtherButtonsAndTouchEchoesAreIgnored) {
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100, 0, SDL_BUTTON_RIGHT));
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_TOUCH_MOUSEID));
  Frame();
  EXPECT_FALSE(input_.pressedThisFrame());
  EXPECT_FALSE(map_.held());
}

TEST_F(PointerMapTest, ATouchIsCountedOnce) {
  Feed(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f));
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 135, 240, SDL_TOUCH_MOUSEID));
  Frame();
  EXPECT_TRUE(input_.pressedThisFrame());
  EXPECT_EQ(input_.finger(), 0);
  EXPECT_NEAR(input_.position().x, 270, 1e-3);
  EXPECT_NEAR(input_.position().y, 1440, 1e-3);
  Feed(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
  Feed(Mouse(SDL_MOUSEBUTTONUP, 270, 480, SDL_TOUCH_MOUSEID));
  Frame();
  EXPECT_TRUE(input_.releasedThisFrame());
  EXPECT_FALSE(map_.held());
}

TEST_F(PointerMapTest, FingersGetTheSmallestFreeNumbers) {
  // Input then follows one finger, while the map goes on numbering the others.
  input_.multiTouchEnabled = false;
  Feed(Finger(SDL_FINGERDOWN, 1001, 0.2f, 0.2f));
  Feed(Finger(SDL_FINGERDOWN, 1002, 0.8f, 0.8f));
  Frame();
  EXPECT_EQ(input_.finger(), 0);  // only the first finger is followed
  EXPECT_NEAR(input_.position().x, 216, 1e-3);
  Feed(Finger(SDL_FINGERUP, 1001, 0.2f, 0.2f));
  // The lift comes before the new touch in the same frame, which is what frees number 0 in time
  // for 1003.
  Feed(Finger(SDL_FINGERDOWN, 1003, 0.5f, 0.5f));
  Frame();
  // 1003 takes the number 1001 left; 1002 keeps 1, and the game follows the new press.
  EXPECT_TRUE(input_.held());
  EXPECT_EQ(input_.finger(), 0);
  EXPECT_NEAR(input_.position().x, 540, 1e-3);
}

TEST_F(PointerMapTest, PressesInTheBarsTouchNothing) {
  box_ = Letterbox::Fit({2000, 1920}, kReference);  // bars 460 pixels wide
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 50, 480));        // pixel 50 * 2000 / 540 = 185: a bar
  // 0.99 * 2000 = 1980, past the canvas's right edge at 460 + 1080 = 1540.
  Feed(Finger(SDL_FINGERDOWN, 5, 0.99f, 0.5f));
  Frame();
  EXPECT_FALSE(input_.pressedThisFrame());
  EXPECT_FALSE(map_.held());
  // The press was dropped, so its release must not reach the game as a release without a press.
  Feed(Mouse(SDL_MOUSEBUTTONUP, 50, 480));
  Frame();
  EXPECT_FALSE(input_.releasedThisFrame());
}

TEST_F(PointerMapTest, AReleaseInABarIsKeptOnTheCanvasEdge) {
  box_ = Letterbox::Fit({2000, 1920}, kReference);
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 270, 480));
  // Pixel 10 * 2000 / 540 = 37 lies in the left bar. The press was on the canvas, so the release
  // still has to arrive, or the pointer would stay held; its x is clamped to 0.
  Feed(Mouse(SDL_MOUSEBUTTONUP, 10, 480));
  Frame();
  EXPECT_TRUE(input_.releasedThisFrame());
  EXPECT_NEAR(input_.position().x, 0, 1e-3);
}

TEST_F(PointerMapTest, KeysCountOncePerPress) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  Feed(key);
  Frame();
  EXPECT_TRUE(input_.anyKeyDown());
  // SDL sets repeat on the events it sends while a key is held down.
  key.key.repeat = 1;
  Feed(key);
  Frame();
  EXPECT_FALSE(input_.anyKeyDown());
}

}  // namespace
}  // namespace paw::window
