#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a virtual display with software OpenGL; exits 77 (skipped) without one.
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed: skipped"
  exit 77
fi
# Two runs starting at once may pick the same display number; the loser's game then finds no
# display (status 4) or cannot open its window on the other run's server (status 3). Each run
# starts its search at a number of its own, and a loser is tried again.
for attempt in 1 2 3; do
  first=$(( ($$ * 7 + attempt * 131) % 20000 + 100 ))
  xvfb-run -a -n "$first" -s "-screen 0 1280x2048x24" env LIBGL_ALWAYS_SOFTWARE=1 "$@"
  status=$?
  [ "$status" -ne 4 ] && [ "$status" -ne 3 ] && exit "$status"
  echo "no display on attempt $attempt (status $status): trying again" >&2
done
exit "$status"
