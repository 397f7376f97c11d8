#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a blind pupil hears: drives the program from the keyboard with the Orca screen reader
running and reads what Orca says it speaks from its debug log after each step, and what the
speech layer then hands the synthesiser (after its own symbol processing) from SYNTHESISER, one
line for each text.

Usage: screen_reader.py PROGRAM ORCA_LOG SYNTHESISER   (inside the session check-screen-reader.sh
makes; the whole log is kept in ORCA_LOG)
"""
import os
import pty
import re
import shutil
import signal
import subprocess
import tempfile
import wave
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


class Synthesiser:
    """The texts the recording output module was handed, one a line, in order."""

    def __init__(self, path):
        self.path = path
        self.seen = 0

    def _all(self):
        with open(self.path, encoding="utf-8", errors="replace") as f:
            return [line.rstrip("\n") for line in f]

    def step(self):
        self.seen = len(self._all())

    def settled(self, seconds=5, quiet=0.7):
        """What was handed since the last step once the synthesiser has been handed nothing more
        for a moment (or after seconds)."""
        end = time.monotonic() + seconds
        count, since = -1, time.monotonic()
        while time.monotonic() < end:
            handed = self._all()[self.seen:]
            if len(handed) != count:
                count, since = len(handed), time.monotonic()
            elif handed and time.monotonic() - since >= quiet:
                break
            time.sleep(0.1)
        return self._all()[self.seen:]

    def wait_for(self, wanted, seconds=15):
        end = time.monotonic() + seconds
        while True:
            handed = self._all()[self.seen:]
            if any(wanted in h for h in handed) or time.monotonic() > end:
                return handed


# What the speech layer makes of a decimal it splits ("0 ,5"; "2 5" from "2.5") and the words it
# reads punctuation out as.
SPLIT_DECIMAL = re.compile(r"\d ?[,.]\d")
PUNCTUATION_WORDS = ["dvojtečka", "středník", "závorka", "pomlčka", "middle dot", "lomeno"]


def said_whole(handed, what):
    """The program's own texts reach the synthesiser with decimals whole and no punctuation read out."""
    for text in handed:
        check(not SPLIT_DECIMAL.search(text), f"{what}: a decimal split at the synthesiser: {text!r}")
        check("oznámení" not in text, f"{what}: a role word before the message: {text!r}")
        for word in PUNCTUATION_WORDS:
            check(word not in text, f"{what}: punctuation read out as {word!r}: {text!r}")


def answer(handed, expected):
    """Of the texts the synthesiser was handed, those that say the expected words (and Orca's
    naming of the picture as the focus arrives), not the keys Orca echoes; spaces collapsed."""
    words = set(expected.split()) | {"Graf", "obrázek."}
    lines = [" ".join(h.split()) for h in handed]
    return [h for h in lines if len(h.split()) >= 2 and 2 * sum(w in words for w in h.split()) >= len(h.split())]


class Handed:
    """What the synthesiser must be handed after a step, and what none of its texts may say."""

    def __init__(self, said, unsaid=()):
        self.said = said
        self.unsaid = list(unsaid)


def speaking_seconds(text):
    """How long eSpeak NG takes to say the text in Czech at its default rate, or None without it."""
    if not shutil.which("espeak-ng"):
        return None
    with tempfile.NamedTemporaryFile(suffix=".wav") as out:
        subprocess.run(["espeak-ng", "-v", "cs", "-w", out.name, text], check=True)
        with wave.open(out.name) as w:
            return w.getnframes() / w.getframerate()


TRACE_KEYS = "Šipky procházejí, H přehraje, Escape končí."
# The texts whose speaking time the test reports.
MEASURED = ["Ctrl+G names the curve and the keys", "the keys are said once in a run",
            "Right moves a tenth of the range", "the end of the graph"]


def process_name(pid):
    """The name a process runs under (what pgrep -x matches), or None once it has ended."""
    try:
        with open(f"/proc/{pid}/comm", encoding="utf-8") as f:
            return f.read().rstrip("\n")
    except OSError:
        return None


def end(process, seconds=10):
    """Ends a process this script started: TERM, then KILL when it still runs after seconds."""
    if process.poll() is None:
        process.terminate()
    try:
        process.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


# The Orca of the run, private to it: under a name of its own, and with no other screen reader
# ended or standing in its way.
PRIVATE_ORCA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "private_orca.py")
# The screen reader of another session of the same user, as Orca's launcher finds one: a process
# named orca. It lives until the run's Orca has started.
OTHER_ORCA = "import ctypes, time; ctypes.CDLL(None).prctl(15, b'orca', 0, 0, 0); time.sleep(600)"


