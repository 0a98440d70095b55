// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
  // Whether a string handler takes that argument; one declared without a test takes any.
  bool HandlerAccepts(const std::string& name, std::string_view arg) const;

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
    bool (*accepts)(std::string_view) = nullptr;
  };

  GameObject* object_ = nullptr;
  Engine* engine_ = nullptr;
  std::string typeName_;
  bool wantsUpdate_ = false;
  bool wantsLateUpdate_ = false;
  std::map<std::string, HandlerEntry, std::less<>> handlers_;
};

// A component a reference must carry because the controller uses the object as one.
enum class Needs {
  Camera,
  Text,
  Image,
  Sprite,
  TapTarget,
  Group,
  Button,
  Particles,
  Animator,
  Mesh
};

// What a controller declares to the scene loader. References are paths from the scene root
// (or "." for the controller's own object, "./a/b" below it); a required reference the
// scene leaves unset or that names no object is a load error, and so is one that lacks the
// component the controller declared it needs.
class Declarations {
 public:
  enum class Need { Required, Optional };

  Declarations(Controller& owner, const nlohmann::json& entry) : owner_(owner), entry_(entry) {}

  void Ref(const std::string& name, GameObject*& slot, Need need = Need::Required);
  void Refs(const std::string& name, std::vector<GameObject*>& slots, Need need = Need::Required);
  // A reference used as a camera, a text, an image...: the object must carry that component.
  void Ref(const std::string& name, GameObject*& slot, Needs component, Need need = Need::Required);
  void Refs(const std::string& name, std::vector<GameObject*>& slots, Needs component,
            Need need = Need::Required);
  // A list the controller indexes by fixed positions: the scene must name exactly `length`
  // objects (always required), so a short list is a load error and not a stray pointer.
  void Refs(const std::string& name, std::vector<GameObject*>& slots, std::size_t length);
  void Refs(const std::string& name, std::vector<GameObject*>& slots, std::size_t length,
            Needs component);
  // A controller of type T on the object at the path.
  template <class T>
  void Ref(const std::string& name, T*& slot, Need need = Need::Required) {
    PendingRef ref;
    ref.name = name;
    ref.need = need;
    ref.needs = "the controller it needs";
    ref.assign = [&slot](GameObject* o) {
      slot = o ? o->GetController<T>() : nullptr;
      return o == nullptr || slot != nullptr;
    };
    pendingRefs_.push_back(std::move(ref));
  }

  // A value set on the scene object; the member keeps its default when the scene omits it,
  // and a value of the wrong type or out of the member's range is a load error.
  void Setting(const std::string& name, bool& value);
  void Setting(const std::string& name, int& value);
  void Setting(const std::string& name, float& value);
  void Setting(const std::string& name, double& value);
  void Setting(const std::string& name, std::string& value);
  void Setting(const std::string& name, Vec2& value);
  void Setting(const std::string& name, Vec3& value);
  void Setting(const std::string& name, Vec4& value);
  void Setting(const std::string& name, std::vector<int>& value);
  void Setting(const std::string& name, std::vector<float>& value);
  void Setting(const std::string& name, std::vector<std::string>& value);
  void Setting(const std::string& name, std::vector<Vec3>& value);
  // The scene's value as it is, for data the controller reads itself.
  void Setting(const std::string& name, nlohmann::json& value);
  // A fixed-size list: the scene must give exactly N values.
  template <class T, size_t N>
  void Setting(const std::string& name, std::array<T, N>& value) {
    SettingList(name, std::span<T>(value));
  }
  // Any other type: its parser lives in platform/setting_json.h, which the controller's .cpp
  // includes (it brings in the whole JSON library).
  template <class T>
  void Setting(const std::string& name, T& value);

  // A handler scene data binds by "Class.Name"; a name declared twice is a load error (the
  // second would silently replace the first).
  void Handler(const std::string& name, std::function<void()> fn);
  void Handler(const std::string& name, std::function<void(int)> fn);
  void Handler(const std::string& name, std::function<void(const std::string&)> fn);
  // A string handler whose argument the scene must spell so that `accepts` takes it.
  void Handler(const std::string& name, std::function<void(const std::string&)> fn,
               bool (*accepts)(std::string_view));

  // Used by the scene loader once every object exists.
  struct PendingRef {
    std::string name;
    Need need = Need::Required;
    std::function<bool(GameObject*)> assign;  // false: the object lacks what was asked for
    bool many = false;
    std::function<bool(const std::vector<GameObject*>&)> assignMany;
    // Checked on every object the reference names, before it is assigned; null takes any.
    std::function<bool(const GameObject&)> accepts;
    std::string needs;       // what `accepts` or `assign` asks for, for the error ("a camera")
    std::size_t length = 0;  // a list of exactly this many objects; 0: any number
  };
  std::vector<PendingRef>& pendingRefs() { return pendingRefs_; }
  std::vector<std::string>& errors() { return errors_; }
  const std::vector<std::string>& declaredSettings() const { return declaredSettings_; }

  // Reads the setting `name`, if the scene gives it, with `read`; false from `read` (or a
  // JSON exception) is a load error naming the setting.
  void SettingWith(const std::string& name, const std::function<bool(const nlohmann::json&)>& read);

 private:
  void AddHandler(const std::string& name, int argKind,
                  std::function<void(const HandlerArg&)> call);
  void SettingList(const std::string& name, std::span<int> values);
  void SettingList(const std::string& name, std::span<float> values);
  void SettingList(const std::string& name, std::span<std::string> values);
  void SettingList(const std::string& name, std::span<Vec3> values);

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
