// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app.h"

#include <cstdlib>

#include "app/controllers.h"
#include "app/install_paths.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/system.h"
#include "save/save_store.h"
#include "save/test_disk_faults.h"

namespace paw {
namespace {

bool HoldsContent(const std::filesystem::path& dir) {
  // With an error code the check does not throw on a path it cannot examine; such a directory
  // counts as holding no content.
  std::error_code ec;
  return std::filesystem::is_regular_file(dir / "scenes" / "Title.json", ec);
}

}  // namespace

std::filesystem::path FindContentDir(const std::string& requested) {
  if (!requested.empty()) return HoldsContent(requested) ? std::filesystem::path(requested) : "";
  return FindGameFolder(GameFolder::Content, std::filesystem::path("scenes") / "Title.json",
                        BinaryDir());
}

std::unique_ptr<App> App::Boot(const AppOptions& options, bool headless) {
  SetVerboseLog(options.verbose);
  auto app = std::make_unique<App>();
  RegisterGameControllers(app->registry_);

  EngineConfig config;
  config.contentDir = FindContentDir(options.contentDir);
  if (config.contentDir.empty()) {
    Log(options.contentDir.empty()
            ? "cannot find the game's content (scenes/Title.json) beside the binary; "
              "give it with --content-dir DIR"
            : "no game content (scenes/Title.json) in " + options.contentDir);
    return nullptr;
  }
  config.dataDir =
      options.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(options.dataDir);
  config.systemLanguage = options.systemLang.empty() ? DetectSystemLanguage() : options.systemLang;
  config.seed = options.seed;
  config.homePageUrl = GamePageUrl(GamePage::Home, BinaryDir());
  config.reportPageUrl = GamePageUrl(GamePage::Report, BinaryDir());
  std::string error;
  if (!EnsureDirectory(config.dataDir, &error)) {
    // Play on: the record stays in memory and each save tries the directory again.
    Log("cannot create the data directory " + config.dataDir.string() + " (" + error +
        "): progress is saved once it can be");
  }
  app->engine_ = std::make_unique<Engine>(config, app->registry_);
#ifdef PAW_TEST_HOOKS
  if (const char* faults = std::getenv("PAW_TEST_DISK_FAULTS");
      faults != nullptr && *faults != '\0') {
    if (!InstallDiskFaultsForTests(SaveStore::Of(*app->engine_), config.dataDir, faults, &error)) {
      Log("PAW_TEST_DISK_FAULTS: " + error);
      return nullptr;
    }
  }
#endif
  // In a window the disk never holds up a frame. Headless runs write each save as it is
  // asked for, so that a script sees the same file and the same notices at the same frame
  // on every run.
  if (!headless) SaveStore::Of(*app->engine_).WriteBehind();
  if (headless) {
    app->engine_->openUrl = [](const std::string& url) {
      Log("headless: would open " + url);
      return true;
    };
  }
  if (!app->engine_->LoadSceneNow("Title", &error)) {
    Log("the title scene cannot be loaded: " + error);
    return nullptr;
  }
  return app;
}

}  // namespace paw
