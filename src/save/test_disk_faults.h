// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Tests only: breaks and mends the data directory at chosen save requests of one run, so a
// test can play whole walkthroughs through a directory that goes bad and comes back. The
// app installs it from the environment variable PAW_TEST_DISK_FAULTS; players never set it.
//
// The schedule is a comma-separated list of KIND@N+K: just before save request N is written
// the fault is made, and just before the K-th write after that one (asked for or tried again
// on the clock) it is mended, so that write is the first to succeed again. Kinds:
//   readonly  the directory loses its write permission (as root, the game's thread then checks
//             permissions as user nobody, or the mode would not stop it)
//   gone      the directory is removed with everything in it (the game makes it again; K unused)
//   file      the directory is moved aside and a regular file takes its name; mended by moving
//             the directory back
//   full      no write may grow a file (the file size limit is 0), as on a full disk
// Faults do not overlap: one due while another holds is made at the first save after.

#include <filesystem>
#include <string>

namespace paw {

class SaveStore;

// Parses `schedule` and hooks it into `store`; false (with the reason) for a schedule that
// cannot be read.
bool InstallDiskFaultsForTests(SaveStore& store, const std::filesystem::path& dataDir,
                               const std::string& schedule, std::string* error);

}  // namespace paw
