# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program as a ZIP (the .exe and a read-me) and as a per-user NSIS installer with a
# Start-menu shortcut and an uninstaller, needing no administrator rights.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/CTIMNE.txt DESTINATION .)

set(CPACK_GENERATOR "ZIP;NSIS")
set(CPACK_PACKAGE_NAME Lomivka)
set(CPACK_PACKAGE_VENDOR Lomivka)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Grafy kvadratických funkcí y = ax^2")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Lomivka)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Lomivka)
set(CPACK_PACKAGE_EXECUTABLES Lomivka Lomivka)
set(CPACK_STRIP_FILES ON)
set(CPACK_NSIS_DISPLAY_NAME Lomivka)
set(CPACK_NSIS_PACKAGE_NAME Lomivka)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_INSTALLED_ICON_NAME Lomivka.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_BINARY_DIR}/app/lomivka.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_BINARY_DIR}/app/lomivka.ico)
set(CPACK_NSIS_INSTALL_ROOT "$LOCALAPPDATA\\\\Programs")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)

# CMake's installer script asks for administrator rights and writes to the machine's part of
# the registry; the school's pupils have neither, so ours runs as the user, for the user.
# And it is a 32-bit program, which 64-bit Wine without its 32-bit part cannot start: ours is
# built for x64 like the program it installs.
file(READ ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in template)
string(REPLACE "; CPack install script" "Target amd64-unicode\n; CPack install script" template "${template}")
string(REPLACE "RequestExecutionLevel admin" "RequestExecutionLevel user" template "${template}")
string(REPLACE "SetShellVarContext all" "SetShellVarContext current" template "${template}")
string(REPLACE "HKLM \"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"
                "HKCU \"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall" template "${template}")
file(WRITE ${PROJECT_BINARY_DIR}/nsis/NSIS.template.in "${template}")
set(CPACK_MODULE_PATH ${PROJECT_BINARY_DIR}/nsis)

include(CPack)
