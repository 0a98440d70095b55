#!/bin/sh
# Runs a command on a virtual display with software OpenGL; exits 77 (skipped) without one.
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed: skipped"
  exit 77
fi
exec xvfb-run -a -s "-screen 0 1280x2048x24" env LIBGL_ALWAYS_SOFTWARE=1 "$@"
