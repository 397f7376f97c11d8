#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a library the Windows program's link map names, other than our own, or a data file
# built into it is missing from its third-party notices.
# Usage: check-notices.sh LINK_MAP NOTICES OWN_BUILD_FOLDER [EMBEDDED_FILE...]
set -euo pipefail
map=$1 notices=$2 own=$(realpath "$3")
shift 3
archives=$(sed -n '/^Memory Configuration/q; s/^\([^ ]*\.a\)(.*)$/\1/p' "$map" | sort -u)
[ -n "$archives" ] || { echo "no library members in $map"; exit 1; }
status=0 count=0
while read -r archive; do
  case "$(cd "$own" && realpath -m "$archive")" in "$own"/*) continue ;; esac
  count=$((count + 1))
  grep -qF "$(basename "$archive")" "$notices" || { echo "no notice for $archive"; status=1; }
done <<<"$archives"
for data in "$@"; do
  grep -qF "$(basename "$data")" "$notices" || { echo "no notice for $data"; status=1; }
done
[ $status -eq 0 ] && echo "all $count libraries linked into the program and $# data files have their notices"
exit $status
