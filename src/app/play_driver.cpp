// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/play_driver.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <istream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <sstream>
#include <vector>

#include "app/keys.h"
#include "audio/sound_manager.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/state_report.h"
#include "save/save_file.h"
#include "save/save_store.h"

namespace paw {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

struct Command {
  int line = 0;
  std::string text;                 // the line as written
  std::vector<std::string> before;  // the comments and blank lines just above it
  std::vector<std::string> words;
  std::string rest;  // for expect: the text after the key
  json expected;
  std::vector<double> numbers;  // the numeric arguments, checked and converted
};

// Splits on spaces; a double-quoted word may hold spaces.
bool Tokenize(const std::string& text, std::vector<std::string>& words) {
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i >= text.size()) break;
    std::string word;
    if (text[i] == '"') {
      const size_t close = text.find('"', i + 1);
      if (close == std::string::npos) return false;
      word = text.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {
      while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])))
        word += text[i++];
    }
    words.push_back(word);
  }
  return true;
}

// A plain decimal number that a float can hold. strtod alone would also take "inf", "nan"
// and hexadecimal, and std::stof throws on what a float cannot hold.
std::optional<double> Number(const std::string& s) {
  // The character test lets through text such as "1-2", so the end pointer must also reach the end
  // of the string: strtod stops at the minus and the word is refused. "1e39" is refused as larger
  // than a float can hold.
  if (s.empty() || s.find_first_not_of("0123456789+-.eE") != std::string::npos) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !std::isfinite(value) ||
      std::abs(value) > std::numeric_limits<float>::max()) {
    return std::nullopt;
  }
  return value;
}

// A whole number from `min` to `max` (counts of frames and steps fit an int).
std::optional<long long> Count(const std::string& s, long long min,
                               long long max = std::numeric_limits<int>::max()) {
  long long value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || value < min || value > max)
    return std::nullopt;
  return value;
}

