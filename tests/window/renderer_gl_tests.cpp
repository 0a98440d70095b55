// SPDX-License-Identifier: GPL-3.0-or-later
// The renderer against a real OpenGL context (run under a virtual display): where things
// land on the screen, in which order, and what is left out.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frontend/png.h"
#include "gl_fixture.h"
#include "platform/view.h"

namespace paw::window {
namespace {

// Portrait, 9 to 16. The default picture of 270 by 480 is exactly a quarter of it, so it fills
// without bars.
const Vec2 kReference{1080, 1920};
const Color kSky{0.2f, 0.4f, 0.9f, 1};
const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};

struct Picture {
  glm::ivec2 size;
  std::vector<uint8_t> rgba;  // top row first
  // The colour at a pixel counted from the top-left.
  Color At(int x, int y) const {
    // Rows follow one another without gaps, four bytes to a pixel: in a picture 270 wide, pixel
    // (10, 2) starts at byte 2200.
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * size.x + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
  }
  // The pixel showing a reference-canvas point (y up), with no bars.
  Color AtReference(Vec2 point) const {
    // Scales to pixels and turns y over, since rows count downwards: (540, 960) becomes pixel
    // (135, 240) in a 270 by 480 picture. x must be at least 0 and below 1080, and y above 0 and
    // at most 1920, or the pixel lies outside the picture.
    return At(static_cast<int>(point.x / kReference.x * static_cast<float>(size.x)),
              static_cast<int>((1 - point.y / kReference.y) * static_cast<float>(size.y)));
  }
};

// Compares red, green and blue one by one and ignores alpha. The default tolerance is about 15
// steps of 255, room for rounding and blending.
bool Near(Color a, Color b, float tolerance = 0.06f) {
  return glm::all(glm::lessThan(glm::abs(Vec3(a) - Vec3(b)), Vec3(tolerance)));
}

class RendererTest : public GlSuite {
 protected:
  // Draws the world once and returns the pixels. With the default dt of 0 no time passes, so
  // repeated draws of an unchanged world can be compared.
  Picture Draw(glm::ivec2 size = {270, 480}, float dt = 0) {
    OffscreenTarget target = CreateOffscreenTarget(size.x, size.y);
    EXPECT_NE(target.framebuffer, 0u);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    renderer_->Draw(world_, Letterbox::Fit(size, kReference), dt);
    // Reads from the framebuffer bound above, so it has to come before the target is deleted.
    Picture p{size, ReadFramebuffer(size.x, size.y)};
    DeleteOffscreenTarget(target);
    return p;
  }

  GameObject& AddCamera(const std::string& name, Color background, int depth = 0) {
    GameObject& o = world_.CreateRoot(name);
    o.camera = Camera{};
    o.camera->background = background;
    o.camera->depth = depth;
    return o;
  }
  // Unlit, so that the pixels show the given colour itself and can be compared with it. The
  // reference stays valid after the world or parent takes ownership, which lets a test go on
  // changing the box.
  GameObject& AddBox(const std::string& name, Vec3 position, Color color,
                     GameObject* parent = nullptr) {
    auto box = std::make_unique<GameObject>(name);
    box->transform.position = position;
    box->mesh = MeshRenderer{true, "box", "unlit", color};
    return parent ? parent->AddChild(std::move(box)) : world_.AddRoot(std::move(box));
  }
  GameObject& AddCanvas(const std::string& name, int sortOrder) {
    GameObject& o = world_.CreateRoot(name);
    o.canvas = Canvas{sortOrder};
    return o;
  }
  // The position counts from the middle of the canvas when the parent is the canvas itself: (300,
  // 600) lands at (840, 1560) on the reference canvas.
  GameObject& AddImage(GameObject& parent, const std::string& name, Vec2 position, Vec2 size,
                       Color color, const std::string& sprite = "") {
    auto o = std::make_unique<GameObject>(name);
    o->transform.position = Vec3(position, 0);
    o->rect = RectSize{size};
    o->image = Image{true, sprite, color, false};
    return parent.AddChild(std::move(o));
  }

