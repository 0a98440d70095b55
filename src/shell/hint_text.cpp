// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/hint_text.h"

#include "platform/engine.h"
#include "shell/game_manager.h"
#include "shell/menu.h"

namespace paw {

void HintText::Awake() {
  // Hint screens are built at run time from resources, so the manager is found by name.
  if (GameObject* manager = engine().world.Find("GameManager")) {
    gameManager = manager->GetController<GameManager>();
  }
  japanese = object().ChildAt(0);
}

void HintText::Start() {
  Apply();
  SetTextScale(ReadingTextScale(engine().preferences));
}

void HintText::SetTextScale(float scale) {
  if (scale == textScale_) return;
  const float from = textScale_;
  textScale_ = scale;
  if (object().text) object().text->fontSize = object().text->fontSize / from * scale;
  for (const auto& child : object().children()) ScaleReadingText(*child, from, scale);
}

void HintText::Apply() {
  if (!japanese || !gameManager) return;
  japanese->SetActive(gameManager->saveData.selectLang != "en");
}

}  // namespace paw
