#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Inside a display: opens the given lesson file as a file manager does on a double-click (GIO's
# default application for its type, which GNOME's, Xfce's, Cinnamon's and MATE's file managers
# ask) and checks that this starts the installed Lomivka with the file as its one argument, then
# ends it. Used by check-package.sh; what the program makes of the file is tested elsewhere.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
lesson=$1
gio open "$lesson"

# The program GIO started: the installed executable, whose arguments after its name are the file.
started() {
  local p args
  for p in /proc/[0-9]*; do
    [ "$(readlink "$p/exe" 2>/dev/null)" = /usr/bin/Lomivka ] || continue
    mapfile -d '' -t args < "$p/cmdline" 2>/dev/null || continue
    echo "${p#/proc/}"
    printf '%s\n' "${args[@]:1}"
    return 0
  done
  return 1
}
found=""
for _ in $(seq 100); do
  found=$(started) && break
  sleep 0.1
done
[ -n "$found" ] || { echo "opening $lesson started no /usr/bin/Lomivka"; exit 1; }
pid=$(head -n 1 <<<"$found")
kill "$pid"
for _ in $(seq 100); do [ -e "/proc/$pid" ] || break; sleep 0.1; done
arguments=$(tail -n +2 <<<"$found")
[ "$arguments" = "$lesson" ] || { echo "Lomivka started with the arguments '$arguments', not '$lesson'"; exit 1; }
echo "opening $(basename "$lesson") started /usr/bin/Lomivka with it"
