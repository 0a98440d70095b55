// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>

#include "frontend/scene_hash.h"

namespace paw::window {
namespace {

// A small scene with one of everything the renderer reads.
class SceneHashTest : public ::testing::Test {
 protected:
  // The fixture's scene and the rebuilt one in the first test come from the same Build, which is
  // static so that it can fill any World.
  SceneHashTest() { Build(world_); }
  static void Build(World& world) {
    GameObject& camera = world.CreateRoot("Camera");
    camera.camera = Camera{};
    GameObject& box = world.CreateRoot("Box");
    box.mesh = MeshRenderer{};
    box.sprite = SpriteRenderer{};
    GameObject& canvas = world.CreateRoot("Canvas");
    canvas.canvas = Canvas{};
    // The label is completed before it is moved into the canvas. After the move the local pointer
    // is empty, and tests reach the object by its path, Canvas/Label.
    auto label = std::make_unique<GameObject>("Label");
    label->rect = RectSize{};
    label->image = Image{};
    label->text = TextLabel{};
    label->group = CanvasGroup{};
    canvas.AddChild(std::move(label));
    GameObject& sparkles = world.CreateRoot("Sparkles");
    sparkles.particles = ParticleEffect{};
  }
  // The result of Find is dereferenced at once, so the path must name an object that is in the
  // scene.
  GameObject& Get(const char* path) { return *world_.Find(path); }
  World world_;
};

TEST_F(SceneHashTest, TheSameSceneHasTheSameHashWhereverItLives) {
  // The hash reads what is drawn, never where the objects sit in memory.
  World rebuilt;
  Build(rebuilt);
  EXPECT_EQ(SceneHash(rebuilt), SceneHash(world_));
  World copied;
  // Copying root by root, in the order of Roots(), also checks that Instantiate keeps what the
  // hash reads, the label under the canvas included.
  for (GameObject* root : world_.Roots()) copied.Instantiate(*root, nullptr);
  EXPECT_EQ(SceneHash(copied), SceneHash(world_));
}

TEST_F(SceneHashTest, EveryDrawnChangeChangesIt) {
  // The changes run in this order on one scene and are not undone. Box is therefore already
  // inactive when it is moved, turned or recoloured, and the hash must still change, so it has to
  // cover inactive objects too. A new row must set a value that differs from what the rows above
  // left behind. The lambdas look their object up when they run, not when the table is built.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"deactivated", [&] { Get("Box").SetActive(false); }},
      {"moved", [&] { Get("Box").transform.position.x += 0.001f; }},
      {"turned", [&] { Get("Box").transform.euler.y = 10; }},
      {"scaled", [&] { Get("Box").transform.scale.z = 2; }},
      {"layer", [&] { Get("Box").layer = 3; }},
      {"mesh colour", [&] { Get("Box").mesh->color.w = 0.5f; }},
      {"mesh shape", [&] { Get("Box").mesh->mesh = "sphere"; }},
      {"material", [&] { Get("Box").mesh->material = "wood"; }},
      {"renderer off", [&] { Get("Box").mesh->enabled = false; }},
      {"sprite", [&] { Get("Box").sprite->sprite = "paw"; }},
      {"field of view", [&] { Get("Camera").camera->fieldOfView = 40; }},
      {"background", [&] { Get("Camera").camera->background.x = 0.5f; }},
      {"culling", [&] { Get("Camera").camera->cullingMask = 1; }},
      {"image colour", [&] { Get("Canvas/Label").image->color.y = 0.2f; }},
      {"image sprite", [&] { Get("Canvas/Label").image->sprite = "dialog"; }},
      {"text", [&] { Get("Canvas/Label").text->text = "OK"; }},
      {"text colour", [&] { Get("Canvas/Label").text->color.w = 0.1f; }},
      {"group alpha", [&] { Get("Canvas/Label").group->alpha = 0.5f; }},
      {"rect size", [&] { Get("Canvas/Label").rect->size.x = 50; }},
      {"canvas order", [&] { Get("Canvas").canvas->sortOrder = 2; }},
      {"particles", [&] { Get("Sparkles").particles->Emit(3); }},
      {"new object", [&] { world_.CreateRoot("Extra"); }},
  };
  for (const auto& [name, change] : changes) {
    // Taken anew for each row, since earlier changes are still in place; each row is compared only
    // with the state just before it.
    const uint64_t before = SceneHash(world_);
    change();
    // An EXPECT rather than an ASSERT lets the remaining rows run after a failure, and the name
    // tells which one failed.
    EXPECT_NE(SceneHash(world_), before) << name;
  }
}

}  // namespace
}  // namespace paw::window
