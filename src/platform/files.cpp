// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <utility>
#include <vector>

namespace paw {
namespace {

namespace fs = std::filesystem;

bool Fail(std::string* error, const std::string& what, int err) {
  if (error != nullptr) *error = what + ": " + std::generic_category().message(err);
  return false;
}

// rename(2) that never replaces what is at `to`; -1 with errno EEXIST when something is.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE
  const int moved = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
  if (moved == 0 || errno != EINVAL) return moved;
#endif
  // A file system (or a C library) without that flag: look first instead.
  std::error_code probe;
  if (fs::exists(fs::symlink_status(to, probe))) {
    errno = EEXIST;
    return -1;
  }
  return ::rename(from.c_str(), to.c_str());
}

// Closes on every path out of a function; errors of an early close do not matter there.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now and reports the result, since a failed close can mean lost data.
  int Close() { return ::close(std::exchange(fd_, -1)); }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// A name no other writer uses, even another running copy of the game: pid plus a counter.
fs::path TempNameFor(const fs::path& target, unsigned serial) {
  fs::path temp = target;
  temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(serial);
  return temp;
}

// The file a chain of symbolic links ends at (the path itself when it is no link); nullopt
// for a loop.
std::optional<fs::path> FollowLinks(fs::path path) {
  for (int hop = 0; hop < 40; ++hop) {
    std::error_code ec;
    if (!fs::is_symlink(path, ec)) return path;
    const fs::path next = fs::read_symlink(path, ec);
    if (ec) return path;
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return std::nullopt;
}

// The pid in a temporary name of `targetName` ("NAME.tmp-PID-N"), or 0 when `name` is not one.
long TemporaryPid(const std::string& name, const std::string& targetName) {
  const std::string prefix = targetName + ".tmp-";
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
  const std::string rest = name.substr(prefix.size());
  const size_t dash = rest.find('-');
  const auto digits = [](std::string_view text) {
    return !text.empty() && text.size() < 19 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (dash == std::string::npos || !digits(std::string_view(rest).substr(0, dash)) ||
      !digits(std::string_view(rest).substr(dash + 1))) {
    return 0;
  }
  return std::stol(rest.substr(0, dash));
}

// The number of a kept copy of `fileName` ("NAME.corrupt" is 1, "NAME.corrupt-N" is N), or 0.
long KeptCopyNumber(const std::string& name, const std::string& fileName) {
  const std::string prefix = fileName + ".corrupt";
  if (name.compare(0, prefix.size(), prefix) != 0) return 0;
  if (name.size() == prefix.size()) return 1;
  const std::string_view rest = std::string_view(name).substr(prefix.size());
  if (rest.size() < 2 || rest.size() > 10 || rest[0] != '-') return 0;
  long n = 0;
  for (const char c : rest.substr(1)) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n >= 2 ? n : 0;
}

}  // namespace

std::optional<std::string> ReadTextFile(const fs::path& file, std::string* error,
                                        std::size_t maxBytes, ReadProblem* problem) {
  const auto fail = [&](ReadProblem why, const std::string& what, int err) {
    if (problem != nullptr) *problem = why;
    Fail(error, what, err);
    return std::nullopt;
  };
  if (problem != nullptr) *problem = ReadProblem::None;
  // Looked at before opening: opening a FIFO waits for a writer, and a device may do anything.
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) {
    const int err = errno;
    return fail(err == ENOENT ? ReadProblem::Missing : ReadProblem::Unreadable,
                "cannot read " + file.string(), err);
  }
  const auto notRegular = [&] {
    if (problem != nullptr) *problem = ReadProblem::NotRegular;
    if (error != nullptr) *error = "cannot read " + file.string() + ": not a regular file";
    return std::nullopt;
  };
  if (!S_ISREG(info.st_mode)) return notRegular();
  // Non-blocking, in case something else was put there since the look.
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) {
    const int err = errno;
    return fail(err == ENOENT ? ReadProblem::Missing : ReadProblem::Unreadable,
                "cannot open " + file.string(), err);
  }
  if (::fstat(fd.get(), &info) != 0)
    return fail(ReadProblem::Unreadable, "cannot stat " + file.string(), errno);
  if (!S_ISREG(info.st_mode)) return notRegular();
  const auto tooLarge = [&] {
    if (problem != nullptr) *problem = ReadProblem::TooLarge;
    if (error != nullptr) {
      *error =
          "cannot read " + file.string() + ": larger than " + std::to_string(maxBytes) + " bytes";
    }
    return std::nullopt;
  };
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return tooLarge();
  std::string content;
  try {
    content.reserve(static_cast<size_t>(info.st_size));
    char buffer[8192];
    for (;;) {
      const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
      if (got < 0) {
        if (errno == EINTR) continue;
        return fail(ReadProblem::Unreadable, "cannot read " + file.string(), errno);
      }
      if (got == 0) break;
      // The file may grow while it is read.
      if (static_cast<size_t>(got) > maxBytes - content.size()) return tooLarge();
      content.append(buffer, static_cast<size_t>(got));
    }
  } catch (const std::bad_alloc&) {
    return fail(ReadProblem::Unreadable, "cannot read " + file.string(), ENOMEM);
  }
  return content;
}

