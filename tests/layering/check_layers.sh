#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every folder of src/ includes only itself and the folders below it:
#   platform <- save, audio <- shell <- scenes, navigation <- inventory <- room1, room2
#   <- app, frontend
# so the engine layer knows no game and no controller reaches up past its own layer.
# The build links each folder's library alone with only the layers below it (the *_links
# programs), which catches a definition used upward; this check also catches what needs no
# definition: a header's constants, inline functions, types.
set -euo pipefail
src=${1:?usage: check_layers.sh SRC_DIR}
declare -A allowed=(
  [platform]="platform"
  [save]="platform save"
  [audio]="platform save audio"
  [shell]="platform save audio shell"
  [scenes]="platform save audio shell scenes"
  [navigation]="platform save audio shell navigation"
  [inventory]="platform save audio shell navigation inventory"
  [room1]="platform save audio shell navigation inventory room1"
  [room2]="platform save audio shell navigation inventory room2"
  [app]="platform save audio shell scenes navigation inventory room1 room2 app frontend"
  [frontend]="platform save audio shell scenes navigation inventory room1 room2 app frontend"
)
status=0
for dir in "$src"/*/; do
  layer=$(basename "$dir")
  if [ -z "${allowed[$layer]+x}" ]; then
    echo "src/$layer: a folder without a place in the layering" >&2
    status=1
    continue
  fi
  while IFS=: read -r file line target; do
    used=${target%%/*}
    case " ${allowed[$layer]} " in
      *" $used "*) ;;
      *) echo "${file#"$src"/}:$line: src/$layer may not include $target" >&2; status=1 ;;
    esac
  done < <(grep -rnoE '^#include "[a-z0-9_]+/[^"]+"' "$dir" | sed -E 's/#include "([^"]+)"/\1/')
done
exit $status
