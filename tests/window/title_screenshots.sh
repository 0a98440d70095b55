#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays the title in a real window and checks what it showed: the faded-in title (light, not
# the black of the fade) and the reset dialog over it.
#   title_screenshots.sh PAWESCAPE PNG_CHECK OUTPUT_DIR LANG
set -eu
binary=$1 checker=$2 out=$3 lang=$4
here=$(dirname "$0")
rm -rf "$out"
mkdir -p "$out/data"
cat > "$out/title.play" <<SCRIPT
# The title fades in from black over 2 s.
wait 2.5
screenshot $out/title.png
tap Title.ShowResetDialog
wait 0.2
screenshot $out/reset-dialog.png
expect scene "Title"
SCRIPT
"$here/under_xvfb.sh" "$binary" --script "$out/title.play" --data-dir "$out/data" \
  --system-lang "$lang" --window 540x960
"$checker" "$out/title.png" 540 960 150
"$checker" "$out/reset-dialog.png" 540 960
