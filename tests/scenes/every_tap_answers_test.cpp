// SPDX-License-Identifier: GPL-3.0-or-later
// Every tap target a player can touch answers a tap: for both rooms, from records early,
// midway and late in the game, at every viewpoint the record lets the camera reach, each
// target in view is tapped with raw pointer events where a finger would land on it, and
// within a second the camera must move, a sound play, a message show or something move.

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "navigation/tap_pulse.h"
#include "navigation/viewpoint_camera.h"
#include "platform/engine.h"
#include "platform/state_report.h"
#include "platform/view.h"
#include "shell/game_manager.h"
#include "shell/menu.h"
#include "support/game_fixture.h"

namespace paw {
namespace {

struct RecordCase {
  const char* scene;
  const char* record;  // a start record of the play tests
};

// The prologue, and early, midway and late in each room.
const RecordCase kRecords[] = {
    {"GameScenePrologue", "prologue_tutorial"}, {"GameScene", "room1_overview"},
    {"GameScene", "room1_chest_books"},         {"GameScene", "room1_unlocked"},
    {"GameScene2", "room2_overview"},           {"GameScene2", "room2_dev_puzzle_lock"},
    {"GameScene2", "room2_dev_door_normal"},
};

// The poses an overview is looked around in: level, and looking down at the floor.
struct Heading {
  float pitch, yaw;
};
const std::vector<Heading> kHeadings = [] {
  std::vector<Heading> all;
  for (float pitch : {0.0f, 25.0f}) {
    for (float yaw = 0; yaw < 360; yaw += 45) all.push_back({pitch, yaw});
  }
  return all;
}();

void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.scene << " from " << c.record; }

std::string ReadRecord(const std::string& name) {
  std::ifstream in(std::string(PAW_TEST_DIR) + "/play/" + name + ".save.json");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// What one object shows: its pose and whether it is switched on.
struct Look {
  Vec3 position, euler, scale;
  bool active;
  bool operator==(const Look&) const = default;
};

class EveryTapAnswersTest : public testing::GameFixture,
                            public ::testing::WithParamInterface<RecordCase> {
 protected:
  // Loads the scene from the record and walks the camera along `path`; false when a step
  // does not arrive where it was meant to.
  bool Enter(const RecordCase& c, const std::vector<std::string>& path) {
    engine_.reset();
    WriteData(".savedata.json", record_);
    Start(c.scene);
    Seconds(2.5);
    for (const std::string& step : path) {
      camera().MoveCameraPosition(step);
      Settle();
      if (PlaceName(camera().cameraLocation) != step) return false;
    }
    return true;
  }
  ViewpointCamera& camera() {
    GameObject* main = engine_->MainCamera();
    if (!main) StopTest("no main camera");
    ViewpointCamera* c = main->GetController<ViewpointCamera>();
    if (!c) StopTest("the main camera has no viewpoint controller");
    return *c;
  }
  // Lets a camera move and whatever it holds the input for run out.
  void Settle() {
    for (int i = 0; i < 8 * 60; ++i) {
      Frames(1);
      if (!camera().cameraTween.IsActive() && engine_->dispatcher.enabled()) break;
    }
    Frames(2);
  }
  void Face(Heading heading) {
    ViewpointCamera& c = camera();
    c.newAngle = {heading.pitch, heading.yaw, 0};
    engine_->MainCamera()->transform.euler = c.newAngle;
    Frames(1);
  }

  std::map<const GameObject*, Look> Looks() const {
    std::map<const GameObject*, Look> looks;
    engine_->world.ForEach([&](GameObject& o) {
      looks[&o] = {o.transform.position, o.transform.euler, o.transform.scale, o.activeSelf()};
    });
    return looks;
  }
  // Objects that move on their own (idle animations, the tap feedback), learnt by watching.
  void LearnRestless(int frames) {
    auto before = Looks();
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      const auto now = Looks();
      for (const auto& [o, look] : now) {
        const auto was = before.find(o);
        if (was == before.end() || !(was->second == look)) restless_.insert(o);
      }
      before = now;
    }
  }
  // Feedback every touch gets, wherever it lands, is no answer.
  static bool TouchFeedback(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent()) {
      if (p->name() == "TouchEffects" || p->GetController<TapPulse>()) return true;
    }
    return false;
  }
  std::string Message() { return engine_->Report().message.value_or(""); }
  std::string Record() {
    std::string bytes;
    engine_->world.ForEach([&](GameObject& o) {
      if (auto* gm = o.GetController<GameManager>()) bytes = SerializeSaveData(gm->saveData);
    });
    return bytes;
  }
  std::vector<std::string> TakeSounds() {
    return SoundManager::instance ? SoundManager::instance->TakePlayedNames()
                                  : std::vector<std::string>{};
  }