// An array index of a dotted key, or nullopt when the part is no number. 64 bits wide
// whatever size_t is, so that a script parses alike in a 32-bit (wasm) build.
std::optional<uint64_t> Index(const std::string& part) {
  uint64_t value = 0;
  const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
  if (part.empty() || ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
  return value;
}

// How deeply brackets nest in a JSON text, strings skipped.
int NestingDepth(std::string_view text) {
  // `[1,{"a":"]"}]` gives 2, since the bracket inside the string is ignored. Unbalanced text is
  // only measured here; the JSON parser rejects it later.
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so that `\"` does not end the string.
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

// Deeper values are refused before they are parsed: printing or comparing one recurses.
constexpr int kMaxExpectDepth = 64;

// Walks arrays and objects down to their numbers. Only floating-point values are tested, because
// an integer is always finite.
bool AllFinite(const json& value) {
  if (value.is_number_float()) return std::isfinite(value.get<double>());
  if (value.is_structured()) {
    for (const auto& element : value) {
      if (!AllFinite(element)) return false;
    }
  }
  return true;
}

constexpr double kFramesPerSecond = 60.0;

// Frames of `wait S`: ceil(S * 60), read so that a whole number of frames is not rounded up.
long long WaitFrames(double seconds) {
  // The small margin absorbs floating-point error: a product of 6.0000000001 gives 6 frames, while
  // 0.51 s is 30.6 and gives 31. Zero seconds becomes ceil(-0.000001), which is 0 frames.
  return static_cast<long long>(std::ceil(seconds * kFramesPerSecond - 1e-6));
}

// A parse error message, or "" when the command is well formed; keeps the numbers it read.
std::string Check(Command& c) {
  const auto& w = c.words;
  const std::string& verb = w[0];
  const size_t n = w.size();
  const auto numbers = [&](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
      const auto value = Number(w[i]);
      if (!value) return false;
      c.numbers.push_back(*value);
    }
    return true;
  };
  if (verb == "wait") {
    // Bounded before the conversion: a double beyond long long has no defined cast.
    const bool ok = n == 2 && numbers(1, 2) && c.numbers[0] >= 0 &&
                    c.numbers[0] <= std::numeric_limits<int>::max() / kFramesPerSecond &&
                    WaitFrames(c.numbers[0]) <= std::numeric_limits<int>::max();
    return ok ? ""
              : "usage: wait SECONDS (0 to " +
                    std::to_string(std::numeric_limits<int>::max() / 60) + ")";
  }
  if (verb == "frames") {
    const auto count = n == 2 ? Count(w[1], 0) : std::nullopt;
    if (count) c.numbers.push_back(static_cast<double>(*count));
    return count ? ""
                 : "usage: frames N (0 to " + std::to_string(std::numeric_limits<int>::max()) + ")";
  }
  if (verb == "tap" || verb == "tryTap" || verb == "press" || verb == "release") {
    return n == 2 || n == 3 ? "" : "usage: " + verb + " BINDING [ARG]";
  }
  if (verb == "swipe") {
    const bool dir = n >= 3 && (w[n - 1] == "up" || w[n - 1] == "down" || w[n - 1] == "left" ||
                                w[n - 1] == "right");
    return dir && (n == 3 || n == 4) ? "" : "usage: swipe BINDING [ARG] up|down|left|right";
  }
  if (verb == "drag") {
    bool ok = (n == 5 || n == 6) && numbers(1, 5);
    if (ok) {
      const auto steps = n == 6 ? Count(w[5], 1) : std::optional<long long>(30);
      ok = steps.has_value();
      if (ok) c.numbers.push_back(static_cast<double>(*steps));
    }
    return ok ? "" : "usage: drag X1 Y1 X2 Y2 [N]";
  }
  if (verb == "pointer") {
    if (n == 4 && (w[1] == "down" || w[1] == "move") && numbers(2, 4)) return "";
    if (n == 2 && w[1] == "up") return "";
    return "usage: pointer down X Y | pointer move X Y | pointer up";
  }
  if (verb == "state" || verb == "savefile") return n == 1 ? "" : "usage: " + verb;
  if (verb == "expect") {
    if (n < 3) return "usage: expect KEY JSON-VALUE";
    std::stringstream path(w[1]);
    for (std::string part; std::getline(path, part, '.');) {
      const bool digits =
          !part.empty() && part.find_first_not_of("0123456789") == std::string::npos;
      if (digits && !Index(part)) return "expect: index " + part + " is out of range";
    }
    if (NestingDepth(c.rest) > kMaxExpectDepth) {
      return "expect: value nested deeper than " + std::to_string(kMaxExpectDepth) + " levels";
    }
    c.expected = json::parse(c.rest, nullptr, false);
    if (c.expected.is_discarded()) return "usage: expect KEY JSON-VALUE";
    return AllFinite(c.expected) ? "" : "expect: a number too large for a double";
  }
  if (verb == "object") return n == 2 ? "" : "usage: object PATH";
  // key NAME: a desktop key as SDL names it, "Ctrl+" before it when Control is held
  // ("key Escape", "key Left", "key Ctrl+Q"); it acts through the same taps and drags a
  // finger would make, one per frame. Ctrl+Q ends the script, as it ends the game.
  if (verb == "key") {
    if (n != 2) return "usage: key NAME (Escape, Left, Right, Up, Down, Ctrl+Q)";
    return ActionForKeyText(w[1]) != KeyAction::None ? "" : "key: no action for '" + w[1] + "'";
  }
  if (verb == "screenshot") return n == 2 ? "" : "usage: screenshot FILE";
  // visible PATH, or the object a binding command would touch: visible tap BINDING [ARG].
  if (verb == "visible") {
    const bool bound =
        n >= 3 && (w[1] == "tap" || w[1] == "tryTap" || w[1] == "press" || w[1] == "swipe");
    return n == 2 || (bound && n <= 4)
               ? ""
               : "usage: visible PATH | visible tap|press|swipe BINDING [ARG]";
  }
  return "unknown command '" + verb + "'";
}

// One line of a script as a command; an empty `words` for a comment or blank line, and the
// problem (as Check words it) when the line is malformed.
std::string Parse(const std::string& line, int number, Command& c) {
  c = Command{};
  c.line = number;
  c.text = line;
  if (!c.text.empty() && c.text.back() == '\r') c.text.pop_back();
  const size_t first = c.text.find_first_not_of(" \t");
  if (first == std::string::npos || c.text[first] == '#') return "";
  if (!Tokenize(c.text, c.words)) return "unclosed quote";
  if (c.words[0] == "expect" && c.words.size() >= 3) {
    // The value is the rest of the line after the key, as JSON.
    const size_t keyAt = c.text.find(c.words[1], c.text.find("expect") + 6);
    c.rest = c.text.substr(keyAt + c.words[1].size());
  }
  return Check(c);
}

bool IsBindingCommand(const std::string& verb) {
  return verb == "tap" || verb == "tryTap" || verb == "press" || verb == "release" ||
         verb == "swipe";
}

// Rounds to five decimals, so 0.1234567 prints as 0.12346. The error of at most 0.000005 is far
// below the tolerance in JsonMatches.
double Round(double v) { return std::round(v * 1e5) / 1e5; }

ordered_json VecJson(Vec3 v) { return ordered_json::array({Round(v.x), Round(v.y), Round(v.z)}); }

// Angles come from trigonometry, whose last bits differ between C libraries (the desktop's
// and the browser's): a thousandth of a degree is what every build agrees on. No "-0.0".
double RoundAngle(double degrees) { return std::round(degrees * 1e3) / 1e3 + 0.0; }

ordered_json AnglesJson(Vec3 v) {
  return ordered_json::array({RoundAngle(v.x), RoundAngle(v.y), RoundAngle(v.z)});
}

// An integer 3 and a string "3" give the same text, so a script need not know the argument's type.
// A binding without an argument gives "", which is what a command without ARG looks for.
std::string ArgText(const HandlerArg& arg) {
  if (std::holds_alternative<int>(arg)) return std::to_string(std::get<int>(arg));
  if (std::holds_alternative<std::string>(arg)) return std::get<std::string>(arg);
  return "";
}

// Numbers match within 0.0001 whatever their type, so 90 matches 89.99995. Arrays and objects must
// have the same size as well as matching elements, so a partial object does not match. Everything
// else must be equal, and true does not match 1.
bool JsonMatches(const json& actual, const json& wanted) {
  if (actual.is_number() && wanted.is_number()) {
    return std::abs(actual.get<double>() - wanted.get<double>()) <= 1e-4;
  }
  if (actual.is_array() && wanted.is_array()) {
    if (actual.size() != wanted.size()) return false;
    for (size_t i = 0; i < actual.size(); ++i) {
      if (!JsonMatches(actual[i], wanted[i])) return false;
    }
    return true;
  }
  if (actual.is_object() && wanted.is_object()) {
    if (actual.size() != wanted.size()) return false;
    for (const auto& [k, v] : wanted.items()) {
      if (!actual.contains(k) || !JsonMatches(actual[k], v)) return false;
    }
    return true;
  }
  return actual == wanted;
}

class Driver {
 public:
  Driver(Engine& engine, const PlayHooks& hooks, std::ostream& out)
      : engine_(engine), hooks_(hooks), out_(out) {}

  // Runs one command; returns a failure message or "".
  std::string Run(const Command& c) {
    const auto& w = c.words;
    const std::string& verb = w[0];
    if (verb == "wait") return Frames(WaitFrames(c.numbers[0]));
    if (verb == "frames") return Frames(static_cast<long long>(c.numbers[0]));
    if (verb == "tap" || verb == "tryTap" || verb == "press" || verb == "release") {
      return Touch(verb, w[1], w.size() == 3 ? w[2] : "");
    }
    if (verb == "swipe") return Swipe(w[1], w.size() == 4 ? w[2] : "", w.back());
    if (verb == "drag") return Drag(c);
    if (verb == "pointer") {
      const auto point = [&] {
        return Vec2(static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1]));
      };
      if (w[1] == "down") engine_.input.QueuePointerDown(point());
      if (w[1] == "move") engine_.input.QueuePointerMove(point());
      if (w[1] == "up") engine_.input.QueuePointerUp(engine_.input.position());
      Frame();
      return Ok();
    }
    if (verb == "state") {
      out_ << State(true).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
      return "";
    }
    if (verb == "expect") return Expect(w[1], c.expected);
    if (verb == "object") return Object(w[1]);
    if (verb == "savefile") {
      SaveStore::Of(engine_).Finish();
      const auto bytes = ReadTextFile(SaveFile(engine_.dataDir()).path());
      out_ << (bytes ? *bytes : "none") << "\n";
      return "";
    }
    if (verb == "screenshot") return Screenshot(w[1]);
    if (verb == "visible")
      return w.size() == 2 ? Visible(w[1]) : VisibleBound(w[1], w[2], w.size() == 4 ? w[3] : "");
    if (verb == "key") return Key(w[1]);
    return "unknown command";
  }

  // Runs one command of a script being turned into raw pointer commands, writing what it
  // became; returns a failure message or "".
  std::string RunRaw(const Command& c) {
    std::ostream& raw = *hooks_.rawTaps;
    for (const std::string& line : c.before) raw << line << "\n";
    if (!IsBindingCommand(c.words[0])) {
      raw << c.text << "\n";
      return Run(c);
    }
    return RawBinding(c);
  }

  // Set once a key has quit the game: the rest of the script is not run.
  bool quit() const { return quit_; }
  // The raw taps aimed at a square under a fingertip.
  const std::vector<std::string>& undersized() const { return undersized_; }

  std::string Key(const std::string& text) {
    const KeyAction action = ActionForKeyText(text);
    if (action == KeyAction::Quit) {
      quit_ = true;
      out_ << "quit\n";
      return "";
    }
    // All steps are chosen from the state before the first frame, then each is given to the engine
    // just ahead of its own frame. An empty list is reported but does not fail the script.
    std::string why;
    const std::vector<KeyStep> steps = StepsForKey(action, engine_, &why);
    if (steps.empty()) {
      out_ << "ignored: " << why << "\n";
      return "";
    }
    for (const KeyStep& step : steps) {
      step(engine_);
      Frame();
    }
    return Ok();
  }

 private:
  std::string Ok() {
    out_ << "ok\n";
    return "";
  }

  void Frame() {
    // A frame hook replaces the engine call altogether, so the hook itself must advance the game.
    if (hooks_.frame) {
      hooks_.frame();
    } else {
      engine_.Frame(kHeadlessFrameTime);
    }
  }

  std::string Frames(long long n) {
    for (long long i = 0; i < n; ++i) Frame();
    return Ok();
  }

  // The first active object of the scene bound to `handler` with `arg` on that event; one
  // with an enabled tap target wins over one without.
  GameObject* FindBound(std::vector<Binding> GameObject::*list, const std::string& handler,
                        const std::string& arg) {
    // The member pointer selects which event's bindings are searched. A return inside the lambda
    // ends only the visit to that object, so the test of `enabled` makes the later visits do
    // nothing once a match is settled.
    GameObject* first = nullptr;
    GameObject* enabled = nullptr;
    engine_.world.ForEach([&](GameObject& o) {
      if (enabled || !o.activeInHierarchy() || o.destroyed()) return;
      for (const Binding& b : o.*list) {
        if (b.handler != handler || ArgText(b.arg) != arg) continue;
        if (!first) first = &o;
        if (!o.tapTarget || o.tapTarget->enabled) enabled = &o;
        return;
      }
    });
    // A match with a disabled tap target is still returned, so the caller can ask the dispatcher
    // about it instead of reporting that no object carries the binding.
    return enabled ? enabled : first;
  }

  std::string Refused(const std::string& verb, const std::string& reason) {
    // The refusal is printed for any verb, but with tryTap it does not count as a failure.
    out_ << "refused: " << reason << "\n";
    return verb == "tryTap" ? "" : "refused: " + reason;
  }

  std::string Touch(const std::string& verb, const std::string& handler, const std::string& arg) {
    auto list = verb == "press"     ? &GameObject::onPress
                : verb == "release" ? &GameObject::onRelease
                                    : &GameObject::onTap;
    GameObject* target = FindBound(list, handler, arg);
    const std::string named = handler + (arg.empty() ? "" : " " + arg);
    if (!target) return Refused(verb, "no active object carries " + named);
    const Vec2 point = engine_.dispatcher.AimPoint(*target);
    if (verb != "release") {
      if (const std::string reason = engine_.dispatcher.RefusalFor(*target, point);
          !reason.empty()) {
        return Refused(verb, reason);
      }
      engine_.dispatcher.AimNextPress(target);
      engine_.input.QueuePointerDown(point);
      Frame();
      if (verb == "press") return Ok();
    } else {
      engine_.dispatcher.AimNextPress(target);
    }
    engine_.input.QueuePointerUp(point);
    Frame();
    return Ok();
  }

  std::string Swipe(const std::string& handler, const std::string& arg, const std::string& dir) {
    GameObject* target = FindBound(&GameObject::onRelease, handler, arg);
    const std::string named = handler + (arg.empty() ? "" : " " + arg);
    if (!target) return Refused("swipe", "no active object carries " + named);
    const Vec2 start = engine_.dispatcher.AimPoint(*target);
    if (const std::string reason = engine_.dispatcher.RefusalFor(*target, start); !reason.empty()) {
      return Refused("swipe", reason);
    }
    const Vec2 step = dir == "up"     ? Vec2(0, 1)
                      : dir == "down" ? Vec2(0, -1)
                      : dir == "left" ? Vec2(-1, 0)
                                      : Vec2(1, 0);
    engine_.dispatcher.AimNextPress(target);
    engine_.input.QueuePointerDown(start);
    Frame();
    for (int i = 1; i <= 6; ++i) {
      engine_.input.QueuePointerMove(start + step * (100.0f * static_cast<float>(i) / 6.0f));
      Frame();
    }
    // The finger lifts away from where it pressed; the release still goes to the pressed
    // object, as on a touch screen.
    engine_.dispatcher.AimNextPress(target);
    engine_.input.QueuePointerUp(start + step * 100.0f);
    Frame();
    return Ok();
  }

  std::string Drag(const Command& c) {
    // Reads the layout that Check stored: start, end, then the step count.
    const auto at = [&](size_t i) { return static_cast<float>(c.numbers[i]); };
    const Vec2 a(at(0), at(1));
    const Vec2 b(at(2), at(3));
    const int n = static_cast<int>(c.numbers[4]);
    engine_.input.QueuePointerDown(a);
    Frame();
    for (int i = 1; i <= n; ++i) {
      // The fraction reaches 1 on the last step, so the pointer arrives at the end point before it
      // lifts. From x 0 to 300 in 30 steps it moves 10 units a frame, and the whole drag takes 32
      // frames.
      engine_.input.QueuePointerMove(a + (b - a) * (static_cast<float>(i) / static_cast<float>(n)));
      Frame();
    }
    engine_.input.QueuePointerUp(b);
    Frame();
    return Ok();
  }

  ordered_json State(bool takeSounds) {
    const StateReport report = engine_.Report();
    auto opt = [](const std::optional<std::string>& v) {
      return v ? ordered_json(*v) : ordered_json();
    };
    ordered_json s;
    s["scene"] = engine_.activeSceneName();
    s["inputEnabled"] = engine_.dispatcher.enabled();
    s["cameraLocation"] = opt(report.cameraLocation);
    s["rangeOfMotion"] = opt(report.rangeOfMotion);
    s["selectItem"] = opt(report.selectItem);
    s["currentZoomItem"] = opt(report.currentZoomItem);
    s["message"] = opt(report.message);
    // Sounds collect here until a `state` reports them; `expect` only looks.
    if (SoundManager::instance) {
      for (std::string& name : SoundManager::instance->TakePlayedNames())
        pendingSounds_.push_back(std::move(name));
    }
    s["sounds"] = pendingSounds_;
    if (takeSounds) pendingSounds_.clear();
    if (GameObject* cam = engine_.MainCamera()) {
      s["camera"] = {{"localPosition", VecJson(cam->transform.position)},
                     {"localEulerAngles", AnglesJson(cam->LocalEulerAngles())},
                     {"fieldOfView", Round(cam->camera->fieldOfView)}};
    } else {
      s["camera"] = nullptr;
    }
    s["save"] = report.save ? *report.save : ordered_json();
    s["tapPulse"] = report.tapPulse ? ordered_json(*report.tapPulse) : ordered_json();
    return s;
  }

  std::string Expect(const std::string& key, const json& wanted) {
    const json state =
        json::parse(State(false).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    const json* at = &state;
    std::stringstream path(key);
    std::string part;
    while (at && std::getline(path, part, '.')) {
      if (at->is_object() && at->contains(part)) {
        at = &(*at)[part];
      } else if (const auto index = Index(part); at->is_array() && index && *index < at->size()) {
        at = &(*at)[static_cast<size_t>(*index)];
      } else {
        at = nullptr;
      }
    }
    if (at && JsonMatches(*at, wanted)) return Ok();
    std::string message = "expect failed: " + key + " is " + (at ? at->dump() : "absent") +
                          ", wanted " + wanted.dump();
    out_ << message << "\n";
    return message;
  }

  std::string Object(const std::string& path) {
    GameObject* o = engine_.world.Find(path);
    if (!o || o->destroyed()) {
      out_ << "no object at " << path << "\n";
      return "no object at " + path;
    }
    ordered_json j;
    j["active"] = o->activeSelf();
    j["activeInHierarchy"] = o->activeInHierarchy();
    j["layer"] = o->layer;
    j["localPosition"] = VecJson(o->transform.position);
    j["localEulerAngles"] = AnglesJson(o->LocalEulerAngles());
    j["localScale"] = VecJson(o->transform.scale);
    out_ << j.dump() << "\n";
    return "";
  }

  // Where the camera is, for failures that name a viewpoint.
  std::string Location() {
    const StateReport report = engine_.Report();
    return report.cameraLocation ? *report.cameraLocation : engine_.activeSceneName();
  }

  std::string Visible(const std::string& path) {
    if (!hooks_.touchSquare) {
      out_ << "skipped: no window\n";
      return "";
    }
    GameObject* o = engine_.world.Find(path);
    if (!o || o->destroyed()) {
      out_ << "no object at " << path << "\n";
      return "no object at " + path;
    }
    return Measured(*o);
  }

  std::string VisibleBound(const std::string& verb, const std::string& handler,
                           const std::string& arg) {
    if (!hooks_.touchSquare) {
      out_ << "skipped: no window\n";
      return "";
    }
    auto list = verb == "press"   ? &GameObject::onPress
                : verb == "swipe" ? &GameObject::onRelease
                                  : &GameObject::onTap;
    GameObject* o = FindBound(list, handler, arg);
    const std::string named = handler + (arg.empty() ? "" : " " + arg);
    if (!o) {
      out_ << "no active object carries " << named << "\n";
      return "visible failed: no active object carries " + named;
    }
    return Measured(*o);
  }

  // On the overview a player turns to look for what they want first.
  std::string Measured(const GameObject& o) {
    const std::string path = o.Path();
    std::string failure;
    const TouchSquare square = TurnTowards(o, 0, &failure);
    if (!failure.empty()) return failure;
    out_ << "visible " << path << ": " << square.side << " px square at "
         << std::lround(square.center.x) << " " << std::lround(square.center.y) << " (fingertip "
         << square.fingertip << " px)\n";
    if (square.Enough()) return "";
    return "visible failed: " + path + " at \"" + Location() + "\" shows " +
           std::to_string(square.side) + " px, under a fingertip of " +
           std::to_string(square.fingertip) + " px";
  }

  // Runs a line as the raw script will hold it, and writes it there.
  std::string RunLine(const std::string& text, int line) {
    if (hooks_.rawTaps) *hooks_.rawTaps << text << "\n";
    Command c;
    if (std::string problem = Parse(text, line, c); !problem.empty()) return problem;
    return Run(c);
  }

  // The point of the world a player turns to face to reach `target`.
  static Vec3 AimedAt(const GameObject& target) {
    if (target.tapTarget) return Vec3(target.WorldMatrix() * Vec4(target.tapTarget->center, 1));
    return target.WorldPosition();
  }

  // Drags across the room, as a player looking for `target` would, until it shows a
  // fingertip's square or the view faces it. Yaw 0.2 and pitch 0.15 degrees per pixel of drag,
  // the other way round when the record asks for it.
  TouchSquare TurnTowards(const GameObject& target, int line, std::string* failure) {
    TouchSquare square = hooks_.touchSquare(target);
    const StateReport report = engine_.Report();
    if (square.Enough() || !report.rangeOfMotion || *report.rangeOfMotion != "full") return square;
    const bool reverse = report.save && report.save->value("cameraRotateReverse", false) &&
                         engine_.activeSceneName() != "GameScenePrologue";
    const float sign = reverse ? -1.0f : 1.0f;
    constexpr float kYawPerPixel = 0.2f;
    constexpr float kPitchPerPixel = 0.15f;
    const Vec2 middle = engine_.dispatcher.screen() * 0.5f;
    for (int turn = 0; turn < 6 && !square.Enough(); ++turn) {
      const GameObject* camera = engine_.MainCamera();
      if (!camera) break;
      const Vec3 to = AimedAt(target) - camera->WorldPosition();
      const float yaw = glm::degrees(std::atan2(to.x, to.z));
      const float pitch = -glm::degrees(std::atan2(to.y, glm::length(Vec2(to.x, to.z))));
      const Vec3 now = camera->LocalEulerAngles();
      const float dYaw = std::remainder(yaw - now.y, 360.0f);
      const float dPitch = pitch - (now.x > 180 ? now.x - 360 : now.x);
      if (std::abs(dYaw) < 1 && std::abs(dPitch) < 1) break;
      // A drag counts only once past its first 30 px; long turns are made of several drags.
      const Vec2 want(dYaw / kYawPerPixel * sign, -dPitch / kPitchPerPixel * sign);
      const Vec2 drag = glm::clamp(want, Vec2(-420, -800), Vec2(420, 800));
      // The drag starts to turn the view once one axis has moved past the threshold, a frame
      // of the 30 after 30 px: so much longer along its own direction.
      const float major = std::max(std::abs(drag.x), std::abs(drag.y));
      if (major < 0.5f) break;
      const Vec2 whole = drag * ((major + 30.0f) / major) * (60.0f / 59.0f);
      const Vec2 from = glm::round(middle - whole * 0.5f);
      const Vec2 to2 = glm::round(from + whole);
      const std::string text = "drag " + std::to_string(std::lround(from.x)) + " " +
                               std::to_string(std::lround(from.y)) + " " +
                               std::to_string(std::lround(to2.x)) + " " +
                               std::to_string(std::lround(to2.y)) + " 30";
      if (std::string f = RunLine(text, line); !f.empty()) {
        *failure = f;
        return square;
      }
      square = hooks_.touchSquare(target);
    }
    return square;
  }

  std::string RawBinding(const Command& c) {
    std::ostream& raw = *hooks_.rawTaps;
    const auto& w = c.words;
    const std::string& verb = w[0];
    const bool swipe = verb == "swipe";
    const std::string handler = w[1];
    const std::string arg = (swipe ? w.size() == 4 : w.size() == 3) ? w[2] : "";
    const std::string named = handler + (arg.empty() ? "" : " " + arg);
    if (verb == "release") return RunLine("pointer up", c.line);
    auto list = verb == "press" ? &GameObject::onPress
                : swipe         ? &GameObject::onRelease
                                : &GameObject::onTap;
    GameObject* target = FindBound(list, handler, arg);
    std::string reason = target ? "" : "no active object carries " + named;
    if (target)
      reason = engine_.dispatcher.RefusalFor(*target, engine_.dispatcher.AimPoint(*target));
    if (!reason.empty() && verb == "tryTap") {
      raw << "# " << c.text << ": refused (" << reason << ")\n";
      return Refused(verb, reason);
    }
    if (!reason.empty()) return Refused(verb, reason);
    std::string failure;
    const TouchSquare square = TurnTowards(*target, c.line, &failure);
    if (!failure.empty()) return failure;
    if (!square.Enough()) {
      std::string why = c.text + ": " + target->Path() + " at \"" + Location() +
                        "\" shows no fingertip square (" + std::to_string(square.side) +
                        " px, fingertip " + std::to_string(square.fingertip) + " px)";
      // Nothing to touch ends the raw script; a square under a fingertip is an error too, but
      // a careful finger still hits it, so the script goes on to show what comes after.
      if (square.side == 0) return why;
      raw << "# under a fingertip: " << why << "\n";
      undersized_.push_back("line " + std::to_string(c.line) + ": " + why);
    }
    const auto x = std::lround(square.center.x);
    const auto y = std::lround(square.center.y);
    const std::string at = std::to_string(x) + " " + std::to_string(y);
    if (swipe) {
      const std::string& dir = w.back();
      const long dx = dir == "left" ? -100 : dir == "right" ? 100 : 0;
      const long dy = dir == "down" ? -100 : dir == "up" ? 100 : 0;
      return RunLine(
          "drag " + at + " " + std::to_string(x + dx) + " " + std::to_string(y + dy) + " 6",
          c.line);
    }
    if (std::string f = RunLine("pointer down " + at, c.line); !f.empty() || verb == "press")
      return f;
    return RunLine("pointer up", c.line);
  }

  std::string Screenshot(const std::string& file) {
    // Without a screenshot hook this is no failure, so the same script can run headless and in a
    // window.
    if (!hooks_.screenshot) {
      out_ << "skipped: no window\n";
      return "";
    }
    std::string error;
    if (!hooks_.screenshot(file, &error)) {
      out_ << "failed: " << error << "\n";
      return "screenshot failed: " + error;
    }
    return Ok();
  }

  Engine& engine_;
  const PlayHooks& hooks_;
  std::ostream& out_;
  std::vector<std::string> pendingSounds_;
  std::vector<std::string> undersized_;
  bool quit_ = false;
};

}  // namespace

