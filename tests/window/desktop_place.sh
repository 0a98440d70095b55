#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs under a window manager on a small screen (under_xvfb_wm.sh 1366x768): the window a
# player opens fits the screen whole, keeping its 9:16 shape; each launch opens it exactly
# where the last one left it (no creep by a title bar's height); a remembered place that no
# longer fits is brought onto the screen; the log stays quiet without a sound card; and
# Escape goes on from the pages with only an OK.
#   desktop_place.sh PAWESCAPE OUTPUT_DIR
set -eu
binary=$1 out=$2
if ! command -v xdotool >/dev/null 2>&1; then
  echo "xdotool is not installed: skipped"
  exit 77
fi
screen_w=$(xwininfo -root | awk '/Width:/ {print $2}')
screen_h=$(xwininfo -root | awk '/Height:/ {print $2}')
rm -rf "$out"
mkdir -p "$out/data"

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# Opens the game as a player does, measures its window (drawing area X Y W H as the screen
# shows it, and the frame round it), optionally moves it to a frame corner, then ends it
# as closing it would (SDL turns the signal into a quit, and the place is remembered).
launch() {
  "$binary" --data-dir "$out/data" --system-lang en >>"$out/log" 2>&1 &
  pid=$!
  wid=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" --name '^Paw Escape$' | head -n 1)
  [ -n "$wid" ] || fail "no window appeared"
  if [ $# -eq 2 ]; then
    xdotool windowmove --sync "$wid" "$1" "$2"
  fi
  set -- $(xwininfo -id "$wid" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
                                        /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}')
  x=$1 y=$2 w=$3 h=$4
  set -- $(xprop -id "$wid" _NET_FRAME_EXTENTS | tr -d ',' | awk '{print $3, $4, $5, $6}')
  left=$1 right=$2 top=$3 bottom=$4
  kill -TERM "$pid"
  wait "$pid" || fail "the game did not end cleanly"
  echo "window ${w}x${h} at $x,$y, frame $left $right $top $bottom"
}

# The frame wholly on the screen, the drawing area 9:16 to within a pixel.
fits() {
  [ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] || fail "$1: the frame's top left is off the screen"
  [ $((x + w + right)) -le "$screen_w" ] && [ $((y + h + bottom)) -le "$screen_h" ] ||
    fail "$1: the frame runs off the screen"
  shape=$((w * 16 - h * 9))
  [ "${shape#-}" -le 16 ] || fail "$1: ${w}x${h} is not 9:16"
}

launch
fits "the first launch"
first="$x $y $w $h"
launch
[ "$x $y $w $h" = "$first" ] || fail "the second launch opened at $x $y $w $h, not $first"
# Where the player moved it, it opens next time.
launch 37 4
moved="$x $y $w $h"
launch
[ "$x $y $w $h" = "$moved" ] || fail "after a move it opened at $x $y $w $h, not $moved"

# Remembered on a tall screen further down and to the left: brought onto this one, shrunk to
# fit. (The frame remembered is this window manager's, so the first place is the last.)
cat >"$out/data/preferences.json" <<PREFS
{"window_frame_bottom":"$bottom","window_frame_left":"$left","window_frame_right":"$right","window_frame_top":"$top","window_height":"1920","window_width":"1080","window_x":"-300","window_y":"600"}
PREFS
launch
fits "a place remembered on a larger screen"

# Five launches, and on a machine without a sound card five lines saying so, not ALSA's own.
! grep "ALSA lib" "$out/log" || fail "ALSA's messages reached the log"
[ "$(grep -c "plays silently" "$out/log")" -le 5 ] || fail "the silent sound was told more than once a launch"

# Escape on the album's welcome and the tips, in the window the first launch opens.
mkdir -p "$out/pages"
printf '%s' '{"createdSaveData":true,"start_comment":false,"gameSceneName":"GameScenePrologue"}' \
  >"$out/pages/.savedata.json"
cat >"$out/pages.play" <<SCRIPT
wait 2
tap Title.LoadGameScene
wait 3
screenshot $out/welcome.png
key Escape
wait 1
screenshot $out/tips.png
key Escape
key Escape
key Escape
wait 1
screenshot $out/closed.png
key Escape
expect inputEnabled false
SCRIPT
"$binary" --script "$out/pages.play" --data-dir "$out/pages" --system-lang en >"$out/pages.out" 2>&1 ||
  { cat "$out/pages.out"; fail "Escape did not go on from the pages"; }
echo "ok"
