#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Windows installer silently under Wine, checks the files (the licence and the
# third-party notices among them), the Start-menu shortcut and that the installed program and
# its Add/Remove entry carry the project's version, starts the installed program until its
# window shows, checks that lesson files are registered to it and that opening one starts it
# with the file, and uninstalls it again, leaving no file, shortcut, entry or registration; the
# extension is left to a program that took it over in the meantime. In a Wine prefix of its own.
# Usage: check-windows-installer.sh INSTALLER.exe VERSION (runs itself again inside a private Xvfb).
#   LOMIVKA_SIGNED_BY_CA  a certificate authority: the installed program and the uninstaller must
#                         be signed by it
set -euo pipefail
. "$(dirname "$0")/lib.sh"
export WINEDEBUG=-all
rerun_inside_xvfb "$(realpath "$1")" "$2"
installer=$1 version=$2
work=$(mktemp -d)
cleanup() { wineserver -k 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
use_private_wine_prefix "$work"
fail() { echo "installer: $*" >&2; exit 1; }
# Waits until every process the installer or uninstaller started has ended (the uninstaller
# runs on from a copy of itself, the shell makes menu entries in the background).
wait_for_quiet() { timeout 120 wineserver -w || fail "$1 still runs after 120 s"; }
entry='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Lomivka'
classes='HKCU\Software\Classes'

windows_folder() { winepath -u "$(wine cmd /c "echo %$1%" 2>/dev/null | tr -d '\r')\\$2"; }
dir=$(windows_folder LOCALAPPDATA 'Programs\Lomivka')
start=$(windows_folder APPDATA 'Microsoft\Windows\Start Menu\Programs\Lomivka')

# Installs onto a machine without Lomivka: an earlier run that stopped part-way may have left
# one in the cached prefix, which this copy then forgets.
if [ -e "$dir" ] || [ -e "$start" ] || wine reg query "$entry" >/dev/null 2>&1 ||
   ! expect_lessons_unregistered HKCU 2>/dev/null; then
  echo "installer: removing what an earlier run left installed in the copy of the prefix"
  rm -rf "$dir" "$start"
  for key in "$entry" "$classes\\.lomivka" "$classes\\Lomivka.Kresba"; do
    wine reg delete "$key" /f >/dev/null 2>&1 || true
  done
fi
wine "$installer" /S || fail "the silent install failed ($?)"
wait_for_quiet "the installer"
for f in Lomivka.exe CTIMNE.txt LICENSE.txt THIRD-PARTY-NOTICES.txt Uninstall.exe; do
  [ -f "$dir/$f" ] || fail "missing after install: $dir/$f"
done
verify_signature "$dir/Lomivka.exe"
verify_signature "$dir/Uninstall.exe"
ls "$start"/*.lnk >/dev/null || fail "no Start-menu shortcut in $start"
# One version: the program's version information and the entry in Add/Remove Programs.
for field in FileVersion ProductVersion; do
  found=$(strings -el "$dir/Lomivka.exe" | grep -A1 -x "$field" | tail -n 1)
  [ "$found" = "$version" ] || fail "Lomivka.exe's $field is '$found', not $version"
done
listing=$(wine reg query "$entry" 2>&1 | tr -d '\r') || true
grep -Eq "^ +DisplayVersion +REG_SZ +$version\$" <<<"$listing" ||
  fail "the Add/Remove entry does not say version $version; $entry holds: $listing"
wine "$dir/Lomivka.exe" & pid=$!
wait_for_window '^Lomivka$' 30 >/dev/null || fail "the installed program showed no window"
kill "$pid"; wait "$pid" 2>/dev/null || true
wait_for_quiet "the program"

# Lesson files, for this user. Windows' shell reads the user's classes merged over the machine's;
# Wine's reads the machine's alone, so the user's two keys are copied there, as they are, for
# the shell to open a lesson file with them, and taken out again.
expect_lessons_registered HKCU "$(winepath -w "$dir/Lomivka.exe")" || fail "lesson files are not registered"
for key in .lomivka Lomivka.Kresba; do
  wine reg export "$classes\\$key" "$work/$key.reg" /y >/dev/null || fail "could not export $classes\\$key"
  iconv -f UTF-16 -t UTF-8 "$work/$key.reg" | sed 's/^\[HKEY_CURRENT_USER\\/[HKEY_LOCAL_MACHINE\\/' > "$work/machine$key.reg"
  wine reg import "$work/machine$key.reg" >/dev/null 2>&1 || fail "could not copy $key to the machine's classes"
done
lesson="$work/lekce/Kresba č. 1.lomivka"  # a space and a Czech letter: the name reaches the program whole
mkdir -p "$(dirname "$lesson")"
printf '{}\n' > "$lesson"
open_with_wine_shell "$lesson" "$dir/Lomivka.exe" || fail "opening a lesson file did not start Lomivka with it"
wait_for_quiet "the program opened with a lesson"
for key in .lomivka Lomivka.Kresba; do
  wine reg delete "HKLM\\Software\\Classes\\$key" /f >/dev/null 2>&1 || fail "could not take $key out of the machine's classes again"
done

wine "$dir/Uninstall.exe" /S
wait_for_quiet "the uninstaller"
[ ! -e "$dir/Lomivka.exe" ] || fail "the uninstaller left $dir/Lomivka.exe"
[ ! -e "$start" ] || fail "the uninstaller left the Start-menu folder"
! wine reg query "$entry" >/dev/null 2>&1 || fail "the uninstaller left the Add/Remove entry"
expect_lessons_unregistered HKCU || fail "the uninstaller left lesson files registered"

# Another program that took the extension over keeps it; our type goes.
wine "$installer" /S || fail "the second silent install failed ($?)"
wait_for_quiet "the second install"
wine reg add "$classes\\.lomivka" /ve /d Jiny.Program /f >/dev/null
wine "$dir/Uninstall.exe" /S
wait_for_quiet "the second uninstall"
taken=$(wine_default_value "$classes\\.lomivka")
[ "$taken" = Jiny.Program ] || fail "the uninstaller took .lomivka from another program (it names '$taken')"
! wine reg query "$classes\\Lomivka.Kresba" >/dev/null 2>&1 || fail "the second uninstall left Lomivka.Kresba"
echo "installer: installed, started, opened a lesson file and removed"
