#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/add-spdx on a small tree: each kind of file gets the line in its own comment form,
# in the right place, once; --check then passes, and names a file that lacks it.
set -uo pipefail
script=$1 dir=$2
rm -rf "$dir"
mkdir -p "$dir/src" "$dir/scripts" "$dir/content"
failed=0
# path | contents before | contents after ("\n" separates lines)
rows=(
  "src/a.cpp|int x;|// SPDX-License-Identifier: GPL-3.0-or-later\nint x;"
  "src/a.h|#pragma once|// SPDX-License-Identifier: GPL-3.0-or-later\n#pragma once"
  "src/b.h|// SPDX-License-Identifier: MIT\n#pragma once|// SPDX-License-Identifier: MIT\n#pragma once"
  "CMakeLists.txt|project(x)|# SPDX-License-Identifier: GPL-3.0-or-later\nproject(x)"
  "src/x.cmake|set(a 1)|# SPDX-License-Identifier: GPL-3.0-or-later\nset(a 1)"
  "scripts/run|#!/bin/sh\necho hi|#!/bin/sh\n# SPDX-License-Identifier: GPL-3.0-or-later\necho hi"
  "scripts/t.py|#!/usr/bin/env python3\nprint(1)|#!/usr/bin/env python3\n# SPDX-License-Identifier: GPL-3.0-or-later\nprint(1)"
  "scripts/notes.txt|# not a script|# not a script"
  "content/scene.cpp|not code|not code"
)
for row in "${rows[@]}"; do
  IFS='|' read -r path before _ <<< "$row"
  printf '%b\n' "$before" > "$dir/$path"
done
chmod 755 "$dir/scripts/run"
"$script" "$dir" > /dev/null || { echo "add-spdx failed" >&2; failed=1; }
"$script" "$dir" > "$dir/second-run"
[ -s "$dir/second-run" ] && { echo "a second run changed: $(cat "$dir/second-run")" >&2; failed=1; }
for row in "${rows[@]}"; do
  IFS='|' read -r path _ after <<< "$row"
  if [ "$(cat "$dir/$path")" != "$(printf '%b' "$after")" ]; then
    echo "$path became:" >&2; cat "$dir/$path" >&2; failed=1
  fi
done
[ -x "$dir/scripts/run" ] || { echo "scripts/run lost its execute bit" >&2; failed=1; }
"$script" --check "$dir" 2> /dev/null || { echo "--check fails on a tree with every line" >&2; failed=1; }
echo "int y;" > "$dir/src/new.cpp"
if "$script" --check "$dir" 2> "$dir/err"; then
  echo "--check passed a file without the line" >&2; failed=1
fi
grep -q "src/new.cpp" "$dir/err" || { echo "--check did not name src/new.cpp" >&2; failed=1; }
[ "$(cat "$dir/src/new.cpp")" = "int y;" ] || { echo "--check changed a file" >&2; failed=1; }
exit $failed
