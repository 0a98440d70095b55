// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/files.h"

namespace paw {
namespace {

namespace fs = std::filesystem;

// Whether this process has a child left, running or a zombie.
bool AnyChildLeft() {
  int status = 0;
  return ::waitpid(-1, &status, WNOHANG) != -1 || errno != ECHILD;
}

// The home and report buttons open the browser; whatever the opener does, it must not stay a
// child of the game (a zombie for as long as the game runs).
TEST(OpenInBrowser, TheOpenerIsNeverLeftAsAChild) {
  testing::TempDir dir;
  const fs::path opener = dir.path() / "xdg-open";
  const fs::path seen = dir.path() / "seen";
  std::ofstream(opener) << "#!/bin/sh\necho \"$1\" > " << seen.string() << "\n";
  fs::permissions(opener, fs::perms::owner_all);
  ASSERT_EQ(::mkfifo(seen.c_str(), 0600), 0);
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", dir.path().c_str(), 1);
  const bool opened = OpenInBrowser("https://example.org/a b;c");
  ::setenv("PATH", path.c_str(), 1);
  EXPECT_TRUE(opened);
  EXPECT_FALSE(AnyChildLeft());
  // The opener ran, with the address as one argument: reading the FIFO waits for its line.
  ::alarm(20);
  EXPECT_EQ(testing::Slurp(seen), "https://example.org/a b;c\n");
  ::alarm(0);
}

TEST(LaunchDetached, SaysWhenTheProgramCannotStart) {
  std::string error;
  EXPECT_FALSE(LaunchDetached({"/nonexistent/opener", "x"}, &error));
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;
  EXPECT_FALSE(AnyChildLeft());
}

}  // namespace
}  // namespace paw
