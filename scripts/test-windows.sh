#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Windows program (scripts/build-windows.sh) and tests it under Wine inside Xvfb: the
# engine, platform and window tests, the import table, the end-to-end test, the installer
# installed, started and removed again, and the MSI installed, upgraded and removed.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh
bash scripts/build-windows.sh
export WINEDEBUG=-all
# A Wine prefix of our own, made once the fonts are installed (they are copied in then).
export WINEPREFIX=$wine_prefix
[ -d "$WINEPREFIX" ] || xvfb-run -a wine wineboot --init
ctest --preset windows
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
bash scripts/check-windows-installer.sh "build-windows/Lomivka-$version-win64.exe" "$version"
bash scripts/check-windows-msi.sh "build-windows/Lomivka-$version-win64.msi" "$version" build-windows/msi-staging
