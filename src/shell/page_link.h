// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The words around a button that opens a page in the browser: the game's own pages (installed
// with it, file://, or served beside the browser build) open in the browser; anything else
// leaves the game for a web site.

#include <string>

namespace paw {

// True for an address of a page on this computer, or of one served beside the game.
bool IsLocalPage(const std::string& url);

// True for an address relative to the game's page: the browser build's own pages, which open
// in a new tab.
bool IsBesideThePage(const std::string& url);

// What the dialog before the page says, in English or Japanese.
std::string PageNotice(const std::string& url, bool en);

// How the report button names its page: a web site by its host, the game's own page by what
// it holds.
std::string ReportLinkLabel(const std::string& url, bool en);

}  // namespace paw
