// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/keys.h"

#include <array>

#include "platform/engine.h"
#include "platform/state_report.h"

namespace paw {
namespace {

struct KeyRow {
  std::string_view name;
  bool ctrl;
  KeyAction action;
};

constexpr std::array kKeys{
    KeyRow{"Escape", false, KeyAction::Back},   KeyRow{"Q", true, KeyAction::Quit},
    KeyRow{"Left", false, KeyAction::LookLeft}, KeyRow{"Right", false, KeyAction::LookRight},
    KeyRow{"Up", false, KeyAction::LookUp},     KeyRow{"Down", false, KeyAction::LookDown},
};

// What Escape taps, the first one shown and reachable: what closes the topmost layer first,
// the menu button last. A button qualifies only when tapping it does nothing else, so the OK
// of a dialog that also closes it is never taken for its cancel. A page whose only button is
// OK (the album's welcome, the tips, "save data erased") has nothing to cancel: its OK is the
// way on, and Escape takes it.
constexpr std::array<std::string_view, 11> kBackHandlers{
    "GameManager.HideDialog",
    "Title.HideDialog",
    "GameManager.OnClickAlbumOKBtn",
    "GameManager.OnClickTipsOKBtn",
    "Title.ReloadTitle",
    "Menu.OnClickBack",
    "Menu.OnClickMenuBack",
    "MainCtrl.OnClickBtnBack",
    "MainCtrl_room2.OnClickBtnBack",
    "MainCtrl_prologue.OnClickBtnBack",
    "Header.OnClickMenu",
};
constexpr std::string_view kMenuButton = "Header.OnClickMenu";

// How far one look key drags, in screen units: a glance, about a third of a quarter turn.
constexpr float kLookDrag = 200.0f;
constexpr int kLookSteps = 6;

// The active object whose tap does `handler` and nothing else, when a finger could tap it now.
GameObject* Reachable(Engine& engine, std::string_view handler) {
  GameObject* found = nullptr;
  engine.world.ForEach([&](GameObject& o) {
    if (found || !o.activeInHierarchy() || o.destroyed()) return;
    if (o.onTap.size() != 1 || o.onTap[0].handler != handler) return;
    if (o.tapTarget && !o.tapTarget->enabled) return;
    if (!engine.dispatcher.RefusalFor(o, engine.dispatcher.AimPoint(o)).empty()) return;
    found = &o;
  });
  return found;
}

std::vector<KeyStep> Tap(GameObject* target, Engine& engine) {
  const Vec2 point = engine.dispatcher.AimPoint(*target);
  return {[target, point](Engine& e) {
            e.dispatcher.AimNextPress(target);
            e.input.QueuePointerDown(point);
          },
          [target, point](Engine& e) {
            e.dispatcher.AimNextPress(target);
            e.input.QueuePointerUp(point);
          }};
}

std::vector<KeyStep> Drag(Vec2 from, Vec2 by) {
  std::vector<KeyStep> steps;
  steps.push_back([from](Engine& e) { e.input.QueuePointerDown(from); });
  for (int i = 1; i <= kLookSteps; ++i) {
    const Vec2 at = from + by * (static_cast<float>(i) / kLookSteps);
    steps.push_back([at](Engine& e) { e.input.QueuePointerMove(at); });
  }
  steps.push_back([to = from + by](Engine& e) { e.input.QueuePointerUp(to); });
  return steps;
}

std::vector<KeyStep> Nothing(std::string* why, const std::string& reason) {
  if (why) *why = reason;
  return {};
}

}  // namespace

KeyAction ActionForKey(std::string_view name, bool ctrl) {
  for (const KeyRow& row : kKeys) {
    if (row.name == name && row.ctrl == ctrl) return row.action;
  }
  return KeyAction::None;
}

KeyAction ActionForKeyText(std::string_view text) {
  constexpr std::string_view kCtrl = "Ctrl+";
  const bool ctrl = text.starts_with(kCtrl);
  return ActionForKey(ctrl ? text.substr(kCtrl.size()) : text, ctrl);
}

std::vector<KeyStep> StepsForKey(KeyAction action, Engine& engine, std::string* why) {
  if (action == KeyAction::None || action == KeyAction::Quit) return Nothing(why, "no game input");
  if (action == KeyAction::Back) {
    for (std::string_view handler : kBackHandlers) {
      if (GameObject* target = Reachable(engine, handler)) return Tap(target, engine);
    }
    return Nothing(why, "no back or menu button is shown");
  }
  // Looking around belongs to the overviews: nothing to go back from, the camera free to turn.
  const StateReport report = engine.Report();
  if (!report.rangeOfMotion || *report.rangeOfMotion == "fixed" || !engine.dispatcher.enabled()) {
    return Nothing(why, "not at an overview");
  }
  for (std::string_view handler : kBackHandlers) {
    if (handler != kMenuButton && Reachable(engine, handler))
      return Nothing(why, "not at an overview");
  }
  const Vec2 by = action == KeyAction::LookLeft    ? Vec2(-kLookDrag, 0)
                  : action == KeyAction::LookRight ? Vec2(kLookDrag, 0)
                  : action == KeyAction::LookUp    ? Vec2(0, kLookDrag)
                                                   : Vec2(0, -kLookDrag);
  return Drag(engine.screen() * 0.5f, by);
}

}  // namespace paw
