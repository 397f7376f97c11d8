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

# The product and package codes come from what the package holds (the files, the version and
# how it is made): a rebuild of the same is the same package, bit for bit, and any change gives
# new codes, as Windows Installer requires of a different package.
content=$( (cd "$staging" && sha256sum Lomivka.exe CTIMNE.txt LICENSE.txt THIRD-PARTY-NOTICES.txt lomivka.ico)
           echo "$version"; cat "$here/Lomivka.wxs" "$0")
guid() {  # a name-based (version 5 style) GUID, in capitals as Windows Installer wants them
  local h
  h=$(printf '%s\n%s' "$1" "$content" | sha256sum | cut -c1-32)
  printf '%s-%s-5%s-%x%s-%s\n' "${h:0:8}" "${h:8:4}" "${h:13:3}" $(( (0x${h:16:1} & 3) | 8 )) "${h:17:3}" "${h:20:12}" |
    tr a-f A-F
}
# The package records when it was made (in its summary) and its files' times (in its cabinet):
# with SOURCE_DATE_EPOCH, the release date, so that a rebuild is the same bytes.
made_at=()
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
  made_at=(env TZ=UTC faketime -f "$(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')")
  touch -d "@$SOURCE_DATE_EPOCH" "$staging"/*
fi
# wixl finds the files named in the source in the folder it runs in.
(cd "$staging" && "${made_at[@]}" wixl -a x64 -D Version="$version" -D ProductCode="$(guid product)" \
   -o "$work/lomivka.msi" "$here/Lomivka.wxs")
# wixl draws the package code at random whatever the source says: set ours, keeping the rest of
# the summary as wixl wrote it.
summary() { msiinfo suminfo "$work/lomivka.msi" | sed -n "s/^$1: //p"; }
"${made_at[@]}" msibuild "$work/lomivka.msi" -s "$(summary Subject)" "$(summary Author)" "$(summary Template)" \
  "{$(guid package)}"
[ "$(summary 'Revision number (UUID)')" = "{$(guid package)}" ] || { echo "make-msi.sh: the package code was not set" >&2; exit 1; }

# Tables as msiinfo exports them: three header lines, then tab-separated rows.
table() { msiinfo export "$work/lomivka.msi" "$1" | tr -d '\r' > "$work/$1.idt"; }
# Edits a table file with a filter (sed, awk) reading it; an edit that changes nothing stops the
# build, since wixl's output is no longer what it was written for.
edit() {
  local file=$work/$1.idt; shift
  "$@" < "$file" > "$file.new"
  if cmp -s "$file" "$file.new"; then
    echo "make-msi.sh: this edit of the $(basename "$file" .idt) table no longer applies: $*" >&2
    exit 1
  fi
  mv "$file.new" "$file"
}
# The upgrade row reaches up to this version inclusive: a rebuild of the same version replaces
# the installed one instead of going beside it.
table Upgrade
edit Upgrade awk -F'\t' 'BEGIN { OFS = "\t" } NR > 3 && $7 == "WIX_UPGRADE_DETECTED" { $5 += 512 } { print }'
table Property
edit Property sed 's/^\(SecureCustomProperties\t.*\)$/\1;DESKTOPSHORTCUT/'
edit Property sed 's/^ARPHELPTEXT\tHELPTEXT$/ARPHELPTEXT\tKreslí grafy kvadratických funkcí; návod je v souboru CTIMNE.txt ve složce programu./'
printf 'Feature_\tLevel\tCondition\ns38\ti2\tS255\nCondition\tFeature_\tLevel\nDesktop\t1\tDESKTOPSHORTCUT="1"\n' \
  > "$work/Condition.idt"
table LaunchCondition
edit LaunchCondition sed 's/\tDOWNGRADE$/\tNovější verze programu Lomivka už je nainstalována./'
# Texts are stored in the Central European code page (no ², say); msibuild converts what it imports.
printf '\n\n1250\t_ForceCodepage\n' > "$work/_ForceCodepage.idt"
# One table a run: msibuild 0.101 crashes importing several texts outside ASCII in one.
for t in _ForceCodepage Upgrade Property Condition LaunchCondition; do
  "${made_at[@]}" msibuild "$work/lomivka.msi" -i "$work/$t.idt"
done
# Nothing half-made at the output's name.
mv "$work/lomivka.msi" "$output"
