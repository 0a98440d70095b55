#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The same script with the same seed gives the same run: byte-identical output twice.
set -euo pipefail
binary=$1 script=$2 data=$3
here=$(dirname "$0")
"$here/run_play.sh" "$binary" "$script" "$data/a" > "$data.a.out" 2>/dev/null || true
"$here/run_play.sh" "$binary" "$script" "$data/b" > "$data.b.out" 2>/dev/null || true
diff -u "$data.a.out" "$data.b.out"