  World world_;
};

// The renderer and the engine's own projection (used for taps) agree on where things are,
// for a camera looking straight ahead and for one turned and tilted.
TEST_F(RendererTest, ObjectsAppearWhereTheEngineProjectsThem) {
  for (const Vec3 euler : {Vec3(0, 0, 0), Vec3(12, 30, 0)}) {
    // Both passes share one world, so the camera and boxes of the first must be gone before the
    // second adds its own.
    world_.DestroyScene();
    world_.Sweep();
    GameObject& camera = AddCamera("Camera", kSky);
    camera.transform.euler = euler;
    camera.transform.position = {0.5f, 1, -2};
    // Both boxes are placed relative to the camera, 7 ahead and then 1.2 right or 2.2 up, so they
    // keep their place on the screen however the camera is turned.
    const Vec3 ahead = camera.WorldPosition() + glm::normalize(camera.Forward()) * 7.0f;
    const Vec3 right = ahead + RightOf(camera.WorldRotation()) * 1.2f;
    const Vec3 up = ahead + UpOf(camera.WorldRotation()) * 2.2f;
    AddBox("Right", right, kRed).transform.euler = euler;
    AddBox("Up", up, kGreen).transform.euler = euler;
    const Picture p = Draw();
    const Vec3 r = WorldToScreenPoint(camera, right, kReference);
    const Vec3 u = WorldToScreenPoint(camera, up, kReference);
    EXPECT_GT(r.x, 700) << "+x is to the right";
    EXPECT_GT(u.y, 1300) << "+y is up";
    EXPECT_TRUE(Near(p.AtReference(Vec2(r)), kRed)) << euler.y;
    EXPECT_TRUE(Near(p.AtReference(Vec2(u)), kGreen)) << euler.y;
    // Looks at the mirrored place as well: a picture flipped in x or y would show a box there.
    EXPECT_TRUE(Near(p.AtReference({kReference.x - r.x, r.y}), kSky)) << "nothing on the left";
    EXPECT_TRUE(Near(p.AtReference({u.x, kReference.y - u.y}), kSky)) << "nothing below";
  }
}

// A child lands where its parents' poses put it: turned, scaled and moved, two levels deep.
TEST_F(RendererTest, ChildrenAreDrawnWhereTheirParentsPlaceThem) {
  GameObject& camera = AddCamera("Camera", kSky);
  GameObject& outer = world_.CreateRoot("Outer");
  // Stretching x by 2 outside the inner box's quarter-free turn of 25 degrees makes the order of
  // scaling, turning and moving matter; a wrong order puts the child somewhere else.
  outer.transform = {{0.4f, 0.3f, 7}, {0, 40, 0}, {2, 1, 1}};
  GameObject& inner = AddBox("Inner", {0.3f, 0.4f, 0.5f}, kGreen, &outer);
  inner.transform.euler = {0, 0, 25};
  inner.transform.scale = Vec3(0.3f);
  // Given in the inner box's units, which are 0.3 long: the offset shrinks to (-0.36, -0.45)
  // before the inner turn and the outer pose apply.
  GameObject& child = AddBox("Child", {-1.2f, -1.5f, 0}, kRed, &inner);
  const Picture p = Draw();
  const Vec3 at = WorldToScreenPoint(camera, child.WorldPosition(), kReference);
  EXPECT_TRUE(Near(p.AtReference(Vec2(at)), kRed)) << at.x << ", " << at.y;
  const Vec3 mid = WorldToScreenPoint(camera, inner.WorldPosition(), kReference);
  EXPECT_TRUE(Near(p.AtReference(Vec2(mid)), kGreen)) << mid.x << ", " << mid.y;
}

// A box mirrored in x is the same box: drawn lit, it shows the same faces in the same light,
// not its inside.
TEST_F(RendererTest, AMirroredObjectShowsItsOutside) {
  AddCamera("Camera", kSky);
  GameObject& box = AddBox("Box", {0.4f, 0.3f, 5}, {0.8f, 0.6f, 0.4f, 1});
  box.mesh->material = "";
  box.transform.euler = {25, 35, 0};
  const Picture plain = Draw();
  // A negative scale on one axis reverses the winding of every triangle on the screen. Culling
  // that ignored this would drop the outside and show the inner faces.
  box.transform.scale = {-1, 1, 1};
  const Picture mirrored = Draw();
  // A point a little in front of the box's centre. It must differ from the sky in the plain
  // picture first, or two empty pictures would count as equal.
  const Vec3 at = WorldToScreenPoint(*world_.Find("Camera"), {0.4f, 0.3f, 4.6f}, kReference);
  EXPECT_FALSE(Near(plain.AtReference(Vec2(at)), kSky));
  EXPECT_TRUE(Near(mirrored.AtReference(Vec2(at)), plain.AtReference(Vec2(at)), 0.02f));
  EXPECT_TRUE(Near(mirrored.AtReference({540, 960}), plain.AtReference({540, 960}), 0.02f));
}

TEST_F(RendererTest, NearerSurfacesHideFartherOnes) {
  AddCamera("Camera", kSky);
  // Both boxes lie on the camera's axis, so the middle pixel sees one behind the other.
  AddBox("Far", {0, 0, 8}, kGreen);
  AddBox("Near", {0, 0, 4}, kRed);
  EXPECT_TRUE(Near(Draw().AtReference({540, 960}), kRed));
}

TEST_F(RendererTest, CamerasDrawInDepthOrder) {
  // Listed out of order: the depth, not the scene, decides.
  GameObject& overlay = AddCamera("Overlay", {0, 0, 0, 1}, 2);
  // This camera draws last and sees only layer 4. Were it to clear, its black background would
  // cover the sky that Main painted.
  overlay.camera->clearColor = false;
  overlay.camera->cullingMask = 1u << 4;
  AddCamera("Main", kSky, 1);
  AddCamera("Under", {1, 1, 0, 1}, 0);
  GameObject& box = AddBox("OnOverlay", {0, 0, 5}, kRed);
  box.layer = 4;
  const Picture p = Draw();
  EXPECT_TRUE(Near(p.AtReference({540, 960}), kRed));
  // Yellow here would mean that Under drew after Main, and black that Overlay cleared.
  EXPECT_TRUE(Near(p.AtReference({100, 100}), kSky));
}

TEST_F(RendererTest, LeavesOutWhatIsCulledInactiveOrDisabled) {
  GameObject& camera = AddCamera("Camera", kSky);
  // Every layer except 3.
  camera.camera->cullingMask = ~(1u << 3);
  AddBox("OtherLayer", {-1, 2, 6}, kRed).layer = 3;
  GameObject& parent = world_.CreateRoot("Hidden");
  // Only the parent is inactive; the box below it must vanish with it.
  parent.SetActive(false);
  AddBox("UnderHidden", {1, 2, 6}, kRed, &parent);
  AddBox("Disabled", {0, -2, 6}, kRed).mesh->enabled = false;
  AddBox("Shown", {0, 0, 6}, kGreen);
  const Picture p = Draw();
  EXPECT_TRUE(Near(p.AtReference(Vec2(WorldToScreenPoint(camera, {-1, 2, 6}, kReference))), kSky));
  EXPECT_TRUE(Near(p.AtReference(Vec2(WorldToScreenPoint(camera, {1, 2, 6}, kReference))), kSky));
  EXPECT_TRUE(Near(p.AtReference(Vec2(WorldToScreenPoint(camera, {0, -2, 6}, kReference))), kSky));
  // The visible box shows that the empty places are not just a failed draw.
  EXPECT_TRUE(Near(p.AtReference({540, 960}), kGreen));
}

TEST_F(RendererTest, LitMaterialsAreShadedAndGlassShowsWhatIsBehind) {
  AddCamera("Camera", kSky);
  GameObject& wood = AddBox("Wood", {-1, 0, 6}, {0.8f, 0.6f, 0.4f, 1});
  wood.mesh->material = "wood";
  wood.transform.euler = {20, 30, 0};
  GameObject& glass = AddBox("Glass", {1, 0, 6}, {1, 1, 1, 1});
  glass.mesh->material = "glass";
  const Picture p = Draw();
  const Color lit =
      p.AtReference(Vec2(WorldToScreenPoint(*world_.Find("Camera"), {-1, 0, 5.5f}, kReference)));
  EXPECT_FALSE(Near(lit, kSky));
  // The wood's own red of 0.8 against a blue of 0.4 has to survive the shading.
  EXPECT_GT(lit.x, lit.z) << "a warm surface under a warm light";
  const Color through =
      p.AtReference(Vec2(WorldToScreenPoint(*world_.Find("Camera"), {1, 0, 6}, kReference)));
  EXPECT_FALSE(Near(through, {1, 1, 1, 1}, 0.02f));
  // The glass is white, so more blue than red can only come from the sky behind it, which has 0.9
  // blue and 0.2 red.
  EXPECT_GT(through.z, through.x) << "the blue sky shows through the glass";
}

TEST_F(RendererTest, TheInterfaceIsPlacedOnTheReferenceCanvas) {
  AddCamera("Camera", kSky);
  GameObject& canvas = AddCanvas("Canvas", 0);
  AddImage(canvas, "Corner", {300, 600}, {200, 200}, kRed);
  // A bar turned a quarter round stands upright.
  AddImage(canvas, "Bar", {-200, -400}, {400, 40}, kGreen).transform.euler.z = 90;
  const Picture p = Draw();
  EXPECT_TRUE(Near(p.AtReference({840, 1560}), kRed));
  // The image covers 740 to 940 across and 1460 to 1660 up, so this point lies 20 outside its
  // lower left corner.
  EXPECT_TRUE(Near(p.AtReference({720, 1440}), kSky)) << "the image ends at its rect";
  // The bar's middle is at (340, 560). Upright, it reaches 200 up and down but only 20 to each
  // side; left unturned, it would miss this point and cover the next one.
  EXPECT_TRUE(Near(p.AtReference({340, 560 + 150}), kGreen));
  EXPECT_TRUE(Near(p.AtReference({340 + 150, 560}), kSky));
}

TEST_F(RendererTest, CanvasesStackBySortOrderAndFadeByGroup) {
  AddCamera("Camera", kSky);
  // Created first but with the higher order, so drawing in creation order would leave green in the
  // middle.
  GameObject& top = AddCanvas("Top", 5);
  GameObject& bottom = AddCanvas("Bottom", 0);
  AddImage(top, "Red", {0, 0}, {300, 300}, kRed);
  AddImage(bottom, "Green", {0, 0}, {600, 600}, kGreen);
  GameObject& faded = AddImage(bottom, "Faded", {0, 500}, {200, 200}, kRed);
  faded.group = CanvasGroup{0.0f, true, true};
  const Picture p = Draw();
  EXPECT_TRUE(Near(p.AtReference({540, 960}), kRed));
  // 250 from the middle is past the red image's edge at 150 but inside the green one's at 300.
  EXPECT_TRUE(Near(p.AtReference({540 + 250, 960}), kGreen));
  // The faded image is centred at 1460, above the green one's edge at 1260, so only sky lies
  // behind it. With alpha 0 it must leave no trace.
  EXPECT_TRUE(Near(p.AtReference({540, 1460}), kSky));
  faded.group->alpha = 0.5f;
  const Color half = Draw().AtReference({540, 1460});
  // Half sky and half red is (0.6, 0.2, 0.45).
  EXPECT_TRUE(Near(half, glm::mix(kSky, kRed, 0.5f), 0.08f));
}

TEST_F(RendererTest, TheCanvasIsLetterboxedInAWideWindow) {
  AddCamera("Camera", kSky);
  const Picture p = Draw({400, 480});  // the canvas is 270 wide in the middle
  // The bars are (400 - 270) / 2 = 65 pixels wide on each side, so columns 20 and 380 lie well
  // inside them.
  EXPECT_FALSE(Near(p.At(20, 240), kSky));
  EXPECT_FALSE(Near(p.At(380, 240), kSky));
  EXPECT_TRUE(Near(p.At(200, 240), kSky));
}

// The target is cleared once where it can be: whatever the cameras leave uncleared still shows
// the bars' colour outside the canvas and the same colour or black inside it.
TEST_F(RendererTest, WhatNoCameraPaintsIsTheBarsColourOrBlack) {
  const Color black{0, 0, 0, 1};
  // Sampled from a drawn picture, so the test does not depend on the exact colour of the bars.
  const Color bars = Draw({400, 480}).At(20, 240);
  EXPECT_FALSE(Near(bars, black));
  EXPECT_TRUE(Near(Draw({400, 480}).At(200, 240), black)) << "no camera, letterboxed";
  EXPECT_TRUE(Near(Draw().At(135, 240), black)) << "no camera, filled";
  // A camera that does not clear leaves the bars' colour inside the canvas, whereas having no
  // camera at all leaves black.
  AddCamera("Clear", kSky).camera->clearColor = false;
  EXPECT_TRUE(Near(Draw({400, 480}).At(200, 240), bars)) << "letterboxed";
  EXPECT_TRUE(Near(Draw().At(135, 240), bars)) << "filled";
  AddCamera("Second", kRed, 1);
  EXPECT_TRUE(Near(Draw().At(135, 240), kRed)) << "a later camera clears over the first";
}

// Below full resolution the 3D view is upscaled with filtering (its edges blend), while the
// interface keeps the window's pixels and the bars stay where they were.
TEST_F(RendererTest, AReducedViewIsUpscaledUnderASharpInterface) {
  GameObject& camera = AddCamera("Camera", kSky);
  AddBox("Box", {0, 0, 5}, kRed);
  GameObject& canvas = AddCanvas("Canvas", 0);
  AddImage(canvas, "Right", {270, -700}, {540, 200}, kGreen);  // from x = 540 to 1080
  const int boxRow = static_cast<int>(
      (1 - WorldToScreenPoint(camera, {0, 0, 5}, kReference).y / kReference.y) * 480);
  struct Case {
    float scale;
    bool blends;
  };
  for (const Case c : {Case{1.0f, false}, Case{0.5f, true}, Case{0.75f, true}}) {
    SCOPED_TRACE(c.scale);
    renderer_->SetWorldScale(c.scale);
    const Picture p = Draw();
    EXPECT_TRUE(Near(p.AtReference({540, 960}), kRed));
    EXPECT_TRUE(Near(p.AtReference({100, 1800}), kSky));
    int between = 0;
    for (int x = 0; x < 270; ++x) {
      const Color at = p.At(x, boxRow);
      between += !Near(at, kRed, 0.1f) && !Near(at, kSky, 0.1f);
    }
    EXPECT_EQ(between > 0, c.blends) << between << " pixels between the box and the sky";
    const int row = static_cast<int>((1 - 260 / kReference.y) * 480);
    EXPECT_TRUE(Near(p.At(134, row), kSky, 0.02f)) << "the interface's edge, sharp";
    EXPECT_TRUE(Near(p.At(135, row), kGreen, 0.02f));
    const Picture wide = Draw({400, 480});
    EXPECT_FALSE(Near(wide.At(20, 240), kSky)) << "the bars";
    EXPECT_TRUE(Near(wide.At(200, 240), kRed));
  }
  renderer_->SetWorldScale(1);
}

// An overlay that keeps what lies below it (a veil on its kept layer over the room) shows the
// room as it is now: drawn again when anything in it changes, the veil only once.
TEST_F(RendererTest, AnOverlayKeepsTheRoomBelowItAsItIsNow) {
  GameObject& main = AddCamera("Main", kSky);
  GameObject& overlay = AddCamera("Overlay", {0, 0, 0, 1}, 1);
  overlay.camera->clearColor = false;
  overlay.camera->cullingMask = (1u << 4) | (1u << 5);
  overlay.camera->keptMask = 1u << 4;
  main.camera->cullingMask = ~((1u << 4) | (1u << 5));
  GameObject& room = AddBox("Room", {-1, 0, 5}, kRed);
  GameObject& veil = AddBox("Veil", {0, 0, 3}, {0, 0, 0, 0.5f});
  veil.transform.scale = {20, 20, 0.01f};
  veil.layer = 4;
  GameObject& item = AddBox("Item", {0.5f, 0, 2}, kGreen);
  item.transform.scale = {0.2f, 0.2f, 0.2f};
  item.layer = 5;
  const auto at = [&](const Picture& p, Vec3 point) {
    return p.AtReference(Vec2(WorldToScreenPoint(main, point, kReference)));
  };
  for (const float scale : {1.0f, 0.5f}) {
    SCOPED_TRACE(scale);
    renderer_->SetWorldScale(scale);
    room.transform.position = {-1, 0, 5};
    veil.mesh->color.w = 0.5f;
    Picture p = Draw();
    EXPECT_TRUE(Near(at(p, {-1, 0, 5}), kRed * 0.5f + Color(0, 0, 0, 0.5f)));
    EXPECT_TRUE(Near(at(p, {1.5f, 1.5f, 5}), kSky * 0.5f + Color(0, 0, 0, 0.5f)))
        << "veiled once, not twice";
    EXPECT_TRUE(Near(at(p, {0.5f, 0, 2}), kGreen)) << "the overlay's own object over it";
    p = Draw();
    EXPECT_TRUE(Near(at(p, {-1, 0, 5}), kRed * 0.5f + Color(0, 0, 0, 0.5f))) << "kept";
    room.transform.position = {1, 1, 5};
    p = Draw();
    EXPECT_TRUE(Near(at(p, {-1, 0, 5}), kSky * 0.5f + Color(0, 0, 0, 0.5f))) << "the room moved";
    veil.mesh->color.w = 0.8f;
    p = Draw();
    EXPECT_TRUE(Near(at(p, {-1, 0, 5}), kSky * 0.2f + Color(0, 0, 0, 0.8f))) << "the veil darkened";
    item.transform.position = {-0.5f, 0, 2};
    p = Draw();
    EXPECT_TRUE(Near(at(p, {-0.5f, 0, 2}), kGreen)) << "the item turns over the kept room";
    EXPECT_TRUE(Near(at(p, {0.5f, 0, 2}), kSky * 0.2f + Color(0, 0, 0, 0.8f)));
    item.transform.position = {0.5f, 0, 2};
  }
  // Kept or drawn straight, the frame is the same to the pixel.
  renderer_->SetWorldScale(1);
  const Picture kept = Draw();
  overlay.camera->keptMask = 0;
  const Picture straight = Draw();
  overlay.camera->keptMask = 1u << 4;
  EXPECT_EQ(kept.rgba, straight.rgba);
  // With the veil gone the room is drawn as it is, frame after frame.
  veil.SetActive(false);
  room.transform.position = {-1, 0, 5};
  EXPECT_TRUE(Near(at(Draw(), {-1, 0, 5}), kRed));
  room.transform.position = {1, 1, 5};
  EXPECT_TRUE(Near(at(Draw(), {-1, 0, 5}), kSky));
}

// The triangles of a still room are placed once and drawn again as they are; any change to
// what they are made from is drawn anew, the same to the pixel as a frame drawn from scratch.
TEST_F(RendererTest, WhatChangesBetweenFramesIsDrawnAnew) {
  GameObject& camera = AddCamera("Camera", kSky);
  GameObject& box = AddBox("Box", {0, 0, 5}, kRed);
  box.mesh->material = "stone";
  AddBox("Other", {-1.5f, 1, 6}, kGreen);
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"moved", [&] { box.transform.position.x += 0.4f; }},
      {"turned", [&] { box.transform.euler.y += 20; }},
      {"scaled", [&] { box.transform.scale.y *= 1.5f; }},
      {"recoloured", [&] { box.mesh->color = kGreen; }},
      {"reshaped", [&] { box.mesh->mesh = "sphere"; }},
      {"another material", [&] { box.mesh->material = "wood"; }},
      {"see-through", [&] { box.mesh->color.w = 0.5f; }},
      {"the camera stepped", [&] { camera.transform.position.x += 0.3f; }},
      {"the camera turned", [&] { camera.transform.euler.y += 5; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Picture before = Draw();
    EXPECT_EQ(Draw().rgba, before.rgba) << "a still frame is drawn the same again";
    c.change();
    const Picture after = Draw();
    EXPECT_NE(after.rgba, before.rgba);
    // From scratch: frames drawn without the box let go of what was placed with it.
    box.SetActive(false);
    for (int i = 0; i < 4; ++i) Draw();
    box.SetActive(true);
    EXPECT_EQ(Draw().rgba, after.rgba);
  }
}

TEST_F(RendererTest, SpritesAreTintedAndUnknownOnesStillShow) {
  AddCamera("Camera", kSky);
  GameObject& canvas = AddCanvas("Canvas", 0);
  AddImage(canvas, "Paw", {-250, 0}, {300, 300}, kGreen, "circle");
  AddImage(canvas, "Mystery", {250, 0}, {300, 300}, kRed, "no_such_sprite");
  const Picture p = Draw();
  EXPECT_TRUE(Near(p.AtReference({290, 960}), kGreen));
  // The corner point is about 205 from the middle, outside a circle of radius 150 but inside the
  // image's square.
  EXPECT_TRUE(Near(p.AtReference({290 - 145, 960 + 145}), kSky)) << "a circle has no corners";
  EXPECT_TRUE(Near(p.AtReference({790, 960}), kRed));
}

TEST_F(RendererTest, LabelsDrawTheirText) {
  if (!renderer_->hasFont()) GTEST_SKIP() << "no font installed";
  AddCamera("Camera", {1, 1, 1, 1});
  GameObject& canvas = AddCanvas("Canvas", 0);
  auto label = std::make_unique<GameObject>("Label");
  label->rect = RectSize{{800, 200}};
  label->text = TextLabel{true, "<size=120>ああああ</size>", 40, {0, 0, 0, 1}, "center", false};
  canvas.AddChild(std::move(label));
  const Picture p = Draw();
  int ink = 0;
  for (int y = 190; y < 290; ++y) {
    // Counts dark pixels in the middle of the picture, black text on white. At a quarter of the
    // reference size, letters of 120 are about 30 pixels high. The count asks only for a fair
    // amount of ink, as the font differs between machines.
    for (int x = 40; x < 230; ++x) ink += p.At(x, y).x < 0.5f;
  }
  EXPECT_GT(ink, 200);
  EXPECT_GE(renderer_->CachedTextCount(), 1u);
}

TEST_F(RendererTest, ParticlesFlyAndShow) {
  AddCamera("Camera", {0, 0, 0, 1});
  GameObject& sparkles = world_.CreateRoot("Sparkles");
  sparkles.transform.position = {0, 0, 4};
  sparkles.particles = ParticleEffect{};
  sparkles.particles->size = 0.6f;
  sparkles.particles->style = "dust";
  sparkles.particles->startSpeed = 0.1f;
  // Only a request so far: the particles appear when Draw passes its 0.2 seconds on. The low speed
  // keeps them near the middle pixel, which is checked below.
  sparkles.particles->Emit(30);
  const Picture p = Draw({270, 480}, 0.2f);
  EXPECT_TRUE(renderer_->Animating());
  EXPECT_FALSE(Near(p.AtReference({540, 960}), {0, 0, 0, 1}, 0.02f));
}

// Drawn at its painted size a sprite is a plain texture; drawn smaller it gets its chain.
TEST_F(RendererTest, OnlyASpriteDrawnSmallerThanPaintedHasAMipChain) {
  AddCamera("Camera", kSky);
  GameObject& canvas = AddCanvas("Canvas", 0);
  AddImage(canvas, "Heart", {0, 0}, {128, 128}, kRed, "heart");  // painted 128 square
  // Earlier tests may have left sprites in the shared renderer, so only the growth is measured. No
  // other test here names "heart"; if one did, the sprite could already be loaded and the growth
  // would be 0.
  const size_t before = renderer_->Memory().sprites.bytes;
  // At full reference size one canvas unit is one pixel, so the 128 sprite covers 128 pixels. The
  // next draw, at a quarter, covers only 32.
  Draw({1080, 1920});
  EXPECT_EQ(renderer_->Memory().sprites.bytes - before, TextureBytes(128, 128, false));
  const Picture small = Draw();
  // Exactly the size of the texture with its chain, so the plain one must not be counted beside
  // it.
  EXPECT_EQ(renderer_->Memory().sprites.bytes - before, TextureBytes(128, 128, true));
  EXPECT_TRUE(Near(small.AtReference({540, 960}), kRed));
}

// After a scene change, what the new scene does not draw goes once it has settled, and comes
// back when it is drawn again.
TEST_F(RendererTest, ANewSceneLetsGoOfTheSpritesAndTextsItDoesNotDraw) {
  AddCamera("Camera", kSky);
  GameObject& canvas = AddCanvas("Canvas", 0);
  AddImage(canvas, "Kept", {-250, 0}, {300, 300}, kGreen, "paw");
  GameObject& gone = AddImage(canvas, "Gone", {250, 0}, {300, 300}, kRed, "star");
  auto label = std::make_unique<GameObject>("Label");
  label->rect = RectSize{{800, 200}};
  label->text = TextLabel{true, "あいう", 40, {0, 0, 0, 1}, "center", false};
  GameObject& text = canvas.AddChild(std::move(label));
  Draw();
  const RendererMemory shown = renderer_->Memory();
  EXPECT_GT(shown.bytes(), 0u);

  // Announced before the objects are hidden, so the frames that follow count as the new scene.
  renderer_->SceneChanged();
  gone.SetActive(false);
  text.SetActive(false);
  // Draws one frame more than kSettleFrames, because the count includes both ends.
  for (long i = 0; i <= SpriteStore::kSettleFrames; ++i) Draw();
  EXPECT_TRUE(renderer_->TakeSceneSettled());
  // Taking the answer clears it, so each scene change is reported once.
  EXPECT_FALSE(renderer_->TakeSceneSettled());
  const RendererMemory settled = renderer_->Memory();
  EXPECT_LT(settled.sprites.count, shown.sprites.count);
  // Zero across the whole renderer, so texts left by earlier tests have to go too.
  EXPECT_EQ(settled.texts.count, 0);
  EXPECT_LT(settled.bytes(), shown.bytes());

  gone.SetActive(true);
  const Picture p = Draw();
  EXPECT_TRUE(Near(p.AtReference({790, 960}), kRed)) << "made again when drawn";
  // Only the star is made again; the other sprite was drawn all along and never left.
  EXPECT_EQ(renderer_->Memory().sprites.count, settled.sprites.count + 1);
}

}  // namespace
}  // namespace paw::window
