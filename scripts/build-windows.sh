#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the static Qt for Windows into its cache if it is not there
# yet (long the first time: see scripts/lib.sh), then cross-builds Lomivka and leaves in build-windows/
# the program (release/Lomivka.exe, one file), the ZIP, the per-user installer and the
# administrators' MSI. With LOMIVKA_SIGN_PKCS12 set they are all signed: scripts/authenticode.sh
# says how, and its check runs first, so that a bad certificate stops the build at once.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh windows
bash scripts/authenticode.sh check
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
# Made afresh each time, so that it is signed exactly when this build signs.
rm -f build-windows/release/Lomivka.exe build-windows/Lomivka-*-win64.*
cmake --build --preset windows
bash scripts/authenticode.sh sign build-windows/release/Lomivka.exe
# The uninstaller is signed while makensis writes it (the template's !uninstfinalize).
if ! (cd build-windows && cpack >/dev/null); then
  cat build-windows/_CPack_Packages/win64/NSIS/NSISOutput.log 2>/dev/null | tail -n 20 >&2 || true
  echo "cpack failed" >&2
  exit 1
fi
cmake --build --preset windows --target msi
bash scripts/authenticode.sh sign build-windows/Lomivka-*-win64.exe build-windows/Lomivka-*-win64.msi
ls -l build-windows/release/Lomivka.exe build-windows/Lomivka-*-win64.*
