# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack once it has made its packages: the ZIP names root as every file's owner, whoever
# built it.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.zip$")
    execute_process(COMMAND ${CPACK_LOMIVKA_PYTHON} ${CPACK_LOMIVKA_ZIP_OWNERS} ${package} COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
