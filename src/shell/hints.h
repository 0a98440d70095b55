// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/controller.h"
#include "platform/math.h"

namespace paw {

class GameManager;
class HintText;

// The hint panel: one hint per chapter, revealed by a button and then shown at once until
// the chapter changes. The hint screens are resources named after their chapter.
class Hints : public Controller {
 public:
  void Declare(Declarations& d) override;

  // The menu calls this each time it shows the panel.
  void PanelShown();
  // Reveals the current chapter's hint under the container, replacing any earlier one.
  void ChangeHintData();

  // "Prefabs/HintData12" for chapter 12.
  static std::string ResourcePath(int chapter);

  // A hint taller than its box starts at its top and scrolls by dragging inside the box;
  // one that fits stays centred and does not move.
  void Update() override;
  // Places the shown hint after its size changed: its top at the box's top when it is
  // taller than the box, kept in range otherwise.
  void FitContent();
  // Moves the shown hint up by `dy` panel units, within its range.
  void ScrollBy(float dy);
  // How far the shown hint may move: 0 when it fits in its box.
  float ScrollRange() const;

  GameObject* content = nullptr;
  Vec3 contentPos{0, 0, 0};

 private:
  GameManager* gameManager = nullptr;
  GameObject* hint_container = nullptr;
  GameObject* hint_view_panel = nullptr;
  GameObject* hint_show_Btn = nullptr;
  GameObject* hint_none = nullptr;
  // The label of the tap-target pulse button, in the record's language.
  GameObject* tap_pulse_label = nullptr;
  // The drag under way over the box, in screen pixels.
  bool dragging_ = false;
  float dragY_ = 0;
};

}  // namespace paw
