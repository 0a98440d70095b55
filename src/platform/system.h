// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace paw {

// The game's language ("ja" or "en") for the player's preferred locales in the environment
// (platform/locale.h); "en" when none is set.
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
