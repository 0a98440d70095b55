#!/usr/bin/env bash
# Both walkthroughs with the data directory going bad at several moments and coming back:
# made a file before the first save (so the title, the prologue and room 1 start on an
# unusable directory), read-only, removed, full, and a file again across room 1 -> Movie2 ->
# room 2. Each run must hold every expectation and end with the very record of a clean run
# on disk; the figures (faults, saves asked for, failed writes, retries) are printed.
# Faults are made by the game's test-only hook PAW_TEST_DISK_FAULTS (KIND@N+K: made before
# save N, mended before the K-th write after it); read-only holds for root because the hook
# then checks permissions as user nobody, and full is a file size limit of 0.
# usage: disk_faults.sh BINARY PLAY_DIR WORK_DIR
set -uo pipefail
binary=$1 play=$2 work=$3
schedule=${PAW_DISK_FAULT_SCHEDULE:-file@1+8,readonly@30+10,gone@60,full@90+12,readonly@120+6,file@190+25,full@215+8,gone@235}
rm -rf "$work"
mkdir -p "$work"
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

for walk in walkthrough_normal walkthrough_true; do
  mkdir -p "$work/$walk-clean" "$work/$walk-faults"
  "$binary" --headless --script "$play/$walk.play" --data-dir "$work/$walk-clean" \
    > "$work/$walk-clean.out" 2> "$work/$walk-clean.log" || fail "$walk: the clean run failed"
  # Output and log through pipes: a full disk would stop writes to files too.
  PAW_TEST_DISK_FAULTS=$schedule "$binary" --headless --script "$play/$walk.play" \
    --data-dir "$work/$walk-faults" 2> >(cat > "$work/$walk-faults.log") | cat > "$work/$walk-faults.out"
  [ "${PIPESTATUS[0]}" -eq 0 ] ||
    fail "$walk under disk faults: $(grep -m3 'failed:\|refused:' "$work/$walk-faults.log")"
  wait
  if cmp -s "$work/$walk-clean/.savedata.json" "$work/$walk-faults/.savedata.json"; then
    same="identical to the clean run's"
  else
    same="DIFFERENT from the clean run's"
    fail "$walk: the final record differs from the clean run's"
  fi
  cmp -s "$work/$walk-clean.out" "$work/$walk-faults.out" ||
    fail "$walk: what the script printed differs from the clean run's"
  made=$(grep -c "test disk fault: " "$work/$walk-faults.log")
  mended=$(grep -c "test disk fault mended: " "$work/$walk-faults.log")
  summary=$(grep -o "saves this run: .*" "$work/$walk-faults.log")
  echo "$walk: $made faults made, $mended mended (plus removals the game undid itself);" \
       "${summary:-no save failed}; final record $same"
  [ "$made" -ge 8 ] || fail "$walk: only $made faults were made"
  cmp -s "$work/$walk-clean/preferences.json" "$work/$walk-faults/preferences.json" ||
    echo "$walk: (the preferences file differs from the clean run's)"
done
exit $status