def start_orca(speech, started):
    """Starts the run's Orca beside the other session's screen reader and waits until it speaks."""
    other = subprocess.Popen([sys.executable, "-c", OTHER_ORCA])
    started.append(other)
    end_by = time.monotonic() + 10
    while process_name(other.pid) != "orca" and time.monotonic() < end_by:
        time.sleep(0.05)
    check(process_name(other.pid) == "orca", "a process named orca runs before Orca starts")
    orca = subprocess.Popen([sys.executable, PRIVATE_ORCA, f"--debug-file={speech.terminal}"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    started.append(orca)
    said = speech.wait_for("Čtečka obrazovky zapnuta", 60)
    check(any("Čtečka obrazovky zapnuta" in s for s in said),
          f"Orca starts and speaks Czech (beside another screen reader): {said!r}, exit status {orca.poll()}")
    name = process_name(orca.pid)
    check(name not in ("orca", None), f"Orca runs under a name of its own: {name!r}")
    check(other.poll() is None, f"the other session's screen reader still runs once Orca has started: "
          f"exit status {other.returncode}")
    end(other)


def main(program, log, handed_path):
    speech = Speech(log)
    synthesiser = Synthesiser(handed_path)
    # Each step: the keys pressed (or text typed), what Orca must say after them (None: only let
    # it settle), what that shows, and what the synthesiser must be handed (None: Orca's words
    # whole, and no decimal split or punctuation read out in them; a Handed: that text, and
    # nothing of what it must not say).
    curve = "a = minus 0 celá 5"
    # Field a as the speech layer says it, its label, or its value in words: all stale once the
    # focus has gone elsewhere.
    field_a = ["Zadejte a", "mínus 0 5", "minus 0 celá 5."]
    steps = [
        # The window opens with the focus in a, which holds the design example: heard with its
        # decimal point.
        ([], "-2.5", "a's value when the window opens", "minus 2 celá 5"),
        (["ctrl+a"], None, "a's text selected", None),
        ("-0.5", None, "a typed", None),
        # Kreslení draws and says what it drew.
        (["Tab", "Return"], "Nakreslen graf 1, y rovná se minus 0 celá 5 krát x na druhou, černá, otevřená dolů, "
         "plošší než y rovná se x na druhou, z obrázku vychází dolním okrajem u x = plus minus 4 celá 472",
         "Kreslení announces the curve", None),
        # The picture's menu says that it opened; Escape closes it.
        (["shift+F10"], "Nabídka obrázku", "the picture's menu announces itself", None),
        (["Escape"], None, "the menu closed", None),
        # Procházet graf: the curve and the keys, then each step heard by itself, naming the curve.
        (["ctrl+g"], "a = minus 0 celá 5, černá, otevřená dolů, plošší než y rovná se x na druhou. " + TRACE_KEYS,
         "Ctrl+G names the curve and the keys", None),
        (["Right"], "x = 1, y = minus 0 celá 5, " + curve, "Right moves a tenth of the range", None),
        (["End"], "x = 4 celá 472, y = minus 10, " + curve, "End goes where the curve leaves the picture", None),
        (["Right"], "x = 5, y = minus 12 celá 5, mimo obrázek, " + curve + ", konec grafu", "the end of the graph",
         None),
        (["Right"], "konec grafu", "past the end the end is said again", None),
        (["v"], "x = 0, y = 0, vrchol, " + curve, "V jumps to the vertex", None),
        (["s"], "Vrchol v počátku.", "S says the whole picture", None),
        # H plays the curve; this session has no sound service, which is said.
        (["h"], "Graf nelze přehrát zvukem, počítač nemá dostupné zvukové zařízení.", "H without a sound device",
         None),
        # Leaving the trace says where the keyboard went, and nothing of field a.
        (["Escape"], "Kreslení", "Escape gives the keyboard back", Handed("Kreslení tlačítko", field_a)),
        # A second curve: Page Up and Page Down name the curve they move to, with its shape.
        (["shift+Tab"], None, "back in a", None),
        (["ctrl+a"], None, "a's text selected", None),
        ("3", None, "a typed", None),
        (["Tab", "Return"], "Nakreslen graf 2", "the second curve drawn", None),
        (["ctrl+g"], "a = 3, červená, otevřená nahoru, strmější než y rovná se x na druhou.",
         "the keys are said once in a run", None),
        (["Page_Up"], "a = minus 0 celá 5, černá, otevřená dolů, plošší než y rovná se x na druhou. x = 0, y = 0, "
         "vrchol", "Page Up names the other curve", None),
        (["s"], "2 grafy, nejstrmější je a = 3, nejplošší a = minus 0 celá 5, 1 graf otevřený dolů", "the summary compares",
         None),
        # Tabulka hodnot, read as a table with its headers (its values in the program's number form).
        # Opened from the trace, which it ends with the keyboard back on Kreslení: not on field a,
        # which was read out as the table opened.
        (["ctrl+t"], "tabulka o 11 řádcích 2 sloupce", "Ctrl+T from the trace opens the table of values",
         Handed("tabulka o 11 řádcích 2 sloupce", ["Zadejte a", "vybráno"])),
        # Up and Down read the whole row, where Orca says no header: each cell names its x and a.
        (["Right"], "x = minus 5, y = 75, mimo obrázek, a = 3", "a cell is said with its x and a", None),
        (["Down"], "x = minus 4, y = 48, mimo obrázek, a = 3", "moving down a column", None),
        # Moving between columns says the column's header, its a whole.
        (["Left"], "y pro a = minus 0 celá 5", "moving between columns says the column's header",
         Handed("minus 0 celá 5 záhlaví sloupce")),
        (["Escape"], "Kreslení", "Escape closes the table, the keyboard back", Handed("Kreslení tlačítko")),
        # Tisk… with a print server that never answers (the session's): said after a while.
        # (a message box: its text is the one shown, colon included)
        (["ctrl+p"], "tisková služba počítače neodpovídá", "Tisk… says the print service is silent", ""),
        (["Return"], "Kreslení", "the box closed, the keyboard back on Kreslení", None),
        # Every field's value whole, in the designed order past Nové zadání and Konec.
        (["Tab", "Tab", "Tab"], "-5", "Xmin's value whole", None),
        (["Tab"], "5", "Xmax's value", None),
        (["Tab"], "-10", "Ymin's value whole, not -1", None),
        (["Tab"], "10", "Ymax's value", None),
        # Nové zadání and Mazání say what they cleared.
        (["shift+Tab"] * 5, "Nové zadání", "back on Nové zadání", None),
        # Nové zadání and Mazání say what they cleared and where the keyboard went.
        (["Return"], "Nové zadání, kurzor v prázdném poli a, meze zůstávají", "Nové zadání announces itself", None),
        (["shift+Tab"], "Mazání", "from a back round to Mazání", None),
        (["Return"], "Obrázek smazán, pole vymazána, kurzor v poli a", "Mazání announces itself", None),
        # With nothing drawn Procházet graf says so.
        (["ctrl+g"], "Zatím není nakreslen žádný graf", "Ctrl+G with nothing drawn", None),
        # Alt alone reaches the menu bar, as on Windows.
        (["alt"], "O programu", "Alt reaches the menu bar", None),
        (["Escape"], None, "the menu bar left", None),
    ]
    # What the synthesiser was handed for the texts whose speaking time is measured.
    measured = {}
    started = []  # the processes this script started, ended last first however it ends
    try:
        start_orca(speech, started)
        speech.step()
        started.append(subprocess.Popen([program]))
        for pressed, wanted, what, at_synthesiser in steps:
            if pressed:  # what the keys make Orca say, not what it said before them
                speech.step()
                synthesiser.step()
            if isinstance(pressed, str):
                typed(pressed)
            elif pressed:
                keys(*pressed)
            if wanted is None:
                time.sleep(1)
                continue
            heard(speech, wanted, what)
            if at_synthesiser == "":
                continue
            if isinstance(at_synthesiser, Handed):
                synthesiser.wait_for(at_synthesiser.said)
                handed = synthesiser.settled()
                check(any(at_synthesiser.said in h for h in handed), f"{what}: the synthesiser was handed {handed!r}")
                for stale in at_synthesiser.unsaid:
                    check(not any(stale in h for h in handed), f"{what}: {stale!r} said: {handed!r}")
                continue
            if at_synthesiser:
                handed = synthesiser.wait_for(at_synthesiser)
                check(any(at_synthesiser in h for h in handed), f"{what}: the synthesiser was handed {handed!r}")
                continue
            # The program's own words: no decimal the speech layer would split, and what Orca says
            # reaches the synthesiser with "=" spoken as words.
            check(not SPLIT_DECIMAL.search(wanted), f"{what}: a decimal the speech layer splits: {wanted!r}")
            expected = wanted.replace("=", " rovná se ").replace(":", "")
            handed = answer(synthesiser.settled(), expected)
            said_whole(handed, what)
            if " = " in wanted and wanted.startswith(("x = ", "a = ")):
                check(any("a rovná se" in h for h in handed), f"{what}: the step names its curve by a: {handed!r}")
            if what in MEASURED and handed:
                measured[what] = handed
    finally:
        for process in reversed(started):
            end(process)
    start = measured.get("Ctrl+G names the curve and the keys", [])
    words = sum(len(h.split()) for h in start)
    check(0 < words < 30, f"Ctrl+G says under 30 words at the synthesiser: {start!r}")
    for what, handed in measured.items():
        seconds = speaking_seconds(" ".join(handed))
        if seconds is not None:
            print(f"speaking time at eSpeak NG's default rate, {what}: {seconds:.1f} s "
                  f"({sum(len(h.split()) for h in handed)} words)", flush=True)


def stop(signum, _frame):
    """Stopped from outside (the test's time limit, Ctrl+C): what the script started is still
    ended, and a second signal does not cut that short."""
    signal.signal(signal.SIGTERM, signal.SIG_IGN)
    signal.signal(signal.SIGINT, signal.SIG_IGN)
    sys.exit(f"stopped by {signal.Signals(signum).name}")


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3])
    if failures:
        sys.exit(f"{len(failures)} screen reader checks failed")
    print("screen reader: every check passed")
