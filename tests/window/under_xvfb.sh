#!/bin/sh
# Runs a command on a virtual display with software OpenGL; exits 77 (skipped) without one.
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed: skipped"
  exit 77
fi
# Two runs starting at once may pick the same display number; the loser's game then finds no
# display and says so with status 4. It is tried again, on a display of its own.
for attempt in 1 2 3; do
  xvfb-run -a -s "-screen 0 1280x2048x24" env LIBGL_ALWAYS_SOFTWARE=1 "$@"
  status=$?
  [ "$status" -ne 4 ] && exit "$status"
  echo "no display on attempt $attempt: trying again" >&2
done
exit 4
