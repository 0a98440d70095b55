// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/install_paths.h"

#include <cctype>
#include <sstream>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/files.h"

namespace paw {
namespace {

// Finds the game's folders from the directory of the running binary and makes addresses for its
// pages. FindGameFolder tries the installed place, then the one named by the build-tree file;
// GamePageUrl passes its result to PageUrl, which prefers a configured address. Whatever cannot be
// found comes back as an empty path or string, which the next step tests for.
std::filesystem::path InstalledPlace(GameFolder folder) {
  switch (folder) {
    case GameFolder::Content:
      return PAW_CONTENT_FROM_BINARY;
    case GameFolder::Pages:
      return PAW_PAGES_FROM_BINARY;
    case GameFolder::Fonts:
      return PAW_FONTS_FROM_BINARY;
  }
  return {};
}

std::string_view BuildTreeKey(GameFolder folder) {
  switch (folder) {
    case GameFolder::Content:
      return "content=";
    case GameFolder::Pages:
      return "pages=";
    case GameFolder::Fonts:
      return "fonts=";
  }
  return {};
}

// The build-tree file's line "KEY=PATH" for `folder`.
std::filesystem::path BuildTreePlace(GameFolder folder, const std::filesystem::path& binaryDir) {
  const auto text = ReadTextFile(binaryDir / kBuildTreeFile, nullptr, 64 * 1024);
  if (!text) return {};
  const std::string key(BuildTreeKey(folder));
  std::istringstream lines(*text);
  for (std::string line; std::getline(lines, line);) {
    // rfind from position 0 can match only at the start of the line, so a key inside a path is not
    // taken: "pages=/a/b" gives "/a/b". The first matching line wins.
    if (line.rfind(key, 0) == 0) return line.substr(key.size());
  }
  return {};
}

}  // namespace

std::filesystem::path FindGameFolder(GameFolder folder, const std::filesystem::path& marker,
                                     const std::filesystem::path& binaryDir) {
  if (binaryDir.empty()) return {};
  std::error_code ec;
  // Both places are worked out before the first is tested, so the build-tree file is read even
  // when the installed place is chosen. Normalising is done on the text alone: /usr/bin/../share
  // becomes /usr/share.
  for (const auto& place : {(binaryDir / InstalledPlace(folder)).lexically_normal(),
                            BuildTreePlace(folder, binaryDir)}) {
    // An empty place must be skipped, or the marker would be looked up in the current directory.
    // With ec, a lookup error counts as not found instead of throwing.
    if (!place.empty() && std::filesystem::is_regular_file(place / marker, ec)) return place;
  }
  return {};
}

std::string PageUrl(std::string_view configured, const std::filesystem::path& pagesDir,
                    std::string_view file) {
  if (!configured.empty()) return std::string(configured);
  if (pagesDir.empty()) return "";
  // Percent-encoded, so that a prefix with spaces or other marks still makes one address.
  std::string url = "file://";
  static constexpr char kHex[] = "0123456789ABCDEF";
  // The bytes must be unsigned: isalnum needs a non-negative value, and the shift below must give
  // an index from 0 to 15. A space, 0x20, becomes %20.
  for (const unsigned char c : (pagesDir / file).lexically_normal().string()) {
    if (std::isalnum(c) ||
        std::string_view("/-._~").find(static_cast<char>(c)) != std::string_view::npos) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 15];
    }
  }
  return url;
}

std::string GamePageUrl(GamePage page, const std::filesystem::path& binaryDir) {
  const bool home = page == GamePage::Home;
  const char* file = home ? "index.html" : "report.html";
#ifdef __EMSCRIPTEN__
  // The page has no binary to find things from: its build serves the game's pages beside it.
  if (binaryDir.empty()) {
    const std::string_view configured = home ? PAW_HOMEPAGE_URL : PAW_REPORT_URL;
    return configured.empty() ? std::string("pages/") + file : std::string(configured);
  }
#endif
  // The page's file name is also the marker, so a folder that lacks this page is passed over.
  return PageUrl(home ? PAW_HOMEPAGE_URL : PAW_REPORT_URL,
                 FindGameFolder(GameFolder::Pages, file, binaryDir), file);
}

std::filesystem::path BinaryDir() {
#ifdef __EMSCRIPTEN__
  // Under node the process is node itself: the binary is the script, wherever it lies.
  char script[4096] = {};
  // Where __dirname is not defined, the buffer stays empty and the lookup below is tried.
  EM_ASM(
      {
        if (typeof __dirname != "undefined") stringToUTF8(__dirname, $0, $1);
      },
      script, sizeof script);
  if (script[0] != '\0') return script;
#endif
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

}  // namespace paw
