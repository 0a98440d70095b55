#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <utility>

namespace paw {
namespace {

namespace fs = std::filesystem;

bool Fail(std::string* error, const std::string& what, int err) {
  if (error != nullptr) *error = what + ": " + std::generic_category().message(err);
  return false;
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

}  // namespace

std::optional<std::string> ReadTextFile(const fs::path& file, std::string* error) {
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    Fail(error, "cannot open " + file.string(), errno);
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    Fail(error, "cannot stat " + file.string(), errno);
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    Fail(error, "cannot read " + file.string(), EISDIR);
    return std::nullopt;
  }
  std::string content;
  content.reserve(static_cast<size_t>(info.st_size));
  char buffer[8192];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      Fail(error, "cannot read " + file.string(), errno);
      return std::nullopt;
    }
    if (got == 0) break;
    content.append(buffer, static_cast<size_t>(got));
  }
  return content;
}

bool WriteFileAtomic(const fs::path& target, std::string_view bytes, std::string* error) {
  static std::atomic<unsigned> serial{0};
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
  return true;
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
