#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program under Wine inside a private Xvfb (the Windows build's tests use it as
# their launcher): the program's exit status is the script's.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
export WINEDEBUG=${WINEDEBUG:--all} WINEPREFIX=$wine_prefix  # ours, also when run by hand
exec xvfb-run -a -s "$xvfb_screen" wine "$@"
