#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package and the Windows program with its ZIP, installer and MSI a second
# time, from a fresh clone of the checked-out commit in another folder and at another time, and
# requires every file to be the same bytes as this clone's build (made before, unsigned, by
# scripts/check-package.sh and scripts/build-windows.sh). diffoscope explains any difference.
# Only what the packages need is built there; the static Qt comes from the cache.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh
# The second build is of the commit: changes not committed would make the two differ.
git diff --quiet HEAD || { echo "uncommitted changes: commit them, or the second build lacks them" >&2; exit 1; }
bash scripts/install-deps.sh windows
LOMIVKA_QT_WINDOWS=$(bash scripts/build-qt-windows.sh | tail -n 1)
export LOMIVKA_QT_WINDOWS
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
windows_files=(app/Lomivka.exe release/Lomivka.exe "Lomivka-$version-win64.zip" "Lomivka-$version-win64.exe"
               "Lomivka-$version-win64.msi")
for f in "${windows_files[@]}"; do
  [ -f "build-windows/$f" ] || { echo "no build-windows/$f: run scripts/build-windows.sh first" >&2; exit 1; }
done
# This clone's package, brought up to date (nothing is rebuilt when it is).
build_debian_package
first_deb=$deb

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
start=$(date +%s)
second=$work/another/folder/lomivka
git clone --quiet --no-hardlinks "$PWD" "$second"
git -C "$second" checkout --quiet "$(git rev-parse HEAD)"
(
  cd "$second"
  build_debian_package
  cmake --preset windows -DBUILD_TESTING=OFF >/dev/null
  cmake --build --preset windows --target lomivka_release
  (cd build-windows && cpack >/dev/null)
  cmake --build --preset windows --target msi >/dev/null
)
echo "second build: $(( $(date +%s) - start )) s"

differ=0
compare() {  # first, second
  if cmp -s "$1" "$2"; then
    echo "same: $1"
    return 0
  fi
  echo "DIFFERENT: $1 and $2" >&2
  # Without disassembly, which takes long on a program this size; the sections still differ.
  timeout 900 diffoscope --text - --max-report-size 300000 --exclude-command '^objdump' "$1" "$2" >&2 || true
  differ=1
}
compare "$first_deb" "$second/$first_deb"
for f in "${windows_files[@]}"; do
  compare "build-windows/$f" "$second/build-windows/$f"
done
[ "$differ" = 0 ] || { echo "the two builds differ" >&2; exit 1; }
echo "reproducible: the .deb, Lomivka.exe, the ZIP, the installer and the MSI are the same bytes"
