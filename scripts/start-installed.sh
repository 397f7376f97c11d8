#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Inside a display: starts the installed program, waits for its window and quits it from the
# keyboard with Konec and Yes. Used by check-package.sh.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
# A home of its own: what other runs on this machine left (copies kept for after a crash) must
# not stand between the start and its window.
XDG_DATA_HOME=$(mktemp -d)
export XDG_DATA_HOME
trap 'rm -rf "$XDG_DATA_HOME"' EXIT
/usr/bin/Lomivka & pid=$!
main=$(wait_for_window '^Lomivka$') || { echo "the installed program showed no window"; exit 1; }
xdotool windowfocus --sync "$main" key Tab Tab Tab Return
confirm=$(wait_for_window '^Confirm$') || { echo "Konec asked nothing"; exit 1; }
xdotool windowfocus --sync "$confirm" key y
wait "$pid"
echo "installed program started and quit with status $?"
