#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every file the title needs, damaged in turn: the game ends with an error naming the file
# and exit status 3, never by a signal.
set -uo pipefail
binary=$1 content=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
cp -r "$content" "$work/content"
echo "frames 1" > "$work/one.play"
# The title scene and what it includes, as the scenes name them.
files=(Title.json $(grep -o '"include": *"[^"]*"' "$content/scenes/Title.json" | sed 's/.*"\([^"]*\)"$/\1/'))
mutations=(truncated empty array directory missing)
damage() {
  local how=$1 file=$2
  case $how in
    truncated) head -c "$(($(wc -c < "$file") / 2))" "$file" > "$file.tmp" && mv "$file.tmp" "$file" ;;
    empty) : > "$file" ;;
    array) { printf '['; cat "$file"; printf ']'; } > "$file.tmp" && mv "$file.tmp" "$file" ;;
    directory) rm "$file" && mkdir "$file" ;;
    missing) rm "$file" ;;
  esac
}
failed=0
for name in "${files[@]}"; do
  file="$work/content/scenes/$name"
  for how in "${mutations[@]}"; do
    cp "$file" "$work/kept"
    damage "$how" "$file"
    "$binary" --headless --content-dir "$work/content" --data-dir "$work/data" \
      --script "$work/one.play" > "$work/out" 2>&1
    status=$?
    rm -rf "$file"
    cp "$work/kept" "$file"
    if [ "$status" -ne 3 ] || ! grep -qF "$name" "$work/out"; then
      echo "$name $how: status $status, wanted 3 and an error naming it; it said:" >&2
      cat "$work/out" >&2
      failed=1
    fi
  done
done
echo "${#files[@]} files x ${#mutations[@]} damages"
exit $failed
