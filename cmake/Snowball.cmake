# The Snowball Russian stemmer, as the target vexlo_snowball (the C API of
# libstemmer.h: sb_stemmer_new / sb_stemmer_stem / sb_stemmer_length /
# sb_stemmer_delete).
#
# On Linux it is Debian's libstemmer-dev (Snowball 2.2.0). For Windows the
# same release is built here from Debian's source package, which
# scripts/deps.sh windows unpacks into .cache/snowball (never into git):
# Snowball's compiler is built for the build machine, turns
# algorithms/russian.sbl into C, and that C with Snowball's runtime is
# compiled for Windows. Both builds reach it through cmake/snowball/
# russian_only.c, libstemmer.h's entry points for the Russian stemmer alone.

set(VEXLO_SNOWBALL_SOURCE_DIR "${PROJECT_SOURCE_DIR}/.cache/snowball" CACHE PATH
  "Snowball's sources (Debian's source package snowball) for the builds that compile the stemmer themselves")

if(NOT WIN32)
  find_path(VEXLO_STEMMER_INCLUDE_DIR libstemmer.h)
  # The static library where there is one: only the Russian stemmer and
  # Snowball's runtime are taken from it (through russian_only.c), and the
  # program needs no shared library beside it.
  find_library(VEXLO_STEMMER_LIBRARY NAMES libstemmer.a stemmer)
  if(NOT VEXLO_STEMMER_INCLUDE_DIR OR NOT VEXLO_STEMMER_LIBRARY)
    message(FATAL_ERROR "The Snowball stemmer is missing: install libstemmer-dev (scripts/deps.sh run)")
  endif()
  if(VEXLO_STEMMER_LIBRARY MATCHES "\\.a$")
    enable_language(C)
    add_library(vexlo_snowball STATIC ${CMAKE_CURRENT_LIST_DIR}/snowball/russian_only.c)
    target_include_directories(vexlo_snowball PRIVATE ${CMAKE_CURRENT_LIST_DIR}/snowball)
    target_include_directories(vexlo_snowball SYSTEM PUBLIC ${VEXLO_STEMMER_INCLUDE_DIR})
    target_link_libraries(vexlo_snowball PUBLIC ${VEXLO_STEMMER_LIBRARY})
  else()
    add_library(vexlo_snowball INTERFACE)
    target_include_directories(vexlo_snowball SYSTEM INTERFACE ${VEXLO_STEMMER_INCLUDE_DIR})
    target_link_libraries(vexlo_snowball INTERFACE ${VEXLO_STEMMER_LIBRARY})
  endif()
  return()
endif()

set(sb ${VEXLO_SNOWBALL_SOURCE_DIR})
if(NOT EXISTS ${sb}/algorithms/russian.sbl OR NOT EXISTS ${sb}/runtime/api.c)
  message(FATAL_ERROR "Snowball's sources are missing in ${sb}: scripts/deps.sh windows fetches them")
endif()
enable_language(C)

# The compiler runs on the build machine, so it is built with the build
# machine's own C compiler, not the cross-compiler.
find_program(VEXLO_HOST_CC NAMES cc gcc clang REQUIRED NO_CMAKE_FIND_ROOT_PATH
  DOC "The build machine's C compiler, for Snowball's compiler")
file(GLOB snowball_compiler_sources ${sb}/compiler/*.c)
set(snowball_out ${CMAKE_CURRENT_BINARY_DIR}/snowball)
add_custom_command(OUTPUT ${snowball_out}/snowball
  COMMAND ${CMAKE_COMMAND} -E make_directory ${snowball_out}
  COMMAND ${VEXLO_HOST_CC} -O2 -o ${snowball_out}/snowball ${snowball_compiler_sources}
  DEPENDS ${snowball_compiler_sources}
  COMMENT "Building Snowball's compiler for the build machine"
  VERBATIM)
add_custom_command(OUTPUT ${snowball_out}/stem_UTF_8_russian.c ${snowball_out}/stem_UTF_8_russian.h
  COMMAND ${snowball_out}/snowball ${sb}/algorithms/russian.sbl -o ${snowball_out}/stem_UTF_8_russian
          -eprefix russian_UTF_8_ -r ${sb}/runtime -u
  DEPENDS ${snowball_out}/snowball ${sb}/algorithms/russian.sbl
  COMMENT "Making the Russian stemmer's C from algorithms/russian.sbl"
  VERBATIM)

add_library(vexlo_snowball STATIC
  ${sb}/runtime/api.c ${sb}/runtime/utilities.c
  ${snowball_out}/stem_UTF_8_russian.c
  ${CMAKE_CURRENT_LIST_DIR}/snowball/russian_only.c)
target_include_directories(vexlo_snowball PRIVATE ${CMAKE_CURRENT_LIST_DIR}/snowball)
target_include_directories(vexlo_snowball SYSTEM PUBLIC ${sb}/include)
# Snowball's own code is not held to this project's warnings.
set_target_properties(vexlo_snowball PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
target_compile_options(vexlo_snowball PRIVATE -w)