  struct Answer {
    std::string what;      // empty: nothing answered
    bool changed = false;  // the room is no longer as it was before the tap
  };
  // Taps at `at` with raw pointer events and watches for a second.
  Answer TapAndWatch(Vec2 at) {
    const std::string location = std::string(PlaceName(camera().cameraLocation));
    const Transform pose = engine_->MainCamera()->transform;
    const float fov = engine_->MainCamera()->camera->fieldOfView;
    const std::string message = Message();
    const std::string record = Record();
    const auto before = Looks();
    TakeSounds();
    Down(at);
    Up(at);
    Answer a;
    for (int i = 0; i < 60 && a.what.empty(); ++i) {
      if (i > 0) Frames(1);
      if (engine_->sceneLoadPending() || engine_->activeSceneName().rfind("GameScene", 0) != 0) {
        a = {"a scene change", true};
        break;
      }
      GameObject* main = engine_->MainCamera();
      if (!main || PlaceName(camera().cameraLocation) != location ||
          main->camera->fieldOfView != fov || main->transform.position != pose.position ||
          main->transform.euler != pose.euler) {
        a = {"a camera move", true};
      } else if (!TakeSounds().empty()) {
        a.what = "a sound";
      } else if (Message() != message) {
        a.what = "a message";
      } else if (const GameObject* moved = Moved(before)) {
        a = {"a motion of " + moved->Path(), true};
      }
    }
    if (a.what.empty()) return a;
    // Let the answer play out; a room left otherwise than the tap found it starts afresh.
    Seconds(0.5);
    a.changed = a.changed || Record() != record || Moved(before);
    return a;
  }
  // The first object, neither restless nor touch feedback, that looks otherwise than before.
  const GameObject* Moved(const std::map<const GameObject*, Look>& before) const {
    for (const auto& [o, look] : Looks()) {
      if (restless_.count(o) || TouchFeedback(*o)) continue;
      const auto was = before.find(o);
      if (was == before.end() || !(was->second == look)) return o;
    }
    return nullptr;
  }

  std::string record_;
  std::set<const GameObject*> restless_;
};

TEST_P(EveryTapAnswersTest, EveryTargetInViewAnswersATap) {
  const RecordCase& c = GetParam();
  record_ = ReadRecord(c.record);
  ASSERT_FALSE(record_.empty()) << c.record;
  ASSERT_TRUE(Enter(c, {}));
  // The viewpoints a tap leads to, walked in the order they are found, each entered afresh
  // from the record by the camera's own moves.
  std::deque<std::pair<std::string, std::vector<std::string>>> queue{
      {std::string(PlaceName(camera().cameraLocation)), {}}};
  std::set<std::string> seen{std::string(PlaceName(camera().cameraLocation))};
  while (!queue.empty()) {
    const auto [viewpoint, path] = queue.front();
    queue.pop_front();
    if (!Enter(c, path)) continue;
    // An overview is looked at all round; a close-up has its one pose.
    std::vector<std::optional<Heading>> poses{std::nullopt};
    if (camera().rangeOfMotion == kFullMotion) poses.assign(kHeadings.begin(), kHeadings.end());
    for (const std::optional<Heading> heading : poses) {
      const std::string where = std::string(c.scene) + " from " + c.record + " at " + viewpoint +
                                (heading ? " facing " + std::to_string(int(heading->yaw)) +
                                               " pitched " + std::to_string(int(heading->pitch))
                                         : "");
      const auto pose = [&] {
        if (heading) Face(*heading);
        restless_.clear();
        LearnRestless(30);
      };
      pose();
      std::set<std::string> tried;
      for (;;) {
        // The next untried target in view; the view is read afresh after every tap.
        const std::vector<TapSpot> spots =
            TapTargetsInView(engine_->world, *engine_->MainCamera(), engine_->dispatcher);
        const auto next = std::find_if(spots.begin(), spots.end(), [&](const TapSpot& s) {
          return !tried.count(s.target->Path());
        });
        if (next == spots.end()) break;
        const std::string target = next->target->Path();
        tried.insert(target);
        const Answer a = TapAndWatch(next->at);
        EXPECT_FALSE(a.what.empty()) << "silent tap: " << where << ": " << target;
        if (!a.changed) continue;
        if (engine_->activeSceneName() == c.scene && !engine_->sceneLoadPending()) {
          Settle();
          const std::string arrived = std::string(PlaceName(camera().cameraLocation));
          if (seen.insert(arrived).second) {
            std::vector<std::string> longer = path;
            longer.push_back(arrived);
            queue.push_back({arrived, longer});
          }
        }
        ASSERT_TRUE(Enter(c, path)) << where;
        pose();
      }
    }
  }
}

