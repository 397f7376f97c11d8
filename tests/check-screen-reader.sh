#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs screen_reader.py on the program with the Orca screen reader, inside a private Xvfb with
# openbox, a private session bus, the accessibility bus and a private speech-dispatcher whose
# output module records what a synthesiser would be handed: Czech, after the speech layer's own
# symbol processing, at Orca's punctuation level. With espeak-ng installed the test also says
# how long the main texts take to speak.
# Usage: check-screen-reader.sh PROGRAM   (exit status 77: a tool is missing, the test skips)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../scripts/lib.sh"
launcher=/usr/libexec/at-spi-bus-launcher
for tool in xvfb-run xdotool xprop openbox dbus-run-session orca speech-dispatcher "$launcher" /usr/bin/python3; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done
if [ -z "${LOMIVKA_INSIDE_SESSION:-}" ]; then
  LOMIVKA_INSIDE_SESSION=1 exec xvfb-run -a -s "$xvfb_screen" \
    dbus-run-session -- bash "$0" "$@"
fi
work=$(mktemp -d)
start_openbox
"$launcher" --launch-immediately >/dev/null 2>&1 & bus=$!
# Orca's settings and speech-dispatcher's socket stay inside this run.
export HOME=$work XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
# The recording synthesiser: one line for each text it is handed; its sound goes nowhere, and the
# speech layer ends by itself soon after Orca.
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
  echo 'Timeout 5'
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
# A print server that takes the connection and never answers: Tisk… says so after a while.
python3 -c 'import socket,time; s=socket.socket(); s.bind(("127.0.0.1",0)); s.listen(); print(s.getsockname()[1], flush=True); time.sleep(3600)' > "$work/print.port" &
printer=$!
for _ in $(seq 50); do [ -s "$work/print.port" ] && break; sleep 0.1; done
export CUPS_SERVER=127.0.0.1:$(cat "$work/print.port")
for _ in $(seq 100); do
  dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
  sleep 0.1
done
trap 'kill $wm $bus $printer 2>/dev/null || true; rm -rf "$work"' EXIT
status=0
# Ended inside the test's own time limit, which would stop only this script, so that the
# program, Orca and the session's servers never outlive the run.
timeout $(( ${LOMIVKA_SCREEN_READER_SECONDS:-300} - 30 )) /usr/bin/python3 "$here/screen_reader.py" "$1" "$work/orca.debug" "$work/synthesiser.txt" || status=$?
if [ $status -ne 0 ]; then
  echo "--- what Orca said ---"
  grep -a "SPEECH OUTPUT" "$work/orca.debug" | tail -n 60 || true
  echo "--- what the synthesiser was handed ---"
  tail -n 60 "$work/synthesiser.txt"
fi
exit $status
