// SPDX-License-Identifier: GPL-3.0-or-later
// Every scene file loads: every reference and binding names an existing object and handler.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/log.h"
#include "platform/scene_loader.h"
#include "support/game_fixture.h"

namespace paw {
namespace {

class AllScenesTest : public testing::GameFixture {};

TEST_F(AllScenesTest, EverySceneLoadsAndRunsASecond) {
  std::vector<std::string> scenes;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(PAW_CONTENT_DIR) / "scenes")) {
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      scenes.push_back(entry.path().stem());
  }
  std::sort(scenes.begin(), scenes.end());
  ASSERT_FALSE(scenes.empty());
  Start();
  for (const std::string& scene : scenes) {
    std::string error;
    EXPECT_TRUE(engine_->LoadSceneNow(scene, &error)) << scene << ": " << error;
    Seconds(1);
  }
}

TEST_F(AllScenesTest, SceneNamesAreNeverPaths) {
  Start();
  std::vector<std::string> logged;
  const LogSink previous = SetLogSink([&](std::string_view l) { logged.emplace_back(l); });
  for (const char* name : {"../../etc/passwd", "scenes/Title", "", "Title.json"}) {
    EXPECT_FALSE(engine_->LoadSceneNow(name)) << name;
  }
  SetLogSink(previous);
  EXPECT_EQ(engine_->activeSceneName(), "Title") << "a refused name leaves the scene as it was";
  // A save naming an unknown scene returns to the title instead of an empty world.
  engine_->LoadScene("NoSuchScene");
  SetLogSink([](std::string_view) {});
  Frames(1);
  SetLogSink(previous);
  EXPECT_EQ(engine_->activeSceneName(), "Title");
  EXPECT_NE(engine_->world.Find("TitleController"), nullptr);
}

}  // namespace
}  // namespace paw
