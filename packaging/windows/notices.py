#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the third-party notices of a statically linked Windows program from its link map:
every library the linker took members from is named, with its licence texts. Qt's libraries
bring Qt's licence and the notices of the third-party code inside the members actually linked
(recorded when the static Qt was built, see scripts/qt-attributions.py); every other library
brings the copyright file of the Debian package that installed it, as does every data file
built into the program (Qt's translations). A library or file that fits neither stops the build,
so a new one cannot go out without its notice.

Usage: notices.py LINK_MAP QT_PREFIX OWN_BUILD_FOLDER OUTPUT [EMBEDDED_FILE...]
"""
import collections
import pathlib
import re
import subprocess
import sys

COMMON_LICENCES = pathlib.Path("/usr/share/common-licenses")


def linked_members(link_map):
    """archive path -> names of the members the linker took from it."""
    members = collections.defaultdict(set)
    for line in link_map.read_text(errors="replace").splitlines():
        if line.startswith("Memory Configuration"):
            break
        match = re.match(r"^(\S+\.a)\((.+)\)$", line)
        if match:
            members[pathlib.Path(match.group(1)).resolve()].add(match.group(2))
    return members


def debian_package(path):
    result = subprocess.run(["dpkg-query", "-S", str(path)], capture_output=True, text=True)
    return result.stdout.split(":")[0].strip() if result.returncode == 0 else None


def with_common_licences(text):
    """A Debian copyright file points to /usr/share/common-licenses; a Windows PC has none."""
    for name in sorted(set(re.findall(r"/usr/share/common-licenses/([A-Za-z0-9.+-]+)", text))):
        licence = COMMON_LICENCES / name
        if licence.is_file():
            text += f"\n\n--- {licence} ---\n\n" + licence.read_text(errors="replace")
    return text


def section(title, body):
    return f"{'=' * 78}\n{title}\n{'=' * 78}\n\n{body.strip()}\n\n"


def qt_changes():
    """Names our changes to Qt's source (the static Qt's cache key holds them, so these are the
    ones it was built with); each patch's first line is its title."""
    patches = sorted((pathlib.Path(__file__).parent / "qt-patches").glob("*.patch"))
    if not patches:
        return ""
    titles = "".join(f"  - {p.read_text().splitlines()[0]}\n" for p in patches)
    return ("Built from Debian's qt6-base source with these changes, found in Lomivka's source under\n"
            "packaging/windows/qt-patches/:\n" + titles + "\n")


def main(link_map, qt_prefix, own_build, output, *embedded):
    qt_prefix, own_build = pathlib.Path(qt_prefix).resolve(), pathlib.Path(own_build).resolve()
    attributions = qt_prefix / "share" / "lomivka-attributions"
    index = collections.defaultdict(set)
    for line in (attributions / "index.tsv").read_text().splitlines():
        archive, member, ident = line.split("\t")
        index[(archive, member)].add(ident)

    qt_archives, qt_idents, packages, unknown = [], collections.defaultdict(set), {}, []
    for archive, members in sorted(linked_members(pathlib.Path(link_map)).items()):
        if own_build in archive.parents:
            continue  # Lomivka's own code
        if qt_prefix in archive.parents:
            qt_archives.append(archive.name)
            for member in members:
                for ident in index.get((archive.name, member), ()):
                    qt_idents[ident].add(archive.name)
            continue
        package = debian_package(archive)
        copyright_file = pathlib.Path("/usr/share/doc") / (package or "-") / "copyright"
        if package and copyright_file.is_file():
            packages.setdefault(package, []).append(archive.name)
        else:
            unknown.append(str(archive))
    for data in embedded:
        package = debian_package(pathlib.Path(data).resolve())
        if package and (pathlib.Path("/usr/share/doc") / package / "copyright").is_file():
            packages.setdefault(package, []).append(pathlib.Path(data).name)
        else:
            unknown.append(data)
    if unknown:
        sys.exit("no notice known for: " + ", ".join(unknown))

    text = ("Lomivka.exe holds Lomivka's own code (GNU GPL 3.0 or later, see LICENSE.txt) and the\n"
            "libraries and data below, built in statically. Each is named with the files it came in.\n\n")
    text += section(f"Qt ({', '.join(qt_archives)})", qt_changes() + (attributions / "qt.txt").read_text())
    for ident in sorted(qt_idents):
        text += section(f"In Qt ({', '.join(sorted(qt_idents[ident]))}): {ident}",
                        (attributions / f"{ident}.txt").read_text())
    for package, archives in sorted(packages.items()):
        body = with_common_licences((pathlib.Path("/usr/share/doc") / package / "copyright").read_text())
        text += section(f"{', '.join(sorted(archives))} (from Debian's package {package})", body)
    pathlib.Path(output).write_text(text.replace("\r\n", "\n").replace("\n", "\r\n"), encoding="utf-8")


if __name__ == "__main__":
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
