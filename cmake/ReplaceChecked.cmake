# SPDX-License-Identifier: GPL-3.0-or-later
# Edits of text that comes from elsewhere (CMake's own installer template, say). Each edit stops
# the configuration when its text is no longer there: an edit that silently does nothing would
# ship a package that is not what we meant.

# Replaces every occurrence of MATCH in the variable named VARIABLE with REPLACEMENT.
function(replace_checked variable match replacement)
  string(FIND "${${variable}}" "${match}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "replace_checked: ${variable} no longer holds the text to replace:\n${match}")
  endif()
  string(REPLACE "${match}" "${replacement}" result "${${variable}}")
  set(${variable} "${result}" PARENT_SCOPE)
endfunction()

# The same with a regular expression.
function(regex_replace_checked variable regex replacement)
  string(REGEX MATCH "${regex}" found "${${variable}}")
  if(found STREQUAL "")
    message(FATAL_ERROR "regex_replace_checked: ${variable} no longer matches:\n${regex}")
  endif()
  string(REGEX REPLACE "${regex}" "${replacement}" result "${${variable}}")
  set(${variable} "${result}" PARENT_SCOPE)
endfunction()
