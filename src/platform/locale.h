// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The player's languages, as the desktop's translated programs read them.

#include <functional>
#include <string>
#include <vector>

namespace paw {

// An environment variable's value, nullptr when unset.
using EnvLookup = std::function<const char*(const char*)>;

// The locales the player prefers, most wanted first, by gettext's rules: LANGUAGE's list,
// then the messages locale (LC_ALL, else LC_MESSAGES, else LANG). A messages locale of C or
// POSIX asks for untranslated text, and LANGUAGE is then not read.
std::vector<std::string> PreferredLocales(const EnvLookup& env);

// The game's language for locales such as "ja_JP.UTF-8", "de", "C": "ja" or "en", whichever
// comes first ("C" and "POSIX" are English), English when neither does.
std::string ChooseLanguage(const std::vector<std::string>& locales);

}  // namespace paw
