# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program as a ZIP (the .exe, a read-me, the licence and the notices of everything
# linked into the program) and as a per-user NSIS installer in Czech with a Start-menu shortcut
# and an uninstaller, needing no administrator rights.
# Lomivka.exe and the notices come from Program.cmake.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/CTIMNE.txt DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

set(CPACK_GENERATOR "ZIP;NSIS")
set(CPACK_PACKAGE_NAME Lomivka)
set(CPACK_PACKAGE_VENDOR Lomivka)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Grafy kvadratických funkcí y = ax^2")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Lomivka)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Lomivka)
set(CPACK_PACKAGE_EXECUTABLES Lomivka Lomivka)
set(CPACK_NSIS_DISPLAY_NAME Lomivka)
set(CPACK_NSIS_PACKAGE_NAME "Lomivka ${PROJECT_VERSION}")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_INSTALLED_ICON_NAME Lomivka.exe)
set(CPACK_NSIS_MUI_ICON ${LOMIVKA_ICO})
set(CPACK_NSIS_MUI_UNIICON ${LOMIVKA_ICO})
set(CPACK_NSIS_INSTALL_ROOT "$LOCALAPPDATA\\\\Programs")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)

# CMake's installer script asks for administrator rights and writes to the machine's part of
# the registry; the school's pupils have neither, so ours runs as the user, for the user.
# And it is a 32-bit program, which 64-bit Wine without its 32-bit part cannot start: ours is
# built for x64 like the program it installs. The uninstaller it writes is signed as it is made,
# when the publisher gives a certificate (the script does nothing without one).
include(${PROJECT_SOURCE_DIR}/cmake/ReplaceChecked.cmake)
file(READ ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in template)
replace_checked(template "; CPack install script"
  "Target amd64-unicode\n!uninstfinalize 'bash \"${PROJECT_SOURCE_DIR}/scripts/authenticode.sh\" sign \"%1\"' = 0\n; CPack install script")
replace_checked(template "RequestExecutionLevel admin" "RequestExecutionLevel user")
replace_checked(template "SetShellVarContext all" "SetShellVarContext current")
replace_checked(template "HKLM \"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"
                         "HKCU \"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall")
# The installer speaks Czech only, whatever the system's language. A free licence asks for no
# acceptance: no licence page (the texts are installed instead), and no page of options for
# the PATH, which Lomivka does not touch.
regex_replace_checked(template "!insertmacro MUI_LANGUAGE \"English\"[^\n]*\n([^\n]*MUI_LANGUAGE[^\n]*\n)*"
                      "!insertmacro MUI_LANGUAGE \"Czech\"\n")
replace_checked(template "@CPACK_NSIS_LICENSE_PAGE@" "")
# The line at the foot of every page names the program rather than the installer's maker
# (CPack's own setting writes a form that makensis refuses off Windows).
replace_checked(template "@CPACK_NSIS_BRANDING_TEXT_CODE@" "BrandingText \"Lomivka ${PROJECT_VERSION}\"")
replace_checked(template "Page custom InstallOptionsPage" "")
# CPack writes the options page's file at packing time; the installer keeps no time for it, so
# that it is the same bytes whenever it is built (our files carry the release date).
foreach(use "ReserveFile \"NSIS.InstallOptions.ini\"" "!insertmacro MUI_INSTALLOPTIONS_EXTRACT \"NSIS.InstallOptions.ini\"")
  replace_checked(template "${use}" "SetDateSave off\n  ${use}\n  SetDateSave on")
endforeach()
# The Start-menu folder is the program's name, whatever its version.
replace_checked(template "!insertmacro MUI_PAGE_STARTMENU Application"
  "!define MUI_STARTMENUPAGE_DEFAULTFOLDER \"Lomivka\"\n  !insertmacro MUI_PAGE_STARTMENU Application")
