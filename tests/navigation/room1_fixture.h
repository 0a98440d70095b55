// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Room 1 as the player finds it: the real room content with its game manager, a record past
// the first-run dialogs, and the fade-in already over.

#include <nlohmann/json.hpp>
#include <string>

#include "audio/sound_manager.h"
#include "navigation/main_ctrl.h"
#include "platform/engine.h"
#include "platform/view.h"
#include "support/game_fixture.h"

namespace paw::testing {

class Room1Fixture : public GameFixture {
 protected:
  static constexpr const char* kScene = "GameScene";

  // Starts room 1 with the record's members overridden by `record`.
  void StartRoom(nlohmann::json record = nlohmann::json::object()) {
    record["createdSaveData"] = true;
    record["start_comment"] = true;
    WriteData(".savedata.json", record.dump());
    Start(kScene);
    Seconds(2.1);
    TakeSounds();
  }

  MainCtrl& ctrl() { return Controller<MainCtrl>("Main Camera"); }
  GameObject& camera() { return Object("Main Camera"); }
  Vec3 Angles() { return camera().LocalEulerAngles(); }
  float Fov() { return camera().camera->fieldOfView; }
  bool PanelShown() { return Object("CanvasCamera/BlockPanel").activeSelf(); }
  bool BackShown() { return Object("CanvasCamera/BtnBack").activeSelf(); }
  bool Tappable(const std::string& path) { return Object(path).tapTarget->enabled; }

  // Asks for a viewpoint and lets the move finish.
  void Go(const std::string& name, double settle = 2.0) {
    ctrl().MoveCameraPosition(name);
    Seconds(settle);
  }

  std::vector<std::string> TakeSounds() {
    return SoundManager::instance ? SoundManager::instance->TakePlayedNames()
                                  : std::vector<std::string>{};
  }

  // Where a player touches a piece of furniture or a control from the current pose.
  Vec2 ScreenPointOf(const std::string& path) { return engine_->dispatcher.AimPoint(Object(path)); }
  void TapAt(Vec2 p) {
    Down(p);
    Up(p);
  }
};

}  // namespace paw::testing
