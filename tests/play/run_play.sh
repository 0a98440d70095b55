#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one play script through the real binary, headless, in a fresh data directory.
# Beside NAME.play may lie NAME.args (extra command-line arguments, one line),
# NAME.save.json (copied in as the save file), NAME.prefs.json (the preferences),
# NAME.out (the exact standard output expected) and NAME.status (the exit status expected,
# 0 when absent).
set -uo pipefail
binary=$1 script=$2 data=$3
base=${script%.play}
rm -rf "$data"
mkdir -p "$data"
[ -f "$base.save.json" ] && cp "$base.save.json" "$data/.savedata.json"
[ -f "$base.prefs.json" ] && cp "$base.prefs.json" "$data/preferences.json"
args=()
[ -f "$base.args" ] && read -r -a args < "$base.args"
expected_status=0
[ -f "$base.status" ] && read -r expected_status < "$base.status"

"$binary" --headless --script "$script" --data-dir "$data" "${args[@]}" > "$data/stdout"
status=$?
cat "$data/stdout"
if [ "$status" -ne "$expected_status" ]; then
  echo "exit status $status, expected $expected_status" >&2
  exit 1
fi
if [ -f "$base.out" ] && ! diff -u "$base.out" "$data/stdout" >&2; then
  echo "standard output differs from $base.out" >&2
  exit 1
fi
exit 0
