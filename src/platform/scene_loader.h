// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/controller.h"

namespace paw {

class Engine;

// Turns scene files (content/scenes/NAME.json) into objects, controllers and bindings.
//
// A file is {"objects": [OBJECT, ...]}; an OBJECT is
//   {"name": "...", "active": true, "layer": 0, "position": [x,y,z], "rotation": [x,y,z],
//    "scale": [x,y,z], "rect": [w,h], "camera": {...}, "mesh": {...}, "sprite": {...},
//    "image": {...}, "text": {...}, "group": {...}, "canvas": {...}, "button": {...},
//    "tapTarget": {...}, "particles": {...}, "animator": {...}, "audio": {...},
//    "controllers": [{"type": "Title", "refs": {"stage": "Canvas/Stage"}, "settings": {}}],
//    "on": {"press": BINDING, "release": BINDING, "tap": BINDING}, "children": [...]}
// or {"include": "shared/file.json"}, which splices that file's objects in its place.
// A BINDING is "Class.Method", "Class.Method ARG" (ARG as the play driver writes it), an
// object {"handler": "Class.Method ARG", "target": "path of the controller's object"}, or
// a list of those. References are paths from the scene root; "." is the controller's own
// object and "./a/b" a path below it.
class SceneLoader {
 public:
  SceneLoader(Engine& engine, const ControllerRegistry& registry)
      : engine_(engine), registry_(registry) {}

  struct Result {
    bool ok = false;
    std::string error;                     // "content/scenes/X.json: object 'A/B': ..."
    std::vector<Controller*> controllers;  // in scene order, not yet awake
  };

  // Builds the scene's objects into the world, creates their controllers, resolves every
  // reference and binding. On error nothing of the scene is left in the world.
  Result Build(const std::string& sceneName);

  // Builds objects from a resource file (content/resources/PATH.json) under `parent`;
  // returns the first created object, or nullptr with a logged error.
  GameObject* Instantiate(const std::string& resourcePath, GameObject* parent);

  static std::filesystem::path ScenePath(const std::filesystem::path& contentDir,
                                         const std::string& sceneName);

 private:
  // What one build collects on its way; defined beside the loader, so that this header
  // stays free of the JSON library.
  struct Context;

  void LoadAndResolve(const std::filesystem::path& file, Context& ctx, GameObject* parent,
                      std::vector<GameObject*>& created);
  bool LoadObjects(const std::filesystem::path& file, Context& ctx, GameObject* parent,
                   std::vector<GameObject*>& created);
  void BuildObjects(const nlohmann::json& list, Context& ctx, GameObject* parent,
                    std::vector<GameObject*>& created);
  GameObject* BuildObject(const nlohmann::json& spec, Context& ctx, GameObject* parent,
                          std::vector<GameObject*>& created);
  void ReadComponents(const nlohmann::json& spec, GameObject& o, Context& ctx,
                      const std::string& where);
  void ReadBindings(const nlohmann::json& on, GameObject& o, Context& ctx,
                    const std::string& where);
  GameObject* ResolvePath(const std::string& path, GameObject& self) const;
  void Resolve(Context& ctx);
  // The controllers' references and settings against what each declares.
  void ResolveReferences(Context& ctx);
  // Each binding's "Class.Method" to one controller's handler, its argument checked.
  void ResolveBindings(Context& ctx);
  // Destroys the objects built under `parent` (scene roots when null) after an error.
  void Discard(const std::vector<GameObject*>& created, GameObject* parent);

  Engine& engine_;
  const ControllerRegistry& registry_;
};

}  // namespace paw
