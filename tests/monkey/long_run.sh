#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The monkey's long run, by hand, on the sanitizer build:
#   tests/monkey/long_run.sh build/asan/tests/monkey/paw_monkey [EVENTS [JOBS [SEED]]]
# plays EVENTS random events (default a million) in starts of 500, over JOBS processes side by
# side (default 8), process j on seed SEED+j (default SEED 1000). Each process prints its
# figures; the first failure names its seed and start and leaves its replay files in
# $OUT (default /tmp/paw-monkey-long). Exits 1 when any process failed.
set -u
binary=$1 events=${2:-1000000} jobs=${3:-8} seed=${4:-1000}
here=$(cd "$(dirname "$0")" && pwd)
out=${OUT:-/tmp/paw-monkey-long}
mkdir -p "$out"
per_start=500
starts=$(( (events + per_start * jobs - 1) / (per_start * jobs) ))
began=$(date +%s)
pids=
j=0
while [ "$j" -lt "$jobs" ]; do
  "$binary" --saves "$here/saves" --seed $((seed + j)) --starts "$starts" --events "$per_start" \
    --out "$out" > "$out/job-$j.log" 2>&1 &
  pids="$pids $!"
  j=$((j + 1))
done
status=0
for pid in $pids; do wait "$pid" || status=1; done
cat "$out"/job-*.log
echo "long run: $jobs processes x $starts starts x $per_start events in $(( $(date +%s) - began )) s"
exit $status
