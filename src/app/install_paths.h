// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the game's own files lie once installed: found from the binary's place, so that any
// prefix works, and a copy of the installed tree too.

#include <filesystem>
#include <string>
#include <string_view>

namespace paw {

// The folders the game reads besides its data directory.
enum class GameFolder {
  Content,  // scenes, resources, sound descriptions
  Pages,    // the game's own HTML pages (home, how to report a problem)
  Fonts,    // the font the game writes with
};

// The build writes this file beside the build tree's binary, naming the source tree's content
// and the built pages and font; installing never copies it, so an installed game never reads the
// source tree.
inline constexpr std::string_view kBuildTreeFile = "pawescape.build-tree";

// The first place of `folder` that holds `marker` (a path inside it) for a binary in
// `binaryDir`: the installed place (the path between the configured binary and data
// directories), else the one the build-tree file names. Empty when neither holds it.
std::filesystem::path FindGameFolder(GameFolder folder, const std::filesystem::path& marker,
                                     const std::filesystem::path& binaryDir);

// The game's own pages, installed with it.
enum class GamePage { Home, Report };

// The address a page button opens: `configured` when the build set one (a distribution's own
// site or bug tracker), else `file` in `pagesDir` as a file:// address, else empty.
std::string PageUrl(std::string_view configured, const std::filesystem::path& pagesDir,
                    std::string_view file);

// PageUrl for this build: its PAW_HOMEPAGE_URL or PAW_REPORT_URL, else the page installed
// beside the binary in `binaryDir`.
std::string GamePageUrl(GamePage page, const std::filesystem::path& binaryDir);

// The folder of the running binary; empty when it cannot be told.
std::filesystem::path BinaryDir();

}  // namespace paw
