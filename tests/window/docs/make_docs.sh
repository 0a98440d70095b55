#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the documentation screenshots: plays every script here in a real window under a
# virtual display and writes its PNGs into OUTPUT_DIR. Builds nothing.
#   make_docs.sh [--sheet CONTACT_SHEET_TOOL] [--only NAME]... PAWESCAPE OUTPUT_DIR
# NAME.save.json / NAME.prefs.json beside NAME.play start it from that record, as the play
# tests do. With --sheet, the viewpoint shots (room1-*, room2-*, prologue-*) are tiled into
# viewpoints-room1.png and viewpoints-room2.png and not kept on their own, so OUTPUT_DIR can be
# docs/; so are the item, device and clue shots (items-room1-*, devices-room2-*, clues-room1-*
# ...), tiled into items-room1.png and the like. Exits 77 without xvfb-run, else non-zero when
# any script failed.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
sheet="" only=""
while [ $# -gt 2 ]; do
  case $1 in
    --sheet) sheet=$2; shift 2 ;;
    --only) only="$only $2"; shift 2 ;;
    *) echo "make_docs.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
[ $# -eq 2 ] || { echo "usage: make_docs.sh [--sheet TOOL] [--only NAME]... PAWESCAPE OUTPUT_DIR" >&2; exit 2; }
binary=$(realpath "$1") out=$2
mkdir -p "$out"
out=$(realpath "$out")
if [ -z "$only" ]; then
  for play in "$here"/*.play; do
    name=$(basename "$play" .play)
    # The smoke run is CI's short proof of this path, not a page of the docs.
    [ "$name" = smoke ] || only="$only $name"
  done
fi
failed=0
for name in $only; do
  data=$(mktemp -d)
  if [ -f "$here/$name.save.json" ]; then cp "$here/$name.save.json" "$data/.savedata.json"; fi
  if [ -f "$here/$name.prefs.json" ]; then cp "$here/$name.prefs.json" "$data/preferences.json"; fi
  # Screenshots are named relative to the output directory.
  status=0
  (cd "$out" && "$here/../under_xvfb.sh" "$binary" --script "$here/$name.play" \
     --data-dir "$data" --system-lang en --window 540x960 >"$out/$name.log" 2>&1) || status=$?
  rm -rf "$data"
  if [ "$status" -eq 77 ]; then exit 77; fi
  if [ "$status" -ne 0 ]; then
    echo "$name: failed ($status), see $out/$name.log" >&2
    failed=1
  else
    rm -f "$out/$name.log"
  fi
done
if [ -n "$sheet" ]; then
  # The viewpoints are pages of the sheets only; their single shots are not kept.
  for room in room1 room2; do
    set --
    for png in "$out/$room"-*.png; do
      if [ -f "$png" ]; then set -- "$@" "$png=$(basename "$png" .png | sed "s/^$room-//")"; fi
    done
    # Room 2's sheet ends with the prologue's two views.
    if [ "$room" = room2 ]; then
      for png in "$out"/prologue-*.png; do
        if [ -f "$png" ]; then set -- "$@" "$png=$(basename "$png" .png)"; fi
      done
      columns=5
    else
      columns=8
    fi
    [ $# -gt 0 ] || continue
    "$sheet" "$out/viewpoints-$room.png" 270 480 $columns "$@" || failed=1
    for tile in "$@"; do rm -f "${tile%%=*}"; done
  done
  # The items (in the zoom view and where they lie), devices, clues and solved moments of each
  # room: one sheet per kind and room, captioned with
  # what follows the prefix (items-room1-tank-water.png is "tank-water" on items-room1.png).
  for kind in items found devices clues solved; do
    for room in room1 room2; do
      set --
      for png in "$out/$kind-$room"-*.png; do
        if [ -f "$png" ]; then set -- "$@" "$png=$(basename "$png" .png | sed "s/^$kind-$room-//")"; fi
      done
      [ $# -gt 0 ] || continue
      "$sheet" "$out/$kind-$room.png" 270 480 6 "$@" || failed=1
      for tile in "$@"; do rm -f "${tile%%=*}"; done
    done
  done
fi
exit $failed
