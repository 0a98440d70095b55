// SPDX-License-Identifier: GPL-3.0-or-later
// The game fixture's look-ups stop a test that names something the scene lacks.

#include "support/game_fixture.h"

#include <gtest/gtest-spi.h>

#include "scenes/title.h"
#include "shell/game_manager.h"

namespace paw {
namespace {

// Checks that looking up a missing object or controller records one fatal failure and throws
// StoppedTest, by running such look-ups with their failures captured instead of reported.
class GameFixtureTest : public testing::GameFixture {};

TEST_F(GameFixtureTest, AMissingObjectOrControllerIsAFatalFailureNotACrash) {
  Start("Title");
  EXPECT_NE(&Controller<Title>("TitleController"), nullptr);
  const std::function<void()> lookups[] = {
      [this] { Object("Nowhere/AtAll"); },
      [this] { Controller<GameManager>("TitleController"); },
  };
  for (const auto& lookup : lookups) {
    ::testing::TestPartResultArray failures;
    {
      ::testing::ScopedFakeTestPartResultReporter reporter(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
      EXPECT_THROW(lookup(), StoppedTest);
    }
    // EXPECT_THROW reports into the same array, so a look-up that did not throw would add a
    // non-fatal entry and fail one of these two checks.
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.GetTestPartResult(0).fatally_failed());
  }
}

}  // namespace
}  // namespace paw
