// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/controller.h"
#include "platform/dispatcher.h"
#include "platform/input.h"
#include "platform/preferences.h"
#include "platform/random.h"
#include "platform/tween.h"
#include "platform/world.h"

namespace paw {

struct StateReport;

struct EngineConfig {
  std::filesystem::path contentDir;  // scenes, resources and sound descriptions
  std::filesystem::path dataDir;
  std::string systemLanguage = "en";
  // What the title's home button and the menu's report button open; empty opens nothing.
  std::string homePageUrl;
  std::string reportPageUrl;
  uint64_t seed = 0;
  Vec2 screen{1080, 1920};
};

// The engine a scene's controllers run on: the object graph, the frame clock, input, the
// tweens, audio, preferences and the scene manager. One per process; controllers reach it
// through Controller::engine().
class Engine {
 public:
  Engine(EngineConfig config, const ControllerRegistry& registry);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  const EngineConfig& config() const { return config_; }
  Vec2 screen() const { return config_.screen; }
  const std::filesystem::path& dataDir() const { return config_.dataDir; }
  const std::string& systemLanguage() const { return config_.systemLanguage; }

  World world;
  Clock clock;
  Input input;
  InputDispatcher dispatcher;
  Random random;
  TweenManager tweens;
  Preferences preferences;
  AudioSystem audio;
  // Opens an address in the system browser; the headless driver replaces it by a log line.
  std::function<bool(const std::string&)> openUrl;
  // Draws the frame; empty when headless.
  std::function<void()> draw;

  // Asks for a scene; it replaces the current one at the end of this frame.
  void LoadScene(const std::string& name) { requestedScene_ = name; }
  // Replaces the current scene at once (start-up, and the end of a frame). On a content
  // error the message is logged and returned, and the world is left without the new scene.
  bool LoadSceneNow(const std::string& name, std::string* error = nullptr);
  const std::string& activeSceneName() const { return activeScene_; }
  bool sceneLoadPending() const { return !requestedScene_.empty(); }

  // One frame of `dt` seconds. The order never changes:
  //   1. the pointer is sampled (queued input events applied);
  //   2. the dispatcher delivers press, release and tap events;
  //   3. controllers' per-frame steps (Update);
  //   4. tweens, timers and waits advance by the frame time and run their callbacks;
  //      audio sources advance;
  //   5. late per-frame steps (LateUpdate);
  //   6. objects destroyed this frame are freed, their tweens killed first;
  //   7. a requested scene load happens;
  //   8. the frame is drawn.
  // So a tap that ends a drag reaches its handler while the camera still knows it was a
  // drag, and a load asked for in a callback takes effect only after every callback ran.
  void Frame(double dt);

  // Builds a prepared object from content/resources/PATH.json under `parent`, its
  // controllers awake and started; nullptr (with a log line) when the resource is broken.
  GameObject* InstantiateResource(const std::string& resourcePath, GameObject* parent);
  // Whether content/resources/PATH.json exists.
  bool ResourceExists(const std::string& resourcePath) const;

  // What outlives every scene without being a scene object (the game's save record): one
  // object of each type, made by `make` (returning a std::unique_ptr<T>) on first use and
  // destroyed with the engine, after the last scene.
  template <class T, class Make>
  T& Keep(Make&& make) {
    std::shared_ptr<void>& slot = kept_[std::type_index(typeid(T))];
    if (!slot) slot = std::shared_ptr<T>(make());
    return *static_cast<T*>(slot.get());
  }

  // The main camera of the scene, or nullptr.
  GameObject* MainCamera() const;
  // What the live controllers report of the game's state, in scene order.
  StateReport Report();

 private:
  void FreeDestroyed();
  // Controllers of the live objects in scene order, and the objects with an audio source,
  // kept until the scene graph changes.
  const std::vector<Controller*>& Controllers();
  const std::vector<GameObject*>& AudioSources();
  void RefreshFrameLists();

  // What every frame walks, rebuilt when SceneStructureVersion() moves on.
  std::uint64_t listsVersion_ = ~std::uint64_t{0};
  std::vector<Controller*> controllers_;
  std::vector<GameObject*> audioSources_;

  EngineConfig config_;
  const ControllerRegistry& registry_;
  std::map<std::type_index, std::shared_ptr<void>> kept_;
  std::string activeScene_;
  std::string requestedScene_;
};

}  // namespace paw
