// SPDX-License-Identifier: GPL-3.0-or-later
// The dispatcher's batch look-up for many points answers as a press at each point would:
// the same handler as the first of RaycastAll's hits, over the whole screen of both rooms,
// with the interface, the overview and a close-up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dispatcher.h"
#include "platform/state_report.h"
#include "support/game_fixture.h"

namespace paw {
namespace {

class HandlersAtTest : public testing::GameFixture {
 protected:
  // The handler a press at `point` goes to, found one point at a time.
  GameObject* OneByOne(Vec2 point) {
    const std::vector<RaycastHit> hits = engine_->dispatcher.RaycastAll(point);
    for (GameObject* o = hits.empty() ? nullptr : hits.front().object; o; o = o->parent()) {
      if (o->HandlesPointer()) return o;
    }
    return nullptr;
  }
  void ExpectSameEverywhere() {
    std::vector<Vec2> points;
    for (float y = 5; y < 1920; y += 37) {
      for (float x = 5; x < 1080; x += 27) points.push_back({x, y});
    }
    const std::vector<GameObject*> batch = engine_->dispatcher.HandlersAt(points);
    ASSERT_EQ(batch.size(), points.size());
    int touchable = 0;
    for (size_t i = 0; i < points.size(); ++i) {
      GameObject* one = OneByOne(points[i]);
      touchable += one != nullptr;
      EXPECT_EQ(batch[i], one) << points[i].x << ", " << points[i].y << ": "
                               << (one ? one->Path() : "nothing");
    }
    EXPECT_GT(touchable, 100) << "the screen has things to touch";
  }
};

TEST_F(HandlersAtTest, AgreesWithOnePressAtATime) {
  struct Row {
    const char* scene;
    const char* closeUp;  // a MoveCameraPosition argument, or ""
  };
  const Row rows[] = {
      {"GameScene", ""}, {"GameScene", "chest"}, {"GameScene2", ""}, {"GameScene2", "box2"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.scene) + " " + row.closeUp);
    Play(Played(), row.scene);
    if (*row.closeUp) {
      engine_->world.ForEach([&](GameObject& o) {
        for (const Binding& b : o.onTap) {
          const auto* arg = std::get_if<std::string>(&b.arg);
          if (b.handler.ends_with(".MoveCameraPosition") && arg && *arg == row.closeUp && b.call) {
            b.call(b.arg);
            return;
          }
        }
      });
      Seconds(2);
      EXPECT_EQ(engine_->Report().cameraLocation.value_or(""), row.closeUp);
    }
    ExpectSameEverywhere();
  }
}

}  // namespace
}  // namespace paw
