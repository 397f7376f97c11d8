#!/usr/bin/env bash
# Builds the Debian package, installs it, starts the installed program under Xvfb, quits it
# from the keyboard and removes the package again.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh
bash scripts/install-deps.sh test

cmake --preset app >/dev/null
cmake --build --preset app
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/CMakeCache.txt)
deb=build/lomivka_${version}_amd64.deb
rm -f "$deb"
(cd build && cpack -G DEB >/dev/null)
[ -f "$deb" ] || { echo "cpack made no $deb"; exit 1; }
dpkg-deb --info "$deb" | grep -E 'Package|Version|Depends'
desktop-file-validate packaging/lomivka.desktop
appstreamcli validate --no-net packaging/cz.lomivka.Lomivka.metainfo.xml

as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$deb" >/dev/null
trap 'as_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq lomivka >/dev/null' EXIT
for f in /usr/bin/Lomivka /usr/share/applications/lomivka.desktop \
         /usr/share/icons/hicolor/32x32/apps/lomivka.png /usr/share/metainfo/cz.lomivka.Lomivka.metainfo.xml; do
  [ -e "$f" ] || { echo "missing after install: $f"; exit 1; }
done

xvfb-run -a -s "-screen 0 1024x768x24" bash scripts/start-installed.sh
