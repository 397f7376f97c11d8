#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs screen_reader.py on the program with the Orca screen reader, inside a private Xvfb with
# openbox, a private session bus, the accessibility bus and a private speech-dispatcher whose
# output module records what a synthesiser would be handed: Czech, after the speech layer's own
# symbol processing, at Orca's punctuation level. With espeak-ng installed the test also says
# how long the main texts take to speak.
# The script starts each of these itself and ends each by its process id, last started first,
# however the run ends, also when it is stopped with TERM or INT; it ends nothing by name. Its
# Orca is private to the run (private_orca.py): the screen reader of the user's own desktop, or
# of another run, is neither ended nor in its way.
# Usage: check-screen-reader.sh PROGRAM   (exit status 77: a tool is missing, the test skips)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../scripts/lib.sh"
launcher=/usr/libexec/at-spi-bus-launcher
for tool in Xvfb xauth mcookie xdotool xprop openbox dbus-daemon dbus-send orca speech-dispatcher "$launcher" \
            /usr/bin/python3; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done
work=$(mktemp -d)
# Every process of the run is started with this mark in its environment (what it starts, too):
# the run checks at its end that none is left.
export LOMIVKA_SCREEN_READER_RUN=$work
started=()  # the ids of the processes the run started, in the order it started them

# Ends a process the run started: TERM, then KILL when it still runs after the given seconds.
end_process() {  # id, seconds
  local i
  kill "$1" 2>/dev/null || return 0
  for ((i = 0; i < $2 * 10; i++)); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$1" 2>/dev/null; then
    echo "process $1 did not end on TERM, killed" >&2
    kill -KILL "$1" 2>/dev/null
  fi
  wait "$1" 2>/dev/null
}

end_run() {
  local status=$? i left
  set +e
  trap '' TERM INT  # a second signal does not cut the ending short
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do end_process "${started[i]}" 20; done
  unset LOMIVKA_SCREEN_READER_RUN  # (the check's own commands do not carry the mark)
  # What these processes started ends with them, or a moment after: the services a bus starts
  # (the accessibility registry, dconf) are not below this script, the bus leaves them to PID 1.
  for ((i = 0; i < 50; i++)); do
    left=$(grep -lzxF "LOMIVKA_SCREEN_READER_RUN=$work" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3)
    [ -z "$left" ] && break
    sleep 0.1
  done
  if [ -n "$left" ]; then
    echo "left running by the run:"
    ps -o pid,args -p "$(echo $left | tr ' ' ,)"
    kill $left 2>/dev/null
    status=1
  fi
  rm -rf "$work"
  exit $status
}
trap end_run EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# The run's settings, speech-dispatcher's socket and the settings the session's services write
# stay inside this run.
export HOME=$work XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
# The recording synthesiser: one line for each text it is handed; its sound goes nowhere. No
# client starts a speech-dispatcher of its own: the run starts the one there is.
mkdir -p "$work/config/speech-dispatcher/modules"
cat > "$work/config/speech-dispatcher/modules/recorder.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' '\$DATA' >> $work/synthesiser.txt"
GenericMaxChunkLength 100000
GenericLanguage "cs" "cs" "utf-8"
AddVoice "cs" "MALE1" "cs"
CONF
{
  echo 'AddModule "recorder" "sd_generic" "recorder.conf"'
  echo 'DefaultModule recorder'
  echo 'DefaultLanguage "cs"'
  echo 'AudioOutputMethod "libao"'
  echo 'DisableAutoSpawn'
  # The symbol tables a desktop's speech-dispatcher uses.
  grep '^SymbolsPreproc' /etc/speech-dispatcher/speechd.conf
} > "$work/config/speech-dispatcher/speechd.conf"
echo default_driver=null > "$work/.libao"
: > "$work/synthesiser.txt"
# Orca in Czech, as the pupils hear it: the locale made privately when the system lacks it.
if ! locale -a 2>/dev/null | grep -qi '^cs_CZ.utf-\?8$'; then
  mkdir -p "$work/locale"
  localedef --no-archive -i cs_CZ -f UTF-8 "$work/locale/cs_CZ.UTF-8" >/dev/null 2>&1 || true
  export LOCPATH=$work/locale
fi
export LANG=cs_CZ.UTF-8
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb NO_AT_BRIDGE=0
# No sound service in this session: H says that there is no sound device.
export PULSE_SERVER=unix:$work/no-sound-service

# The X server, on the first free display, which it names once it takes connections; only
# clients with the run's cookie connect. (The server takes the cookie from its file whatever
# display the entry names; its clients look it up under theirs, added once that is known.)
cookie=$(mcookie)
: > "$work/Xauthority"
xauth -q -f "$work/Xauthority" add :0 . "$cookie"
# shellcheck disable=SC2086  # the screen's settings are words
Xvfb -displayfd 3 -nolisten tcp -auth "$work/Xauthority" $xvfb_screen 3>"$work/display" >"$work/xvfb.log" 2>&1 &
started+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
DISPLAY=:$(cat "$work/display"); export DISPLAY XAUTHORITY=$work/Xauthority
xauth -q add "$DISPLAY" . "$cookie"
# The session bus.
dbus-daemon --session --nofork --print-address=3 3>"$work/session-bus" 2>/dev/null &
started+=($!)
for _ in $(seq 100); do [ -s "$work/session-bus" ] && break; sleep 0.1; done
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/session-bus"); export DBUS_SESSION_BUS_ADDRESS
start_openbox
started+=("$wm")
"$launcher" --launch-immediately >/dev/null 2>&1 &
started+=($!)
for _ in $(seq 100); do
  dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
  sleep 0.1
done
# A print server that takes the connection and never answers: Tisk… says so after a while.
/usr/bin/python3 -c 'import socket,time; s=socket.socket(); s.bind(("127.0.0.1",0)); s.listen(); print(s.getsockname()[1], flush=True); time.sleep(3600)' > "$work/print.port" &
started+=($!)
for _ in $(seq 50); do [ -s "$work/print.port" ] && break; sleep 0.1; done
export CUPS_SERVER=127.0.0.1:$(cat "$work/print.port")
# The speech layer, which Orca finds at its socket.
speech-dispatcher --run-single --timeout 0 >/dev/null 2>&1 &
started+=($!)
for _ in $(seq 100); do [ -S "$work/speech-dispatcher/speechd.sock" ] && break; sleep 0.1; done
status=0
# Ended inside the test's own time limit, at which ctest kills what is still below this script with
# no signal it could catch, so that the run still ends what it started. (TERM, and KILL if the
# program, Orca or the test's other processes are still there a while after.)
timeout -k 15 $(( ${LOMIVKA_SCREEN_READER_SECONDS:-300} - 30 )) \
  /usr/bin/python3 "$here/screen_reader.py" "$1" "$work/orca.debug" "$work/synthesiser.txt" &
started+=($!)
wait "${started[-1]}" || status=$?
if [ $status -ne 0 ]; then
  echo "--- what Orca said ---"
  grep -a "SPEECH OUTPUT" "$work/orca.debug" | tail -n 60 || true
  echo "--- what the synthesiser was handed ---"
  tail -n 60 "$work/synthesiser.txt"
fi
exit $status
