#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a blind pupil hears: drives the program from the keyboard with the Orca screen reader
running and reads what Orca says it speaks from its debug log after each step.

Usage: screen_reader.py PROGRAM ORCA_LOG   (inside the session check-screen-reader.sh makes; the
whole log is kept in ORCA_LOG)
"""
import os
import pty
import re
import subprocess
import sys
import threading
import time
import tty

failures = []
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'(?:\{| ?\{)", re.DOTALL)
# A text of several lines (a message box's) is spoken as one output over as many log lines.
LONGEST_OUTPUT_LINES = 20


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED:", what, flush=True)


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "120", *names], check=True)


def typed(text):
    subprocess.run(["xdotool", "type", "--delay", "80", "--", text], check=True)


class Speech:
    """What Orca speaks, read from its debug log as it is written: the log goes to a terminal,
    which Orca's writes reach line by line (to a file they would arrive in late blocks)."""

    def __init__(self, keep):
        self.master, slave = pty.openpty()
        tty.setraw(slave)
        self.terminal = os.ttyname(slave)
        self.slave = slave
        self.keep = open(keep, "w", encoding="utf-8", errors="replace")
        self.spoken = []
        self.lock = threading.Lock()
        threading.Thread(target=self._read, daemon=True).start()
        self.seen = 0

    def _read(self):
        pending = b""
        unfinished = []  # the lines so far of an output whose text goes on
        while True:
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                return
            if not chunk:
                return
            pending += chunk
            *lines, pending = pending.split(b"\n")
            for line in lines:
                text = line.decode("utf-8", errors="replace")
                self.keep.write(text + "\n")
                if unfinished or "SPEECH OUTPUT: '" in text:
                    unfinished.append(text)
                match = SPOKEN.search("\n".join(unfinished))
                if match:
                    with self.lock:
                        self.spoken.append(match.group(1))
                if match or len(unfinished) >= LONGEST_OUTPUT_LINES:
                    unfinished = []

    def _all(self):
        with self.lock:
            return list(self.spoken)

    def wait_for(self, wanted, seconds=30):
        """Waits until something spoken since the last step contains wanted; returns all of it."""
        end = time.monotonic() + seconds
        while True:
            said = self._all()[self.seen:]
            if any(wanted in s for s in said) or time.monotonic() > end:
                return said
            time.sleep(0.2)

    def step(self):
        self.seen = len(self._all())


def heard(speech, wanted, what):
    said = speech.wait_for(wanted)
    check(any(wanted in s for s in said), f"{what}: Orca said {said!r}")


def main(program, log):
    speech = Speech(log)
    orca = subprocess.Popen(["orca", "--replace", f"--debug-file={speech.terminal}"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    said = speech.wait_for("Screen reader on", 60)
    check(any("Screen reader on" in s for s in said), f"Orca starts and speaks: {said!r}")
    speech.step()
    process = subprocess.Popen([program])
    # Each step: the keys pressed (or text typed), what Orca must say after them (None: only let
    # it settle), and what that shows.
    steps = [
        # The window opens with the focus in a, which holds the design example.
        ([], "-2.5", "a's value when the window opens"),
        (["ctrl+a"], None, "a's text selected"),
        ("-0.5", None, "a typed"),
        # Kreslení draws and says what it drew.
        (["Tab", "Return"], "Nakreslen graf 1: y rovná se minus 0,5 krát x na druhou černá, otevřená dolů, plošší "
         "než y rovná se x na druhou, z obrázku vychází dolním okrajem u x = ±4,47", "Kreslení announces the curve"),
        # The picture's menu says that it opened; Escape closes it.
        (["shift+F10"], "Nabídka obrázku", "the picture's menu announces itself"),
        (["Escape"], None, "the menu closed"),
        # Procházet graf: each step heard; Escape gives the keyboard back to Kreslení.
        (["ctrl+g"], "x = 0, y = 0, graf 1 černá", "Ctrl+G starts at the vertex"),
        (["Right"], "x = 1, y = minus 0,5, graf 1 černá", "Right moves a tenth of the range"),
        (["End"], "x = 4,47, y = minus 10, graf 1 černá", "End goes where the curve leaves the picture"),
        # H plays the curve; this session has no sound service, which is said.
        (["h"], "Graf nelze přehrát zvukem: počítač nemá dostupné zvukové zařízení.", "H without a sound device"),
        (["Escape"], "Kreslení", "Escape gives the keyboard back"),
        # Tisk… with a print server that never answers (the session's): said after a while.
        (["ctrl+p"], "tisková služba počítače neodpovídá", "Tisk… says the print service is silent"),
        (["Return"], "Kreslení", "the box closed, the keyboard back on Kreslení"),
        # Every field's value whole, in the designed order past Nové zadání and Konec.
        (["Tab", "Tab", "Tab"], "-5", "Xmin's value whole"),
        (["Tab"], "5", "Xmax's value"),
        (["Tab"], "-10", "Ymin's value whole, not -1"),
        (["Tab"], "10", "Ymax's value"),
        # Nové zadání and Mazání say what they cleared.
        (["shift+Tab"] * 5, "Nové zadání", "back on Nové zadání"),
        (["Return"], "Nové zadání: pole a je prázdné, meze zůstávají", "Nové zadání announces itself"),
        (["shift+Tab"], "Mazání", "from a back round to Mazání"),
        (["Return"], "Obrázek smazán, pole vymazána", "Mazání announces itself"),
        # Alt alone reaches the menu bar, as on Windows.
        (["alt"], "O programu", "Alt reaches the menu bar"),
        (["Escape"], None, "the menu bar left"),
    ]
    try:
        for pressed, wanted, what in steps:
            if pressed:  # what the keys make Orca say, not what it said before them
                speech.step()
            if isinstance(pressed, str):
                typed(pressed)
            elif pressed:
                keys(*pressed)
            if wanted is None:
                time.sleep(1)
            else:
                heard(speech, wanted, what)
    finally:
        process.kill()
        process.wait()
        orca.terminate()
        try:
            orca.wait(timeout=10)
        except subprocess.TimeoutExpired:
            orca.kill()


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
    if failures:
        sys.exit(f"{len(failures)} screen reader checks failed")
    print("screen reader: every check passed")