int RunPlayScript(std::istream& script, Engine& engine, const PlayHooks& hooks, std::ostream& out,
                  std::ostream& err) {
  std::vector<Command> commands;
  std::vector<std::string> comments;  // kept for a raw copy of the script
  std::string text;
  int lineNumber = 0;
  while (std::getline(script, text)) {
    ++lineNumber;
    Command c;
    if (const std::string problem = Parse(text, lineNumber, c); !problem.empty()) {
      err << "line " << lineNumber << ": " << problem << "\n";
      return 2;
    }
    if (c.words.empty()) {
      comments.push_back(c.text);
      continue;
    }
    c.before = std::move(comments);
    comments.clear();
    commands.push_back(std::move(c));
  }
  if (script.bad()) {
    err << "cannot read the script after line " << lineNumber << "\n";
    return 2;
  }

  Driver driver(engine, hooks, out);
  std::vector<std::string> failures;
  for (const Command& c : commands) {
    const std::string failure = hooks.rawTaps ? driver.RunRaw(c) : driver.Run(c);
    out.flush();
    if (!failure.empty()) failures.push_back("line " + std::to_string(c.line) + ": " + failure);
    if (driver.quit()) break;
    // The raw copy ends where a finger could not follow: what comes after would not hold.
    if (hooks.rawTaps && !failure.empty()) {
      *hooks.rawTaps << "# stopped: line " << c.line << ": " << failure << "\n";
      break;
    }
  }
  if (hooks.rawTaps && failures.empty()) {
    for (const std::string& line : comments) *hooks.rawTaps << line << "\n";
  }
  failures.insert(failures.begin(), driver.undersized().begin(), driver.undersized().end());
  for (const std::string& f : failures) err << f << "\n";
  return failures.empty() ? 0 : 1;
}

}  // namespace paw
