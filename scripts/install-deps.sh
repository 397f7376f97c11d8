#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Lomivka needs, skipping those already there:
#   run      building and running the program
#   test     also every test, benchmark, the fuzzer and the Debian package check
#   windows  also the Windows cross build, its tests under Wine, its installers, their signing
#            and the comparison of two builds (the Linux end-to-end test drives the Windows
#            program too)
set -euo pipefail
. "$(dirname "$0")/lib.sh"
run=(g++ cmake ninja-build pkgconf qt6-base-dev libgl-dev libxcb1-dev libpulse-dev fonts-wine fonts-liberation2 qt6-translations-l10n)
test=("${run[@]}" libgtest-dev libbenchmark-dev dpkg-dev file clang libclang-rt-14-dev
      xvfb xauth xdotool x11-utils openbox wmctrl imagemagick libx11-dev desktop-file-utils appstream lintian
      shared-mime-info xdg-utils libglib2.0-bin
      at-spi2-core python3-pyatspi dbus-daemon dbus-bin metacity xfwm4 qt6-svg-dev poppler-utils orca speech-dispatcher pulseaudio
      espeak-ng locales)
windows=("${test[@]}" g++-mingw-w64-x86-64-posix xz-utils googletest wine wine64 nsis python3 wixl msitools
         osslsigncode openssl diffoscope unzip faketime)
case "${1:-}" in
  run) install_missing "${run[@]}" ;;
  test) install_missing "${test[@]}" ;;
  windows) install_missing "${windows[@]}" ;;
  *) echo "usage: $0 run|test|windows" >&2; exit 2 ;;
esac
