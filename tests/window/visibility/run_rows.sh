#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays one visibility script in a window under a virtual display, from NAME.save.json, and
# compares the rows that fail with those FAILING.md lists for it: a new failure fails the
# check, and so does a listed row that now passes (strike it from the list). With --update,
# rewrites NAME's rows in FAILING.md from this run instead (deleting the file once no row of
# any script is left). Exits 77 without xvfb-run.
#   run_rows.sh [--update] PAWESCAPE NAME [WORK_DIR]
set -u
here=$(cd "$(dirname "$0")" && pwd)
update=0
if [ "${1:-}" = --update ]; then update=1; shift; fi
binary=$1 name=$2 work=${3:-$(mktemp -d)}
rm -rf "$work"
mkdir -p "$work"
run() {
  rm -f "$work/.savedata.json"
  cp "$here/$name.save.json" "$work/.savedata.json"
  status=0
  "$here/../under_xvfb.sh" "$binary" --no-frames --script "$here/$name.play" --data-dir "$work" \
    --system-lang en --window 540x960 >"$work/stdout" 2>"$work/stderr" || status=$?
}
run
# A script exits 0 or 1; anything else is the display or the game not starting (two virtual
# displays started at once can race for a number): once more.
if [ "$status" -ne 0 ] && [ "$status" -ne 1 ] && [ "$status" -ne 77 ]; then
  echo "the run ended with status $status; trying once more"
  run
fi
[ "$status" -eq 77 ] && exit 77
if [ "$status" -ne 0 ] && [ "$status" -ne 1 ]; then
  echo "the game did not run (status $status):"
  cat "$work/stderr"
  exit 1
fi
# Rows as "NAME: PATH at "VIEWPOINT"", one each, whatever the size measured.
sed -n 's/^line [0-9]*: visible failed: \(.* at "[^"]*"\) shows .*/\1/p' "$work/stderr" |
  sed "s|^|$name: |" | sort -u >"$work/failed"
if [ -f "$here/FAILING.md" ]; then
  sed -n 's/^- `\(.*\)` .*/\1/p' "$here/FAILING.md" | grep -F "$name: " | sort -u >"$work/listed"
else
  : >"$work/listed"
fi
if [ "$update" -eq 1 ]; then
  list=$here/FAILING.md
  [ -f "$list" ] || { echo "no FAILING.md to update: every row passed before" >&2; exit 1; }
  # This script's rows as measured now, first of each, with its size and line.
  grep -v "^- \`$name: " "$list" >"$work/kept"
  sed -n 's/^line \([0-9]*\): visible failed: \(.* at "[^"]*"\) shows \([0-9]*\) px.*/\1 \2 \3/p' "$work/stderr" |
    awk -v name="$name" '{ line = $1; size = $NF; $1 = ""; $NF = ""; sub(/^ /, ""); sub(/ $/, "")
      if (!($0 in seen)) { seen[$0] = 1; printf "- `%s: %s` %s px (line %s)\n", name, $0, size, line } }' >"$work/rows"
  cat "$work/kept" "$work/rows" >"$list"
  if ! grep -q '^- `' "$list"; then rm "$list"; echo "every row passes: FAILING.md deleted"; fi
  echo "$(wc -l <"$work/rows") rows of $name listed"
  exit 0
fi
other=$(grep '^line [0-9]*: ' "$work/stderr" | grep -v ': visible failed: .* at "[^"]*" shows ' || true)
new=$(comm -23 "$work/failed" "$work/listed")
fixed=$(comm -13 "$work/failed" "$work/listed")
sed -n 's/^visible \(.*\)$/\1/p' "$work/stdout" | wc -l | sed 's/^/rows measured: /'
ok=0
if [ -n "$other" ]; then echo "the script itself failed:"; echo "$other"; ok=1; fi
if [ -n "$new" ]; then
  echo "rows that fail and FAILING.md does not list:"
  grep 'visible failed' "$work/stderr"
  ok=1
fi
if [ -n "$fixed" ]; then echo "rows FAILING.md lists that now pass (strike them):"; echo "$fixed"; ok=1; fi
[ "$ok" -eq 0 ] && echo "$(wc -l <"$work/failed") rows below a fingertip, all listed in FAILING.md"
exit $ok
