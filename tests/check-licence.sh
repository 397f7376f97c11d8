#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a source file of ours does not say its licence in its first lines.
set -u
cd "${1:-$(dirname "$0")/..}"
missing=$(find . -path ./.git -prune -o -path './build*' -prune -o -path ./fuzz/corpus -prune -o -type f \
            \( -name '*.cpp' -o -name '*.h' -o -name '*.inc' -o -name '*.h.in' -o -name '*.rc.in' -o -name '*.1.in' -o -name '*.sh' -o -name '*.py' \
               -o -name '*.cmake' -o -name CMakeLists.txt -o -path ./.ci/run \) -print |
          while read -r f; do head -n 3 "$f" | grep -q 'SPDX-License-Identifier: GPL-3.0-or-later' || echo "$f"; done)
if [ -n "$missing" ]; then
  echo "no licence line in:"; echo "$missing"; exit 1
fi
echo "every source file names its licence"
