#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Sets the owner recorded for every entry of a ZIP file to root (user and group 0), in place.

cpack's ZIP writer records the builder's user and group in each entry's Unix extra field
(0x7875); with this, the ZIP is the same bytes whoever builds it. Nothing else changes: the
field keeps its size, and no checksum covers it.
"""
import struct
import sys

UNIX_OWNER = 0x7875


def zero_owners(data, start, length):
    """Zeroes the user and group of the Unix extra field among the extra fields at start."""
    end = start + length
    changed = 0
    while start + 4 <= end:
        kind, size = struct.unpack_from("<HH", data, start)
        body = start + 4
        if kind == UNIX_OWNER:
            uid_size = data[body + 1]
            gid_size = data[body + 2 + uid_size]
            data[body + 2:body + 2 + uid_size] = bytes(uid_size)
            data[body + 3 + uid_size:body + 3 + uid_size + gid_size] = bytes(gid_size)
            changed += 1
        start = body + size
    return changed


def main(path):
    with open(path, "rb") as f:
        data = bytearray(f.read())
    end = data.rfind(b"PK\x05\x06")
    if end < 0:
        sys.exit(f"{path}: not a ZIP file")
    entries, directory_size, directory = struct.unpack_from("<HII", data, end + 10)
    at = directory
    for _ in range(entries):
        if data[at:at + 4] != b"PK\x01\x02":
            sys.exit(f"{path}: the central directory is damaged")
        name_size, extra_size, comment_size = struct.unpack_from("<HHH", data, at + 28)
        local = struct.unpack_from("<I", data, at + 42)[0]
        zero_owners(data, at + 46 + name_size, extra_size)
        local_name, local_extra = struct.unpack_from("<HH", data, local + 26)
        zero_owners(data, local + 30 + local_name, local_extra)
        at += 46 + name_size + extra_size + comment_size
    with open(path, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main(sys.argv[1])
