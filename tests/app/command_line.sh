#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Command lines the game must refuse, each with its exit status and message.
set -uo pipefail
binary=$1 data=$2
rm -rf "$data"
mkdir -p "$data/scripts"
echo "frames 1" > "$data/one.play"
failed=0
check() {
  local status=$1 message=$2
  shift 2
  "$binary" --headless --data-dir "$data/game" "$@" > /dev/null 2> "$data/err"
  local got=$?
  if [ "$got" -ne "$status" ] || { [ -n "$message" ] && ! grep -q -- "$message" "$data/err"; }; then
    echo "pawescape $*: status $got, wanted $status with \"$message\"; it said:" >&2
    cat "$data/err" >&2
    failed=1
  fi
}
check 2 "cannot read the script" --script "$data/scripts"
check 2 "cannot read the script" --script "$data/missing.play"
for seed in -1 18446744073709551616 1e3 0x10 " 7" ""; do
  check 105 "the seed must be a whole number" --script "$data/one.play" --seed "$seed"
done
check 0 "" --script "$data/one.play" --seed 18446744073709551615
check 105 "multisample" --script "$data/one.play" --multisample sometimes
for choice in auto on off; do check 0 "" --script "$data/one.play" --multisample "$choice"; done
echo "key Tab" > "$data/tab.play"
check 2 "key: no action for 'Tab'" --script "$data/tab.play"
# One copy of the game per data directory: a second, window or headless, says so and ends;
# one with a data directory of its own plays on.
mkdir -p "$data/game"
lock="$data/game/pawescape.lock"
beside() {  # STATUS MESSAGE COMMAND...: runs COMMAND while another process holds the game's lock
  local status=$1 message=$2
  shift 2
  flock "$lock" "$@" > /dev/null 2> "$data/err"
  local got=$?
  if [ "$got" -ne "$status" ] || { [ -n "$message" ] && ! grep -q -- "$message" "$data/err"; }; then
    echo "$* beside a running copy: status $got, wanted $status with \"$message\"; it said:" >&2
    cat "$data/err" >&2
    failed=1
  fi
}
beside 5 "the game is already running" "$binary" --headless --data-dir "$data/game" --script "$data/one.play"
beside 0 "" "$binary" --headless --data-dir "$data/other" --script "$data/one.play"
"$binary" --headless --data-dir "$data/game" --script "$data/one.play" > /dev/null 2>&1 ||
  { echo "the lock stayed after its holder ended" >&2; failed=1; }

# A window without a display: refused at once, unless SDL's headless drivers are asked for.
# (A build without the window plays a script headless anyway, and SDL's dummy driver has no
# OpenGL: a window build fails there, a headless-only build passes.)
if ! env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy "$binary" --script "$data/one.play" \
    --data-dir "$data/game" > /dev/null 2>&1; then
  window() {
    local status=$1 message=$2
    shift 2
    timeout -s KILL 60 env -u DISPLAY -u WAYLAND_DISPLAY "$@" "$binary" --data-dir "$data/game" \
      --script "$data/one.play" > /dev/null 2> "$data/err"
    local got=$?
    if [ "$got" -ne "$status" ] || ! grep -q -- "$message" "$data/err"; then
      echo "pawescape windowed with $*: status $got, wanted $status with \"$message\"; it said:" >&2
      cat "$data/err" >&2
      failed=1
    fi
  }
  window 4 "no display: set DISPLAY, or use --headless --script FILE" -u SDL_VIDEODRIVER
  window 0 "" SDL_VIDEODRIVER=offscreen
  beside 5 "the game is already running" env SDL_VIDEODRIVER=offscreen "$binary" --data-dir "$data/game" \
    --script "$data/one.play"
fi
exit $failed
