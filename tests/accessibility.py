#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts the real program and checks, through the accessibility bus (AT-SPI, what the Orca
screen reader reads), what a screen-reader user meets: names, roles and texts of the fields,
buttons and menu item, their actions, the picture's description after several drawings and
after Mazání, the projector's view, and the texts of the boxes. Runs inside a display and a session bus with the
accessibility bus started (see check-accessibility.sh).

Usage: accessibility.py PROGRAM
"""
import subprocess
import sys
import time

import pyatspi

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED:", what, flush=True)


def wait_for(find, seconds=20):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            found = find()
        except Exception:  # the bus may hand out an object that has just gone
            found = None
        if found:
            return found
        time.sleep(0.1)
    return None


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Lomivka":
            return app
    return None


def windows(app, name):
    return [w for w in app if w is not None and w.name == name]


def find(root, name, role):
    return pyatspi.findDescendant(root, lambda a: a is not None and a.name == name and a.getRoleName() == role)


def names_in(root, roles):
    """The names of the descendants in these roles, past objects that vanish on the way and
    without walking into lists and tables (a folder's files)."""
    names = set()
    try:
        children = list(root)
    except Exception:
        return names
    for child in children:
        try:
            role = child.getRoleName() if child is not None else None
        except Exception:
            continue
        if role is None or role in ("list", "table", "tree table", "tree"):
            continue
        if role in roles:
            names.add(child.name)
        names |= names_in(child, roles)
    return names


def text_of(accessible):
    t = accessible.queryText()
    return t.getText(0, t.characterCount)


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def press(accessible):
    """Runs the first action and says how long the call took to answer."""
    start = time.monotonic()
    accessible.queryAction().doAction(0)
    return time.monotonic() - start


def focus(accessible):
    """Gives the object the focus and waits until it has it, so that keys reach it."""
    accessible.queryComponent().grabFocus()
    wait_for(lambda: accessible.getState().contains(pyatspi.STATE_FOCUSED), 10)


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "50", *names], check=True)


