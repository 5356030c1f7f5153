# Running the cross-built Windows test programs under Wine. Every program this
# build runs (test discovery and the tests themselves) goes through
# <build>/wine, a launcher that uses the build folder's own Wine prefix
# (<build>/wineprefix), keeps Wine's own messages quiet and never offers to
# install Mono or Gecko. CTest puts it before each test through
# CMAKE_CROSSCOMPILING_EMULATOR. scripts/windows.sh keeps one Wine server up
# for a whole test run.

find_program(VEXLO_WINE NAMES wine64 wine PATHS /usr/lib/wine
  DOC "Wine's loader for 64-bit Windows programs")
find_program(VEXLO_WINESERVER NAMES wineserver PATHS /usr/lib/wine
  DOC "Wine's server")
if(NOT VEXLO_WINE OR NOT VEXLO_WINESERVER)
  message(WARNING "Wine not found: the Windows test programs are built but cannot be run here")
  return()
endif()

set(VEXLO_WINEPREFIX ${PROJECT_BINARY_DIR}/wineprefix)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine.sh.in ${PROJECT_BINARY_DIR}/wine @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine)
