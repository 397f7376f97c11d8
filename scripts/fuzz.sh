#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang and the sanitizers and runs them for a bounded time
# (seconds, default 60), from their seed corpora, with inputs of up to 64 KiB: a third each the
# window's commands on the designed surface and on one scaled to 2, a third the lesson reader.
# A crash, a leak, a sanitizer report or an input slower than two seconds fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
bash scripts/install-deps.sh test
cmake --preset fuzz
cmake --build --preset fuzz
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export QT_QPA_PLATFORM=offscreen
status=0
# target, scale, seed corpus
runs=("fuzz_entry 1 fuzz/corpus" "fuzz_entry 2 fuzz/corpus" "fuzz_lesson 1 fuzz/corpus-lesson")
for entry in "${runs[@]}"; do
  read -r target scale seeds <<<"$entry"
  mkdir -p "$work/corpus-$target"
  set +e
  QT_SCALE_FACTOR=$scale ./build-fuzz/fuzz/$target -max_total_time=$((seconds / ${#runs[@]})) -timeout=2 -max_len=65536 \
      -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus-$target" "$seeds" \
      >"$work/log" 2>&1
  run=$?
  set -e
  echo "$target, scale $scale:"
  grep -aE "^#[0-9]+[[:space:]]+(INITED|DONE)" "$work/log" || true
  tail -n 12 "$work/log"
  [ $run -eq 0 ] || status=$run
done
# Every failing input, whatever kinds were found (ls of a kind not found would fail the test).
found=$(find "$work" -maxdepth 1 \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \))
if [ -n "$found" ]; then
  echo "fuzzing found a failing input:"
  for f in $found; do
    echo "$(basename "$f"): $(base64 -w0 "$f")"
  done
  exit 1
fi
exit "$status"
