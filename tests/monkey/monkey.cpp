// SPDX-License-Identifier: GPL-3.0-or-later
#include "monkey/monkey.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/app.h"
#include "app/play_driver.h"
#include "audio/sound_manager.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/state_report.h"
#include "save/save_data.h"

namespace paw::monkey {
namespace {

using nlohmann::ordered_json;

constexpr int kHatchChapter = 999;
constexpr int kLastRoom1Chapter = 37;

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string Shown(Vec3 v) {
  std::ostringstream s;
  s << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return s.str();
}

// Words of an item that mean it is not in the player's hand: lying where it was found, put
// in place, or spent.
bool NotInHand(const std::string& word) {
  static const char* const kWords[] = {"", "used", "set", "put", "sink"};
  return std::find(std::begin(kWords), std::end(kWords), word) != std::end(kWords);
}

// The record's word for the item of bar button `name` ("itemBtn_" stripped): its own member
// (itemStick1, itemSekiban_full), else the array of its family (bone1..bone3 are itemBone's
// elements, in the order of their numbers among the family's buttons).
const ordered_json* ItemWord(const ordered_json& save, const std::string& name,
                             const std::vector<std::string>& buttons) {
  std::string member = "item" + name;
  member[4] = static_cast<char>(std::toupper(static_cast<unsigned char>(member[4])));
  if (const auto it = save.find(member); it != save.end() && it->is_string()) return &*it;
  const size_t digits = member.find_last_not_of("0123456789") + 1;
  const auto family = save.find(member.substr(0, digits));
  if (digits == member.size() || family == save.end() || !family->is_array()) return nullptr;
  const std::string stem = name.substr(0, name.size() - (member.size() - digits));
  std::vector<std::string> siblings;
  for (const std::string& b : buttons) {
    if (b.size() > stem.size() && b.compare(0, stem.size(), stem) == 0 &&
        b.find_first_not_of("0123456789", stem.size()) == std::string::npos) {
      siblings.push_back(b);
    }
  }
  std::sort(siblings.begin(), siblings.end());
  const auto at =
      static_cast<size_t>(std::find(siblings.begin(), siblings.end(), name) - siblings.begin());
  return at < family->size() && (*family)[at].is_string() ? &(*family)[at] : nullptr;
}

// Keeps the game's log out of the way (a million events log a great deal) but remembers its
// last lines for a failure's report.
class QuietLog {
 public:
  QuietLog() {
    previous_ = SetLogSink([this](std::string_view line) {
      lines_.emplace_back(line);
      if (lines_.size() > kKept) lines_.erase(lines_.begin());
    });
  }
  ~QuietLog() { SetLogSink(std::move(previous_)); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;
  std::string Tail() const {
    std::string out;
    for (const std::string& line : lines_) out += "  log: " + line + "\n";
    return out;
  }

 private:
  static constexpr size_t kKept = 12;
  std::vector<std::string> lines_;
  LogSink previous_;
};

std::string Num(float v) { return std::to_string(std::lround(v)); }

}  // namespace

double ChapterRank(int chapter) {
  return chapter == kHatchChapter ? kLastRoom1Chapter + 0.5 : chapter;
}

std::string Watch::AfterFrame() {
  heldFrames_ = engine_.dispatcher.enabled() ? 0 : heldFrames_ + 1;
  if (heldFrames_ > kMaxHeldFrames) {
    return "input held for " + std::to_string(heldFrames_ / 60) + " s in " +
           engine_.activeSceneName();
  }
  const GameObject* cam = engine_.MainCamera();
  if (!cam) return "";
  const Vec3 world = cam->WorldPosition();
  if (!Finite(cam->transform.position) || !Finite(cam->transform.euler) || !Finite(world) ||
      !std::isfinite(cam->camera->fieldOfView)) {
    return "camera not finite: position " + Shown(cam->transform.position) + ", angles " +
           Shown(cam->transform.euler) + ", field of view " +
           std::to_string(cam->camera->fieldOfView);
  }
  return "";
}

std::string Watch::AfterEvent() {
  if (engine_.input.held()) return "the pointer is still held after the finger went up";
  const StateReport report = engine_.Report();
  if (!report.save) return "";
  const ordered_json& save = *report.save;
  const int chapter = save.value("gameChapter", 0);
  const double rank = ChapterRank(chapter);
  // The title alone starts a record over (its reset dialog).
  if (rank < chapterRank_ && engine_.activeSceneName() != "Title") {
    return "the chapter went back to " + std::to_string(chapter) + " in " +
           engine_.activeSceneName();
  }
  chapterRank_ = rank;
  const SaveParse parsed = ParseSaveData(save.dump());
  if (!parsed.valid) return "the record is no JSON object";
  if (!parsed.repairs.empty()) return "a member out of its set: " + parsed.repairs.front();
  return "";
}

std::string Watch::WhenSettled() {
  const StateReport report = engine_.Report();
  if (!report.save) return "";
  std::vector<std::pair<std::string, bool>> buttons;  // item name, shown in the bar
  engine_.world.ForEach([&](GameObject& o) {
    constexpr std::string_view kPrefix = "itemBtn_";
    if (o.destroyed() || o.name().rfind(kPrefix, 0) != 0) return;
    buttons.emplace_back(o.name().substr(kPrefix.size()), o.activeSelf());
  });
  std::vector<std::string> names;
  for (const auto& [name, shown] : buttons) names.push_back(name);
  const auto placed = [&](const std::string& name) -> std::string {
    const ordered_json* word = ItemWord(*report.save, name, names);
    if (!word || !NotInHand(word->get<std::string>())) return "";
    return " while the record has it \"" + word->get<std::string>() + "\"";
  };
  for (const auto& [name, shown] : buttons) {
    if (const std::string why = placed(name); shown && !why.empty())
      return "item " + name + " shows in the bar" + why;
  }
  // Selected in the bar, or turned in the zoom view: in the hand too.
  for (const auto& held : {report.selectItem, report.currentZoomItem}) {
    if (!held || held->empty()) continue;
    if (const std::string why = placed(*held); !why.empty())
      return "item " + *held + " is in hand" + why;
  }
  return "";
}

std::vector<std::string> RandomEvent(Engine& engine, std::mt19937_64& random) {
  const Vec2 screen = engine.screen();
  const auto uniform = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random);
  };
  const auto integer = [&](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
  };
  // Where a finger lands: on something that takes touches half the time (a uniform point
  // rarely finds a small button), anywhere on the screen most of the rest, now and then
  // just off its edge.
  std::vector<GameObject*> touchable;
  engine.world.ForEach([&](GameObject& o) {
    if (o.destroyed() || !o.activeInHierarchy()) return;
    if (!o.onTap.empty() || !o.onPress.empty() || !o.onRelease.empty()) touchable.push_back(&o);
  });
  const auto point = [&] {
    const int kind = integer(0, 19);
    Vec2 p;
    // The dispatcher aims at the middle of the screen when the object is out of view.
    if (kind < 10 && !touchable.empty()) {
      p = engine.dispatcher.AimPoint(
          *touchable[static_cast<size_t>(integer(0, static_cast<int>(touchable.size()) - 1))]);
    }
    if (kind < 10 && !touchable.empty() && p != screen * 0.5f) {
      p += Vec2(uniform(-25, 25), uniform(-25, 25));
    } else if (kind < 19) {
      p = Vec2(uniform(0, screen.x), uniform(0, screen.y));
    } else {
      p = Vec2(uniform(-60, screen.x + 60), uniform(-60, screen.y + 60));
    }
    return Num(p.x) + " " + Num(p.y);
  };
  static const char* const kKeys[] = {"Escape", "Left", "Right", "Up", "Down"};
  const int kind = integer(0, 99);
  if (kind < 40) {  // a tap, sometimes with a few frames between down and up
    std::vector<std::string> lines{"pointer down " + point()};
    if (const int hold = integer(-4, 4); hold > 0)
      lines.push_back("frames " + std::to_string(hold));
    lines.push_back("pointer up");
    return lines;
  }
  if (kind < 50) {  // a long press
    return {"pointer down " + point(), "frames " + std::to_string(integer(20, 150)), "pointer up"};
  }
  if (kind < 72) {  // a drag, quick or slow
    return {"drag " + point() + " " + point() + " " + std::to_string(integer(1, 40))};
  }
  if (kind < 78) {  // a finger that wanders, and lifts somewhere else
    std::vector<std::string> lines{"pointer down " + point()};
    for (int i = integer(1, 5); i > 0; --i) lines.push_back("pointer move " + point());
    lines.push_back("pointer up");
    return lines;
  }
  if (kind < 81) {  // a second press before the first lifted
    return {"pointer down " + point(), "pointer down " + point(), "pointer up"};
  }
  if (kind < 90) return {std::string("key ") + kKeys[integer(0, 4)]};
  return {"frames " + std::to_string(integer(1, 120))};
}

