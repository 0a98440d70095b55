// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/register.h"

#include "shell/btn_option.h"
#include "shell/dialog_setting.h"
#include "shell/game_manager.h"
#include "shell/header.h"
#include "shell/hint_text.h"
#include "shell/hints.h"
#include "shell/menu.h"
#include "shell/tips_lang.h"

namespace paw {

// Ties each shell controller class to a string name in the given registry. Each name is spelled
// exactly like its class, so renaming a class does not change the name it is registered under.
void RegisterShellControllers(ControllerRegistry& registry) {
  registry.Add<GameManager>("GameManager");
  registry.Add<Header>("Header");
  registry.Add<Menu>("Menu");
  registry.Add<Hints>("Hints");
  registry.Add<HintText>("HintText");
  registry.Add<Tips_lang>("Tips_lang");
  registry.Add<Dialog_Setting>("Dialog_Setting");
  registry.Add<BtnOption>("BtnOption");
}

}  // namespace paw
