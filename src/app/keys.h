// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Desktop keys. A key does nothing the touch screen cannot: each action is carried out as the
// taps and drags a finger would make, so every rule of the game applies to it unchanged.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace paw {

class Engine;

enum class KeyAction { None, Back, Quit, LookLeft, LookRight, LookUp, LookDown };

// What a key does, by its name as SDL spells it ("Escape", "Left", "Q"); `ctrl` when a
// Control key is held.
KeyAction ActionForKey(std::string_view name, bool ctrl);

// A key as the play scripts write it: a name, "Ctrl+" before it when Control is held.
KeyAction ActionForKeyText(std::string_view text);

// One step of an action's input, given to the engine before one frame.
using KeyStep = std::function<void(Engine&)>;

// The steps that carry out `action` now, one per frame: Back taps the back button that is
// shown (the menu's, a dialog's cancel, the camera's), else the menu button; a look drags
// across the room at an overview. Empty, with the reason in `why`, when there is nothing to
// act on. Quit has no steps: the front end ends the game itself.
std::vector<KeyStep> StepsForKey(KeyAction action, Engine& engine, std::string* why = nullptr);

}  // namespace paw
