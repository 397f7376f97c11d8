#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds qtbase statically for 64-bit Windows from Debian's own qt6-base source (the version of
# the host's Qt tools) into a cache outside the clone, and reuses it when it is already there.
# Prints the install prefix on its last line.
#   LOMIVKA_CACHE  cache folder (default /var/cache/lomivka)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/scripts/lib.sh"
install_missing qt6-base-dev g++-mingw-w64-x86-64-posix dpkg-dev patch cmake ninja-build xz-utils python3

version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
options=(-static -static-runtime -release -platform win32-g++ -qt-host-path /usr
         -nomake tests -nomake examples -no-opengl -no-dbus -no-icu -no-pkg-config -no-zstd
         -no-gif -no-libjpeg -no-feature-sql -no-feature-network
         -no-feature-concurrent -no-feature-tabletevent -no-feature-vulkan
         -qt-zlib -qt-libpng -qt-freetype -qt-harfbuzz -qt-pcre -qt-doubleconversion
         -optimize-size)
# What the program never uses stays out of the static Qt: it would only make the .exe larger.
# (inputdialog stays: the Windows style includes its header unconditionally. direct2d1_1 builds
# only the Direct2D platform plugin; direct2d stays, as Gui's DirectWrite font database needs it.)
unused_features=(mimetype-database style-stylesheet cssparser graphicsview gestures
                 mdiarea dockwidget textodfwriter textmarkdownreader textmarkdownwriter
                 undocommand wizard fontdialog colordialog errormessage
                 progressdialog lcdnumber dial splashscreen commandlinkbutton keysequenceedit
                 fontcombobox toolbox syntaxhighlighter datawidgetmapper columnview
                 printpreviewwidget printpreviewdialog movie systemtrayicon
                 jalalicalendar islamiccivilcalendar mimetype style-fusion direct2d1_1)
options+=("${unused_features[@]/#/-no-feature-}")
# The licence line of the toolchain file changes nothing that is built.
toolchain_hash=$(grep -v 'SPDX-License-Identifier' "$here/cmake/mingw-w64-x86_64.cmake" | sha256sum | cut -c1-12)
# Our changes to Qt's source, applied in name order; their content is part of the key.
patches=("$here"/packaging/windows/qt-patches/*.patch)
patches_hash=$(cat "${patches[@]}" | sha256sum | cut -c1-12)
key=$(printf '%s\n' "$version" "${options[@]}" "$toolchain_hash" "$patches_hash" | sha256sum | cut -c1-12)
root="$cache/qt-${version//[^A-Za-z0-9.]/_}-mingw-$key"
prefix="$root/install"
# Which third-party code each Qt object holds, for the notices of the programs linked with it.
attributions="$prefix/share/lomivka-attributions"
record_attributions() { python3 "$here/scripts/qt-attributions.py" "$root/src" "$root/build" "$attributions" >&2; }

if [ -f "$root/done" ]; then
  [ -f "$attributions/index.tsv" ] || record_attributions
  echo "$prefix"
  exit 0
fi

echo "Building static Qt $version for Windows into $root ($QT_WINDOWS_BUILD_TIME)" >&2
as_root mkdir -p "$root"
[ -w "$root" ] || as_root chown "$(id -u):$(id -g)" "$root"
# The toolchain file lives in the cache with the build: the install tree records its path. The
# key holds its content, so a copy made once stays right (and a new one would rebuild it all).
[ -f "$root/toolchain.cmake" ] || cp "$here/cmake/mingw-w64-x86_64.cmake" "$root/toolchain.cmake"

if [ ! -d "$root/src" ]; then
  # apt-get source needs deb-src entries for the suites the binary packages come from.
  if ! apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -q '^Sources$'; then
    entries=$(mktemp -d)
    derive_deb_src_entries "$entries/lomivka-deb-src"
    as_root cp "$entries"/lomivka-deb-src.* /etc/apt/sources.list.d/
    rm -rf "$entries"
    as_root apt-get update -qq
  fi
  rm -rf "$root/fetch"; mkdir -p "$root/fetch"
  (cd "$root/fetch" && apt-get source -qq "qt6-base=$version" >&2)
  for p in "${patches[@]}"; do patch -d "$root/fetch"/qt6-base-*/ -p1 --forward --quiet < "$p" >&2; done
  mv "$root/fetch"/qt6-base-*/ "$root/src"
  rm -rf "$root/fetch"
fi

mkdir -p "$root/build"
cd "$root/build"
if [ ! -f build.ninja ]; then
  nice "$root/src/configure" -prefix "$prefix" "${options[@]}" -- \
    -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/toolchain.cmake" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DCMAKE_BUILD_TYPE=Release >&2
fi
nice ninja -j"$(nproc)" >&2
nice ninja install >/dev/null
record_attributions
touch "$root/done"
echo "$prefix"