def main(program):
    process = subprocess.Popen([program])
    try:
        app = wait_for(application)
        check(app is not None, "the program appears on the accessibility bus")
        if app is None:
            return
        main_window = wait_for(lambda: windows(app, "Lomivka") and windows(app, "Lomivka")[0])
        check(main_window is not None and main_window.getRoleName() == "frame", "the main window is a frame named Lomivka")

        fields = {}
        for name, text in [("Zadejte a", "-2.5"), ("Xmin", "-5"), ("Xmax", "5"), ("Ymin", "-10"), ("Ymax", "10")]:
            field = find(main_window, name, "text")
            check(field is not None, f"a text field named {name}")
            if field is not None:
                check(text_of(field) == text, f"{name} holds {text}, not {text_of(field)!r}")
                # One run over the whole text: a screen reader joining runs must not lose a character.
                runs = {tuple(field.queryText().getAttributeRun(offset, False)[1:]) for offset in range(len(text))}
                check(runs == {(0, len(text))}, f"{name} reports its text as one run, not {sorted(runs)}")
                fields[name] = field
        buttons = {}
        for name in ["Kreslení", "Nové zadání", "Mazání", "Konec"]:
            button = find(main_window, name, "push button")
            check(button is not None, f"a push button named {name}")
            if button is not None:
                action = button.queryAction()
                check(action.nActions >= 1 and action.getName(0) == "Press", f"{name} can be pressed")
                buttons[name] = button
        about_item = find(main_window, "O programu", "menu item")
        check(about_item is not None and about_item.queryAction().nActions >= 1, "a menu item O programu with an action")
        picture = find(main_window, "Graf", "image")
        check(picture is not None, "the picture is an image named Graf")
        if len(fields) < 5 or len(buttons) < 4 or picture is None or about_item is None:
            return
        check(not showing(picture), "the picture is not showing before anything is drawn")

        # Three drawings through the buttons' actions, a set through the fields' editable text.
        for a, said in [("1.5", "1 celá 5"), ("1", "1"), ("-0.5", "minus 0 celá 5")]:
            fields["Zadejte a"].queryEditableText().setTextContents(a)
            press(buttons["Kreslení"])  # Qt presses the button a moment later, as if animated
            check(wait_for(lambda: f"y rovná se {said} krát x na druhou" in picture.description, 5) is not None,
                  f"Kreslení draws a = {a}")
        # In words for the synthesiser, with each curve's shape.
        expected = ("3 grafy, nejstrmější je a = 1 celá 5, nejplošší a = minus 0 celá 5, 1 graf otevřený dolů. "
                    "Graf 1, y rovná se 1 celá 5 krát x na druhou, černá, otevřená nahoru, strmější než y rovná se x "
                    "na druhou, z obrázku vychází horním okrajem u x = plus minus 2 celá 582. Graf 2, y rovná se 1 "
                    "krát x na druhou, červená, otevřená nahoru, stejně strmá jako y rovná se x na druhou, z obrázku "
                    "vychází horním okrajem u x = plus minus 3 celá 162. Graf 3, y rovná se minus 0 celá 5 krát x na "
                    "druhou, zelená, otevřená dolů, plošší než y rovná se x na druhou, z obrázku vychází dolním "
                    "okrajem u x = plus minus 4 celá 472. Meze x od minus 5 do 5, y od minus 10 do 10. Vrcholy v "
                    "počátku.")
        check(wait_for(lambda: picture.description == expected, 5) is not None,
              f"the picture describes all three drawings: {picture.description!r}")
        check(showing(picture), "the picture is showing with drawings on it")
        extents = picture.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        check((extents.width, extents.height) == (665, 441), f"the picture's extents are its size: {extents.width}x{extents.height}")

        # Promítání: the full-screen view is an image named so, describing what the picture shows.
        focus(buttons["Kreslení"])
        keys("F11")
        view = wait_for(lambda: windows(app, "Promítání") and windows(app, "Promítání")[0])
        check(view is not None and view.getRoleName() == "image", "F11 opens an image named Promítání")
        if view is not None:
            check(view.description == expected, f"the view describes the drawings: {view.description!r}")
            # Keys go where the keyboard is: the view is on the bus before it is shown and has it.
            check(wait_for(lambda: showing(view) and view.getState().contains(pyatspi.STATE_FOCUSED), 10) is not None,
                  "the view is shown with the keyboard")
            keys("Escape")
            check(wait_for(lambda: not windows(app, "Promítání") or not showing(windows(app, "Promítání")[0]), 5)
                  is not None, "Escape closes the view")

        # Qt's own dialogs around saving and printing speak Czech.
        english = {"Look in:", "File name:", "Files of type:", "Save", "Cancel", "Print", "Printer", "Properties",
                   "Options", "Copies:", "Close", "Off", "Pages", "Long side binding", "Short side binding"}
        for shortcut, title, czech in [("ctrl+s", "Uložit obrázek", "Zrušit"), ("ctrl+p", "Tisk", "Zrušit")]:
            focus(buttons["Kreslení"])
            keys(shortcut)
            dialog = wait_for(lambda: windows(app, title) and windows(app, title)[0])
            if dialog is None:
                # What came instead (a box saying the print service is silent, say) tells a slow
                # machine from a fault.
                shown = [f"{w.getRoleName()} {w.name!r} {sorted(names_in(w, {'label'}))}" for w in app if w is not None]
                check(False, f"{shortcut} opens the dialog {title}; the program's windows: {shown}")
                continue
            shown = names_in(dialog, {"push button", "label", "check box", "radio button", "page tab"})
            check(czech in shown and not shown & english,
                  f"the dialog {title} speaks Czech: {sorted(shown & english)} of {sorted(shown)}")
            keys("Escape")
            check(wait_for(lambda: not windows(app, title) or not showing(windows(app, title)[0]), 5) is not None,
                  f"Escape closes the dialog {title}")

        press(buttons["Mazání"])
        check(wait_for(lambda: picture.description == "" and not showing(picture), 5) is not None,
              "after Mazání the picture describes nothing and is not showing")

        # O programu answers at once; its window holds the help text under a name.
        took = press(about_item)
        check(took < 5, f"the menu item's action answers at once, not after {took:.1f} s")
        about = wait_for(lambda: windows(app, "O programu") and windows(app, "O programu")[0])
        check(about is not None, "the About window opens")
        if about is not None:
            help_text = find(about, "O programu", "text")
            check(help_text is not None and text_of(help_text).startswith("     Program vykresluje grafy"),
                  "the About window's text area is named O programu and holds the help")
            close = find(about, "Konec", "push button")
            check(close is not None, "the About window has its Konec button")
            if close is not None:
                press(close)
                check(wait_for(lambda: not windows(app, "O programu") or not showing(windows(app, "O programu")[0]), 5)
                      is not None, "Konec closes the About window")

        # A box from the keyboard (an action would wait for the modal box to close): Kreslení
        # with a empty after Mazání.
        focus(buttons["Kreslení"])
        keys("Return")
        box = wait_for(lambda: [w for w in app if w is not None and w.getRoleName() == "alert"])
        check(box is not None, "Kreslení with a empty opens a box")
        if box:
            box = box[0]
            check(find(box, "Chybně zadaný údaj a", "label") is not None, "the box says Chybně zadaný údaj a")
            ok = find(box, "OK", "push button")
            check(ok is not None, "the box has its OK button")
            focused = [a.getRoleName() for a in pyatspi.utils.findAllDescendants(box, lambda a: a is not None and a.getState().contains(pyatspi.STATE_FOCUSED))]
            check(focused == ["push button"], f"only the box's button reports the focus: {focused}")
            keys("Return")
            check(wait_for(lambda: not [w for w in app if w is not None and w.getRoleName() == "alert"], 5) is not None,
                  "Enter closes the box")

        # Konec asks; the question and its buttons are read out; Yes ends the program.
        focus(buttons["Konec"])
        keys("Return")
        confirm = wait_for(lambda: windows(app, "Confirm") and windows(app, "Confirm")[0])
        check(confirm is not None, "Konec opens the Confirm box")
        if confirm is not None:
            check(find(confirm, "Opravdu chcete skončit?", "label") is not None, "the box asks Opravdu chcete skončit?")
            check(find(confirm, "Yes", "push button") is not None and find(confirm, "No", "push button") is not None,
                  "the box offers Yes and No")
            keys("y")
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                check(False, "Yes ends the program")
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
    if failures:
        sys.exit(f"{len(failures)} accessibility checks failed")
    print("accessibility: every check passed")
