/*
 * Reads the user's language from the environment and starts xdg-open as a child process; the two
 * functions share no state.
 */
#include "platform/system.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <vector>

#include "platform/log.h"

extern char** environ;

namespace paw {

std::string DetectSystemLanguage() {
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    if (!value || !*value) continue;
    std::string code;
    // Stops at the first non-letter: "ja_JP.UTF-8" gives "ja", and a list such as "de:fr" gives
    // "de".
    for (const char* c = value; *c && std::isalpha(static_cast<unsigned char>(*c)); ++c) {
      code += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    }
    // "C.UTF-8" also ends up here as "c", and later variables are not tried.
    if (code == "c" || code == "posix") return "en";
    if (!code.empty()) return code;
  }
  return "en";
}

bool OpenInBrowser(const std::string& url) {
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    Log("not opening '" + url + "': only http and https addresses are opened");
    return false;
  }
  std::string opener = "xdg-open";
  std::vector<char*> argv{opener.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  // Zero means only that the opener started; whether a page opens is not known here.
  if (posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    Log("cannot start the browser (xdg-open) for " + url);
    return false;
  }
  // xdg-open hands over to the browser and exits; don't leave a zombie.
  int status = 0;
  waitpid(pid, &status, WNOHANG);
  return true;
}

}  // namespace paw
