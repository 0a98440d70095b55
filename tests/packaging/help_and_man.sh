#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual page and --help say the same: the same options, script commands, keys and exit
# statuses; every command the page names is one the play driver knows; man finds nothing to
# warn about in the page.
set -uo pipefail
binary=$1 page=$2 data=$3
rm -rf "$data"
mkdir -p "$data"
failed=0
fail() { echo "$*" >&2; failed=1; }

MANWIDTH=80 man --warnings -E UTF-8 -l "$page" > /dev/null 2> "$data/man-warnings"
[ -s "$data/man-warnings" ] && fail "man warns about $page: $(cat "$data/man-warnings")"
help=$("$binary" --help) || fail "--help failed"

# The tags of one section of the page (the line after each .TP), without their fonts.
section() {
  awk -v s="$1" '/^\.SH/ { sub(/^\.SH "?/, ""); sub(/"$/, ""); on = ($0 == s); next }
                 on && tag { print; tag = 0 } on && /^\.TP/ { tag = 1 }' "$page" |
    sed -E 's/^\.[A-Z]+ //; s/\\f[A-Z]//g; s/\\-/-/g; s/"//g; s/,//g'
}
# A paragraph of --help's closing text, from its heading to the next heading.
paragraph() {
  awk -v s="$1" '/^(Play scripts|Keys in the window|Exit status):/ { on = (index($0, s) == 1) } on' <<< "$help"
}
same() {  # WHAT HELP-LIST MAN-LIST
  local only_help only_man
  only_help=$(comm -23 <(sort -u <<< "$2") <(sort -u <<< "$3") | tr '\n' ' ')
  only_man=$(comm -13 <(sort -u <<< "$2") <(sort -u <<< "$3") | tr '\n' ' ')
  [ -z "$only_help" ] || fail "$1 in --help but not in the manual page: $only_help"
  [ -z "$only_man" ] || [ "${4:-}" = "help is a subset" ] ||
    fail "$1 in the manual page but not in --help: $only_man"
}

window_build=yes
grep -q '^Window:' <<< "$help" || window_build=no
help_options=$(grep -oE '^  (-h,)?--[a-z-]+' <<< "$help" | grep -oE -- '--[a-z-]+')
man_options=$(section OPTIONS | grep -oE -- '--[a-z-]+')
same options "$help_options" "$man_options" "$([ $window_build = no ] && echo 'help is a subset')"

help_verbs=$(paragraph "Play scripts:" | grep -oE '^  [a-z][A-Za-z|]*|\| [a-z]+' | tr -d ' ' | tr '|' '\n' | grep .)
man_verbs=$(section "PLAY SCRIPTS" | awk '{ print $1 }')
same "script commands" "$help_verbs" "$man_verbs"
for verb in $(sort -u <<< "$man_verbs") noSuchCommand; do
  printf '%s\n' "$verb" | "$binary" --headless --data-dir "$data/game" --script - > /dev/null 2> "$data/err"
  known=yes
  grep -q "unknown command" "$data/err" && known=no
  if [ "$verb" = noSuchCommand ]; then
    [ $known = no ] || fail "the driver did not refuse a made-up command: $(cat "$data/err")"
  elif [ $known = no ]; then
    fail "the manual page's command '$verb' is unknown to the play driver"
  fi
done

help_status=$(paragraph "Exit status:" | grep -oE '(^|[ ,;:])[0-9]{1,3} [a-z]' | grep -oE '[0-9]+')
man_status=$(section "EXIT STATUS" | awk '{ print $1 }')
same "exit statuses" "$help_status" "$man_status"

man_keys=$(section KEYS | tr ' ' '\n' | grep .)
[ -n "$man_keys" ] || fail "the manual page names no keys"
if [ $window_build = yes ]; then
  keys=$(paragraph "Keys in the window:")
  for key in $man_keys; do grep -qw -- "$key" <<< "$keys" || fail "--help does not name the key $key"; done
fi
exit $failed
