#include "platform/controller.h"

namespace paw {

const std::function<void(const HandlerArg&)>* Controller::FindHandler(
    const std::string& name) const {
  const auto it = handlers_.find(name);
  return it == handlers_.end() ? nullptr : &it->second.call;
}

int Controller::HandlerArgKind(const std::string& name) const {
  const auto it = handlers_.find(name);
  return it == handlers_.end() ? -1 : it->second.argKind;
}

void Declarations::Ref(const std::string& name, GameObject*& slot, Need need) {
  PendingRef ref;
  ref.name = name;
  ref.need = need;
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
  ref.assignMany = [&slots](const std::vector<GameObject*>& objects) {
    slots = objects;
    return true;
  };
  pendingRefs_.push_back(std::move(ref));
}

void Declarations::Handler(const std::string& name, std::function<void()> fn) {
  owner_.handlers_[name] = {0, [fn = std::move(fn)](const HandlerArg&) { fn(); }};
}

void Declarations::Handler(const std::string& name, std::function<void(int)> fn) {
  owner_.handlers_[name] = {1, [fn = std::move(fn)](const HandlerArg& arg) {
                              fn(std::holds_alternative<int>(arg) ? std::get<int>(arg) : 0);
                            }};
}

void Declarations::Handler(const std::string& name, std::function<void(const std::string&)> fn) {
  owner_.handlers_[name] = {2, [fn = std::move(fn)](const HandlerArg& arg) {
                              static const std::string kEmpty;
                              fn(std::holds_alternative<std::string>(arg) ? std::get<std::string>(arg)
                                                                          : kEmpty);
                            }};
}

std::unique_ptr<Controller> ControllerRegistry::Create(const std::string& typeName) const {
  const auto it = factories_.find(typeName);
  if (it == factories_.end()) return nullptr;
  auto controller = it->second();
  controller->typeName_ = typeName;
  return controller;
}

}  // namespace paw
