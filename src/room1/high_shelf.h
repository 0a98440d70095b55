// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "platform/controller.h"
#include "platform/tween.h"
#include "save/save_words.h"

namespace paw {

class GameManager;
class MainCtrl;
struct SaveData;

// Words of `flagHighShelf`: the flap shut out of reach, and pulled open.
inline constexpr HighShelfLock kHighShelfLock = HighShelfLock::kLock;
inline constexpr HighShelfLock kHighShelfUnlock = HighShelfLock::kUnlock;

// The hinged flap of the high shelf, pulled open with the hooked stick, and the telescope
// view aimed from the loft across the room at what the flap hid.
class HighShelf : public Controller {
 public:
  void Declare(Declarations& d) override;
  void Start() override;

  void HighShelfPointerClick();
  void ShowTelescope();
  void HideTelescope();

  GameManager* gameManager = nullptr;
  MainCtrl* mainCtrl = nullptr;
  GameObject* mainCamera = nullptr;
  GameObject* cam = nullptr;
  GameObject* remoteCon = nullptr;
  GameObject* clay = nullptr;
  GameObject* telescopePanel = nullptr;
  GameObject* telescopeBack = nullptr;
  GameObject* telescopeFront = nullptr;
  GameObject* imageMosaic = nullptr;
  GameObject* imageScope = nullptr;
  GameObject* petMatCol = nullptr;
  Tween telescopeTween;

 private:
  SaveData& save() const;
  void OpenFlap();

  Tween flapTween;
};

}  // namespace paw
