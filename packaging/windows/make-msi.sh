#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the per-machine MSI from Lomivka.wxs with wixl, then adds with msibuild what wixl
# cannot write: the condition that turns the desktop shortcut on, DESKTOPSHORTCUT among the
# properties passed to the installing service, the upgrade of an equal version in place, and
# the Czech texts (wixl takes only ASCII: the source holds placeholders in their places).
# Usage: make-msi.sh OUTPUT.msi VERSION STAGING_FOLDER
#   STAGING_FOLDER holds Lomivka.exe, CTIMNE.txt, LICENSE.txt, THIRD-PARTY-NOTICES.txt, lomivka.ico
set -euo pipefail
output=$1 version=$2 staging=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# wixl finds the files named in the source in the folder it runs in.
(cd "$staging" && wixl -a x64 -D Version="$version" -o "$work/lomivka.msi" "$here/Lomivka.wxs")

# Tables as msiinfo exports them: three header lines, then tab-separated rows.
table() { msiinfo export "$work/lomivka.msi" "$1" | tr -d '\r'; }
# The upgrade row reaches up to this version inclusive: a rebuild of the same version replaces
# the installed one instead of going beside it.
table Upgrade | awk -F'\t' 'BEGIN { OFS = "\t" } NR > 3 && $7 == "WIX_UPGRADE_DETECTED" { $5 += 512 } { print }' \
  > "$work/Upgrade.idt"
table Property | sed -e 's/^\(SecureCustomProperties\t.*\)$/\1;DESKTOPSHORTCUT/' \
  -e 's/^ARPHELPTEXT\t.*$/ARPHELPTEXT\tKreslí grafy kvadratických funkcí; návod je v souboru CTIMNE.txt ve složce programu./' \
  > "$work/Property.idt"
printf 'Feature_\tLevel\tCondition\ns38\ti2\tS255\nCondition\tFeature_\tLevel\nDesktop\t1\tDESKTOPSHORTCUT="1"\n' \
  > "$work/Condition.idt"
table LaunchCondition | sed 's/\tDOWNGRADE$/\tNovější verze programu Lomivka už je nainstalována./' \
  > "$work/LaunchCondition.idt"
# Texts are stored in the Central European code page (no ², say); msibuild converts what it imports.
printf '\n\n1250\t_ForceCodepage\n' > "$work/_ForceCodepage.idt"
for t in Upgrade Property Condition LaunchCondition; do
  grep -q . "$work/$t.idt" || { echo "make-msi.sh: no $t table" >&2; exit 1; }
done
# One table a run: msibuild 0.101 crashes importing several texts outside ASCII in one.
for t in _ForceCodepage Upgrade Property Condition LaunchCondition; do
  msibuild "$work/lomivka.msi" -i "$work/$t.idt"
done
# Nothing half-made at the output's name.
mv "$work/lomivka.msi" "$output"
