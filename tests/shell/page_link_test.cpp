// SPDX-License-Identifier: GPL-3.0-or-later
// What the page buttons say about where their address leads.

#include "shell/page_link.h"

#include <gtest/gtest.h>

#include <string>

namespace paw {
namespace {

TEST(PageLinkTest, NoticeAndLabelFollowWhereTheAddressLeads) {
  struct Row {
    const char* url;
    const char* noticeEn;
    const char* noticeJa;
    const char* label;
  };
  const Row rows[] = {
      {"file:///usr/share/doc/pawescape/report.html", "Opens in your browser.",
       "ブラウザで開きます", "How to report"},
      // The browser build's own pages, beside the game: a new tab, not an outside site.
      {"pages/report.html", "Opens in a new tab.", "新しいタブで開きます", "How to report"},
      {"https://bugs.example.org/new?x=1", "Go to external site.", "外部サイトへ移動します",
       "bugs.example.org"},
      {"", "Go to external site.", "外部サイトへ移動します", "How to report"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.url);
    EXPECT_EQ(PageNotice(row.url, true), row.noticeEn);
    EXPECT_EQ(PageNotice(row.url, false), row.noticeJa);
    EXPECT_EQ(ReportLinkLabel(row.url, true), row.label);
  }
}

}  // namespace
}  // namespace paw
