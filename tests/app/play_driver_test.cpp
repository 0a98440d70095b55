// SPDX-License-Identifier: GPL-3.0-or-later
// Play-script lines whose numbers parse but cannot be used: each is refused before anything
// runs, with its line number, instead of aborting the binary.

#include "app/play_driver.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/game_fixture.h"

namespace paw {
namespace {

class PlayScriptNumbers : public testing::GameFixture {};

TEST_F(PlayScriptNumbers, UnusableNumbersAreParseErrorsWithTheirLine) {
  const std::string deep = std::string(200, '[') + std::string(200, ']');
  struct Case {
    std::string line;
    int status;
  };
  const Case cases[] = {
      {"wait 1e400", 2},
      {"wait inf", 2},
      {"wait nan", 2},
      {"wait -1", 2},
      {"wait 0x10", 2},
      {"wait 99999999", 2},  // more frames than a count holds
      {"wait 1e30", 2},      // more than a 64-bit count holds
      {"frames 99999999999999999999", 2},
      {"frames 2147483648", 2},
      {"frames -1", 2},
      {"frames 1.5", 2},
      {"drag 0 0 1 1 99999999999", 2},
      {"drag 0 0 1 1 0", 2},
      {"drag 1e39 0 1 1", 2},  // beyond a float
      {"drag 0 nan 1 1", 2},
      {"drag 0 0 inf 1 3", 2},
      {"pointer down 0 -inf", 2},
      {"pointer move NaN 5", 2},
      {"expect save.bookDialPos.99999999999999999999 1", 2},
      {"expect save.gameChapter 1e400", 2},
      {"expect save.gameChapter " + deep, 2},
      // The edges that still work.
      {"wait 0", 0},
      {"frames 0", 0},
      {"drag 0 0 1 1 1", 0},
      {"pointer down 1e6 -1e6", 0},
      {"expect save.gameChapter 0", 0},
      {"expect save.bookDialPos.0 1", 0},
      {"expect save.bookDialPos.18446744073709551615 1", 1},  // in range, no such element
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.substr(0, 60));
    std::istringstream script("# a comment\nframes 1\n" + c.line + "\n");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunPlayScript(script, *engine_, {}, out, err), c.status) << err.str();
    if (c.status == 2) {
      EXPECT_EQ(err.str().rfind("line 3: ", 0), 0u) << err.str();
      EXPECT_EQ(out.str(), "") << "nothing runs";
    }
  }
}

}  // namespace
}  // namespace paw