bool WriteFileAtomic(const fs::path& link, std::string_view bytes, std::string* error) {
  static std::atomic<unsigned> serial{0};
  // Renaming over a link would replace it: a save kept in a synced folder must stay there.
  const auto resolved = FollowLinks(link);
  if (!resolved) return Fail(error, "cannot write " + link.string(), ELOOP);
  const fs::path& target = *resolved;
  // Through a link only onto a file (or where none is yet): never over a device or a FIFO.
  if (std::error_code ec; target != link && fs::exists(fs::symlink_status(target, ec)) &&
                          !fs::is_regular_file(fs::symlink_status(target, ec))) {
    if (error != nullptr)
      *error = "cannot write " + link.string() + ": it links to no regular file";
    return false;
  }
  fs::path temp;
  int created = -1;
  // A temporary left by an earlier crash under the same pid is skipped, not reused.
  for (int attempt = 0; attempt < 16 && created < 0; ++attempt) {
    temp = TempNameFor(target, serial++);
    created = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (created < 0 && errno != EEXIST) break;
  }
  if (created < 0) return Fail(error, "cannot create " + temp.string(), errno);
  FileDescriptor fd(created);

  const auto abandon = [&](const std::string& what) {
    const int err = errno;
    if (fd.get() >= 0) fd.Close();
    ::unlink(temp.c_str());
    return Fail(error, what, err);
  };
  if (!WriteAll(fd.get(), bytes)) return abandon("cannot write " + temp.string());
  if (::fsync(fd.get()) != 0) return abandon("cannot sync " + temp.string());
  if (fd.Close() != 0) return abandon("cannot close " + temp.string());
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    return abandon("cannot replace " + target.string());
  }

  // The new content is in place; syncing the directory only makes the rename durable sooner,
  // so a directory that cannot be synced is not a failed write.
  const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  FileDescriptor dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dirFd.get() >= 0) ::fsync(dirFd.get());
#ifdef __EMSCRIPTEN__
  // A page's files live in memory until the page copies them to lasting storage (IndexedDB):
  // it is told after every finished write, so that a tab closed next loses nothing.
  // (A painter's thread writes the pictures' cache: the page's side of it is on the main one.)
  MAIN_THREAD_ASYNC_EM_ASM(if (Module["pawPersist"]) Module["pawPersist"](););
#endif
  return true;
}

