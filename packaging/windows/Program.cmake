# SPDX-License-Identifier: GPL-3.0-or-later
# What makes app/'s Lomivka a Windows program: its icon, version information and manifest as
# resources, the notices of everything linked into it, and the copy that ships.
set(windows_out ${CMAKE_CURRENT_BINARY_DIR}/windows)

# The icon is made from the same image the Linux desktop shows.
find_program(LOMIVKA_CONVERT convert REQUIRED)
set(LOMIVKA_ICO ${windows_out}/lomivka.ico)
add_custom_command(OUTPUT ${LOMIVKA_ICO}
  COMMAND ${LOMIVKA_CONVERT} ${CMAKE_CURRENT_LIST_DIR}/../lomivka.png ${LOMIVKA_ICO}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../lomivka.png VERBATIM)
add_custom_target(lomivka_windows_icon DEPENDS ${LOMIVKA_ICO})
set(LOMIVKA_MANIFEST ${windows_out}/Lomivka.exe.manifest)
configure_file(${CMAKE_CURRENT_LIST_DIR}/Lomivka.exe.manifest ${LOMIVKA_MANIFEST} @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/Lomivka.rc.in ${windows_out}/Lomivka.rc @ONLY)
target_sources(Lomivka PRIVATE ${windows_out}/Lomivka.rc)
set_source_files_properties(${windows_out}/Lomivka.rc TARGET_DIRECTORY Lomivka
  PROPERTIES OBJECT_DEPENDS "${LOMIVKA_ICO};${LOMIVKA_MANIFEST}")
add_dependencies(Lomivka lomivka_windows_icon)

# The link map names every library member linked in; the notices of all of them are made from
# it after each link, and go wherever the program goes (the tests check them too).
set(LOMIVKA_LINK_MAP ${windows_out}/Lomivka.map)
set(LOMIVKA_NOTICES ${windows_out}/THIRD-PARTY-NOTICES.txt)
target_link_options(Lomivka PRIVATE -Wl,-Map,${LOMIVKA_LINK_MAP})
find_package(Python3 REQUIRED COMPONENTS Interpreter)
get_filename_component(qt_prefix "${Qt6_DIR}/../../.." ABSOLUTE)
add_custom_command(OUTPUT ${LOMIVKA_NOTICES}
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/notices.py
          ${LOMIVKA_LINK_MAP} ${qt_prefix} ${PROJECT_BINARY_DIR} ${LOMIVKA_NOTICES} ${LOMIVKA_EMBEDDED_FILES}
  DEPENDS Lomivka ${CMAKE_CURRENT_LIST_DIR}/notices.py
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR} VERBATIM)

# The program that ships: stripped, here, before anything packs it, so that
# scripts/build-windows.sh can sign this one file and every package takes it signed.
set(LOMIVKA_RELEASE_EXE ${PROJECT_BINARY_DIR}/release/Lomivka.exe)
add_custom_command(OUTPUT ${LOMIVKA_RELEASE_EXE}
  # strip writes a time into the header: SOURCE_DATE_EPOCH's (see RULE_LAUNCH_CUSTOM).
  COMMAND ${CMAKE_STRIP} -o ${LOMIVKA_RELEASE_EXE} $<TARGET_FILE:Lomivka>
  DEPENDS Lomivka VERBATIM)
add_custom_target(lomivka_release ALL DEPENDS ${LOMIVKA_RELEASE_EXE} ${LOMIVKA_NOTICES})
install(PROGRAMS ${LOMIVKA_RELEASE_EXE} DESTINATION .)
install(FILES ${LOMIVKA_NOTICES} DESTINATION .)
