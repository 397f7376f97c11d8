#!/usr/bin/env bash
# Installs the Windows installer silently under Wine, checks the files and the Start-menu
# shortcut, starts the installed program until its window shows, and uninstalls it again.
set -euo pipefail
installer=$(realpath "$1")
export WINEDEBUG=-all
cat > /tmp/lomivka-installer-check.sh <<INNER
set -eu
profile=\$(wine cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r')
dir=\$(winepath -u "\$profile\\\\Programs\\\\Lomivka")
start=\$(winepath -u "\$(wine cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r')\\\\Microsoft\\\\Windows\\\\Start Menu\\\\Programs\\\\Lomivka")
wine "$installer" /S
for f in Lomivka.exe CTIMNE.txt Uninstall.exe; do
  [ -f "\$dir/\$f" ] || { echo "missing after install: \$dir/\$f"; exit 1; }
done
ls "\$start"/*.lnk >/dev/null || { echo "no Start-menu shortcut in \$start"; exit 1; }
wine "\$dir/Lomivka.exe" & pid=\$!
for _ in \$(seq 300); do w=\$(xdotool search --onlyvisible --name '^Lomivka\$' 2>/dev/null | head -1); [ -n "\$w" ] && break; sleep 0.1; done
[ -n "\$w" ] || { echo "the installed program showed no window"; exit 1; }
kill \$pid; wait \$pid 2>/dev/null || true
wineserver -k || true
wine "\$dir/Uninstall.exe" /S
# The uninstaller runs on from a copy of itself in the temporary folder: wait for it.
for _ in \$(seq 200); do [ -e "\$dir/Lomivka.exe" ] || [ -e "\$start" ] || break; sleep 0.1; done
[ ! -e "\$dir/Lomivka.exe" ] || { echo "the uninstaller left \$dir/Lomivka.exe"; exit 1; }
[ ! -e "\$start" ] || { echo "the uninstaller left the Start-menu folder"; exit 1; }
echo "installer: installed, started and removed"
INNER
xvfb-run -a -s "-screen 0 1024x768x24" bash /tmp/lomivka-installer-check.sh
