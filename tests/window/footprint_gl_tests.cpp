// SPDX-License-Identifier: GPL-3.0-or-later
// The fingertip measure against a real OpenGL context (run under a virtual display): an item
// a player can see and touch measures a fingertip's square; one under the item bar, behind a
// wall or behind another object's collider does not.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frontend/footprint.h"
#include "gl_fixture.h"
#include "platform/dispatcher.h"
#include "platform/view.h"

namespace paw::window {
namespace {

const Vec2 kReference{1080, 1920};
const glm::ivec2 kWindow{540, 960};

class FootprintTest : public GlSuite {
 protected:
  void SetUp() override {
    GlSuite::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    camera_ = &world_.CreateRoot("Camera");
    camera_->camera = Camera{};
  }

  // A box the player takes with a tap, `size` metres wide, at `at` in front of the camera.
  GameObject& AddItem(const std::string& name, Vec3 at, float size = 0.5f) {
    GameObject& o = world_.CreateRoot(name);
    o.transform.position = at;
    o.transform.scale = Vec3(size);
    o.mesh = MeshRenderer{true, "box", "unlit", {1, 0, 0, 1}};
    o.tapTarget = TapTarget{};
    Take(o);
    return o;
  }
  static void Take(GameObject& o) {
    o.onTap.push_back(Binding{"Test.Take", {}, nullptr, [](const HandlerArg&) {}});
  }
  // The item bar: a strip along the bottom 200 canvas px that draws, and takes no touch.
  GameObject& AddBar(bool takesTouches) {
    GameObject& canvas = world_.CreateRoot("CanvasItems");
    canvas.canvas = Canvas{1};
    auto bar = std::make_unique<GameObject>("ItemBar");
    bar->transform.position = {0, -860, 0};
    bar->rect = RectSize{{1080, 200}};
    bar->image = Image{true, "", {0.5f, 0.4f, 0.3f, 1}, takesTouches};
    return canvas.AddChild(std::move(bar));
  }
  // The world point at the canvas point's pixel, `depth` metres ahead.
  Vec3 At(Vec2 canvas, float depth) const {
    return ScreenToWorldPoint(*camera_, canvas, depth, kReference);
  }
  Footprint Measure(const GameObject& o) {
    const InputDispatcher dispatcher(world_, kReference);
    return MeasureFootprint(renderer_->DrawIds(world_, kWindow), o, dispatcher);
  }

  World world_;
  GameObject* camera_ = nullptr;
};

// In the open, the square lies on the item and its centre is where the item is on the canvas.
TEST_F(FootprintTest, AnItemInTheOpenShowsAFingertipWhereItLies) {
  const GameObject& item = AddItem("Item", At({700, 1200}, 5));
  AddBar(true);
  const Footprint f = Measure(item);
  EXPECT_EQ(f.fingertip, 24);
  EXPECT_TRUE(f.Enough()) << f.side;
  // 0.5 m at 5 m: about 166 canvas px, 83 window px; the face seen is the nearer, larger one.
  EXPECT_GE(f.side, 80);
  EXPECT_LE(f.side, 100);
  // Off the axis the box shows a side too, so the square sits a little off its centre; a tap
  // at the square's centre takes the item.
  EXPECT_NEAR(f.center.x, 700, 20);
  EXPECT_NEAR(f.center.y, 1200, 20);
  const InputDispatcher dispatcher(world_, kReference);
  EXPECT_EQ(dispatcher.HandlersAt({f.center}).front(), &item);
  // A larger window holds a larger fingertip, and the same item in proportion.
  EXPECT_EQ(FingertipFor(1080), 48);
}

// What the bar draws over cannot be touched, whether or not the bar itself takes touches;
// a wall or a picture in front hides an item as much; glass and a faint veil do not.
TEST_F(FootprintTest, AnItemUnderTheBarOrBehindAWallIsNotReachable) {
  struct Row {
    const char* what;
    Vec2 at;   // on the canvas
    bool bar;  // the bar is drawn
    bool barTakesTouches;
    const char* between;  // what stands between: "", "wall", "glass", "veil", "picture"
    bool reachable;
  };
  const Row rows[] = {
      {"above the bar", {540, 500}, true, true, "", true},
      {"under a bar that takes touches", {540, 100}, true, true, "", false},
      {"under a bar that only draws", {540, 100}, true, false, "", false},
      {"the same place without the bar", {540, 100}, false, false, "", true},
      {"behind a wall", {540, 960}, false, false, "wall", false},
      {"behind glass", {540, 960}, false, false, "glass", true},
      {"behind a faint veil", {540, 960}, false, false, "veil", true},
      {"behind a picture in the room", {540, 960}, false, false, "picture", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    world_.DestroyScene();
    world_.Sweep();
    SetUp();
    const GameObject& item = AddItem("Item", At(row.at, 5), 0.3f);
    if (row.bar) AddBar(row.barTakesTouches);
    const std::string between = row.between;
    if (!between.empty()) {
      GameObject& front = world_.CreateRoot("Between");
      front.transform.position = At(row.at, 3);
      if (between == "picture") {
        front.sprite = SpriteRenderer{true, "", {1, 1, 1, 1}, {1, 1}};
      } else {
        const bool glass = between == "glass";
        front.mesh = MeshRenderer{true,
                                  "box",
                                  glass ? "glass" : "unlit",
                                  {0.9f, 0.9f, 0.9f, between == "veil" ? 0.3f : 1.0f}};
      }
    }
    const Footprint f = Measure(item);
    EXPECT_EQ(f.Enough(), row.reachable) << f.side;
    if (!row.reachable) {
      EXPECT_EQ(f.side, 0);
    }
  }
}

// A piece in plain sight whose touches land on another object's collider in front of it
// cannot be taken; without that collider it can. A bare collider (nothing of its own drawn)
// measures the surfaces inside it.
TEST_F(FootprintTest, AColliderInFrontShadowsAVisiblePiece) {
  const GameObject& piece = AddItem("Piece", At({540, 960}, 5), 0.4f);
  GameObject& lid = world_.CreateRoot("LidCollider");
  lid.transform.position = At({540, 960}, 3);
  lid.transform.scale = Vec3(1.5f);
  lid.tapTarget = TapTarget{};
  Take(lid);
  const Footprint shadowed = Measure(piece);
  EXPECT_EQ(shadowed.side, 0);
  const Footprint bare = Measure(lid);
  EXPECT_TRUE(bare.Enough()) << "the piece's surface lies inside the lid's collider";
  EXPECT_LT(bare.side, 140) << "and nothing else is drawn there";
  lid.tapTarget->enabled = false;
  EXPECT_TRUE(Measure(piece).Enough());
}

}  // namespace
}  // namespace paw::window
