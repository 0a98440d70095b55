#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The title on a machine without a single font, its own font missing too: the game starts,
# says so in its log, and the window still shows a picture (the built-in dot font writes the
# notice and START).
#   no_font.sh PAWESCAPE PNG_CHECK OUTPUT_DIR
set -eu
binary=$1 checker=$2 out=$3
here=$(dirname "$0")
rm -rf "$out"
mkdir -p "$out/data" "$out/bin"
# A copy of the binary whose build-tree file names the content but no font folder.
cp "$binary" "$out/bin/pawescape"
grep -v '^fonts=' "$(dirname "$binary")/pawescape.build-tree" > "$out/bin/pawescape.build-tree"
cat > "$out/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><cachedir>$out/fontcache</cachedir></fontconfig>
CONF
cat > "$out/title.play" <<SCRIPT
wait 2.5
screenshot $out/title.png
SCRIPT
FONTCONFIG_FILE="$out/fonts.conf" "$here/under_xvfb.sh" "$out/bin/pawescape" --script "$out/title.play" \
  --data-dir "$out/data" --system-lang en --window 540x960 >"$out/log" 2>&1 || { cat "$out/log"; exit 1; }
grep -q "the game's font .* is missing" "$out/log" ||
  { cat "$out/log"; echo "the log does not say the game's own font is missing"; exit 1; }
grep -q "no font found" "$out/log" || { cat "$out/log"; echo "the log does not say the font is missing"; exit 1; }
"$checker" "$out/title.png" 540 960 150
