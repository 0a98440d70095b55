// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/controller.h"

namespace paw {

// The how-to-play pages and the start and web dialogs in both languages.
class Tips_lang : public Controller {
 public:
  void Declare(Declarations& d) override;

  // Page texts and titles for `lang` ("en" English, anything else Japanese).
  void ChangeTipsLang(const std::string& lang);
  // The web dialog's text and which start dialog shows, for `lang`.
  void ChangeDialog(const std::string& lang);

  std::array<std::string, 3> tipsTitle_jp{"移動方法", "アイテムの選択", "アイテムの使用"};
  std::array<std::string, 3> tipsText_jp{
      "<color=#7fffd4>画面をスワイプ</color>して移動\n<color=#7fffd4>タップ</color>して調べよう",
      "アイテムを<color=#7fffd4>タップ</color>で<color=#7fffd4>選択</color>\n選択後<color=#7fffd4>"
      "再びタップ</color>で<color=#7fffd4>観察</color>",
      "アイテムを選択後<color=#7fffd4>\n使いたい場所をタップ</color>しよう"};
  std::array<std::string, 3> tipsTitle_en{"How to move", "Selecting an item", "Using items"};
  std::array<std::string, 3> tipsText_en{
      "<color=#7fffd4>Swipe</color> the screen to move.<color=#7fffd4>Tap</color> to investigate.",
      "<color=#7fffd4>Tap</color> an item to select it. Tap again to observe.",
      "After selecting an item, <color=#7fffd4>tap on a specific location.</color>"};

 private:
  std::vector<GameObject*> tipsText;
  std::vector<GameObject*> tipsTitle;
  GameObject* dialog_web = nullptr;
  GameObject* dialog_start_jp = nullptr;
  GameObject* dialog_start_en = nullptr;
};

}  // namespace paw
