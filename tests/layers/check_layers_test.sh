#!/bin/bash
# Runs the layer check on small source trees that each break one of its rules
# (and one that breaks none), and fails unless it judges every tree rightly.
# Usage: check_layers_test.sh PATH_TO_CHECK_LAYERS
set -uo pipefail
check=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0

# A three-layer tree: platform <- core <- door, each including the one below.
make_tree() {
  local src=$root/$1/src
  mkdir -p "$src"/{platform,core,door}
  echo 'add_layer(platform)' >"$src/platform/CMakeLists.txt"
  echo 'add_layer(core platform)' >"$src/core/CMakeLists.txt"
  echo 'add_layer(door core platform)' >"$src/door/CMakeLists.txt"
  echo '#pragma once' >"$src/platform/line.h"
  printf '#include "platform/line.h"\n' >"$src/core/text.h"
  printf '#include "core/text.h"\n#include "platform/line.h"\n' >"$src/door/run.cpp"
  echo "$src"
}

# name, the line the check must print (empty: the tree must pass), the change.
expect() {
  local name=$1 wanted=$2 output status
  output=$("$check" "$root/$name/src" 2>&1); status=$?
  if [ -z "$wanted" ]; then
    [ $status -eq 0 ] || { echo "FAIL $name: refused a sound tree: $output"; failures=$((failures + 1)); }
  elif [ $status -eq 0 ] || ! grep -qF -- "$wanted" <<<"$output"; then
    echo "FAIL $name: wanted \"$wanted\", got (exit $status): $output"; failures=$((failures + 1))
  fi
}

make_tree sound >/dev/null
expect sound ""

# name, file, text written over it (>) or added to it (>>), the line the check must print.
while IFS='|' read -r name file mode text wanted; do
  src=$(make_tree "$name")
  if [ "$mode" = ">>" ]; then printf '%b' "$text" >>"$src/$file"; else printf '%b' "$text" >"$src/$file"; fi
  expect "$name" "$wanted"
done <<'CASES'
upward|core/text.h|>>|#include "door/run.h"\n|core/text.h: includes "door/run.h", but core may use only: core platform
unused_link|door/run.cpp|>|#include "core/text.h"\n|src/door/CMakeLists.txt: add_layer links: core platform ; its files include: core
caller_info_below|platform/line.h|>>|struct CallerInfo;\n|platform/line.h: names CallerInfo
CASES

# A layer's tests may include what its own files do not; that is no link of the layer's.
src=$(make_tree test_include_only)
printf '#include "core/text.h"\n' >"$src/door/run.cpp"
printf '#include "platform/line.h"\n' >"$src/door/run_test.cpp"
expect test_include_only 'src/door/CMakeLists.txt: add_layer links: core platform ; its files include: core'

# A sub-folder with its own add_layer line is a layer of its own: what
# includes it links it.
src=$(make_tree sub_layer)
mkdir -p "$src/platform/line"
echo 'add_layer(platform/line platform)' >"$src/platform/line/CMakeLists.txt"
printf '#include "platform/line.h"\n' >"$src/platform/line/port.h"
printf '#include "platform/line/port.h"\n' >>"$src/door/run.cpp"
expect sub_layer 'src/door/CMakeLists.txt: add_layer links: core platform ; its files include: core platform platform/line'

[ $failures -eq 0 ] && echo "layer check: every tree judged rightly"
exit $((failures > 0))
