#!/usr/bin/env bash
# Installs the Debian packages Lomivka needs to build, test and run; skips those already there.
set -euo pipefail
packages=(g++ cmake ninja-build qt6-base-dev libgl-dev fonts-dejavu-core
          libgtest-dev libbenchmark-dev dpkg-dev file
          clang libclang-rt-14-dev
          xvfb xauth xdotool imagemagick libx11-dev desktop-file-utils appstream)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
