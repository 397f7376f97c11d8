#!/usr/bin/env bash
# Builds the Debian package, installs it, starts the installed program under Xvfb, quits it
# from the keyboard and removes the package again.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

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

DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "./$deb" >/dev/null
trap 'DEBIAN_FRONTEND=noninteractive $sudo apt-get purge -y -qq lomivka >/dev/null' EXIT
for f in /usr/bin/Lomivka /usr/share/applications/lomivka.desktop \
         /usr/share/icons/hicolor/32x32/apps/lomivka.png /usr/share/metainfo/cz.lomivka.Lomivka.metainfo.xml; do
  [ -e "$f" ] || { echo "missing after install: $f"; exit 1; }
done

# Start the installed program, wait for its window, quit with Konec and Yes.
cat > build/start-installed.sh <<'INNER'
set -eu
/usr/bin/Lomivka & pid=$!
for _ in $(seq 200); do w=$(xdotool search --onlyvisible --name '^Lomivka$' 2>/dev/null | head -1); [ -n "$w" ] && break; sleep 0.05; done
[ -n "$w" ] || { echo "the installed program showed no window"; exit 1; }
xdotool windowfocus --sync "$w" key Tab Tab Tab Return
for _ in $(seq 200); do c=$(xdotool search --onlyvisible --name '^Confirm$' 2>/dev/null | head -1); [ -n "$c" ] && break; sleep 0.05; done
[ -n "$c" ] || { echo "Konec asked nothing"; exit 1; }
xdotool windowfocus --sync "$c" key y
wait "$pid"
echo "installed program started and quit with status $?"
INNER
xvfb-run -a -s "-screen 0 1024x768x24" bash build/start-installed.sh
