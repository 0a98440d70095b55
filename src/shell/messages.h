// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/controller.h"
#include "platform/tween.h"

namespace paw {

// What the room says to the player: the message window, the swipe hint and the accent that
// marks a key or an unlock.
class GameMessages {
 public:
  void Declare(Declarations& d);
  void Awake();
  void Start();

  // Shows `text` until a later press; lower while the zoom view is open, without its backdrop.
  void Show(Engine& engine, const std::string& text, bool overZoomView);
  bool showing() const;
  // The text on show, or "" when the window is closed.
  std::string text() const;
  // "upDown" or "LR": the finger swings along the swipe the view answers.
  void ShowSwipeHint(Engine& engine, const std::string& name);
  // "unlock" or "key": the icon springs up over the dimmed room with its sound.
  void ShowAccent(Engine& engine, const std::string& name, GameObject& panelBackBlack,
                  GameObject& imageBackBlack);

 private:
  GameObject* messageWindow = nullptr;
  GameObject* messageText = nullptr;
  GameObject* messageWindowImage = nullptr;
  int messageSerial = 0;

  GameObject* flickIcons = nullptr;
  GameObject* flickFinger = nullptr;
  GameObject* flickDown = nullptr;
  GameObject* flickUp = nullptr;
  GameObject* flickLeft = nullptr;
  GameObject* flickRight = nullptr;
  Tween flickTween;

  GameObject* accentPanel = nullptr;
  GameObject* accentCircle = nullptr;
  GameObject* accentKeyObject = nullptr;
  GameObject* accentOpenKeyObject = nullptr;
  GameObject* accentTargetObject = nullptr;
  Tween accentTween;
};

}  // namespace paw
