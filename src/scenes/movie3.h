#pragma once

#include "platform/controller.h"
#include "platform/tween.h"

namespace paw {

// The true ending's cutscene: out of the chamber into the light, the dog and its person
// run after the album while the sky slowly changes colour; then the closing panel.
class Movie3 : public Controller {
 public:
  void Declare(Declarations& d) override;
  void Start() override;

  GameObject* cam = nullptr;
  GameObject* imageBackBlack = nullptr;
  GameObject* dog_human_animControl = nullptr;
  GameObject* album = nullptr;
  GameObject* fx_dust = nullptr;
  GameObject* album_animControl = nullptr;
  GameObject* bg_color = nullptr;
  float defaultFov = 53;

 private:
  Tween sequence_;
  Tween sky_;
};

}  // namespace paw
