// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The floor of a GL, as the frame benchmarks draw it between a scene's frames: a clear and one
// full-screen quad of a trivial shader into an offscreen target. A scene's frame against the
// floor drawn right after it is a ratio that holds while the machine's speed drifts.

#include <chrono>
#include <string>

#include "frontend/gpu.h"

namespace paw::bench {

class FloorPass {
 public:
  // `wait` returns once the GL has drawn what it was given (glFinish, or where that only
  // flushes, a one-pixel read).
  using Wait = void (*)();

  FloorPass(int width, int height, Wait wait) : width_(width), height_(height), wait_(wait) {
    program_ = window::BuildProgram(R"(#version 330 core
layout(location = 0) in vec2 aPosition;
void main() { gl_Position = vec4(aPosition, 0.0, 1.0); }
)",
                                    R"(#version 330 core
out vec4 fragColor;
void main() { fragColor = vec4(0.8, 0.7, 0.6, 1.0); }
)",
                                    &error_);
    if (!program_) return;
    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
    target_ = window::CreateOffscreenTarget(width_, height_);
  }
  ~FloorPass() {
    if (!program_) return;
    window::DeleteOffscreenTarget(target_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
  }
  FloorPass(const FloorPass&) = delete;
  FloorPass& operator=(const FloorPass&) = delete;

  bool ok() const { return program_ != 0; }
  const std::string& error() const { return error_; }

  // One frame of it, drawn to the end; milliseconds. Sets every state it relies on, so that
  // it can run between the frames of a scene.
  double Frame() {
    const auto start = std::chrono::steady_clock::now();
    glBindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glViewport(0, 0, width_, height_);
    glUseProgram(program_);
    glBindVertexArray(vao_);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    wait_();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    glBindVertexArray(0);
    glUseProgram(0);
    return took.count();
  }

 private:
  int width_;
  int height_;
  Wait wait_;
  GLuint program_ = 0;
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  window::OffscreenTarget target_{};
  std::string error_;
};

}  // namespace paw::bench
