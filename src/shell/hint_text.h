// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/controller.h"

namespace paw {

class GameManager;

// On an object whose first child holds the Japanese text (laid over the English one): in
// English that child is hidden.
class HintText : public Controller {
 public:
  void Awake() override;
  void Start() override;

  // Shows the Japanese child unless the record's language is English.
  void Apply();
  // Writes this hint's labels at `scale` of their size in the data.
  void SetTextScale(float scale);

 private:
  GameManager* gameManager = nullptr;
  GameObject* japanese = nullptr;
  float textScale_ = 1;
};

}  // namespace paw
