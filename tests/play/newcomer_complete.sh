#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The raw-pointer runs are generated: one that a finger could not finish is written with a
# "# stopped" line and without the rest. Both must play to their ending and back to the title.
#   newcomer_complete.sh PLAY_DIR
set -eu
dir=$1
status=0
for pair in "normal GameClear_normal" "true GameClear"; do
  set -- $pair
  script=$dir/newcomer_$1.play
  if grep -q '^# stopped' "$script"; then
    echo "newcomer_$1: $(grep '^# stopped' "$script")" >&2
    status=1
  fi
  for scene in "$2" Title; do
    grep -q "^expect scene \"$scene\"" "$script" || { echo "newcomer_$1: never reaches $scene" >&2; status=1; }
  done
done
exit $status
