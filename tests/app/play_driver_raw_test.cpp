// SPDX-License-Identifier: GPL-3.0-or-later
// The play driver's fingertip commands against a stand-in for the window's measure: `visible`
// fails under a fingertip naming the object and viewpoint, and a raw copy of a script taps
// where the measure says, ends where there is nothing to touch, and goes on (failing) past a
// square under a fingertip.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "app/play_driver.h"
#include "support/game_fixture.h"

namespace paw {
namespace {

class PlayScriptFingertips : public testing::GameFixture {
 protected:
  // The measure: the side set for the object, centred where a binding tap would aim.
  PlayHooks Hooks(int side) {
    PlayHooks hooks;
    hooks.touchSquare = [this, side](const GameObject& o) {
      return TouchSquare{side, engine_->dispatcher.AimPoint(o), 24};
    };
    return hooks;
  }
  int Run(const std::string& text, const PlayHooks& hooks) {
    std::istringstream script(text);
    out_.str("");
    err_.str("");
    return RunPlayScript(script, *engine_, hooks, out_, err_);
  }
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(PlayScriptFingertips, VisibleFailsUnderAFingertipNamingTheObjectAndView) {
  Start();
  struct Row {
    const char* line;
    int side;
    int status;
  };
  // clang-format off
  const Row rows[] = {
      {"visible tap Title.LoadGameScene", 24, 0},
      {"visible tap Title.LoadGameScene", 23, 1},
      {"visible tap Title.LoadGameScene", 0, 1},
      {"visible tap No.SuchBinding", 40, 1},
      {"visible No/Such/Object", 40, 1},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.line) + " " + std::to_string(row.side));
    EXPECT_EQ(Run(std::string(row.line) + "\n", Hooks(row.side)), row.status) << err_.str();
    if (row.status == 1 && row.side < 24) {
      EXPECT_NE(
          err_.str().find("shows " + std::to_string(row.side) + " px, under a fingertip of 24 px"),
          std::string::npos)
          << err_.str();
      EXPECT_NE(err_.str().find(" at \"Title\""), std::string::npos) << err_.str();
    }
  }
  // Headless: nothing to measure.
  EXPECT_EQ(Run("visible tap Title.LoadGameScene\n", {}), 0);
  EXPECT_EQ(out_.str(), "skipped: no window\n");
}

TEST_F(PlayScriptFingertips, ARawCopyTapsWhereTheScreenShowsTheTarget) {
  const std::string script =
      "# the title\n"
      "wait 2\n"
      "tap Title.LoadGameScene\n"
      "wait 1\n"
      "expect scene \"Movie1\"\n"
      "# after\n";
  Start();
  const Vec2 aim = engine_->dispatcher.AimPoint(*[&] {
    GameObject* found = nullptr;
    engine_->world.ForEach([&](GameObject& o) {
      for (const Binding& b : o.onTap) {
        if (b.handler == "Title.LoadGameScene" && !found) found = &o;
      }
    });
    return found;
  }());
  const std::string at =
      std::to_string(std::lround(aim.x)) + " " + std::to_string(std::lround(aim.y));
  struct Row {
    int side;
    int status;
    std::string raw;  // what the copy holds
  };
  const Row rows[] = {
      {60, 0,
       "# the title\nwait 2\npointer down " + at +
           "\npointer up\nwait 1\nexpect scene \"Movie1\"\n# after\n"},
      {12, 1, "# the title\nwait 2\n# under a fingertip: tap Title.LoadGameScene: "},
      {0, 1, "# the title\nwait 2\n# stopped: line 3: tap Title.LoadGameScene: "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.side);
    Start();
    std::ostringstream raw;
    PlayHooks hooks = Hooks(row.side);
    hooks.rawTaps = &raw;
    EXPECT_EQ(Run(script, hooks), row.status) << err_.str();
    EXPECT_EQ(raw.str().substr(0, row.raw.size()), row.raw) << raw.str();
    // A careful finger still gets through a small square; with nothing to touch, nothing
    // after the tap is played.
    EXPECT_EQ(engine_->activeSceneName(), row.side > 0 ? "Movie1" : "Title");
    if (row.side == 0) {
      EXPECT_EQ(raw.str().find("expect"), std::string::npos) << raw.str();
    }
    if (row.side == 12) {
      EXPECT_NE(raw.str().find("pointer down " + at + "\npointer up\n"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace paw
