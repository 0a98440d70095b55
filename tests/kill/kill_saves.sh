#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Kills the headless game at random moments of a run that saves on every tap, again and
# again in one data directory, and checks after each kill that the save file still holds a
# whole record: it parses with all its members, and the next start clears what the killed
# save left behind.
#
#   tests/kill/kill_saves.sh BINARY [KILLS] [WORKDIR]
#
# KILLS defaults to 100 (about three minutes); CTest runs a short version. KILL_SEED fixes
# the random moments, to repeat a failing run.
set -uo pipefail
binary=$(realpath "$1")
kills=${2:-100}
work=${3:-$(mktemp -d)}
here=$(cd "$(dirname "$0")" && pwd)
seed=${KILL_SEED:-$$}
RANDOM=$seed

rm -rf "$work"
mkdir -p "$work/data"
cp "$here/../play/menu_settings.save.json" "$work/data/.savedata.json"

# Room 1's menu, then the camera option toggled over and over: each toggle saves the record.
{
  echo "wait 2"
  echo "tap Title.LoadGameScene"
  echo "wait 3"
  echo "tap Header.OnClickMenu"
  echo "wait 0.3"
  for _ in $(seq 1500); do echo "tap Menu.OnClickSelectMenu camera"; done
} > "$work/saves.play"
echo "savefile" > "$work/check.play"

fail() {
  echo "kill $1 (KILL_SEED=$seed): $2" >&2
  exit 1
}

completed=0
for ((i = 1; i <= kills; i++)); do
  # A moment from 0 to 3 s: the start, the scene loads and the stream of saves.
  moment=$(printf '%d.%03d' $((RANDOM % 3)) $((RANDOM % 1000)))
  timeout --foreground --signal=KILL "$moment" "$binary" --headless --script "$work/saves.play" \
    --data-dir "$work/data" > /dev/null 2> "$work/run.err"
  status=$?
  [ "$status" -eq 0 ] && completed=$((completed + 1))
  # 137: killed; 124: timeout's own word when the run ended in the very moment it fired.
  if [ "$status" -ne 0 ] && [ "$status" -ne 137 ] && [ "$status" -ne 124 ]; then
    cat "$work/run.err" >&2
    fail "$i" "the run ended with status $status"
  fi

  save="$work/data/.savedata.json"
  [ -f "$save" ] || fail "$i" "no save file after a kill at ${moment}s"
  for kept in "$work/data"/.savedata.json.corrupt*; do
    [ -e "$kept" ] && fail "$i" "the save was found damaged and kept aside as $(basename "$kept")"
  done

  # A copy is checked by the game itself: a start that reads it must neither repair nor
  # move anything, and must remove the killed save's temporary.
  rm -rf "$work/copy"
  cp -a "$work/data" "$work/copy"
  "$binary" --headless --script "$work/check.play" --data-dir "$work/copy" \
    > "$work/check.out" 2> "$work/check.err" || fail "$i" "the check run failed: $(cat "$work/check.err")"
  if grep -E "repaired|kept as|not a save record|cannot" "$work/check.err" >&2; then
    fail "$i" "the save after a kill at ${moment}s is not a whole record"
  fi
  if ! cmp -s <(printf '%s\n' "$(cat "$save")") "$work/check.out"; then
    fail "$i" "the game read something other than the file's bytes"
  fi
  members=$(grep -o '"[A-Za-z_0-9]*":' "$save" | wc -l)
  [ "$members" -eq 80 ] || fail "$i" "the save holds $members members, not 80"
  if ls -A "$work/copy" | grep -q '\.tmp-'; then
    fail "$i" "a temporary survived the next start: $(ls -A "$work/copy" | grep '\.tmp-')"
  fi
done
echo "$kills kills (KILL_SEED=$seed, $completed runs finished before their kill): every save whole"
rm -rf "$work"
