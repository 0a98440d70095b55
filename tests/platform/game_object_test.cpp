// SPDX-License-Identifier: GPL-3.0-or-later
// Copies of scene objects never call into the object they were copied from.

#include "platform/game_object.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/controller.h"

namespace paw {
namespace {

// Counts what reaches it; its animator callback, like a character's, captures `this`.
class Barker : public Controller {
 public:
  explicit Barker(std::vector<std::string>& heard) : heard_(heard) {}
  void Declare(Declarations& d) override {
    d.Handler("Bark",
              [this](int times) { heard_.push_back(name + " barks " + std::to_string(times)); });
  }
  void Watch(GameObject& o) {
    o.animator->onTrigger = [this](const std::string& trigger) {
      heard_.push_back(name + " plays " + trigger);
    };
  }
  std::string name;

 private:
  std::vector<std::string>& heard_;
};

Barker& AddBarker(GameObject& o, const std::string& name, std::vector<std::string>& heard) {
  auto& barker = static_cast<Barker&>(o.AddController(std::make_unique<Barker>(heard)));
  barker.name = name;
  Declarations d(barker, nlohmann::json::object());
  barker.Declare(d);
  return barker;
}

Binding BoundTo(Barker& barker, int times) {
  return {"Barker.Bark", times, &barker, *barker.FindHandler("Bark")};
}

// What the input dispatcher does with a tap.
void Tap(const GameObject& o) {
  for (const Binding& b : o.onTap) {
    if (b.call) b.call(b.arg);
  }
}

TEST(GameObjectClone, TheCopyOutlivesTheOriginalAndCallsNothingOfIt) {
  std::vector<std::string> heard;
  GameObject keeper("Keeper");
  Barker& elsewhere = AddBarker(keeper, "keeper", heard);

  auto dog = std::make_unique<GameObject>("Dog");
  GameObject& paw = dog->AddChild(std::make_unique<GameObject>("Paw"));
  Barker& own = AddBarker(*dog, "dog", heard);
  dog->animator.emplace();
  own.Watch(*dog);
  // Bound to the dog's own controller (on the dog and on its child) and to one elsewhere.
  dog->onTap = {BoundTo(own, 1), BoundTo(elsewhere, 2)};
  paw.onTap = {BoundTo(own, 3)};
  Tap(*dog);
  dog->animator->SetTrigger("wag");
  EXPECT_EQ(heard, (std::vector<std::string>{"dog barks 1", "keeper barks 2", "dog plays wag"}));

  std::unique_ptr<GameObject> copy = dog->Clone();
  dog.reset();  // the original and its controller are gone
  heard.clear();
  Tap(*copy);
  Tap(*copy->Child("Paw"));
  copy->animator->SetTrigger("sit");
  EXPECT_EQ(heard, (std::vector<std::string>{"keeper barks 2"}));
  // The bindings are still named, for whoever resolves them again.
  ASSERT_EQ(copy->onTap.size(), 2u);
  EXPECT_EQ(copy->onTap[0].handler, "Barker.Bark");
  EXPECT_EQ(copy->onTap[0].target, nullptr);
  EXPECT_EQ(copy->onTap[1].target, &elsewhere);
  EXPECT_EQ(copy->animator->lastTrigger, "sit");
}

}  // namespace
}  // namespace paw
