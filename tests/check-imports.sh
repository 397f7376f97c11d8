#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a Windows executable imports a library that does not come with Windows itself:
# the program must run as one file, with no Qt, C++ runtime or thread library DLLs beside it.
# Usage: check-imports.sh OBJDUMP PROGRAM.exe
set -euo pipefail
objdump=$1 program=$2
system='^((kernel32|user32|gdi32|gdiplus|msvcrt|advapi32|shell32|shlwapi|ole32|oleaut32|comdlg32|comctl32|imm32|winmm|ws2_32|uxtheme|dwmapi|shcore|d3d9|d3d11|d3d12|dxgi|dwrite|d2d1|dcomp|version|netapi32|userenv|wtsapi32|authz|setupapi|crypt32|bcrypt|secur32|mpr|rpcrt4|ntdll|opengl32|hid|api-ms-win-[a-z0-9-]+)\.dll|winspool\.drv)$'
imports=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
[ -n "$imports" ] || { echo "no import table read from $program"; exit 1; }
echo "$program imports:" $imports
foreign=$(grep -vE "$system" <<<"$imports" || true)
if [ -n "$foreign" ]; then
  echo "not part of Windows: $foreign"
  exit 1
fi
