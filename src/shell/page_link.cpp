// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/page_link.h"

namespace paw {

bool IsLocalPage(const std::string& url) {
  return url.rfind("file://", 0) == 0 || IsBesideThePage(url);
}

bool IsBesideThePage(const std::string& url) {
  return !url.empty() && url.find("://") == std::string::npos;
}

std::string PageNotice(const std::string& url, bool en) {
  // Must come before the IsLocalPage test, which is also true for these addresses.
  if (IsBesideThePage(url)) return en ? "Opens in a new tab." : "新しいタブで開きます";
  if (IsLocalPage(url)) return en ? "Opens in your browser." : "ブラウザで開きます";
  return en ? "Go to external site." : "外部サイトへ移動します";
}

std::string ReportLinkLabel(const std::string& url, bool en) {
  if (IsLocalPage(url) || url.empty()) return en ? "How to report" : "報告のしかた";
  const size_t scheme = url.find("://");
  // For "https" the separator sits at 5, so the host starts at 8; with no delimiter after it,
  // substr runs to the end.
  const size_t from = scheme == std::string::npos ? 0 : scheme + 3;
  return url.substr(from, url.find_first_of("/?#", from) - from);
}

}  // namespace paw
