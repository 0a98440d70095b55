// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/game_dialogs.h"

#include "shell/part_lookup.h"

namespace paw {

// Runs one panel of several pages, of which at most one is shown. Awake must find the pages before
// Show or NextTipsPage uses them. Show hides all the pages and then reveals the chosen one, while
// tipsPage carries the place in the tips from one OK to the next. Numbers from bindings are
// checked first: 2 gives Contact, 7 gives no dialog.
std::optional<DialogId> DialogIdOf(int number) {
  switch (number) {
    case static_cast<int>(DialogId::Tips):
      return DialogId::Tips;
    case static_cast<int>(DialogId::Contact):
      return DialogId::Contact;
    case static_cast<int>(DialogId::Album):
      return DialogId::Album;
    default:
      return std::nullopt;
  }
}

void GameDialogs::Declare(Declarations& d) { d.Ref("dialog", dialog); }

void GameDialogs::Awake() {
  tipsPages = {FindPartChild(dialog, "Dialog_tips_0"), FindPartChild(dialog, "Dialog_tips_1"),
               FindPartChild(dialog, "Dialog_tips_2")};
  contactPage = FindPartChild(dialog, "Dialog_contact");
  albumPage = FindPartChild(dialog, "Dialog_album");
}

void GameDialogs::Show(std::optional<DialogId> id) {
  for (GameObject* page : tipsPages) ShowPart(page, false);
  ShowPart(contactPage, false);
  ShowPart(albumPage, false);
  dialog->SetActive(true);
  if (!id) return;
  switch (*id) {
    case DialogId::Album:
      ShowPart(albumPage, true);
      break;
    case DialogId::Contact:
      ShowPart(contactPage, true);
      break;
    case DialogId::Tips:
      // Hide does not reset the count, so tips closed halfway would otherwise resume from a stale
      // page number.
      tipsPage = 0;
      ShowPart(tipsPages[0], true);
      break;
  }
}

void GameDialogs::Hide() { dialog->SetActive(false); }

void GameDialogs::NextTipsPage() {
  ShowPart(tipsPages[tipsPage], false);
  // With three pages, 0 and 1 move on; at 2 the test 3 < 3 fails and the panel closes.
  if (tipsPage + 1 < tipsPages.size()) {
    ++tipsPage;
    ShowPart(tipsPages[tipsPage], true);
  } else {
    tipsPage = 0;
    dialog->SetActive(false);
  }
}

// A panel under an inactive parent counts as closed, even if it is switched on itself.
bool GameDialogs::open() const { return dialog->activeInHierarchy(); }

}  // namespace paw
