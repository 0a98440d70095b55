// SPDX-License-Identifier: GPL-3.0-or-later
// The spatial conventions: left-handed, y up, yaw right, pitch down, roll first.

#include "platform/math.h"

#include <gtest/gtest.h>

#include "platform/game_object.h"
#include "platform/view.h"

namespace paw {
namespace {

// Checks the angle conversions, the parent chain and the camera projection, partly against values
// worked out by hand and partly by running one function's result back through its inverse. The
// vector checks pass through ExpectNear, which allows 1e-4 per component and prints `what`, so a
// failing table row can be told from the others. The axis directions are pinned first, and the
// hierarchy and camera tests rest on the same turns.
void ExpectNear(Vec3 a, Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST(Math, EulerAnglesTurnTheForwardAxisAsTheGameExpects) {
  struct Case {
    const char* name;
    Vec3 euler;
    Vec3 forward;
  };
  // The last row fixes the order. Pitch 45 tilts (0, 0, 1) to (0, -0.707, 0.707), then yaw 90
  // carries z over to x. Yaw first would give (1, 0, 0), which a pitch about x leaves alone.
  const Case cases[] = {
      {"identity looks along +z", {0, 0, 0}, {0, 0, 1}},
      {"yaw 90 turns right", {0, 90, 0}, {1, 0, 0}},
      {"yaw 270 turns left", {0, 270, 0}, {-1, 0, 0}},
      {"pitch 90 looks down", {90, 0, 0}, {0, -1, 0}},
      {"pitch -90 looks up", {-90, 0, 0}, {0, 1, 0}},
      {"roll leaves forward alone", {0, 0, 45}, {0, 0, 1}},
      {"pitch then yaw", {45, 90, 0}, {0.70711f, -0.70711f, 0}},
  };
  for (const Case& c : cases) ExpectNear(ForwardOf(EulerToQuat(c.euler)), c.forward, c.name);
  // The roll applies first: with roll 90 the object's right axis points up before yaw.
  ExpectNear(RightOf(EulerToQuat({0, 90, 90})), {0, 1, 0}, "roll first");
}

TEST(Math, EulerRoundTripReportsAnglesIn0To360) {
  const Vec3 cases[] = {{11, 180, 0}, {-30, 359.9f, 0}, {33, 270, 0}, {-15, 120, 0}, {20, -15, 30}};
  for (const Vec3& e : cases) {
    const Vec3 back = QuatToEuler(EulerToQuat(e));
    const Vec3 want = NormalizeEuler(e);
    // Compared as an angle difference, so values on either side of the 0/360 seam count as close.
    // A pitch of -30 is expected back as 330.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(DeltaAngle(back[i], want[i]), 0, 1e-3f) << e[i];
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(back[i] >= 0 && back[i] < 360);
  }
}

TEST(Math, AngleHelpers) {
  EXPECT_FLOAT_EQ(Repeat360(-10), 350);
  EXPECT_FLOAT_EQ(Repeat360(720), 0);
  EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
  // An exact half turn could go either way; it is reported as positive.
  EXPECT_FLOAT_EQ(DeltaAngle(0, 180), 180);
}

TEST(Math, WorldTransformsFollowTheParentChain) {
  GameObject parent("rig");
  parent.transform.position = {1, 2, 3};
  parent.transform.euler = {0, 90, 0};
  parent.transform.scale = {2, 2, 2};
  GameObject& child = parent.AddChild(std::make_unique<GameObject>("cam"));
  child.transform.position = {0, 0, 1};
  // The child's (0, 0, 1) is doubled to (0, 0, 2), turned by yaw 90 to (2, 0, 0) and added to (1,
  // 2, 3).
  ExpectNear(child.WorldPosition(), {3, 2, 3}, "one unit forward of a turned, doubled rig");
  ExpectNear(child.Forward(), {1, 0, 0}, "inherits the yaw");
}

TEST(Math, ScreenRaysAndProjectionAgree) {
  GameObject cam("cam");
  cam.camera = Camera{};
  cam.camera->fieldOfView = 53;
  cam.transform.position = {0, 1.6f, 0.9f};
  cam.transform.euler = {11, 180, 0};
  const Vec2 screen(1080, 1920);
  for (const Vec2 p : {Vec2(540, 960), Vec2(100, 1800), Vec2(1000, 50)}) {
    const Vec3 world = ScreenToWorldPoint(cam, p, 4, screen);
    const Vec3 back = WorldToScreenPoint(cam, world, screen);
    EXPECT_NEAR(back.x, p.x, 0.01f);
    EXPECT_NEAR(back.y, p.y, 0.01f);
    // The depth handed to ScreenToWorldPoint comes back as z.
    EXPECT_NEAR(back.z, 4, 1e-4f);
    const Ray ray = ScreenPointToRay(cam, p, screen);
    ExpectNear(glm::normalize(world - ray.origin), ray.direction, "ray through the point");
  }
  EXPECT_TRUE(InFrustum(cam, cam.transform.position + cam.Forward() * 3.0f, Vec3(0.1f), screen));
  // A point behind the camera on its axis would project to the middle of the screen, so the test
  // must also heed the side it lies on.
  EXPECT_FALSE(InFrustum(cam, cam.transform.position - cam.Forward() * 3.0f, Vec3(0.1f), screen));
}

}  // namespace
}  // namespace paw
