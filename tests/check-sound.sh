#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The curve as sound through a real sound service: a private PulseAudio whose only output is a
# null sink, recorded back by the platform tests; the program's keys play into it.
# Usage: check-sound.sh PLATFORM_TESTS UI_TESTS
set -euo pipefail
command -v pulseaudio >/dev/null || { echo "pulseaudio is not installed: skipped"; exit 77; }
dir=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; wait; rm -rf "$dir"' EXIT
export HOME=$dir XDG_RUNTIME_DIR=$dir
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
  -L "module-null-sink sink_name=lomivka_test" \
  -L "module-native-protocol-unix socket=$dir/native auth-anonymous=1" >"$dir/log" 2>&1 &
pid=$!
for _ in $(seq 100); do [ -S "$dir/native" ] && break; sleep 0.1; done
[ -S "$dir/native" ] || { cat "$dir/log"; echo "the sound service did not start"; exit 1; }
export PULSE_SERVER=unix:$dir/native LOMIVKA_PULSE_TEST=1
# Each run must have run its tests, none skipped for want of the service.
run() {
  local out
  out=$("$@" 2>&1) || { echo "$out"; return 1; }
  echo "$out"
  if grep -q '\[  SKIPPED \]\|Running 0 tests' <<<"$out"; then echo "a test did not run"; return 1; fi
}
run "$1" --gtest_filter='SoundPlayer.*:-*NoSoundService'
run "$2" --gtest_filter='MainWindowTest.ListensToTheCurve'
# The program opens libpulse-simple only on the first sound: without it, though the service
# runs, the program says there is no sound device and the trace goes on. A private mount
# namespace hides the library from this run alone.
library=$(PATH=$PATH:/sbin:/usr/sbin ldconfig -p | sed -n 's/^\s*libpulse-simple\.so\.0 (libc6,x86-64) => //p' | head -n 1)
if [ -n "$library" ] && unshare --mount --propagation private true 2>/dev/null; then
  run unshare --mount --propagation private bash -c 'mount --bind /dev/null "$0" && exec env -u LOMIVKA_PULSE_TEST "$@"' \
    "$library" "$2" --gtest_filter='MainWindowTest.ListensToTheCurve'
else
  echo "no mount namespace to hide libpulse-simple in: its absence is not checked"
fi
