#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when an include runs against the layering app -> ui -> outputs -> platform -> words ->
# engine: a layer includes only its own headers and those of the layers below it, and neither the
# engine nor the words any Qt at all.
# The build refuses most such includes already; this also catches relative paths.
set -u
cd "${1:-$(dirname "$0")/..}"
status=0
forbid() {
  local hits
  hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($2)" "$1" \
         --include='*.h' --include='*.cpp' --include='*.inc')
  if [ -n "$hits" ]; then
    echo "$1/ includes what lies above it or beside the layering:"
    echo "$hits"
    status=1
  fi
}
forbid engine 'Q|words/|platform/|outputs/|ui/|app/|\.\./'
forbid words 'Q|platform/|outputs/|ui/|app/|\.\./'
forbid platform 'outputs/|ui/|app/|\.\./'
forbid outputs 'ui/|app/|\.\./'
forbid ui 'app/|\.\./'
forbid app '\.\./'
[ $status -eq 0 ] && echo "layering holds"
exit $status