std::optional<fs::path> MoveAside(const fs::path& link, std::string* error, int keep) {
  // A linked save file is moved within its own folder; a link to anything else (a device, a
  // FIFO, a directory, a loop of links) is itself moved: what it points at is none of the
  // game's business.
  const auto resolved = FollowLinks(link);
  std::error_code kind;
  const bool linkedFile = resolved && fs::is_regular_file(fs::symlink_status(*resolved, kind));
  const fs::path& file = linkedFile ? *resolved : link;
  const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  const std::string name = file.filename().string();
  std::vector<long> kept;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (const long n = KeptCopyNumber(it->path().filename().string(), name)) kept.push_back(n);
  }
  std::sort(kept.begin(), kept.end());
  const long number = kept.empty() ? 1 : kept.back() + 1;
  fs::path aside = dir / (name + ".corrupt");
  if (number > 1) aside += "-" + std::to_string(number);
  // Never onto something that is there: the name is new, and the link keeps no other file.
  if (RenameNoReplace(file, aside) != 0) {
    Fail(error, "cannot move " + file.string() + " to " + aside.string(), errno);
    return std::nullopt;
  }
  // The oldest copies go once more than `keep` are kept.
  kept.push_back(number);
  for (size_t i = 0; i + static_cast<size_t>(keep) < kept.size(); ++i) {
    fs::path old = dir / (name + ".corrupt");
    if (kept[i] > 1) old += "-" + std::to_string(kept[i]);
    // A directory kept aside is only removed when empty: nothing is deleted wholesale.
    fs::remove(old, ec);
  }
  return aside;
}

int RemoveStaleTemporaries(const fs::path& target) {
  // Only beside `target` itself, never beside a link's target: a synced folder may hold a
  // temporary of another machine whose pid means nothing here.
  const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const std::string name = target.filename().string();
  const long self = ::getpid();
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const long pid = TemporaryPid(it->path().filename().string(), name);
    if (pid <= 0) continue;
    // A live other process may be writing it; a pid that is gone (or our own) left it behind.
    if (pid != self && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM)) continue;
    std::error_code kind;
    if (!fs::is_regular_file(fs::symlink_status(it->path(), kind))) continue;
    if (std::error_code gone; fs::remove(it->path(), gone)) ++removed;
  }
  return removed;
}

fs::path DefaultDataDir() {
  // XDG asks to ignore a relative XDG_DATA_HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    if (fs::path base(xdg); base.is_absolute()) return base / "pawescape";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return fs::path(home) / ".local" / "share" / "pawescape";
  }
  return fs::path(".") / "pawescape-data";
}

DirectoryLock DirectoryLock::Acquire(const fs::path& dir, std::string* error) {
  const fs::path file = dir / FILE_NAME;
  // Never through a link or onto a FIFO: the lock is a plain file of the game's own.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd < 0) {
    Fail(error, "cannot create " + file.string(), errno);
    return DirectoryLock(Outcome::Unavailable, -1);
  }
  int locked;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked == 0) return DirectoryLock(Outcome::Held, fd);
  const int err = errno;
  ::close(fd);
  if (err == EWOULDBLOCK) {
    if (error != nullptr) *error = dir.string() + " is in use by another copy of the game";
    return DirectoryLock(Outcome::HeldElsewhere, -1);
  }
  Fail(error, "cannot lock " + file.string(), err);
  return DirectoryLock(Outcome::Unavailable, -1);
}

DirectoryLock::DirectoryLock(DirectoryLock&& other) noexcept
    : outcome_(other.outcome_), fd_(std::exchange(other.fd_, -1)) {}

DirectoryLock& DirectoryLock::operator=(DirectoryLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    outcome_ = other.outcome_;
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

DirectoryLock::~DirectoryLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool EnsureDirectory(const fs::path& dir, std::string* error) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  std::error_code probe;
  if (fs::is_directory(dir, probe)) return true;
  if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
  if (error != nullptr) *error = "cannot create directory " + dir.string() + ": " + ec.message();
  return false;
}

}  // namespace paw
