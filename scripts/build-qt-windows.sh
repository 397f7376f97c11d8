#!/usr/bin/env bash
# Builds qtbase statically for 64-bit Windows from Debian's own qt6-base source (the version of
# the host's Qt tools) into a cache outside the clone, and reuses it when it is already there.
# Prints the install prefix on its last line.
#   LOMIVKA_CACHE  cache folder (default /var/cache/lomivka)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cache=${LOMIVKA_CACHE:-/var/cache/lomivka}
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

need=(qt6-base-dev g++-mingw-w64-x86-64-posix dpkg-dev cmake ninja-build xz-utils)
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
options=(-static -static-runtime -release -platform win32-g++ -qt-host-path /usr
         -nomake tests -nomake examples -no-opengl -no-dbus -no-icu -no-pkg-config -no-zstd
         -no-gif -no-libjpeg -no-feature-sql -no-feature-network -no-feature-printsupport
         -no-feature-concurrent -no-feature-tabletevent -no-feature-vulkan
         -qt-zlib -qt-libpng -qt-freetype -qt-harfbuzz -qt-pcre -qt-doubleconversion)
toolchain_hash=$(sha256sum "$here/cmake/mingw-w64-x86_64.cmake" | cut -c1-12)
key=$(printf '%s\n' "$version" "${options[@]}" "$toolchain_hash" | sha256sum | cut -c1-12)
root="$cache/qt-${version//[^A-Za-z0-9.]/_}-mingw-$key"
prefix="$root/install"

if [ -f "$root/done" ]; then
  echo "$prefix"
  exit 0
fi

echo "Building static Qt $version for Windows into $root (about 40 minutes on two cores)" >&2
$sudo mkdir -p "$root"
[ -w "$root" ] || $sudo chown "$(id -u):$(id -g)" "$root"
# The toolchain file lives in the cache with the build: the install tree records its path.
cp "$here/cmake/mingw-w64-x86_64.cmake" "$root/toolchain.cmake"

if [ ! -d "$root/src" ]; then
  # apt-get source needs deb-src entries for the suites the binary packages come from.
  if ! apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -q '^Sources$'; then
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      sed -n 's/^Types: deb$/Types: deb-src/p; /^URIs:/p; /^Suites:/p; /^Components:/p; /^Signed-By:/p; /^$/p' \
        /etc/apt/sources.list.d/debian.sources | $sudo tee /etc/apt/sources.list.d/lomivka-deb-src.sources >/dev/null
    else
      codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
      printf 'deb-src http://deb.debian.org/debian %s main\ndeb-src http://deb.debian.org/debian %s-updates main\ndeb-src http://deb.debian.org/debian-security %s-security main\n' \
        "$codename" "$codename" "$codename" | $sudo tee /etc/apt/sources.list.d/lomivka-deb-src.list >/dev/null
    fi
    $sudo apt-get update -qq
  fi
  rm -rf "$root/fetch"; mkdir -p "$root/fetch"
  (cd "$root/fetch" && apt-get source -qq "qt6-base=$version" >&2)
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
touch "$root/done"
echo "$prefix"
