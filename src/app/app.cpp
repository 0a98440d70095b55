#include "app/app.h"

#include "app/controllers.h"
#include "app/install_paths.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/system.h"

namespace paw {
namespace {

bool HoldsContent(const std::filesystem::path& dir) {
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
  config.dataDir = options.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(options.dataDir);
  config.systemLanguage = options.systemLang.empty() ? DetectSystemLanguage() : options.systemLang;
  config.seed = options.seed;
  config.homePageUrl = GamePageUrl(GamePage::Home, BinaryDir());
  config.reportPageUrl = GamePageUrl(GamePage::Report, BinaryDir());
  std::string error;
  if (!EnsureDirectory(config.dataDir, &error)) {
    // Play on; each save will report that it could not be written.
    Log("cannot create the data directory " + config.dataDir.string() + " (" + error +
        "): progress will not be saved");
  }
  app->engine_ = std::make_unique<Engine>(config, app->registry_);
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
