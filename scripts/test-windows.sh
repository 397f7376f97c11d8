#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Windows program (scripts/build-windows.sh) and tests it under Wine inside Xvfb: the
# engine, platform and window tests, the import table, the end-to-end test; then the signing
# (scripts/check-windows-signing.sh), whose signed build is installed, started and removed again
# with the installer, and installed, upgraded and removed with the MSI, every installed program
# checked signed. The unsigned build is left in build-windows/.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh
bash scripts/build-windows.sh
use_wine_prefix
ctest --preset windows
bash scripts/check-windows-signing.sh
