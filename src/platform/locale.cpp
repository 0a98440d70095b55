// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/locale.h"

#include <cctype>
#include <string_view>

namespace paw {
namespace {

// Turns the environment's locale variables into an ordered list of locale names and picks the
// game's language from such a list. PreferredLocales builds the list through the lookup it is
// given. ChooseLanguage walks it and stops at the first untranslated, Japanese or English entry,
// so the order decides.
bool Untranslated(std::string_view locale) {
  return locale == "C" || locale == "POSIX" || locale.starts_with("C.");
}

// "ja_JP.UTF-8@x" -> "ja"; "zh-Hant" -> "zh".
std::string LanguageOf(std::string_view locale) {
  std::string code;
  for (const char c : locale) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return code;
}

}  // namespace

std::vector<std::string> PreferredLocales(const EnvLookup& env) {
  const auto value = [&env](const char* name) -> std::string_view {
    const char* v = env(name);
    return v ? v : "";
  };
  std::string_view messages;
  // A variable set to nothing counts as unset, so an empty LC_ALL falls through to LC_MESSAGES.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (messages = value(name); !messages.empty()) break;
  }
  std::vector<std::string> locales;
  if (Untranslated(messages)) return {std::string(messages)};
  for (std::string_view list = value("LANGUAGE"); !list.empty();) {
    const size_t colon = list.find(':');
    if (const std::string_view entry = list.substr(0, colon); !entry.empty())
      locales.emplace_back(entry);
    // Without another colon the list becomes empty and the loop ends; "de::ja" yields "de" and
    // "ja".
    list = colon == std::string_view::npos ? "" : list.substr(colon + 1);
  }
  if (!messages.empty()) locales.emplace_back(messages);
  return locales;
}

std::string ChooseLanguage(const std::vector<std::string>& locales) {
  for (const std::string& locale : locales) {
    if (Untranslated(locale)) return "en";
    std::string code = LanguageOf(locale);
    if (code == "ja" || code == "en") return code;
  }
  return "en";
}

}  // namespace paw
