#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the monkey's start records into tests/monkey/saves/: the save file as it stands after
# every step of both walkthroughs whose chapter the walkthrough checks, and on arriving in each
# room; one file per walkthrough and distinct (scene, chapter). The normal ending is played in
# Japanese, the true one in English, so both languages' texts are under the monkey.
# Rerun after a walkthrough changes:  tests/monkey/take_saves.sh build/dev/pawescape
set -eu
binary=$1
here=$(cd "$(dirname "$0")" && pwd)
play=$here/../play
out=$here/saves
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -f "$out"/*.save.json
mkdir -p "$out"
for run in normal:ja true:en; do
  ending=${run%%:*} lang=${run##*:}
  # A `savefile` after each chapter check and after arriving in a room (its fade-in done).
  awk '{ print }
       /^expect save\.gameChapter / { print "savefile" }
       /^expect scene "GameScene2?"$/ { print "wait 3"; print "savefile" }' \
    "$play/walkthrough_$ending.play" > "$work/$ending.play"
  mkdir -p "$work/data-$ending"
  "$binary" --headless --script "$work/$ending.play" --data-dir "$work/data-$ending" \
    --system-lang "$lang" > "$work/$ending.out"
  grep '^{"createdSaveData"' "$work/$ending.out" | while IFS= read -r record; do
    scene=$(printf '%s' "$record" | sed 's/.*"gameSceneName":"\([^"]*\)".*/\1/')
    chapter=$(printf '%s' "$record" | sed 's/.*"gameChapter":\([0-9]*\).*/\1/')
    case $scene in GameScenePrologue|GameScene|GameScene2) ;; *) continue ;; esac
    name=$(printf '%s-%03d-%s' "$scene" "$chapter" "$ending")
    [ -f "$out/$name.save.json" ] || printf '%s' "$record" > "$out/$name.save.json"
  done
done
ls "$out" | wc -l
