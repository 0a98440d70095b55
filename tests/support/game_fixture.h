// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A real engine with every game controller, the real content and a fresh data directory.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/controllers.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "save/save_data.h"
#include "support/save_words_print.h"

namespace paw::testing {

class GameFixture : public ::testing::Test {
 protected:
  GameFixture() {
    RegisterGameControllers(registry_);
    static int serial = 0;
    dataDir_ = std::filesystem::temp_directory_path() /
               ("paw-game-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
  }
  ~GameFixture() override {
    engine_.reset();
    std::filesystem::remove_all(dataDir_);
  }

  // Starts the engine (after the test has placed any files in the data directory).
  Engine& Start(const std::string& scene = "Title", const std::string& language = "en") {
    EngineConfig config;
    config.contentDir = PAW_CONTENT_DIR;
    config.dataDir = dataDir_;
    config.systemLanguage = language;
    config.homePageUrl = homePageUrl_;
    config.reportPageUrl = reportPageUrl_;
    engine_ = std::make_unique<Engine>(config, registry_);
    std::string error;
    EXPECT_TRUE(engine_->LoadSceneNow(scene, &error)) << error;
    return *engine_;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(1.0 / 60);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  // Raw pointer events, one frame each, as a finger on the screen.
  void Down(Vec2 p) {
    engine_->input.QueuePointerDown(p);
    Frames(1);
  }
  void Move(Vec2 p) {
    engine_->input.QueuePointerMove(p);
    Frames(1);
  }
  void Up(Vec2 p) {
    engine_->input.QueuePointerUp(p);
    Frames(1);
  }
  // The object at `path`; a missing one stops the test with a fatal failure.
  GameObject& Object(const std::string& path) {
    GameObject* o = engine_->world.Find(path);
    if (!o) StopTest("no object at '" + path + "'");
    return *o;
  }
  // The controller of type T on the object at `path`; a missing one stops the test.
  template <class T>
  T& Controller(const std::string& path) {
    T* c = Object(path).GetController<T>();
    if (!c) StopTest("the object at '" + path + "' has no such controller");
    return *c;
  }
  // Records a fatal failure and leaves the test body: a look-up that returns a reference
  // cannot ASSERT, and going on would dereference nothing.
  [[noreturn]] static void StopTest(const std::string& why) {
    [&] { FAIL() << why; }();
    throw StoppedTest{};
  }
  struct StoppedTest {};
  void WriteData(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(WriteFileAtomic(dataDir_ / name, bytes));
  }
  // A record past the first-run dialogs, as a returning player's.
  static SaveData Played() {
    SaveData record;
    record.createdSaveData = true;
    record.start_comment = true;
    return record;
  }
  // Starts `scene` from `record` and lets the opening fade end.
  void Play(const SaveData& record, const std::string& scene = "GameScene") {
    WriteData(".savedata.json", SerializeSaveData(record));
    Start(scene);
    Seconds(2);
  }
  // The same from a partial record in the save file's form (missing members take their
  // defaults), past the first-run dialogs, in English.
  void PlayRecord(nlohmann::json record, const std::string& scene) {
    record["createdSaveData"] = true;
    record["start_comment"] = true;
    record["selectLang"] = "en";
    WriteData(".savedata.json", record.dump());
    Start(scene);
    Seconds(2.1);
  }

  ControllerRegistry registry_;
  std::filesystem::path dataDir_;
  // What the home and report buttons open, as a build sets them; a test may change them
  // before Start.
  std::string homePageUrl_ = "https://home.example/paw/";
  std::string reportPageUrl_ = "file:///usr/share/doc/pawescape/report.html";
  std::unique_ptr<Engine> engine_;
};

}  // namespace paw::testing