// The interface's own controls: the header, the item bar, the back button and every control
// of the menu's panels, at the record's first viewpoint and at a close-up.
TEST_P(EveryTapAnswersTest, EveryControlInSightAnswersATap) {
  const RecordCase& c = GetParam();
  record_ = ReadRecord(c.record);
  ASSERT_FALSE(record_.empty()) << c.record;
  ASSERT_TRUE(Enter(c, {}));
  const Place start = camera().cameraLocation;
  // A close-up the room offers from there, for the back button.
  std::string closeUp;
  for (const ViewpointLink& l : camera().Viewpoints()) {
    if (!closeUp.empty() || l.name == start) continue;
    if (std::find(l.from.begin(), l.from.end(), start) != l.from.end() &&
        Enter(c, {std::string(PlaceName(l.name))}) && camera().rangeOfMotion != kFullMotion) {
      closeUp = PlaceName(l.name);
    }
  }
  struct Screen {
    std::string name;
    std::vector<std::string> path;
    void (Menu::*open)();
  };
  std::vector<Screen> screens = {{"the room", {}, nullptr},
                                 {"the menu", {}, &Menu::OnClickMenu},
                                 {"the album", {}, &Menu::OnClickAlbum},
                                 {"the tips", {}, &Menu::OnClickHint}};
  if (!closeUp.empty()) screens.push_back({"the close-up " + closeUp, {closeUp}, nullptr});
  for (const Screen& screen : screens) {
    const std::string where = std::string(c.scene) + " from " + c.record + " on " + screen.name;
    const auto show = [&] {
      ASSERT_TRUE(Enter(c, screen.path)) << where;
      if (screen.open) {
        (Controller<Menu>("CameraMenu/CanvasMenu").*screen.open)();
        Seconds(0.5);
      }
      restless_.clear();
      LearnRestless(30);
    };
    show();
    std::set<std::string> tried;
    for (;;) {
      // The next untried control that a finger meets first at its middle.
      GameObject* next = nullptr;
      engine_->world.ForEach([&](GameObject& o) {
        if (next || !CanvasOf(o) || !o.HandlesPointer() || !o.activeInHierarchy() ||
            tried.count(o.Path()))
          return;
        if (o.button && !o.button->interactable) return;
        const auto hits = engine_->dispatcher.RaycastAll(PlaceRect(o, engine_->screen()).Center());
        if (hits.empty() || !hits.front().interface) return;
        GameObject* handler = hits.front().object;
        while (handler && !handler->HandlesPointer()) handler = handler->parent();
        if (handler == &o) next = &o;
      });
      if (!next) break;
      const std::string control = next->Path();
      tried.insert(control);
      const Answer a = TapAndWatch(PlaceRect(*next, engine_->screen()).Center());
      EXPECT_FALSE(a.what.empty()) << "silent tap: " << where << ": " << control;
      if (a.changed) show();
    }
    EXPECT_FALSE(tried.empty()) << where << ": no control in sight";
  }
}

INSTANTIATE_TEST_SUITE_P(Records, EveryTapAnswersTest, ::testing::ValuesIn(kRecords),
                         [](const ::testing::TestParamInfo<RecordCase>& row) {
                           return std::string(row.param.record);
                         });

}  // namespace
}  // namespace paw
