#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Records, for the static Qt just built, which third-party code every object of every Qt
library holds, so that a program linked against it can list the notices of exactly what it
links. Qt's sources describe each piece of third-party code in a qt_attribution.json beside it;
the build's dependency log knows every file each object was compiled from.

Usage: qt-attributions.py QT_SOURCE QT_BUILD OUTPUT_FOLDER

Writes OUTPUT_FOLDER/index.tsv (archive, member, attribution id; one line per pair), one
<id>.txt per attribution with its name, copyright and licence texts, and qt.txt, Qt's own
licence.
"""
import json
import os
import pathlib
import re
import subprocess
import sys


def read_attributions(source):
    """Every attribution of the Qt source: id -> (folder it covers, record, folder of its file)."""
    found = {}
    for path in sorted(source.rglob("qt_attribution.json")):
        # Qt writes line breaks inside strings, which strict JSON does not allow.
        entries = json.loads(path.read_text(encoding="utf-8"), strict=False)
        for entry in entries if isinstance(entries, list) else [entries]:
            folder = (path.parent / entry.get("Path", "")).resolve()
            found[entry["Id"]] = (folder, entry, path.parent)
    return found


def ninja(build, *args):
    return subprocess.run(["ninja", "-C", str(build), *args], check=True, capture_output=True,
                          text=True).stdout


def archives(build):
    """The static libraries the build makes, relative to the build folder."""
    return [line.split(":")[0] for line in ninja(build, "-t", "targets", "all").splitlines()
            if re.match(r"^\S+\.a: \S*STATIC_LIBRARY_LINKER", line)]


def archive_objects(build, archive):
    lines = ninja(build, "-t", "query", archive).splitlines()
    start = next(i for i, line in enumerate(lines) if line.strip().startswith("input:"))
    objects = []
    for line in lines[start + 1:]:
        if not line.startswith("    "):
            break
        objects.append(line.strip())
    return [o for o in objects if o.endswith(".obj") or o.endswith(".o")]


def object_sources(build, objects):
    """object -> the files it was compiled from, as the dependency log has them: absolute paths
    from the resolved build folder, normalised without touching the disk."""
    sources, current = {}, None
    for line in ninja(build, "-t", "deps", *objects).splitlines():
        if line and not line.startswith(" "):
            current = line.split(":")[0]
            sources[current] = []
        elif line.strip() and current:
            sources[current].append(os.path.normpath(os.path.join(build, line.strip())))
    return sources


class Coverage:
    """Which attributions cover a file: those whose folder is the file or one of its parents.
    The folders are indexed once and each file's answer kept, since most objects share the
    same headers."""

    def __init__(self, known):
        self.by_folder = {}
        for ident, (folder, _, _) in known.items():
            self.by_folder.setdefault(str(folder), []).append(ident)
        self.seen = {}

    def of(self, path):
        found = self.seen.get(path)
        if found is None:
            found, at = set(), path
            while True:
                found.update(self.by_folder.get(at, ()))
                parent = os.path.dirname(at)
                if parent == at:
                    break
                at = parent
            self.seen[path] = found
        return found


def notice_text(entry, folder_of_file, source):
    parts = [entry.get("Name", entry["Id"])]
    for key in ("Version", "Homepage", "License"):
        if entry.get(key):
            parts.append(f"{key}: {entry[key]}")
    if entry.get("Copyright"):
        parts.append(entry["Copyright"].strip())
    files = entry.get("LicenseFiles") or [entry.get("LicenseFile")]
    for name in filter(None, files if isinstance(files, list) else [files]):
        path = folder_of_file / name
        if not path.exists():  # some name a licence of the LICENSES folder instead
            path = source / "LICENSES" / name
        parts.append(path.read_text(encoding="utf-8", errors="replace").strip())
    return "\n\n".join(parts) + "\n"


def main(source, build, output):
    source, build, output = pathlib.Path(source).resolve(), pathlib.Path(build).resolve(), pathlib.Path(output)
    output.mkdir(parents=True, exist_ok=True)
    known = read_attributions(source)
    coverage = Coverage(known)
    index, used = [], set()
    for archive in archives(build):
        objects = archive_objects(build, archive)
        for obj, files in object_sources(build, objects).items():
            member = pathlib.Path(obj).name
            idents = set().union(*(coverage.of(f) for f in files)) if files else set()
            for ident in idents:
                index.append(f"{pathlib.Path(archive).name}\t{member}\t{ident}")
            used |= idents
    (output / "index.tsv").write_text("\n".join(sorted(set(index))) + "\n", encoding="utf-8")
    for ident in used:
        _, entry, folder_of_file = known[ident]
        (output / f"{ident}.txt").write_text(notice_text(entry, folder_of_file, source), encoding="utf-8")
    qt_licence = (source / "LICENSES" / "LGPL-3.0-only.txt").read_text(encoding="utf-8")
    gpl = (source / "LICENSES" / "GPL-3.0-only.txt").read_text(encoding="utf-8")
    version = re.search(r'QT_REPO_MODULE_VERSION "([^"]+)"', (source / ".cmake.conf").read_text()).group(1)
    (output / "qt.txt").write_text(
        f"Qt {version}"
        "\nThe Qt Company Ltd. and other contributors; licensed under the GNU Lesser General "
        "Public License version 3, which builds on the GNU General Public License version 3.\n"
        "The complete source of this Qt and the scripts that build it are published with "
        "Lomivka's source.\n\n" + qt_licence + "\n\n" + gpl, encoding="utf-8")
    print(f"{len(used)} attributions over {len(index)} objects", file=sys.stderr)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
