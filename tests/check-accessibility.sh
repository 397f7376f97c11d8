#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs accessibility.py on the program inside a private Xvfb with openbox, a private session
# bus and the accessibility bus, as a desktop with a screen reader has them.
# Usage: check-accessibility.sh PROGRAM   (exit status 77: a tool is missing, the test skips)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../scripts/lib.sh"
launcher=/usr/libexec/at-spi-bus-launcher
for tool in xvfb-run xdotool xprop openbox dbus-run-session "$launcher" /usr/bin/python3; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "python3-pyatspi is not installed"; exit 77; }
if [ -z "${LOMIVKA_INSIDE_SESSION:-}" ]; then
  LOMIVKA_INSIDE_SESSION=1 exec xvfb-run -a -s "$xvfb_screen" \
    dbus-run-session -- bash "$0" "$@"
fi
start_openbox
"$launcher" --launch-immediately >/dev/null 2>&1 & bus=$!
# The lesson the killed program keeps stays in a folder of the test's own.
XDG_DATA_HOME=$(mktemp -d); export XDG_DATA_HOME
trap 'kill $wm $bus 2>/dev/null || true; rm -rf "$XDG_DATA_HOME"' EXIT
for _ in $(seq 100); do
  dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
  sleep 0.1
done
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb NO_AT_BRIDGE=0
# The print dialog without the machine's printers: a print service that fails at once.
export CUPS_SERVER=/nonexistent/lomivka-tests
/usr/bin/python3 "$here/accessibility.py" "$1"
