#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program under Wine inside a private Xvfb (the Windows build's tests use it as
# their launcher): the program's exit status is the script's.
set -euo pipefail
export WINEDEBUG=${WINEDEBUG:--all}
exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" wine "$@"
