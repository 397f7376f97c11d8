#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the installed Orca as a screen reader of the test's session alone.

Orca's launcher (/usr/bin/orca) names its process "orca" and finds other screen readers by that
name among all the user's processes, whatever their session or display, and refuses to start
beside one (its option to end them instead is never used here). Run under a name of its own and
with that search left out, Orca neither ends the screen reader of the user's desktop or of
another test run nor is ended or refused by one.

Usage: private_orca.py [ORCA'S OPTIONS]
"""
import importlib.machinery
import importlib.util
import shutil
import sys

NAME = "lomivka-orca"  # (a process name keeps 15 bytes)

path = shutil.which("orca")
if not path:
    sys.exit("orca is not installed")
# Orca's launcher is a script, not a module: loaded as one, without writing a compiled copy
# beside it, so that its main() runs with what it looks others up by replaced.
sys.dont_write_bytecode = True
loader = importlib.machinery.SourceFileLoader("orca_launcher", path)
launcher = importlib.util.module_from_spec(importlib.util.spec_from_loader(loader.name, loader))
loader.exec_module(launcher)
# The names of Orca 43 and of the later releases.
for set_name, others in (("setProcessName", "otherOrcas"), ("set_process_name", "other_orcas")):
    if callable(getattr(launcher, set_name, None)) and callable(getattr(launcher, others, None)):
        break
else:
    sys.exit(f"{path} has no function this script knows to rename Orca's process and to leave "
             "out its check for other screen readers")
rename = getattr(launcher, set_name)
setattr(launcher, set_name, lambda _name: rename(NAME))
setattr(launcher, others, lambda: [])
sys.exit(launcher.main())
