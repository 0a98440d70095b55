#pragma once

#include <string>
#include <vector>

namespace paw {

// The system language as a lower-case code ("ja", "en", ...), from LANGUAGE, LC_ALL,
// LC_MESSAGES or LANG; "en" when none is set.
std::string DetectSystemLanguage();

// Opens an address in the system browser. The address is passed to the opener as one
// argument, never through a shell, so no character in it can run a command. Only http, https
// and file addresses are opened.
bool OpenInBrowser(const std::string& url);

// Starts `command` (looked up in PATH) without waiting for it and without keeping it as a
// child: it is reaped by the system when it ends, so no zombie stays behind. False (with the
// reason) when it cannot be started.
bool LaunchDetached(const std::vector<std::string>& command, std::string* error = nullptr);

}  // namespace paw
