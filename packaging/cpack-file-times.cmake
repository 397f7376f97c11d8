# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack on the installed tree before it packs it: every file and folder gets the release
# date as its time, whatever time the checkout or the build gave it (the installer keeps files'
# times, the ZIP stores them).
file(GLOB_RECURSE entries LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
if(entries)
  execute_process(COMMAND touch -h -d @${CPACK_LOMIVKA_SOURCE_DATE_EPOCH} ${entries} COMMAND_ERROR_IS_FATAL ANY)
endif()
