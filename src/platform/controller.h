#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/game_object.h"

namespace paw {

class Engine;
class Declarations;
struct StateReport;

// Game code attached to a scene object. The loop calls the same few steps on every
// controller: Awake when the scene is created, Start when it starts, and - only for those
// that ask for it - Update and LateUpdate each frame.
class Controller {
 public:
  virtual ~Controller() = default;

  // Names the references, settings and handlers that scene data may bind.
  virtual void Declare(Declarations&) {}
  // Creation step: runs for every controller of a scene before any Start.
  virtual void Awake() {}
  // Scene-start step: puts models into the poses the record describes.
  virtual void Start() {}
  // Per-frame step, after input events; only called while wantsUpdate() is set.
  virtual void Update() {}
  // Late per-frame step, after tweens and timers; only called while wantsLateUpdate().
  virtual void LateUpdate() {}
  // Adds what this controller shows to the play driver's state object.
  virtual void Describe(StateReport&) const {}

  GameObject& object() const { return *object_; }
  Engine& engine() const { return *engine_; }
  // The class name scene data uses ("Title").
  const std::string& typeName() const { return typeName_; }
  bool wantsUpdate() const { return wantsUpdate_; }
  bool wantsLateUpdate() const { return wantsLateUpdate_; }

  // The bound handler of that name, or nullptr.
  const std::function<void(const HandlerArg&)>* FindHandler(const std::string& name) const;
  // The argument kind a handler expects: 0 none, 1 int, 2 string.
  int HandlerArgKind(const std::string& name) const;

 protected:
  void SetProcess(bool update) { wantsUpdate_ = update; }
  void SetLateProcess(bool lateUpdate) { wantsLateUpdate_ = lateUpdate; }

 private:
  friend class GameObject;
  friend class Declarations;
  friend class SceneLoader;
  friend class ControllerRegistry;

  struct HandlerEntry {
    int argKind = 0;
    std::function<void(const HandlerArg&)> call;
  };

  GameObject* object_ = nullptr;
  Engine* engine_ = nullptr;
  std::string typeName_;
  bool wantsUpdate_ = false;
  bool wantsLateUpdate_ = false;
  std::map<std::string, HandlerEntry, std::less<>> handlers_;
};

// What a controller declares to the scene loader. References are paths from the scene root
// (or "." for the controller's own object, "./a/b" below it); a required reference the
// scene leaves unset or that names no object is a load error.
class Declarations {
 public:
  enum class Need { Required, Optional };

  Declarations(Controller& owner, const nlohmann::json& entry) : owner_(owner), entry_(entry) {}

  void Ref(const std::string& name, GameObject*& slot, Need need = Need::Required);
  void Refs(const std::string& name, std::vector<GameObject*>& slots, Need need = Need::Required);
  // A controller of type T on the object at the path.
  template <class T>
  void Ref(const std::string& name, T*& slot, Need need = Need::Required) {
    PendingRef ref;
    ref.name = name;
    ref.need = need;
    ref.assign = [&slot](GameObject* o) {
      slot = o ? o->GetController<T>() : nullptr;
      return o == nullptr || slot != nullptr;
    };
    pendingRefs_.push_back(std::move(ref));
  }

  // A value set on the scene object; the member keeps its default when the scene omits it.
  template <class T>
  void Setting(const std::string& name, T& value) {
    declaredSettings_.push_back(name);
    const auto settings = entry_.find("settings");
    if (settings == entry_.end()) return;
    const auto v = settings->find(name);
    if (v == settings->end()) return;
    try {
      value = v->get<T>();
    } catch (const nlohmann::json::exception& e) {
      errors_.push_back("setting '" + name + "': " + e.what());
    }
  }

  void Handler(const std::string& name, std::function<void()> fn);
  void Handler(const std::string& name, std::function<void(int)> fn);
  void Handler(const std::string& name, std::function<void(const std::string&)> fn);

  // Used by the scene loader once every object exists.
  struct PendingRef {
    std::string name;
    Need need = Need::Required;
    std::function<bool(GameObject*)> assign;  // false: the object lacks what was asked for
    bool many = false;
    std::function<bool(const std::vector<GameObject*>&)> assignMany;
  };
  std::vector<PendingRef>& pendingRefs() { return pendingRefs_; }
  std::vector<std::string>& errors() { return errors_; }
  const std::vector<std::string>& declaredSettings() const { return declaredSettings_; }

 private:
  Controller& owner_;
  const nlohmann::json& entry_;
  std::vector<PendingRef> pendingRefs_;
  std::vector<std::string> errors_;
  std::vector<std::string> declaredSettings_;
};

// Creates controllers by the class names scene data uses.
class ControllerRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Controller>()>;

  template <class T>
  void Add(const std::string& typeName) {
    factories_[typeName] = [] { return std::make_unique<T>(); };
  }
  std::unique_ptr<Controller> Create(const std::string& typeName) const;
  bool Has(const std::string& typeName) const { return factories_.count(typeName) != 0; }

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace paw
