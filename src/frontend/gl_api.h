// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The OpenGL entry points: epoxy's loader on the desktop (a 3.3 core context), the browser's
// WebGL2 as OpenGL ES 3.0 there.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#define PAW_GLES 1
#else
#include <epoxy/gl.h>
#endif
