#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Play scripts through a data directory that goes bad at several moments and comes back:
# a file in its place, read-only, removed, full. Each faulted run must hold every expectation,
# print what the clean run prints and end with the very record of the clean run on disk; the
# figures (faults, saves asked for, failed writes, retries, notices) are printed.
#   walkthrough_normal, walkthrough_true: a new game to each ending. The first fault is made
#     before the title's first save and lasts into room 1 (the title, Movie1 and the prologue
#     run on an unusable directory; room 1 starts after save 5); another lasts from room 1
#     through Movie2 into room 2 (which starts after save 200).
#   room1_resume: room 1 left for the title and continued three times (after saves 17, 55
#     and 114), with a fault across each return.
# Faults are made by the game's test-only hook PAW_TEST_DISK_FAULTS (KIND@N+K: made before
# save N, mended before the K-th write after it); read-only holds for root because the hook
# then checks permissions as user nobody, and full is a file size limit of 0.
# usage: disk_faults.sh BINARY PLAY_DIR WORK_DIR
set -uo pipefail
binary=$1 play=$2 work=$3
walk_faults=file@1+12,readonly@30+10,gone@60,full@90+12,readonly@120+6,file@190+25,full@215+8,gone@235
runs=(
  "walkthrough_normal $walk_faults 8"
  "walkthrough_true $walk_faults 8"
  "room1_resume file@12+12,readonly@50+10,gone@80,full@110+8,readonly@160+6 5"
)
rm -rf "$work"
mkdir -p "$work"
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

for run in "${runs[@]}"; do
  read -r name schedule faults <<< "$run"
  for kind in clean faults; do
    mkdir -p "$work/$name-$kind"
    [ -f "$play/$name.save.json" ] && cp "$play/$name.save.json" "$work/$name-$kind/.savedata.json"
  done
  "$binary" --headless --script "$play/$name.play" --data-dir "$work/$name-clean" \
    > "$work/$name-clean.out" 2> "$work/$name-clean.log" || fail "$name: the clean run failed"
  # Output and log through pipes: a full disk would stop writes to files too.
  PAW_TEST_DISK_FAULTS=$schedule "$binary" --headless --script "$play/$name.play" \
    --data-dir "$work/$name-faults" 2> >(cat > "$work/$name-faults.log") | cat > "$work/$name-faults.out"
  [ "${PIPESTATUS[0]}" -eq 0 ] ||
    fail "$name under disk faults: $(grep -m3 'failed:\|refused:' "$work/$name-faults.log")"
  wait
  cmp -s "$work/$name-clean.out" "$work/$name-faults.out" ||
    fail "$name: what the script printed differs from the clean run's"
  if cmp -s "$work/$name-clean/.savedata.json" "$work/$name-faults/.savedata.json"; then
    same="identical to the clean run's"
  else
    same="DIFFERENT from the clean run's"
    fail "$name: the final record differs from the clean run's"
  fi
  made=$(grep -c "test disk fault: " "$work/$name-faults.log")
  mended=$(grep -c "test disk fault mended: .* before" "$work/$name-faults.log")
  gone=$(grep -c "test disk fault: gone" "$work/$name-faults.log")
  summary=$(grep -o "saves this run: .*" "$work/$name-faults.log")
  echo "$name: $made faults made, $mended mended by the test, $gone removals undone by the game;" \
       "${summary:-no save failed}; final record $same"
  [ "$made" -ge "$faults" ] || fail "$name: only $made of $faults faults were made"
  grep -q "mended: at exit" "$work/$name-faults.log" && fail "$name: a fault lasted to the end"
done
exit $status
