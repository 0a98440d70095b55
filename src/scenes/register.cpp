// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/register.h"

#include "scenes/change_bg_color.h"
#include "scenes/character_animation.h"
#include "scenes/clear_scene.h"
#include "scenes/movie1.h"
#include "scenes/movie2.h"
#include "scenes/movie3.h"
#include "scenes/normal_end.h"
#include "scenes/title.h"

namespace paw {

// Fills the given registry with eight controller classes, each under a string equal to its class
// name. The string is written apart from the type, so renaming a class does not change the name it
// is registered under.
void RegisterSceneControllers(ControllerRegistry& registry) {
  registry.Add<Title>("Title");
  registry.Add<Movie1>("Movie1");
  registry.Add<Movie2>("Movie2");
  registry.Add<Movie3>("Movie3");
  registry.Add<ChangeBGColor>("ChangeBGColor");
  registry.Add<ClearScene>("ClearScene");
  registry.Add<NormalEnd>("NormalEnd");
  registry.Add<CharacterAnimation>("CharacterAnimation");
}

}  // namespace paw