Outcome Play(const Start& start, const std::filesystem::path& work,
             const std::function<void(int, const std::string&)>& progress) {
  Outcome outcome;
  QuietLog log;
  const std::filesystem::path data =
      work / ("paw-monkey-" + std::to_string(::getpid()) + "-" + std::to_string(start.seed));
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  const auto record = ReadTextFile(start.save);
  if (!record || !WriteFileAtomic(data / ".savedata.json", *record)) {
    outcome.failure = "cannot copy the start save " + start.save.string();
    return outcome;
  }
  std::mt19937_64 random(start.seed);
  AppOptions options;
  options.headless = true;
  options.dataDir = data.string();
  // The monkey runs from the build tree, not from an installed game: the source's content.
  options.contentDir = PAW_CONTENT_DIR;
  options.seed = start.seed;
  auto app = App::Boot(options, true);
  if (!app) {
    outcome.failure = "the game did not start" + log.Tail();
    return outcome;
  }
  Engine& engine = app->engine();
  Watch watch(engine);
  std::string failure;
  PlayHooks hooks;
  hooks.frame = [&] {
    engine.Frame(kHeadlessFrameTime);
    ++outcome.frames;
    if (failure.empty()) failure = watch.AfterFrame();
  };
  std::ostringstream discard;
  int chapter = -1;
  const auto play = [&](const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    outcome.script += text;
    std::istringstream in(text);
    std::ostringstream err;
    const int status = RunPlayScript(in, engine, hooks, discard, err);
    discard.str("");
    // The played sounds collect until someone takes them.
    if (SoundManager::instance) SoundManager::instance->TakePlayedNames();
    if (status != 0 && failure.empty()) failure = "the play driver refused: " + err.str();
    outcome.scenes.insert(engine.activeSceneName());
  };
  const auto countChapter = [&] {
    const StateReport report = engine.Report();
    const int now = report.save ? report.save->value("gameChapter", 0) : chapter;
    if (chapter >= 0 && now != chapter) ++outcome.chapterSteps;
    chapter = now;
  };
  // Until the game is at rest: input given back and no scene load pending, then the second a
  // pick-up presentation lasts.
  const auto settle = [&] {
    for (int i = 0; i < Watch::kMaxHeldFrames && failure.empty() &&
                    (!engine.dispatcher.enabled() || engine.sceneLoadPending());
         ++i) {
      play({"frames 1"});
    }
    play({"frames 60"});
  };

  play({"wait 2", "tap Title.LoadGameScene", "wait 3.5"});
  countChapter();
  constexpr int kSettleEvery = 50;
  for (int i = 0; i < start.events && failure.empty(); ++i) {
    if (progress) progress(i, outcome.script);
    outcome.event = i;
    play(RandomEvent(engine, random));
    if (failure.empty()) failure = watch.AfterEvent();
    countChapter();
    if (failure.empty() && (i + 1) % kSettleEvery == 0) {
      settle();
      if (failure.empty()) failure = watch.WhenSettled();
    }
    outcome.events = i + 1;
  }
  if (failure.empty()) {
    settle();
    if (failure.empty()) failure = watch.WhenSettled();
  }
  if (!failure.empty()) outcome.failure = failure + "\n" + log.Tail();
  app.reset();
  std::filesystem::remove_all(data);
  return outcome;
}

}  // namespace paw::monkey
