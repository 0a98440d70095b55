// SPDX-License-Identifier: GPL-3.0-or-later
// The no-font notice: a dark band at the top of the canvas with light dots in it, and the
// rest of the frame left as it was.

#include <gtest/gtest.h>

#include <vector>

#include "frontend/notice.h"
#include "gl_fixture.h"

namespace paw::window {
namespace {

class NoticeTest : public GlSuite {};

TEST_F(NoticeTest, ABandOfLettersAcrossTheCanvasTop) {
  // A wide window: the canvas sits between bars, and the band stays on the canvas.
  const glm::ivec2 size{400, 480};
  OffscreenTarget target = CreateOffscreenTarget(size.x, size.y);
  ASSERT_NE(target.framebuffer, 0u);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glViewport(0, 0, size.x, size.y);
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  const Letterbox box = Letterbox::Fit(size, kCanvas);
  Notice notice(kNoFontNotice);
  notice.Draw(box);
  std::vector<uint8_t> rgba(static_cast<size_t>(size.x) * size.y * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  DeleteOffscreenTarget(target);
  // Rows from the top of the frame; red is enough on grey, black and white.
  const auto red = [&](int x, int fromTop) {
    return rgba[(static_cast<size_t>(size.y - 1 - fromTop) * size.x + x) * 4];
  };
  int darkRows = 0;
  int lit = 0;
  for (int y = 0; y < size.y / 4; ++y) {
    const bool dark = red(box.origin.x + 1, y) < 120;
    darkRows += dark;
    for (int x = box.origin.x; dark && x < box.origin.x + box.size.x; ++x) lit += red(x, y) > 200;
  }
  EXPECT_GT(darkRows, 8);
  EXPECT_GT(lit, 50);
  EXPECT_EQ(red(box.origin.x + 1, 0), 255) << "a margin above the band";
  EXPECT_EQ(red(box.origin.x - 1, 20), 255) << "nothing on the bars";
  EXPECT_EQ(red(size.x / 2, size.y / 2), 255) << "nothing below the band";
}

}  // namespace
}  // namespace paw::window
