#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the static Qt for Windows into its cache if it is not there
# yet (long the first time: see scripts/lib.sh), then cross-builds Lomivka and leaves in build-windows/
# the program (Lomivka.exe, one file), the ZIP, the per-user installer and the administrators' MSI.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh windows
LOMIVKA_QT_WINDOWS=$(bash scripts/build-qt-windows.sh | tail -n 1)
export LOMIVKA_QT_WINDOWS
# The Linux end-to-end test also drives the Windows program under Wine, and the Linux platform
# tests prove the vector files the Windows build writes.
cmake --preset test >/dev/null
cmake --build build --target e2e_tests platform_tests
# A build folder made against another Qt (options changed) starts afresh: CMake reads the
# toolchain file, which names the Qt, only when it first configures a folder.
fresh=()
grep -qs "^Qt6_DIR:PATH=$LOMIVKA_QT_WINDOWS/" build-windows/CMakeCache.txt || fresh=(--fresh)
cmake --preset windows "${fresh[@]}" -DLOMIVKA_HOST_E2E="$PWD/build/tests/e2e_tests" \
  -DLOMIVKA_HOST_PLATFORM_TESTS="$PWD/build/tests/platform_tests" >/dev/null
cmake --build --preset windows
(cd build-windows && rm -f Lomivka-*-win64.* && cpack >/dev/null)
cmake --build --preset windows --target msi
ls -l build-windows/app/Lomivka.exe build-windows/Lomivka-*-win64.*
