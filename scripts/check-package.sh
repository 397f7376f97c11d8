#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package and checks it with lintian (no error, no warning), installs it,
# checks that every version it carries is the project's and that the lesson file type is
# registered (its type, icon and program; opening a lesson file starts Lomivka with it), starts
# the installed program under Xvfb, quits it from the keyboard and removes the package again,
# with the type.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh
bash scripts/install-deps.sh test

build_debian_package
dpkg-deb --info "$deb" | grep -E 'Package|Version|Depends'
desktop-file-validate packaging/lomivka.desktop
appstreamcli validate --no-net build-package/packaging/cz.lomivka.Lomivka.metainfo.xml
# Informational tags are fine; errors and warnings are not.
findings=$(lintian --suppress-tags binary-has-unneeded-section "$deb" 2>&1 | grep -E '^[EW]: ' || true)
[ -z "$findings" ] || { echo "lintian:"; echo "$findings"; exit 1; }
echo "lintian: no errors, no warnings"

as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$deb" >/dev/null
trap 'as_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq lomivka >/dev/null' EXIT
for f in /usr/bin/Lomivka /usr/share/applications/lomivka.desktop \
         /usr/share/icons/hicolor/32x32/apps/lomivka.png /usr/share/metainfo/cz.lomivka.Lomivka.metainfo.xml \
         /usr/share/doc/lomivka/copyright /usr/share/man/man1/Lomivka.1.gz /usr/share/man/cs/man1/Lomivka.1.gz \
         /usr/share/mime/packages/lomivka.xml /usr/share/icons/hicolor/32x32/mimetypes/application-x-lomivka.png; do
  [ -e "$f" ] || { echo "missing after install: $f"; exit 1; }
done

# One version everywhere: the package, the AppStream release list, the changelog, the manual pages.
expect_version() {  # what, text that must hold the version
  grep -qF -- "$2" <<<"$3" || { echo "$1 does not carry version $version: $3"; exit 1; }
}
expect_version "the package" "$version" "$(dpkg-query -W -f='${Version}' lomivka)"
expect_version "the AppStream data" "release version=\"$version\"" "$(cat /usr/share/metainfo/cz.lomivka.Lomivka.metainfo.xml)"
expect_version "the changelog" "lomivka ($version)" "$(zcat /usr/share/doc/lomivka/changelog.gz | head -n 1)"
for page in /usr/share/man/man1/Lomivka.1.gz /usr/share/man/cs/man1/Lomivka.1.gz; do
  expect_version "$page" "\"Lomivka $version\"" "$(zcat "$page" | grep '^\.TH')"
done
echo "version $version everywhere"

# The lesson file type, as the desktop sees it once dpkg's triggers have updated the MIME
# database and the desktop entries' cache: a file named *.lomivka is of it (asked through GIO,
# as desktops do: xdg-mime's fallback asks file(1), which knows contents only), in English and
# Czech, with its icon, and Lomivka opens it.
lessons=$(mktemp -d)
trap 'rm -rf "$lessons"; ! dpkg -s lomivka >/dev/null 2>&1 || as_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq lomivka >/dev/null' EXIT
lesson="$lessons/Kresba č. 1.lomivka"  # a space and a Czech letter: the name reaches the program whole
printf '{}\n' > "$lesson"
type=$(XDG_CURRENT_DESKTOP=GNOME xdg-mime query filetype "$lesson")
[ "$type" = application/x-lomivka ] || { echo "$lesson is of type '$type', not application/x-lomivka"; exit 1; }
grep -Eqx '[0-9]+:application/x-lomivka:\*\.lomivka' /usr/share/mime/globs2 && grep -qx 'application/x-lomivka application/json' /usr/share/mime/subclasses ||
  { echo "the MIME database lacks the pattern or the parent of application/x-lomivka"; exit 1; }
for comment in '<comment>Lomivka drawing</comment>' '<comment xml:lang="cs">Kresba Lomivky</comment>'; do
  grep -qF "$comment" /usr/share/mime/application/x-lomivka.xml || { echo "application/x-lomivka lacks $comment"; exit 1; }
done
icon=$(gio info -a standard::icon "$lesson" | sed -n 's/^ *standard::icon: //p')
grep -q '^application-x-lomivka,' <<<"$icon" || { echo "the lesson file's icons are $icon"; exit 1; }
grep -qx 'MimeType=application/x-lomivka;' /usr/share/applications/lomivka.desktop &&
  grep -Eqx 'Exec=Lomivka %[fF]' /usr/share/applications/lomivka.desktop ||
  { echo "the desktop entry does not take lesson files"; exit 1; }
app=$(xdg-mime query default application/x-lomivka)
[ "$app" = lomivka.desktop ] || { echo "lesson files open with '$app', not lomivka.desktop"; exit 1; }
echo "lesson files: application/x-lomivka, opened by lomivka.desktop"

xvfb-run -a -s "$xvfb_screen" bash scripts/start-installed.sh
xvfb-run -a -s "$xvfb_screen" bash scripts/open-installed.sh "$lesson"

# Removed, the type goes with the package.
as_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq lomivka >/dev/null
[ ! -e /usr/share/mime/application/x-lomivka.xml ] && ! grep -q lomivka /usr/share/mime/globs2 ||
  { echo "the MIME database still knows application/x-lomivka after the purge"; exit 1; }
! grep -qs 'application/x-lomivka' /usr/share/applications/mimeinfo.cache ||
  { echo "the desktop entries' cache still names application/x-lomivka after the purge"; exit 1; }
echo "purged, lesson files unregistered"
