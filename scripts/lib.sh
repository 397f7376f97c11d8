# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers the scripts share; sourced, not run.

# How long the static Qt for Windows takes the first time, for the messages that mention it.
QT_WINDOWS_BUILD_TIME="about 45 minutes on two cores"

# The cache outside the clone that runs keep between them: the static Qt for Windows, the Wine
# prefix with the fonts installed, the clean root for the apt check.
cache=${LOMIVKA_CACHE:-/var/cache/lomivka}
wine_prefix=${WINEPREFIX:-$cache/wine}

# The screen of every private Xvfb: room for the window and its boxes. (xvfb-run itself keeps
# the server off the network.)
xvfb_screen="-screen 0 1024x768x24"

# Starts openbox on $DISPLAY and returns once it manages the screen, its pid in $wm. Under load
# it was seen to find no display just after the server signalled it was ready, and the test
# then ran without a window manager: it is started again until it comes up.
start_openbox() {
  local try
  for try in 1 2 3 4 5; do
    openbox >/dev/null 2>&1 &
    wm=$!
    for _ in $(seq 100); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
      kill -0 "$wm" 2>/dev/null || break
      sleep 0.1
    done
    kill "$wm" 2>/dev/null || true
    wait "$wm" 2>/dev/null || true
    sleep 0.5
  done
  echo "openbox did not come up" >&2
  return 1
}

# Runs Wine quietly in our own prefix, made the first time (after the fonts are installed: they
# are copied in then).
use_wine_prefix() {
  export WINEDEBUG=-all WINEPREFIX=$wine_prefix
  [ -d "$WINEPREFIX" ] || xvfb-run -a wine wineboot --init
}

# Runs Wine in a throw-away copy of our prefix, made in the given folder: what an installer
# check installs, or leaves half-removed when it fails, reaches no later run. The copy is taken
# once the prefix's server has ended and written its registry out.
use_private_wine_prefix() {
  export WINEDEBUG=-all WINEPREFIX=$1/wine
  if [ -d "$wine_prefix" ]; then
    # (A program someone left running in it is not waited for past two minutes.)
    WINEPREFIX=$wine_prefix timeout 120 wineserver -w || true
    cp -a "$wine_prefix" "$WINEPREFIX"
  else
    wineboot --init
  fi
}

# The value a registry key holds by default under Wine, or nothing when the key is not there.
wine_default_value() {
  { wine reg query "$1" /ve 2>/dev/null || true; } | tr -d '\r' | sed -n 's/^ *(Default) *REG_SZ *//p'
}

# Checks under Wine that lesson files (*.lomivka) are registered in the given part of the
# registry (HKCU or HKLM) to open in the program at the given Windows path.
expect_lessons_registered() {  # root, program
  local key expected found
  while IFS='|' read -r key expected; do
    found=$(wine_default_value "$1\\Software\\Classes\\$key")
    [ "$found" = "$expected" ] || { echo "$1\\Software\\Classes\\$key holds '$found', not '$expected'" >&2; return 1; }
  done <<EOF
.lomivka|Lomivka.Kresba
Lomivka.Kresba|Kresba Lomivky
Lomivka.Kresba\\DefaultIcon|$2,0
Lomivka.Kresba\\shell\\open\\command|"$2" "%1"
EOF
}
expect_lessons_unregistered() {  # root
  local key
  for key in .lomivka Lomivka.Kresba; do
    ! wine reg query "$1\\Software\\Classes\\$key" >/dev/null 2>&1 || { echo "$1\\Software\\Classes\\$key is still there" >&2; return 1; }
  done
}