foreach(pair
    "Selected environment for all users|Instalace pro všechny uživatele"
    "Selected environment for current user only.|Instalace jen pro přihlášeného uživatele."
    "Set install registry entry: '$1' to '$0'|Zápis do registru: '$1' = '$0'"
    "Download failed: $1|Stažení se nezdařilo: $1"
    "Uninstall failed.|Odinstalace se nezdařila."
    "@CPACK_NSIS_PACKAGE_NAME@ is already installed. $\\n$\\nDo you want to uninstall the old version before installing the new one?|Program Lomivka je už nainstalován. $\\n$\\nChcete před instalací nové verze odinstalovat tu dosavadní?")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 english)
  list(GET pair 1 czech)
  replace_checked(template "${english}" "${czech}")
endforeach()
# Lesson files (*.lomivka) open in Lomivka, for this user: the extension names our type, which
# gives the program's icon and the command that opens a file; then the shell is told to look
# again. The uninstaller removes them, the extension only while it still names our type (another
# program may have taken it since).
set(register_lessons [=[
  WriteRegStr HKCU "Software\Classes\.lomivka" "" "Lomivka.Kresba"
  WriteRegStr HKCU "Software\Classes\Lomivka.Kresba" "" "Kresba Lomivky"
  WriteRegStr HKCU "Software\Classes\Lomivka.Kresba\DefaultIcon" "" "$INSTDIR\Lomivka.exe,0"
  WriteRegStr HKCU "Software\Classes\Lomivka.Kresba\shell\open\command" "" '"$INSTDIR\Lomivka.exe" "%1"'
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
]=])
set(unregister_lessons [=[
  DeleteRegKey HKCU "Software\Classes\Lomivka.Kresba"
  ReadRegStr $0 HKCU "Software\Classes\.lomivka" ""
  StrCmp $0 "Lomivka.Kresba" 0 lesson_extension_kept
    DeleteRegValue HKCU "Software\Classes\.lomivka" ""
    DeleteRegKey /ifempty HKCU "Software\Classes\.lomivka"
  lesson_extension_kept:
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
]=])
replace_checked(template "@CPACK_NSIS_EXTRA_INSTALL_COMMANDS@" "${register_lessons}@CPACK_NSIS_EXTRA_INSTALL_COMMANDS@")
replace_checked(template "@CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS@" "${unregister_lessons}@CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS@")
# CMake's template starts with a byte-order mark, so makensis reads our Czech as UTF-8.
file(WRITE ${PROJECT_BINARY_DIR}/nsis/NSIS.template.in "${template}")
set(CPACK_MODULE_PATH ${PROJECT_BINARY_DIR}/nsis)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/cpack-zip-owners.cmake)
set(CPACK_LOMIVKA_PYTHON ${Python3_EXECUTABLE})
set(CPACK_LOMIVKA_ZIP_OWNERS ${CMAKE_CURRENT_LIST_DIR}/zip-owners.py)

include(CPack)

# For administrators: a per-machine MSI (make-msi.sh, with wixl) of the same files.
find_program(LOMIVKA_WIXL wixl)
find_program(LOMIVKA_MSIBUILD msibuild)
if(LOMIVKA_WIXL AND LOMIVKA_MSIBUILD)
  set(staging ${PROJECT_BINARY_DIR}/msi-staging)
  set(msi ${PROJECT_BINARY_DIR}/Lomivka-${PROJECT_VERSION}-win64.msi)
  add_custom_command(OUTPUT ${msi}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${staging}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${staging}
    COMMAND ${CMAKE_COMMAND} -E copy ${LOMIVKA_RELEASE_EXE} ${CMAKE_CURRENT_LIST_DIR}/CTIMNE.txt
            ${LOMIVKA_NOTICES} ${LOMIVKA_ICO} ${staging}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${staging}/LICENSE.txt
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/make-msi.sh ${msi} ${PROJECT_VERSION} ${staging}
    DEPENDS ${LOMIVKA_RELEASE_EXE} ${LOMIVKA_NOTICES} ${LOMIVKA_ICO} ${CMAKE_CURRENT_LIST_DIR}/Lomivka.wxs ${CMAKE_CURRENT_LIST_DIR}/make-msi.sh
            ${CMAKE_CURRENT_LIST_DIR}/CTIMNE.txt
    VERBATIM)
  add_custom_target(msi DEPENDS ${msi})
endif()
