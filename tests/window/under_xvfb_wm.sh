#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a virtual display of the given size, with a window manager (openbox)
# framing and placing its windows as on a desktop, and software OpenGL; exits 77 (skipped)
# without them.
#   under_xvfb_wm.sh WIDTHxHEIGHT COMMAND [ARGS...]
size=$1
shift
for tool in xvfb-run openbox; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "$tool is not installed: skipped"
    exit 77
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The command runs once openbox manages the screen (its --startup), and openbox leaves when
# it ends. The command's output is kept apart from openbox's complaints (no menu file) and
# shown afterwards.
{
  # Openbox starts it from elsewhere: relative paths are the caller's.
  printf "cd '%s'\n" "$(pwd | sed "s/'/'\\\\''/g")"
  for arg in "$@"; do
    printf "'%s' " "$(printf '%s' "$arg" | sed "s/'/'\\\\''/g")"
  done
  printf '>"%s/out" 2>"%s/err"\necho $? > "%s/status"\nopenbox --exit\n' "$work" "$work" "$work"
} > "$work/run.sh"
# Two runs starting at once may pick the same display number: each run starts its search at a
# number of its own, and one whose command never ran (no server, no window manager) or found
# no display (status 4) is tried again.
for attempt in 1 2 3; do
  rm -f "$work/status"
  first=$(( ($$ * 7 + attempt * 131) % 20000 + 100 ))
  xvfb-run -a -n "$first" -s "-screen 0 ${size}x24" env LIBGL_ALWAYS_SOFTWARE=1 \
    sh -c 'exec openbox --sm-disable --startup "sh $1/run.sh" >"$1/openbox-log" 2>&1' sh "$work"
  cat "$work/out" 2>/dev/null
  cat "$work/err" >&2 2>/dev/null
  status=$(cat "$work/status" 2>/dev/null || echo none)
  [ "$status" != none ] && [ "$status" -ne 4 ] && exit "$status"
  echo "no display or window manager on attempt $attempt: trying again" >&2
done
exit 4
