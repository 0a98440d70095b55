// SPDX-License-Identifier: GPL-3.0-or-later
// Linux calls that a few unit tests make and node's file system has no counterpart for: a
// save watched through inotify, permissions dropped with setfsuid. Here they do nothing and
// say so, and those tests show as differing from the desktop's (scripts/web-node-unit).
#include <cerrno>

extern "C" {

int inotify_init1(int) {
  errno = ENOSYS;
  return -1;
}

int inotify_add_watch(int, const char*, unsigned) {
  errno = ENOSYS;
  return -1;
}

int setfsuid(unsigned) { return 0; }
int setfsgid(unsigned) { return 0; }
}
