// SPDX-License-Identifier: GPL-3.0-or-later
// Weak handles to scene objects.

#include "platform/object_ref.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/world.h"

namespace paw {
namespace {

TEST(ObjectRefTest, GoesNullWhenItsObjectIsDestroyedAndStaysNullOnceFreed) {
  World world;
  GameObject& box = world.CreateRoot("Box");
  GameObject& lid = box.AddChild(std::make_unique<GameObject>("Lid"));
  const ObjectRef boxRef(&box);
  const ObjectRef lidRef(&lid);
  int calls = 0;
  auto hook = WhileAlive(lidRef, [&](int n) { calls += n; });
  auto asks = WhileAlive(lidRef, [] { return std::string("open"); });

  EXPECT_EQ(boxRef.get(), &box);
  EXPECT_TRUE(lidRef == &lid);
  EXPECT_FALSE(ObjectRef());
  EXPECT_FALSE(ObjectRef(nullptr));
  hook(2);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(asks(), "open");

  // Destroyed with its parent: gone for its holders at once, memory freed only by the sweep.
  world.Destroy(box);
  EXPECT_FALSE(boxRef);
  EXPECT_EQ(lidRef.get(), nullptr);
  EXPECT_EQ(lidRef.unlessFreed(), &lid);
  hook(2);
  EXPECT_EQ(calls, 2) << "a hook of a destroyed object does nothing";
  EXPECT_EQ(asks(), "") << "and answers with the default";

  world.Sweep();
  EXPECT_EQ(boxRef.unlessFreed(), nullptr);
  EXPECT_EQ(lidRef.unlessFreed(), nullptr);
  EXPECT_FALSE(lidRef == &lid);
}

}  // namespace
}  // namespace paw
