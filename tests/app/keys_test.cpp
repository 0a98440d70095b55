// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop keys' table: what each key does, and that modifiers are not ignored (Q alone
// must not quit, Ctrl+Escape is not Escape).

#include "app/keys.h"

#include <gtest/gtest.h>

namespace paw {
namespace {

TEST(DesktopKeys, EachKeyHasItsActionAndNoOther) {
  struct Case {
    const char* text;
    KeyAction action;
  };
  const Case cases[] = {
      {"Escape", KeyAction::Back},    {"Ctrl+Q", KeyAction::Quit},
      {"Left", KeyAction::LookLeft},  {"Right", KeyAction::LookRight},
      {"Up", KeyAction::LookUp},      {"Down", KeyAction::LookDown},
      {"Q", KeyAction::None},         {"Ctrl+Escape", KeyAction::None},
      {"Ctrl+Left", KeyAction::None}, {"escape", KeyAction::None},
      {"Return", KeyAction::None},    {"", KeyAction::None},
      {"Ctrl+", KeyAction::None},
  };
  for (const Case& c : cases) EXPECT_EQ(ActionForKeyText(c.text), c.action) << c.text;
}

}  // namespace
}  // namespace paw
