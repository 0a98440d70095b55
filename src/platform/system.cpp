// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/locale.h"
#include "platform/log.h"

namespace paw {

std::string DetectSystemLanguage() {
  return ChooseLanguage(PreferredLocales([](const char* name) { return std::getenv(name); }));
}

bool LaunchDetached(const std::vector<std::string>& command, std::string* error) {
  const auto fail = [&](const std::string& what) {
    if (error != nullptr) *error = what;
    return false;
  };
  if (command.empty()) return fail("no command");
  // Everything the children need is made before forking: after it only plain system calls.
  std::vector<std::string> args = command;
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The program's exec error comes back through the pipe; a successful exec closes it.
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0)
    return fail(std::string("cannot start ") + argv[0] + ": " + std::strerror(errno));
  // A middle child starts the program and ends at once: the program is then nobody's child
  // here, and the system reaps it when it ends.
  const pid_t middle = ::fork();
  if (middle == 0) {
    ::close(pipeFds[0]);
    const pid_t program = ::fork();
    if (program == 0) {
      ::execvp(argv[0], argv.data());
      const int err = errno;
      [[maybe_unused]] const ssize_t told = ::write(pipeFds[1], &err, sizeof err);
      ::_exit(127);
    }
    ::_exit(program < 0 ? 1 : 0);
  }
  ::close(pipeFds[1]);
  if (middle < 0) {
    ::close(pipeFds[0]);
    return fail(std::string("cannot start ") + argv[0] + ": " + std::strerror(errno));
  }
  int status = 0;
  while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  int execError = 0;
  ssize_t got;
  do {
    got = ::read(pipeFds[0], &execError, sizeof execError);
  } while (got < 0 && errno == EINTR);
  ::close(pipeFds[0]);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return fail(std::string("cannot start ") + argv[0]);
  if (got == static_cast<ssize_t>(sizeof execError)) {
    return fail(std::string("cannot start ") + argv[0] + ": " + std::strerror(execError));
  }
  return true;
}

bool OpenInBrowser(const std::string& url) {
  // file:// for the game's own pages, installed with it.
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0 &&
      url.rfind("file://", 0) != 0) {
    Log("not opening '" + url + "': only http, https and file addresses are opened");
    return false;
  }
  // xdg-open hands over to the browser and exits; detached, it leaves no zombie behind.
  std::string error;
  if (!LaunchDetached({"xdg-open", url}, &error)) {
    Log(error + " (the browser, for " + url + ")");
    return false;
  }
  return true;
}

}  // namespace paw
