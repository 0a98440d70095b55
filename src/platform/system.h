#pragma once

#include <string>

namespace paw {

// The system language as a lower-case code ("ja", "en", ...), from LANGUAGE, LC_ALL,
// LC_MESSAGES or LANG; "en" when none is set.
std::string DetectSystemLanguage();

// Opens an address in the system browser. The address is passed to the opener as one
// argument, never through a shell, so no character in it can run a command. Only http and
// https addresses are opened.
bool OpenInBrowser(const std::string& url);

}  // namespace paw
