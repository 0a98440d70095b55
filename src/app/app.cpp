#include "app/app.h"

#include "app/controllers.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/system.h"

namespace paw {

std::unique_ptr<App> App::Boot(const AppOptions& options, bool headless) {
  SetVerboseLog(options.verbose);
  auto app = std::make_unique<App>();
  RegisterGameControllers(app->registry_);

  EngineConfig config;
  config.dataDir = options.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(options.dataDir);
  config.systemLanguage = options.systemLang.empty() ? DetectSystemLanguage() : options.systemLang;
  config.seed = options.seed;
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
