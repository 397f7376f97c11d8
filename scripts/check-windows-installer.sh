#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Windows installer silently under Wine, checks the files (the licence and the
# third-party notices among them), the Start-menu shortcut and that the installed program and
# its Add/Remove entry carry the project's version, starts the installed program until its
# window shows, and uninstalls it again.
# Usage: check-windows-installer.sh INSTALLER.exe VERSION (runs itself again inside a private Xvfb).
#   LOMIVKA_SIGNED_BY_CA  a certificate authority: the installed program and the uninstaller must
#                         be signed by it
set -euo pipefail
. "$(dirname "$0")/lib.sh"
export WINEDEBUG=-all
rerun_inside_xvfb "$(realpath "$1")" "$2"
installer=$1 version=$2

windows_folder() { winepath -u "$(wine cmd /c "echo %$1%" 2>/dev/null | tr -d '\r')\\$2"; }
dir=$(windows_folder LOCALAPPDATA 'Programs\Lomivka')
start=$(windows_folder APPDATA 'Microsoft\Windows\Start Menu\Programs\Lomivka')

wine "$installer" /S
for f in Lomivka.exe CTIMNE.txt LICENSE.txt THIRD-PARTY-NOTICES.txt Uninstall.exe; do
  [ -f "$dir/$f" ] || { echo "missing after install: $dir/$f"; exit 1; }
done
verify_signature "$dir/Lomivka.exe"
verify_signature "$dir/Uninstall.exe"
ls "$start"/*.lnk >/dev/null || { echo "no Start-menu shortcut in $start"; exit 1; }
# One version: the program's version information and the entry in Add/Remove Programs.
for field in FileVersion ProductVersion; do
  found=$(strings -el "$dir/Lomivka.exe" | grep -A1 -x "$field" | tail -n 1)
  [ "$found" = "$version" ] || { echo "Lomivka.exe's $field is '$found', not $version"; exit 1; }
done
wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Lomivka' /v DisplayVersion 2>/dev/null |
  grep -q "REG_SZ[[:space:]]*$version" || { echo "the Add/Remove entry does not say version $version"; exit 1; }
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
