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

 private:
  GameManager* gameManager = nullptr;
  GameObject* japanese = nullptr;
};

}  // namespace paw