# Opens a file with Windows' shell under Wine, as a double-click does, and checks that this
# starts the program at the given Unix path with the file as its one argument; then ends it.
# (What the program makes of the file is tested elsewhere.)
open_with_wine_shell() {  # file, program
  local file program p args first _ pid=""
  file=$(winepath -w "$1")
  program=$(winepath -w "$2")
  # With nothing registered, Wine says so in a box and waits.
  timeout 60 wine start /unix "$1" || { echo "wine start $1 failed or hung" >&2; return 1; }
  for _ in $(seq 300); do
    for p in /proc/[0-9]*; do
      mapfile -d '' -t args 2>/dev/null < "$p/cmdline" || continue  # (quiet for a process gone since)
      first=${args[0]:-}
      [ "${first,,}" = "${program,,}" ] || continue
      pid=${p#/proc/}
      break 2
    done
    sleep 0.1
  done
  [ -n "$pid" ] || { echo "opening $file started no $program" >&2; return 1; }
  kill "$pid"
  # Wine writes the program's command line over the one it started with, as its arguments
  # split, and leaves the rest of that space empty.
  while [ ${#args[@]} -gt 1 ] && [ -z "${args[-1]}" ]; do unset 'args[-1]'; done
  [ ${#args[@]} = 2 ] && [ "${args[1]}" = "$file" ] ||
    { echo "opening $file started $program with the arguments:$(printf " '%s'" "${args[@]:1}")" >&2; return 1; }
  echo "opening $(basename "$1") started $program with it"
}

# Runs the calling script again inside a private Xvfb, with the arguments given, unless it
# already runs in one.
rerun_inside_xvfb() {
  [ -n "${LOMIVKA_INSIDE_XVFB:-}" ] && return 0
  LOMIVKA_INSIDE_XVFB=1 exec xvfb-run -a -s "$xvfb_screen" bash "$0" "$@"
}

# With LOMIVKA_SIGNED_BY_CA naming a certificate authority, checks that the file carries a valid
# Authenticode signature made by a certificate it issued; does nothing otherwise.
verify_signature() {
  [ -n "${LOMIVKA_SIGNED_BY_CA:-}" ] || return 0
  osslsigncode verify -CAfile "$LOMIVKA_SIGNED_BY_CA" -TSA-CAfile "$LOMIVKA_SIGNED_BY_CA" -in "$1" >/dev/null 2>&1 || {
    echo "$1 carries no valid signature from $LOMIVKA_SIGNED_BY_CA:" >&2
    osslsigncode verify -CAfile "$LOMIVKA_SIGNED_BY_CA" -in "$1" 2>&1 | tail -n 5 >&2
    return 1
  }
  echo "signature verified: $1"
}

# Runs a command as root: directly when we are root, through sudo otherwise.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs those of the named Debian packages that are not installed yet.
install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}" >&2
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Prints the id of the first visible window whose name matches the pattern, waiting up to the
# given number of seconds (default 20) for it; fails when none shows.
wait_for_window() {
  local pattern=$1 seconds=${2:-20} w="" _
  for _ in $(seq $((seconds * 10))); do
    w=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  echo "no window named $pattern showed within ${seconds}s" >&2
  return 1
}

# The machine's own binary package entries for this release (third-party sources carry none of
# its packages): the enabled deb822 stanzas, one after another with a blank line between them,
# and the one-line entries.
release_codename() { (. /etc/os-release && echo "$VERSION_CODENAME"); }
release_stanzas() {
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk -v release="$(release_codename)" 'BEGIN { RS = ""; ORS = "\n\n" }
      /(^|\n)Types:[^\n]*deb([ \t]|\n|$)/ && $0 ~ ("(^|\n)Suites:[^\n]*[ \t]" release "([ \t-]|\n|$)") &&
      $0 !~ /(^|\n)Enabled:[ \t]*no/ { print }' "$f"
  done
}
release_lines() {
  { cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null || true; } |
    grep -E "^[[:space:]]*deb[[:space:]]+(\[[^]]*\][[:space:]]+)?[^[:space:]]+[[:space:]]+$(release_codename)([-[:space:]]|$)" || true
}

# The same entries for source packages, in the format each is written in: writes $1.sources
# and $1.list, where there are such entries.
derive_deb_src_entries() {
  release_stanzas | sed 's/^Types:.*/Types: deb-src/' > "$1.sources"
  release_lines | sed 's/^[[:space:]]*deb[[:space:]]/deb-src /' > "$1.list"
  [ -s "$1.sources" ] || rm -f "$1.sources"
  [ -s "$1.list" ] || rm -f "$1.list"
}

# The Debian mirror this machine installs its packages from: the first source of this release's
# main suite (not its -updates or -security).
debian_mirror() {
  local release
  release=$(release_codename)
  {
    release_stanzas | awk -v release="$release" 'BEGIN { RS = "" }
      $0 ~ ("(^|\n)Suites:[^\n]*[ \t]" release "([ \t]|\n|$)") && match($0, /(^|\n)URIs:[ \t]*[^ \t\n]+/) {
        uri = substr($0, RSTART, RLENGTH); sub(/.*URIs:[ \t]*/, "", uri); print uri }'
    release_lines | sed -En "s/^[[:space:]]*deb[[:space:]]+(\[[^]]*\][[:space:]]+)?([^[:space:]]+)[[:space:]]+$release[[:space:]].*/\2/p"
  } | head -n 1
}

# Builds the Debian package in build-package/ (a folder of its own, so that the test build in
# build/ stays as it is) and sets version and deb to the project's version and the package.
build_debian_package() {
  local out=build-package
  cmake --preset app -B "$out" >/dev/null
  cmake --build "$out" --target Lomivka compressed_texts >/dev/null
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/CMakeCache.txt")
  deb=$out/lomivka_${version}_amd64.deb
  rm -f "$deb"
  (cd "$out" && cpack -G DEB >/dev/null)
  [ -f "$deb" ] || { echo "cpack made no $deb" >&2; return 1; }
}
