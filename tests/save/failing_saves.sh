#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Play scripts run while every save fails; they must play exactly as with working saves,
# since the run keeps its record in memory across scene changes.
#   1. Disk full: room 1 resumed from its save and left for the title and continued at several
#      steps. The fault is a file size limit of 0 bytes, which stops writes for root too (CI
#      runs as root, where a read-only directory would not); the save file must be left as
#      it was, which shows that every save really failed.
#   2. An unusable directory from the start (a path under a regular file): the normal
#      walkthrough from a new game.
# usage: failing_saves.sh BINARY PLAY_DIR WORK_DIR
set -uo pipefail
binary=$1 play=$2 work=$3
rm -rf "$work"
mkdir -p "$work/full"
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

cp "$play/room1_resume.save.json" "$work/full/.savedata.json"
# Standard output and the log go through pipes: the size limit would stop writes to files.
( trap '' XFSZ; ulimit -f 0
  exec "$binary" --headless --script "$play/room1_resume.play" --data-dir "$work/full" ) \
  2> >(cat > "$work/full.log") | cat > "$work/full.out"
[ "${PIPESTATUS[0]}" -eq 0 ] || fail "room1_resume with a full disk: $(grep -m3 'failed\|refused' "$work/full.log")"
cmp -s "$play/room1_resume.save.json" "$work/full/.savedata.json" ||
  fail "room1_resume with a full disk: the save file changed, so the disk was not full"
grep -q "could not save the game" "$work/full.log" || fail "room1_resume with a full disk: no save failed"

touch "$work/file"
"$binary" --headless --script "$play/walkthrough_normal.play" --data-dir "$work/file/x" \
  > "$work/file.out" 2> "$work/file.log"
[ $? -eq 0 ] || fail "walkthrough_normal under a file: $(grep -m3 'failed\|refused' "$work/file.log")"
grep -q "could not save the game" "$work/file.log" || fail "walkthrough_normal under a file: no save failed"
[ -f "$work/file" ] || fail "walkthrough_normal under a file: the file was replaced"
exit $status
