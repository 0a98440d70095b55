#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Turns a script's binding taps into raw pointer taps in a window (--raw-taps-out), once with
# the natural drag and once with the reversed one, and checks that the raw copy holds no
# binding command, turned the view, and ends headless with the same record as in the window.
#   raw_taps_check.sh PAWESCAPE WORK_DIR
set -u
here=$(cd "$(dirname "$0")" && pwd)
binary=$1 work=$2
script=$here/raw_taps/plant.play
for reverse in false true; do
  dir=$work/$reverse
  rm -rf "$dir"
  mkdir -p "$dir/window" "$dir/headless"
  record='{"createdSaveData":true,"start_comment":true,"gameSceneName":"GameScene","cameraRotateReverse":'$reverse'}'
  echo "$record" >"$dir/window/.savedata.json"
  echo "$record" >"$dir/headless/.savedata.json"
  status=0
  "$here/under_xvfb.sh" "$binary" --no-frames --script "$script" --data-dir "$dir/window" --system-lang en \
    --window 540x960 --raw-taps-out "$dir/raw.play" >"$dir/window.out" 2>"$dir/window.err" || status=$?
  [ "$status" -eq 77 ] && exit 77
  if [ "$status" -ne 0 ]; then echo "reverse $reverse: the window run failed"; cat "$dir/window.err"; exit 1; fi
  if grep -Eq '^(tap|tryTap|press|release|swipe) ' "$dir/raw.play"; then
    echo "reverse $reverse: a binding command is left"; exit 1
  fi
  grep -q '^drag ' "$dir/raw.play" || { echo "reverse $reverse: the view was not turned"; exit 1; }
  "$binary" --headless --script "$dir/raw.play" --data-dir "$dir/headless" --system-lang en \
    >"$dir/headless.out" 2>"$dir/headless.err" || { echo "reverse $reverse: headless failed"; cat "$dir/headless.err"; exit 1; }
  cmp "$dir/window/.savedata.json" "$dir/headless/.savedata.json" ||
    { echo "reverse $reverse: headless ends with another record"; exit 1; }
  echo "reverse $reverse: $(grep -c '^drag ' "$dir/raw.play") drags, $(grep -c '^pointer down' "$dir/raw.play") taps"
done
