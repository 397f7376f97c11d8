#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package and checks it with lintian (no error, no warning), installs it,
# checks that every version it carries is the project's, starts the installed program under
# Xvfb, quits it from the keyboard and removes the package again.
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
         /usr/share/doc/lomivka/copyright /usr/share/man/man1/Lomivka.1.gz /usr/share/man/cs/man1/Lomivka.1.gz; do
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

xvfb-run -a -s "$xvfb_screen" bash scripts/start-installed.sh
