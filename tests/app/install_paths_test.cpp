// SPDX-License-Identifier: GPL-3.0-or-later
// The game finds its content from its binary's place: installed under any prefix, or in the
// build tree through the file the build leaves beside the binary, and nowhere else.

#include "app/install_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/files.h"

namespace paw {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Checks how the game's folders are found from the binary's directory and how a page's address is
// formed. The lookup tests lay out a small prefix and build tree under a temporary directory, put
// a marker file wherever a folder is to count as present, and hand the binary's directory to
// FindGameFolder. They pin the order of the search: the installed place, then the folder named in
// the build-tree file, then an empty path. PageUrl is checked on strings alone.
void Put(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  testing::Spit(file, text);
}

// Replaces the first occurrence only and returns text without the name unchanged, so calls can be
// nested for both placeholders whichever one a row uses.
std::string Replace(std::string text, const std::string& name, const fs::path& place) {
  if (const auto at = text.find(name); at != std::string::npos)
    text.replace(at, name.size(), place.string());
  return text;
}

TEST(InstallPaths, ContentIsFoundInstalledElseThroughTheBuildTreeFile) {
  // A folder is accepted only if it holds this file; its mere existence is not enough.
  const fs::path marker = fs::path("scenes") / "Title.json";
  struct Row {
    const char* why;
    bool installed;         // content at the configured place beside the binary
    const char* buildTree;  // the build-tree file's text, or nullptr for none
    const char* expected;   // "installed", "source" or "" for nothing
  };
  const Row rows[] = {
      {"an installed tree", true, nullptr, "installed"},
      {"the build tree", false, "content=@source\npages=/nowhere\n", "source"},
      {"the installed place wins over a stray build-tree file", true, "content=@source\n",
       "installed"},
      {"a build-tree file naming a folder without content", false, "content=@empty\n", ""},
      {"a build-tree file without a content line", false, "pages=@source\n", ""},
      {"neither", false, nullptr, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    TempDir dir;
    const fs::path bin = dir.path() / "prefix" / "games";
    // Paths compare element by element, not by the file they reach, so any ".." in the configured
    // place must be folded away before the comparison below.
    const fs::path installed = (bin / PAW_CONTENT_FROM_BINARY).lexically_normal();
    const fs::path source = dir.path() / "source" / "content";
    // The folder exists but lacks the marker, so the row that names it tests the marker check and
    // not a missing directory.
    fs::create_directories(dir.path() / "empty");
    if (row.installed) Put(installed / marker, "{}");
    // Written for every row, so the rows expecting nothing show that this content is not picked up
    // unless the build-tree file names it.
    Put(source / marker, "{}");
    if (row.buildTree) {
      Put(bin / kBuildTreeFile,
          Replace(Replace(row.buildTree, "@source", source), "@empty", dir.path() / "empty"));
    }
    const fs::path found = FindGameFolder(GameFolder::Content, marker, bin);
    // As a std::string, the == below compares characters, not pointers.
    const std::string expected = row.expected;
    EXPECT_EQ(found, expected == "installed" ? installed
                     : expected == "source"  ? source
                                             : fs::path());
  }
}

// Each folder has its own installed place and its own line in the build-tree file.
TEST(InstallPaths, EachFolderIsFoundAtItsOwnPlace) {
  struct Row {
    GameFolder folder;
    const char* installedPlace;
    const char* marker;
  };
  const Row rows[] = {
      {GameFolder::Content, PAW_CONTENT_FROM_BINARY, "scenes/Title.json"},
      {GameFolder::Pages, PAW_PAGES_FROM_BINARY, "index.html"},
      {GameFolder::Fonts, PAW_FONTS_FROM_BINARY, "game.otf"},
  };
  TempDir dir;
  const fs::path bin = dir.path() / "prefix" / "bin";
  std::string buildTree;
  for (const Row& row : rows) {
    // The enum's number only serves to give each folder a distinct directory; the second loop must
    // form the same path.
    const fs::path built = dir.path() / "built" / std::to_string(static_cast<int>(row.folder));
    Put(built / row.marker, "x");
    buildTree += std::string(row.folder == GameFolder::Content ? "content"
                             : row.folder == GameFolder::Pages ? "pages"
                                                               : "fonts") +
                 "=" + built.string() + "\n";
  }
  // All three lines are in the file before the first lookup, so each lookup has to pick its own
  // line from among the others.
  Put(bin / kBuildTreeFile, buildTree);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.marker);
    const fs::path built = dir.path() / "built" / std::to_string(static_cast<int>(row.folder));
    EXPECT_EQ(FindGameFolder(row.folder, row.marker, bin), built);
    const fs::path installed = (bin / row.installedPlace).lexically_normal();
    // Must come after the first lookup. The build-tree file still names the other folder, so the
    // changed answer shows that the installed place takes precedence.
    Put(installed / row.marker, "x");
    EXPECT_EQ(FindGameFolder(row.folder, row.marker, bin), installed);
  }
}

TEST(InstallPaths, PageAddressIsTheBuildsElseTheInstalledPage) {
  struct Row {
    const char* why;
    const char* configured;
    const char* pagesDir;
    const char* expected;
  };
  // In "/opt/my games/paw#1/./doc" the space becomes %20, the # becomes %23 because a bare one
  // would begin a URL fragment, and the "./" step is dropped. With neither an address nor a
  // folder, the result is empty.
  const Row rows[] = {
      {"a distribution's own address wins", "https://bugs.example.org/paw",
       "/usr/share/doc/pawescape", "https://bugs.example.org/paw"},
      {"the installed page", "", "/usr/share/doc/pawescape",
       "file:///usr/share/doc/pawescape/report.html"},
      {"marks in the prefix are escaped", "", "/opt/my games/paw#1/./doc",
       "file:///opt/my%20games/paw%231/doc/report.html"},
      {"no page installed", "", "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    EXPECT_EQ(PageUrl(row.configured, row.pagesDir, "report.html"), row.expected);
  }
}

}  // namespace
}  // namespace paw
