#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Proves the administrators' MSI under Wine, in a Wine prefix of its own: a silent install for
# the whole machine with a desktop shortcut (files, Start-menu and desktop shortcuts, one
# Add/Remove entry, lesson files registered to the program and opened in it, the program
# starts), a newer build installed over it while it runs (one copy left, of the newer version,
# the shortcut choice and the lesson files kept), the same version again (still one), an older
# one refused, an install into a folder with spaces and Czech letters, and a silent removal that
# leaves nothing behind; an install onto a missing drive fails and leaves nothing.
# Usage: check-windows-msi.sh PACKAGE.msi VERSION STAGING_FOLDER (the folder make-msi.sh took)
#   LOMIVKA_SIGNED_BY_CA  a certificate authority: the installed program must be signed by it
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/scripts/lib.sh"
export WINEDEBUG=-all
rerun_inside_xvfb "$(realpath "$1")" "$2" "$(realpath "$3")"
msi=$1 version=$2 staging=$3
work=$(mktemp -d)
cleanup() { wineserver -k 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
use_private_wine_prefix "$work"

fail() { echo "MSI: $*" >&2; exit 1; }
msiexec() { wine msiexec "$@"; }
unix_path() { winepath -u "$(wine cmd /c "echo $1" 2>/dev/null | tr -d '\r')"; }
program_dir=$(unix_path '%ProgramW6432%\Lomivka')
# With ALLUSERS=1, which the package sets, Windows puts the shortcuts in the shell folders of
# all users; Wine's installer keeps the installing user's (its log shows ALLUSERS = 1 beside
# ProgramMenuFolder = C:\users\...). Either place is taken, and the package is checked itself.
msiinfo export "$msi" Property | tr -d '\r' | grep -qx $'ALLUSERS\t1' || fail "the package does not install for all users"
start_menu=$(unix_path '%ProgramData%\Microsoft\Windows\Start Menu\Programs\Lomivka.lnk')
start_menu_wine=$(unix_path '%APPDATA%\Microsoft\Windows\Start Menu\Programs\Lomivka.lnk')
desktop=$(unix_path '%PUBLIC%\Desktop\Lomivka.lnk')
desktop_wine=$(unix_path '%USERPROFILE%\Desktop\Lomivka.lnk')
shortcut_in() { [ -f "$1" ] || [ -f "$2" ]; }
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
# The versions of the Add/Remove entries named Lomivka, one a line.
installed_versions() {
  wine reg query "$uninstall_key" /s 2>/dev/null | tr -d '\r' | awk '
    /^HKEY/ { if (name == "Lomivka") print version; name = ""; version = "" }
    $1 == "DisplayName" { name = $3 }
    $1 == "DisplayVersion" { version = $3 }
    END { if (name == "Lomivka") print version }'
}
expect_installed() {
  local found
  found=$(installed_versions | tr '\n' ' ')
  [ "$found" = "$1 " ] || fail "expected one installed copy, version $1; found: '${found}'"
}
newer_version() { local IFS=.; set -- $1; echo "$1.$2.$(($3 + 1))"; }

msiexec /i "$msi" /qn DESKTOPSHORTCUT=1 || fail "the silent install failed ($?)"
for f in Lomivka.exe CTIMNE.txt LICENSE.txt THIRD-PARTY-NOTICES.txt; do
  [ -f "$program_dir/$f" ] || fail "missing after install: $program_dir/$f"
done
shortcut_in "$start_menu" "$start_menu_wine" || fail "no Start-menu shortcut at $start_menu"
shortcut_in "$desktop" "$desktop_wine" || fail "DESKTOPSHORTCUT=1 made no shortcut at $desktop"
expect_installed "$version"
verify_signature "$program_dir/Lomivka.exe"
program=$(winepath -w "$program_dir/Lomivka.exe")
expect_lessons_registered HKLM "$program" || fail "lesson files are not registered"
lesson="$work/lekce/Kresba č. 1.lomivka"  # a space and a Czech letter: the name reaches the program whole
mkdir -p "$(dirname "$lesson")"
printf '{}\n' > "$lesson"
open_with_wine_shell "$lesson" "$program_dir/Lomivka.exe" || fail "opening a lesson file did not start Lomivka with it"
timeout 120 wineserver -w || fail "Wine still runs 120 s after the lesson file was opened"
wine "$program_dir/Lomivka.exe" & pid=$!
wait_for_window '^Lomivka$' 30 >/dev/null || fail "the installed program showed no window"

# A newer build, installed while the program runs, replaces it in place and keeps the desktop
# shortcut without being told again. The running file is replaced at once or, as Windows does,
# at the next restart, which the installer then reports (3010; 194 in a Unix exit status).
newer=$(newer_version "$version")
cp -a "$staging" "$work/newer-staging"
printf 'newer' >>"$work/newer-staging/Lomivka.exe"  # a different file, as a new build's is
bash "$here/packaging/windows/make-msi.sh" "$work/newer.msi" "$newer" "$work/newer-staging"
status=0
msiexec /i "$work/newer.msi" /qn || status=$?
[ "$status" = 0 ] || [ "$status" = 194 ] || fail "installing $newer over the running $version failed ($status)"
kill "$pid"; wait "$pid" 2>/dev/null || true
[ "$status" = 0 ] || wineboot --restart
wineserver -w
cmp -s "$program_dir/Lomivka.exe" "$work/newer-staging/Lomivka.exe" || fail "the running $version was not replaced"
expect_installed "$newer"
shortcut_in "$desktop" "$desktop_wine" || fail "the upgrade lost the desktop shortcut"
expect_lessons_registered HKLM "$program" || fail "the upgrade lost the lesson files"
# The same version built again with a change (a fix, say) replaces it too; an older one is
# refused and changes nothing. (Built again unchanged, it is the same package, bit for bit.)
printf 'again' >>"$work/newer-staging/Lomivka.exe"
bash "$here/packaging/windows/make-msi.sh" "$work/again.msi" "$newer" "$work/newer-staging"
msiexec /i "$work/again.msi" /qn || fail "installing $newer again failed"
expect_installed "$newer"
if msiexec /i "$msi" /qn; then fail "an older version installed over a newer one"; fi
expect_installed "$newer"

msiexec /x "$work/again.msi" /qn || fail "the silent removal failed"
[ ! -e "$program_dir" ] || fail "the removal left $program_dir"
! shortcut_in "$start_menu" "$start_menu_wine" || fail "the removal left the Start-menu shortcut"
! shortcut_in "$desktop" "$desktop_wine" || fail "the removal left the desktop shortcut"
[ -z "$(installed_versions)" ] || fail "the removal left the Add/Remove entry"
if wine reg query 'HKLM\Software\Lomivka' >/dev/null 2>&1; then fail "the removal left HKLM\\Software\\Lomivka"; fi
expect_lessons_unregistered HKLM || fail "the removal left lesson files registered"

# A folder with spaces and Czech letters, chosen by INSTALLDIR; no desktop shortcut unasked.
school='C:\Školní programy\Lomivka'
msiexec /i "$msi" /qn "INSTALLDIR=$school" || fail "installing into $school failed"
[ -f "$(winepath -u "$school")/Lomivka.exe" ] || fail "nothing installed into $school"
open_with_wine_shell "$lesson" "$(winepath -u "$school")/Lomivka.exe" || fail "a lesson file did not open in $school"
timeout 120 wineserver -w || fail "Wine still runs 120 s after the lesson file was opened"
! shortcut_in "$desktop" "$desktop_wine" || fail "a desktop shortcut nobody asked for"
msiexec /x "$msi" /qn || fail "removing from $school failed"
[ ! -e "$(winepath -u "$school")" ] || fail "the removal left $school"
expect_lessons_unregistered HKLM || fail "the removal from $school left lesson files registered"
# A folder on a drive that is not there: refused, and nothing is left half-installed.
if msiexec /i "$msi" /qn 'INSTALLDIR=Q:\Lomivka'; then fail "an install onto a missing drive reported success"; fi
[ -z "$(installed_versions)" ] || fail "a failed install left an Add/Remove entry"
echo "MSI: installed, opened lesson files, upgraded, refused a downgrade and removed, silently"
