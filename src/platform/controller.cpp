// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controller.h"

#include <utility>

#include "platform/json_values.h"

namespace paw {

// Gathers what a controller declares and binds it in two stages. Settings are read from the scene
// entry at once and handlers go straight into the owner's table, while references are only queued
// as callbacks, to be run when the objects exist. Bad settings and repeated handler names are
// collected in errors_ instead of stopping at the first. The queued callbacks write through
// references to the caller's variables, so those must stay at the same address until the callbacks
// have run.
const std::function<void(const HandlerArg&)>* Controller::FindHandler(
    const std::string& name) const {
  const auto it = handlers_.find(name);
  return it == handlers_.end() ? nullptr : &it->second.call;
}

// An unknown name gives -1, which keeps it apart from 0, a known handler that takes no argument.
int Controller::HandlerArgKind(const std::string& name) const {
  const auto it = handlers_.find(name);
  return it == handlers_.end() ? -1 : it->second.argKind;
}

// Only an unknown name or a failed test refuses. Handlers without a test, including those that
// take an int or nothing, accept any text here, so the argument kind has to be checked separately
// through HandlerArgKind.
bool Controller::HandlerAccepts(const std::string& name, std::string_view arg) const {
  const auto it = handlers_.find(name);
  return it != handlers_.end() && (!it->second.accepts || it->second.accepts(arg));
}

void Declarations::Ref(const std::string& name, GameObject*& slot, Need need) {
  PendingRef ref;
  ref.name = name;
  ref.need = need;
  // Accepts whatever it is given, null included; a component requirement is checked through
  // `accepts`, which the overload taking a Needs value fills in.
  ref.assign = [&slot](GameObject* o) {
    slot = o;
    return true;
  };
  pendingRefs_.push_back(std::move(ref));
}

void Declarations::Refs(const std::string& name, std::vector<GameObject*>& slots, Need need) {
  PendingRef ref;
  ref.name = name;
  ref.need = need;
  ref.many = true;
  // Replaces the whole list instead of appending, so entries the vector held before are dropped.
  ref.assignMany = [&slots](const std::vector<GameObject*>& objects) {
    slots = objects;
    return true;
  };
  pendingRefs_.push_back(std::move(ref));
}

namespace {

// Pairs a component with the words for its error message and the test for its presence. The test
// is a plain function pointer, so the lambdas in the table must not capture anything.
struct NeedsRow {
  Needs component;
  const char* name;
  bool (*has)(const GameObject&);
};

// What each kind of use asks of the object.
constexpr NeedsRow kNeeds[] = {
    {Needs::Camera, "a camera", [](const GameObject& o) { return o.camera.has_value(); }},
    {Needs::Text, "a text", [](const GameObject& o) { return o.text.has_value(); }},
    {Needs::Image, "an image", [](const GameObject& o) { return o.image.has_value(); }},
    {Needs::Sprite, "a sprite", [](const GameObject& o) { return o.sprite.has_value(); }},
    {Needs::TapTarget, "a tap target", [](const GameObject& o) { return o.tapTarget.has_value(); }},
    {Needs::Group, "a group", [](const GameObject& o) { return o.group.has_value(); }},
    {Needs::Button, "a button", [](const GameObject& o) { return o.button.has_value(); }},
    {Needs::Particles, "particles", [](const GameObject& o) { return o.particles.has_value(); }},
    {Needs::Animator, "an animator", [](const GameObject& o) { return o.animator.has_value(); }},
    {Needs::Mesh, "a mesh", [](const GameObject& o) { return o.mesh.has_value(); }},
};

// A value without a row falls back to the first one, the camera, so every new Needs value must get
// its own row in the table.
const NeedsRow& RowOf(Needs component) {
  for (const NeedsRow& row : kNeeds) {
    if (row.component == component) return row;
  }
  return kNeeds[0];
}

}  // namespace

// The plain overload has just queued the reference, so pendingRefs_.back() is that entry and the
// requirement is added to it. Nothing may be queued in between.
void Declarations::Ref(const std::string& name, GameObject*& slot, Needs component, Need need) {
  Ref(name, slot, need);
  const NeedsRow& row = RowOf(component);
  pendingRefs_.back().accepts = row.has;
  pendingRefs_.back().needs = row.name;
}

void Declarations::Refs(const std::string& name, std::vector<GameObject*>& slots, Needs component,
                        Need need) {
  Refs(name, slots, need);
  const NeedsRow& row = RowOf(component);
  pendingRefs_.back().accepts = row.has;
  pendingRefs_.back().needs = row.name;
}

void Declarations::Refs(const std::string& name, std::vector<GameObject*>& slots,
                        std::size_t length) {
  Refs(name, slots, Need::Required);
  // Only recorded here, since the objects are not known yet. A length of 0 stands for any number,
  // so it asks for no particular count.
  pendingRefs_.back().length = length;
}

void Declarations::Refs(const std::string& name, std::vector<GameObject*>& slots,
                        std::size_t length, Needs component) {
  Refs(name, slots, component, Need::Required);
  pendingRefs_.back().length = length;
}

void Declarations::SettingWith(const std::string& name,
                               const std::function<bool(const nlohmann::json&)>& read) {
  // Recorded before the early returns, so declaredSettings() also lists settings the scene leaves
  // out.
  declaredSettings_.push_back(name);
  const auto settings = entry_.find("settings");
  if (settings == entry_.end() || !settings->is_object()) return;
  const auto v = settings->find(name);
  if (v == settings->end()) return;
  // A JSON exception and a false result end in the same error below; other exception types pass
  // through to the caller.
  try {
    if (read(*v)) return;
  } catch (const nlohmann::json::exception&) {
  }
  errors_.push_back("setting '" + name + "' has the wrong type or is out of range: " + v->dump());
}

namespace {

// Captures the variable by reference, which is enough because SettingWith calls the reader before
// it returns and does not keep it.
template <class T>
std::function<bool(const nlohmann::json&)> Reader(T& value) {
  return [&value](const nlohmann::json& v) { return json_values::Read(v, value); };
}

template <class T>
std::function<bool(const nlohmann::json&)> ListReader(std::span<T> values) {
  return [values](const nlohmann::json& v) {
    if (!v.is_array() || v.size() != values.size()) return false;
    // Values are read into a copy and moved over only when each one has been accepted. If the
    // third of three is refused, the controller keeps all three defaults instead of a mix of old
    // and new.
    std::vector<T> read(values.begin(), values.end());
    for (size_t i = 0; i < read.size(); ++i) {
      if (!json_values::Read(v[i], read[i])) return false;
    }
    std::move(read.begin(), read.end(), values.begin());
    return true;
  };
}

}  // namespace

void Declarations::Setting(const std::string& name, bool& value) {
  SettingWith(name, Reader(value));
}
void Declarations::Setting(const std::string& name, int& value) {
  SettingWith(name, Reader(value));
}
void Declarations::Setting(const std::string& name, float& value) {
  SettingWith(name, Reader(value));
}
void Declarations::Setting(const std::string& name, double& value) {
  SettingWith(name, Reader(value));
}
void Declarations::Setting(const std::string& name, std::string& value) {
  SettingWith(name, Reader(value));
}
void Declarations::Setting(const std::string& name, Vec2& value) {
  SettingWith(name, Reader(value));
}
void Declarations::Setting(const std::string& name, Vec3& value) {
  SettingWith(name, Reader(value));
}
void Declarations::Setting(const std::string& name, Vec4& value) {
  SettingWith(name, Reader(value));
}
void Declarations::Setting(const std::string& name, std::vector<int>& value) {
  SettingWith(name, Reader(value));
}
void Declarations::Setting(const std::string& name, std::vector<float>& value) {
  SettingWith(name, Reader(value));
}
void Declarations::Setting(const std::string& name, std::vector<std::string>& value) {
  SettingWith(name, Reader(value));
}
void Declarations::Setting(const std::string& name, std::vector<Vec3>& value) {
  SettingWith(name, Reader(value));
}
void Declarations::Setting(const std::string& name, nlohmann::json& value) {
  // Takes any JSON value, null included, so this form adds no type error; checking the content is
  // left to the controller.
  SettingWith(name, [&value](const nlohmann::json& v) {
    value = v;
    return true;
  });
}
void Declarations::SettingList(const std::string& name, std::span<int> values) {
  SettingWith(name, ListReader(values));
}
void Declarations::SettingList(const std::string& name, std::span<float> values) {
  SettingWith(name, ListReader(values));
}
void Declarations::SettingList(const std::string& name, std::span<std::string> values) {
  SettingWith(name, ListReader(values));
}
void Declarations::SettingList(const std::string& name, std::span<Vec3> values) {
  SettingWith(name, ListReader(values));
}

void Declarations::AddHandler(const std::string& name, int argKind,
                              std::function<void(const HandlerArg&)> call) {
  // try_emplace leaves an existing entry untouched, so on a repeated name the first function stays
  // bound and the second is reported.
  if (!owner_.handlers_.try_emplace(name, Controller::HandlerEntry{argKind, std::move(call)})
           .second) {
    errors_.push_back("handler '" + name + "' is declared twice");
  }
}

void Declarations::Handler(const std::string& name, std::function<void()> fn) {
  AddHandler(name, 0, [fn = std::move(fn)](const HandlerArg&) { fn(); });
}

void Declarations::Handler(const std::string& name, std::function<void(int)> fn) {
  AddHandler(name, 1, [fn = std::move(fn)](const HandlerArg& arg) {
    // An argument of another kind becomes 0 instead of making std::get throw.
    fn(std::holds_alternative<int>(arg) ? std::get<int>(arg) : 0);
  });
}

void Declarations::Handler(const std::string& name, std::function<void(const std::string&)> fn) {
  AddHandler(name, 2, [fn = std::move(fn)](const HandlerArg& arg) {
    // Being a static constant, it lets both branches yield a reference, so a string argument
    // reaches the handler without a copy.
    static const std::string kEmpty;
    fn(std::holds_alternative<std::string>(arg) ? std::get<std::string>(arg) : kEmpty);
  });
}

void Declarations::Handler(const std::string& name, std::function<void(const std::string&)> fn,
                           bool (*accepts)(std::string_view)) {
  Handler(name, std::move(fn));
  // The entry exists whether or not the name was new, because AddHandler either inserted it or
  // found it there.
  const auto it = owner_.handlers_.find(name);
  if (it != owner_.handlers_.end()) it->second.accepts = accepts;
}

// Returns null for an unregistered name. The type name is set only after the factory has run, so a
// constructor still sees it empty; the object and engine pointers are not set here either, and
// object() and engine() must wait until they are.
std::unique_ptr<Controller> ControllerRegistry::Create(const std::string& typeName) const {
  const auto it = factories_.find(typeName);
  if (it == factories_.end()) return nullptr;
  auto controller = it->second();
  controller->typeName_ = typeName;
  return controller;
}

}  // namespace paw
