// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "platform/controller.h"
#include "platform/tween.h"

namespace paw {

class GameManager;

// A hint finger of the prologue: either the swipe hint (the finger sweeps between two
// arrows) or the tap hint (the finger presses and a ring pulses under it), with a caption.
class TapFinger : public Controller {
 public:
  // A caption in each of the game's languages.
  struct Caption {
    const char* japanese;
    const char* english;
  };

  void Declare(Declarations& d) override;
  void Start() override;
  void Update() override;

  void ShowFlickEffects_Prologue();
  void HideFlickEffects_Prologue();
  void ShowTapFinger();
  // Dismisses the tap hint; only the first call does anything.
  void HideTapEffects_Prologue();

  GameManager* gameManager = nullptr;
  Tween fingerTween;
  GameObject* flickCanvasGroup = nullptr;
  GameObject* fingerObj = nullptr;
  GameObject* flickLeft = nullptr;
  GameObject* flickRight = nullptr;
  GameObject* fingerText = nullptr;
  GameObject* fx_tap_obj = nullptr;
  GameObject* fx_tap_img = nullptr;
  // Panels drawn over the hints (dialogs, the menu): while one shows, `hintsGroup` (the
  // hints' canvas) is hidden, so no finger peeks out from under it.
  std::vector<GameObject*> coveredBy;
  GameObject* hintsGroup = nullptr;
  bool onHideTap = false;

 private:
  // Shows `caption` in the player's language, and keeps it in that language.
  void SetCaption(const Caption& caption);
  void ShowCaption();
  std::string Language() const;
  // Fades the whole hint in; a newer fade replaces a running one.
  void FadeIn();
  // Fades the hint out after a pause, then stops the finger.
  void FadeOutAndStop();

  Tween fadeTween_;
  const Caption* caption_ = nullptr;
  std::string captionLanguage_;
};

// Starts the tap hint the first time its object is about to be drawn by the main camera.
class WillRenderObj : public Controller {
 public:
  void Declare(Declarations& d) override;
  void Awake() override;
  void LateUpdate() override;

  TapFinger* tapFinger = nullptr;
  bool onRenderObj = false;
};

}  // namespace paw
