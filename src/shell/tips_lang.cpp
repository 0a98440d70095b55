// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/tips_lang.h"

#include "platform/engine.h"
#include "shell/page_link.h"

namespace paw {
// Puts the help pages and dialogs into one of two languages, where "en" means English and any
// other value Japanese. Page texts are rewritten in place, while the start dialog exists once per
// language and is switched by visibility.
void Tips_lang::Declare(Declarations& d) {
  d.Refs("tipsText", tipsText, Needs::Text);
  d.Refs("tipsTitle", tipsTitle, Needs::Text);
  d.Ref("dialog_web", dialog_web);
  d.Ref("dialog_start_jp", dialog_start_jp);
  d.Ref("dialog_start_en", dialog_start_en);
  d.Setting("tipsTitle_jp", tipsTitle_jp);
  d.Setting("tipsText_jp", tipsText_jp);
  d.Setting("tipsTitle_en", tipsTitle_en);
  d.Setting("tipsText_en", tipsText_en);
}

void Tips_lang::ChangeTipsLang(const std::string& lang) {
  const bool en = lang == "en";
  for (size_t page = 0; page < 3; ++page) {
    // A scene may bind fewer than three labels; the missing pages are skipped.
    if (page < tipsText.size())
      SetLabelText(tipsText[page], en ? tipsText_en[page] : tipsText_jp[page]);
    if (page < tipsTitle.size())
      SetLabelText(tipsTitle[page], en ? tipsTitle_en[page] : tipsTitle_jp[page]);
  }
}

void Tips_lang::ChangeDialog(const std::string& lang) {
  const bool en = lang == "en";
  SetLabelText(dialog_web, PageNotice(engine().config().reportPageUrl, en));
  // Opposite flags keep exactly one start dialog active.
  dialog_start_en->SetActive(en);
  dialog_start_jp->SetActive(!en);
}

}  // namespace paw
