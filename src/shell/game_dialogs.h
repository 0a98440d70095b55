// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>

#include "platform/controller.h"

namespace paw {

// The dialogs a room scene opens over itself, by the number its `ShowDialog` binding passes.
enum class DialogId { Tips = 1, Contact = 2, Album = 3 };

// The number a binding passes, or nothing for a number without a dialog.
std::optional<DialogId> DialogIdOf(int number);

// The room's dialog panel: the album notice a new game opens with, the three tips pages it
// leads to, and the contact page.
class GameDialogs {
 public:
  void Declare(Declarations& d);
  void Awake();

  // Shows the panel with the one page of `id` (nothing for no id); tips start at page one.
  void Show(std::optional<DialogId> id);
  void Hide();
  // The tips' OK: the next page, or the panel closes after the last.
  void NextTipsPage();
  bool open() const;

 private:
  GameObject* dialog = nullptr;
  std::array<GameObject*, 3> tipsPages{};
  GameObject* contactPage = nullptr;
  GameObject* albumPage = nullptr;
  std::size_t tipsPage = 0;
};

}  // namespace paw
