// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One hidden window and renderer for a whole test suite: a GL context is slow to open under
// a virtual display, and the renderer's shaders and sprites with it.

#include <gtest/gtest.h>

#include <string>

#include "frontend/gl_window.h"
#include "frontend/renderer.h"

namespace paw::window {

class GlSuite : public ::testing::Test {
 protected:
  static constexpr Vec2 kCanvas{1080, 1920};

  static void SetUpTestSuite() {
    WindowSettings settings;
    settings.size = {64, 64};
    settings.hidden = true;
    settings.vsync = false;
    window_ = GlWindow::Open(settings, &error_).release();
    if (window_) renderer_ = new Renderer(RendererOptions{"", kCanvas});
  }
  static void TearDownTestSuite() {
    delete renderer_;
    delete window_;
    renderer_ = nullptr;
    window_ = nullptr;
  }
  // Skips the test where no display or context is to be had.
  void SetUp() override {
    if (!window_) GTEST_SKIP() << error_;
    ASSERT_TRUE(renderer_->ok()) << renderer_->error();
  }

  static inline GlWindow* window_ = nullptr;
  static inline Renderer* renderer_ = nullptr;
  static inline std::string error_;
};

}  // namespace paw::window
