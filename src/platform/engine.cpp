// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/engine.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

#include "platform/log.h"
#include "platform/scene_loader.h"
#include "platform/state_report.h"
#include "platform/system.h"

namespace paw {

Engine::Engine(EngineConfig config, const ControllerRegistry& registry)
    : dispatcher(world, config.screen),
      random(config.seed),
      tweens(random),
      preferences(config.dataDir / "preferences.json"),
      openUrl(OpenInBrowser),
      config_(std::move(config)),
      registry_(registry) {
  std::string error;
  if (!audio.LoadCatalog(config_.contentDir / "audio" / "clips.json", &error)) {
    Log(error + "; sounds will not play");
  }
}

Engine::~Engine() {
  // Controllers may touch the tweens and the world while they go; free them first.
  tweens.KillAll();
  world.DestroyScene();
  for (GameObject* root : world.Roots()) world.Destroy(*root);
  world.Sweep();
}

void Engine::RefreshFrameLists() {
  if (listsVersion_ == SceneStructureVersion()) return;
  controllers_.clear();
  audioSources_.clear();
  world.ForEach([&](GameObject& o) {
    if (o.destroyed()) return;
    for (const auto& c : o.controllers()) controllers_.push_back(c.get());
    if (o.audio) audioSources_.push_back(&o);
  });
  listsVersion_ = SceneStructureVersion();
}

StateReport Engine::Report() {
  StateReport report;
  for (Controller* c : Controllers()) c->Describe(report);
  return report;
}

const std::vector<Controller*>& Engine::Controllers() {
  RefreshFrameLists();
  return controllers_;
}

const std::vector<GameObject*>& Engine::AudioSources() {
  RefreshFrameLists();
  return audioSources_;
}

GameObject* Engine::MainCamera() const {
  GameObject* found = nullptr;
  world.ForEach([&](GameObject& o) {
    if (!found && o.camera && o.camera->main && o.activeInHierarchy() && !o.destroyed()) found = &o;
  });
  return found;
}

void Engine::FreeDestroyed() {
  if (!world.HasPendingDestroyed()) return;
  const std::vector<const GameObject*> dead = world.PendingDestroyed();
  tweens.KillLinkedTo(dead);
  // A binding on a surviving object must never call into a freed controller.
  const std::unordered_set<const GameObject*> deadSet(dead.begin(), dead.end());
  world.ForEach([&](GameObject& o) {
    if (o.destroyed()) return;
    for (auto* list : {&o.onPress, &o.onRelease, &o.onTap}) {
      std::erase_if(
          *list, [&](const Binding& b) { return b.target && deadSet.count(&b.target->object()); });
    }
  });
  world.Sweep();
}

bool Engine::LoadSceneNow(const std::string& name, std::string* error) {
  requestedScene_.clear();
  // Scene names come from the save file too: only plain names, never a path.
  const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  });
  if (!plain) {
    Log("refusing to load scene \"" + name + "\": not a scene name");
    if (error) *error = "not a scene name: " + name;
    return false;
  }
  world.DestroyScene();
  // Everything the old scene started dies with it; only what is linked to an object kept
  // across loads (the sound manager's fades) goes on.
  tweens.KillAllExcept([this](const std::vector<const GameObject*>& links) {
    return std::any_of(links.begin(), links.end(),
                       [this](const GameObject* o) { return !o->destroyed() && world.IsKept(*o); });
  });
  FreeDestroyed();
  dispatcher.Reset();
  dispatcher.ReleaseAll();
  activeScene_ = name;

  SceneLoader loader(*this, registry_);
  SceneLoader::Result result = loader.Build(name);
  TouchSceneStructure();  // components filled in after their objects were placed
  if (!result.ok) {
    Log("cannot load scene \"" + name + "\": " + result.error);
    if (error) *error = result.error;
    return false;
  }
  for (Controller* c : result.controllers) {
    if (!c->object().destroyed()) c->Awake();
  }
  for (Controller* c : result.controllers) {
    if (!c->object().destroyed()) c->Start();
  }
  return true;
}

GameObject* Engine::InstantiateResource(const std::string& resourcePath, GameObject* parent) {
  if (resourcePath.find("..") != std::string::npos) return nullptr;
  SceneLoader loader(*this, registry_);
  return loader.Instantiate(resourcePath, parent);
}

bool Engine::ResourceExists(const std::string& resourcePath) const {
  return resourcePath.find("..") == std::string::npos &&
         std::filesystem::is_regular_file(config_.contentDir / "resources" /
                                          (resourcePath + ".json"));
}

void Engine::Frame(double dt) {
  clock.Advance(dt);
  input.BeginFrame();
  dispatcher.Process(input);

  // A copy: controllers may add or destroy objects while they step.
  const std::vector<Controller*> controllers = Controllers();
  for (Controller* c : controllers) {
    if (c->wantsUpdate() && !c->object().destroyed() && c->object().activeInHierarchy())
      c->Update();
  }
  tweens.Update(clock.deltaTime, clock.unscaledDeltaTime);
  audio.Advance(AudioSources(), world, clock.unscaledDeltaTime);
  for (Controller* c : controllers) {
    if (c->wantsLateUpdate() && !c->object().destroyed() && c->object().activeInHierarchy()) {
      c->LateUpdate();
    }
  }
  FreeDestroyed();
  if (!requestedScene_.empty()) {
    const std::string scene = requestedScene_;
    // A scene that cannot be loaded (a foreign save naming an unknown scene) returns the
    // player to the title rather than to an empty world.
    if (!LoadSceneNow(scene) && scene != "Title") LoadSceneNow("Title");
  }
  if (draw) draw();
}

}  // namespace paw
