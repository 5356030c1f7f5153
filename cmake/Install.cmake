# Installing the reader like any Linux desktop program, and packing it as a .deb.
#
# The reader opens its chapters from Data/ under the CURRENT directory, so the
# installed tree is laid out as
#   ${libexecdir}/vexlo-manual/vexlo-manual    the program itself (not on PATH)
#   ${datadir}/vexlo-manual/Data/              the 25 chapter files
#   ${bindir}/vexlo-manual                     launcher: cd to the data folder, exec the program
#   ${datadir}/applications/<id>.desktop       menu entry, Exec=vexlo-manual (the launcher)
#   ${datadir}/metainfo/<id>.metainfo.xml      AppStream description
#   ${datadir}/icons/hicolor/32x32/apps/vexlo-manual.png
# The launcher finds both folders relative to its own location, so the tree
# works under any prefix and after being moved as a whole.
#
# On Windows the program gets its main icon and version block from
# resources/vexlo-manual.rc instead.

set(VEXLO_APP_ID org.vexlo.Manual)

if(WIN32)
  enable_language(RC)
  set(vexlo_rc ${PROJECT_SOURCE_DIR}/resources/vexlo-manual.rc)
  target_sources(vexlo-manual PRIVATE ${vexlo_rc})
  # The .rc names icon.ico beside it; not every resource compiler looks there.
  set_source_files_properties(${vexlo_rc} TARGET_DIRECTORY vexlo-manual
    PROPERTIES INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}/resources)
  return()
endif()

include(GNUInstallDirs)

set(vexlo_data_dir ${CMAKE_INSTALL_DATADIR}/vexlo-manual)
set(vexlo_program_dir ${CMAKE_INSTALL_LIBEXECDIR}/vexlo-manual)

# The launcher's paths, relative to the folder it is installed in.
file(RELATIVE_PATH VEXLO_LAUNCHER_DATA_DIR
  ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/vexlo-manual)
file(RELATIVE_PATH VEXLO_LAUNCHER_PROGRAM
  ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBEXECDIR}/vexlo-manual/vexlo-manual)
configure_file(${PROJECT_SOURCE_DIR}/packaging/vexlo-manual.sh.in
  ${PROJECT_BINARY_DIR}/packaging/vexlo-manual @ONLY)

install(TARGETS vexlo-manual RUNTIME DESTINATION ${vexlo_program_dir})
install(PROGRAMS ${PROJECT_BINARY_DIR}/packaging/vexlo-manual DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/Data DESTINATION ${vexlo_data_dir})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${VEXLO_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${VEXLO_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icon.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME vexlo-manual.png)

# The Debian package: `cpack -G DEB` in the build folder.
# Fonts the window maps its named fonts to (see src/qt/controls/fontsandcolours.h); the
# shared libraries come from dpkg-shlibdeps.
set(VEXLO_DEB_FONT_DEPENDS "fonts-liberation" CACHE STRING
  "Font packages the .deb depends on, comma-separated")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vexlo-manual)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Borquimel)
set(CPACK_PACKAGE_CONTACT "Vexlo Manual Maintainers <manual@vexlo.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reader for the Russian-language Vexlo Builder manual")
set(CPACK_PACKAGE_DESCRIPTION
  "A desktop reader for the second edition of the Russian-language reference and
self-study guide to Vexlo Builder, a tool for writing mission scripts. Its 25
chapters cover actors, vehicles, pick-ups, objects, conditions, loops,
on-screen text, markers, zones, garages, interiors and missions; the reader
pages through them and searches their text.")
set(CPACK_PACKAGE_HOMEPAGE_URL https://vexlo-manual.example)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION doc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS ${VEXLO_DEB_FONT_DEPENDS})
# Qt's own Russian texts (the print dialog's); without them Qt speaks English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
include(CPack)
