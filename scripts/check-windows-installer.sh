#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Windows installer silently under Wine, checks the files and the Start-menu
# shortcut, starts the installed program until its window shows, and uninstalls it again.
# Usage: check-windows-installer.sh INSTALLER.exe (runs itself again inside a private Xvfb).
set -euo pipefail
. "$(dirname "$0")/lib.sh"
export WINEDEBUG=-all
if [ -z "${LOMIVKA_INSIDE_XVFB:-}" ]; then
  LOMIVKA_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$(realpath "$1")"
fi
installer=$1

windows_folder() { winepath -u "$(wine cmd /c "echo %$1%" 2>/dev/null | tr -d '\r')\\$2"; }
dir=$(windows_folder LOCALAPPDATA 'Programs\Lomivka')
start=$(windows_folder APPDATA 'Microsoft\Windows\Start Menu\Programs\Lomivka')

wine "$installer" /S
for f in Lomivka.exe CTIMNE.txt Uninstall.exe; do
  [ -f "$dir/$f" ] || { echo "missing after install: $dir/$f"; exit 1; }
done
ls "$start"/*.lnk >/dev/null || { echo "no Start-menu shortcut in $start"; exit 1; }
wine "$dir/Lomivka.exe" & pid=$!
wait_for_window '^Lomivka$' 30 >/dev/null || { echo "the installed program showed no window"; exit 1; }
kill "$pid"; wait "$pid" 2>/dev/null || true
wineserver -k || true
wine "$dir/Uninstall.exe" /S
# The uninstaller runs on from a copy of itself in the temporary folder: wait for it.
for _ in $(seq 200); do [ -e "$dir/Lomivka.exe" ] || [ -e "$start" ] || break; sleep 0.1; done
[ ! -e "$dir/Lomivka.exe" ] || { echo "the uninstaller left $dir/Lomivka.exe"; exit 1; }
[ ! -e "$start" ] || { echo "the uninstaller left the Start-menu folder"; exit 1; }
echo "installer: installed, started and removed"
