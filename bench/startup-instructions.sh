#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Instructions each program runs from its start until it asks the X server to map its first
# window, counted by callgrind on a private Xvfb with a session bus: unlike wall times, the
# counts repeat whatever else the machine is doing. The profile of each stays in OUTDIR for
# callgrind_annotate.
# Usage: startup-instructions.sh OUTDIR PROGRAM...
# e.g.   startup-instructions.sh /tmp/cg build/bench/minimal_text_window build/app/Lomivka
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 OUTDIR PROGRAM..." >&2; exit 2; }
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }
out=$1
shift
mkdir -p "$out"
work=$(mktemp -d)
xvfb= bus=
trap '[ -n "$bus" ] && kill "$bus" 2>/dev/null; [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; wait; rm -rf "$work"' EXIT
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n 1 "$work/display") QT_QPA_PLATFORM=xcb
dbus-daemon --session --fork --print-address=1 --print-pid=4 >"$work/bus" 4>"$work/bus-pid"
bus=$(cat "$work/bus-pid")
export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
# A home of its own, so that no lesson a run left behind changes what the program does.
export HOME=$work XDG_RUNTIME_DIR=$work

for program in "$@"; do
  name=$(basename "$program")
  rm -f "$out/$name".*
  # The first profile part ends where the first window is mapped; the program is then stopped.
  valgrind --tool=callgrind --dump-before=xcb_map_window --callgrind-out-file="$out/$name.%p" \
    "$program" >/dev/null 2>"$out/$name.log" &
  pid=$!
  for _ in $(seq 600); do [ -e "$out/$name.$pid.1" ] && break; sleep 0.2; done
  sleep 1  # the part is written whole
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ -e "$out/$name.$pid.1" ] || { echo "$name showed no window" >&2; exit 1; }
  printf '%-24s %14d instructions to the first window\n' "$name" "$(sed -n 's/^summary: //p' "$out/$name.$pid.1")"
done
