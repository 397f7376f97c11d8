# SPDX-License-Identifier: GPL-3.0-or-later
# Build settings shared by every target of ours, and the include roots of the layers.

# Warnings and hardening, linked privately by each of our targets. Nothing here may change
# floating-point semantics.
add_library(lomivka_build_flags INTERFACE)
target_compile_options(lomivka_build_flags INTERFACE
  -Wall -Wextra -Wshadow -Wconversion -Wsign-conversion
  # SSE3 brings fisttp, which truncates extended values to integers without switching the x87
  # rounding mode back and forth; the arithmetic itself stays exactly the same.
  -msse3
  # The same bytes from any folder: paths in debug information and in __FILE__ are relative
  # to the source (build folders are inside it, at names the presets fix).
  -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.)
if(LOMIVKA_WERROR)
  target_compile_options(lomivka_build_flags INTERFACE -Werror)
endif()

if(LOMIVKA_SANITIZE OR LOMIVKA_FUZZ)
  set(sanitizers address,undefined)
  if(LOMIVKA_FUZZ)
    set(sanitizers fuzzer-no-link,address,undefined)
  endif()
  target_compile_options(lomivka_build_flags INTERFACE
    -fsanitize=${sanitizers} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(lomivka_build_flags INTERFACE -fsanitize=address,undefined)
elseif(WIN32)
  # Address-space randomisation and no-execute data; one file with no runtime DLLs beside it.
  target_link_options(lomivka_build_flags INTERFACE
    -Wl,--dynamicbase,--nxcompat,--high-entropy-va -static -static-libgcc -static-libstdc++
    # No time of linking in the header: a rebuild is the same file.
    -Wl,--no-insert-timestamp)
else()
  # Position-independent executable, stack protector, full RELRO, fortified libc calls.
  target_compile_options(lomivka_build_flags INTERFACE
    -fstack-protector-strong -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
  target_link_options(lomivka_build_flags INTERFACE -Wl,-z,relro,-z,now)
endif()

# Gives a layer's library an include root that holds that layer's folder and nothing else:
# "engine/X.h" resolves only in targets that link the engine, so an include that runs
# against the layering (app -> ui -> outputs -> platform -> words -> engine) does not build.
function(lomivka_layer target)
  get_filename_component(layer ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${CMAKE_BINARY_DIR}/include-roots/${layer})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${layer})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${layer} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
  target_link_libraries(${target} PRIVATE lomivka_build_flags)
endfunction()
