// SPDX-License-Identifier: GPL-3.0-or-later
// The player's language from the environment as translated programs read it: every entry of
// LANGUAGE counts, LC_ALL and LC_MESSAGES outrank LANG, and a C locale means English.

#include "platform/locale.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace paw {
namespace {

TEST(PlayerLanguage, FirstOfThePreferredLocalesTheGameHas) {
  struct Case {
    std::map<std::string, std::string> env;
    const char* language;
  };
  const Case cases[] = {
      {{{"LANGUAGE", "de:ja"}}, "ja"},
      {{{"LANGUAGE", "de:ja"}, {"LC_ALL", "C"}}, "en"},
      {{{"LANGUAGE", "ja"}, {"LANG", "C.UTF-8"}}, "en"},
      {{{"LANG", "POSIX"}}, "en"},
      {{{"LANG", "ja_JP.UTF-8"}}, "ja"},
      {{{"LANGUAGE", "ja"}, {"LANG", "en_US.UTF-8"}}, "ja"},
      {{{"LC_ALL", "ja_JP.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "ja"},
      {{{"LC_MESSAGES", "ja_JP"}, {"LANG", "en_US"}}, "ja"},
      {{{"LANGUAGE", "fr:de"}, {"LANG", "ja_JP.UTF-8"}}, "ja"},
      {{{"LANGUAGE", "::ja"}}, "ja"},
      {{{"LANGUAGE", "en_GB:ja"}}, "en"},
      {{{"LANG", "de_DE.UTF-8"}}, "en"},
      {{{"LANGUAGE", "jam"}}, "en"},
      {{}, "en"},
  };
  for (const Case& c : cases) {
    std::string trace;
    for (const auto& [name, value] : c.env) trace += name + "=" + value + " ";
    SCOPED_TRACE(trace);
    const auto env = [&c](const char* name) -> const char* {
      const auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(ChooseLanguage(PreferredLocales(env)), c.language);
  }
}

}  // namespace
}  // namespace paw
