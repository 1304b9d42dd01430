# Installing and packaging: what `cmake --install` puts in place, and the
# Debian package and Windows zip that cpack makes of the same files.
set(CPACK_PACKAGE_NAME vscr)
set(CPACK_PACKAGE_CONTACT "Lanternfold-Lab <vectorscriber@lanternfold-lab.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "readable English listing of a RIPscrip script")
set(CPACK_PACKAGE_INSTALL_DIRECTORY vscr)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  # For Windows: vscr.exe, and the licence and the manual as plain ASCII text
  # with CR LF line ends, made when building (the manual from its page).
  # cpack -G ZIP in the build folder puts them in vscr-<version>-win64.zip.
  find_program(GROFF groff REQUIRED)
  add_custom_command(OUTPUT vscr.txt
    COMMAND ${CMAKE_COMMAND} -D GROFF=${GROFF} -D PAGE=${PROJECT_SOURCE_DIR}/doc/vscr.1
            -D TEXT=vscr.txt -P ${PROJECT_SOURCE_DIR}/cmake/manual-text.cmake
    DEPENDS doc/vscr.1 cmake/manual-text.cmake VERBATIM)
  add_custom_command(OUTPUT LICENSE.txt
    COMMAND ${CMAKE_COMMAND} -D IN=${PROJECT_SOURCE_DIR}/LICENSE -D OUT=LICENSE.txt
            -P ${PROJECT_SOURCE_DIR}/cmake/crlf.cmake
    DEPENDS LICENSE cmake/crlf.cmake VERBATIM)
  add_custom_target(docs ALL DEPENDS vscr.txt LICENSE.txt)
  install(TARGETS vscr RUNTIME DESTINATION .)
  install(FILES ${CMAKE_BINARY_DIR}/vscr.txt ${CMAKE_BINARY_DIR}/LICENSE.txt DESTINATION .)
  set(CPACK_GENERATOR ZIP)
else()
  # Installed: the program, its manual, and the licence and changelog where
  # Debian keeps them. cmake --install writes the list of what it put in
  # place to install_manifest.txt in the build folder.
  include(GNUInstallDirs)
  set(VSCR_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/vscr)
  find_program(GZIP gzip REQUIRED)
  foreach(doc vscr.1 changelog)
    set(source ${PROJECT_SOURCE_DIR}/doc/vscr.1)
    if(doc STREQUAL "changelog")
      set(source ${PROJECT_SOURCE_DIR}/packaging/changelog)
    endif()
    add_custom_command(OUTPUT ${doc}.gz
      COMMAND ${GZIP} -9 -n -c ${source} > ${doc}.gz
      DEPENDS ${source} VERBATIM)
  endforeach()
  add_custom_target(docs ALL DEPENDS vscr.1.gz changelog.gz)

  install(TARGETS vscr RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${CMAKE_BINARY_DIR}/vscr.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES LICENSE DESTINATION ${VSCR_DOCDIR} RENAME copyright)
  install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${VSCR_DOCDIR})
  # Lintian's override belongs to the Debian package alone: a component of
  # its own, which a plain cmake --install leaves out and cpack puts in the
  # one package with the rest.
  install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
          RENAME vscr COMPONENT deb EXCLUDE_FROM_ALL)
  set(CPACK_COMPONENTS_ALL Unspecified deb)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)

  # cpack -G DEB, run in the build folder, packages the same files.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Menus and pictures that bulletin-board systems drew on their callers'
screens in the early 1990s survive as RIPscrip scripts: lines of packed
base-36 digits that say little to a reader. vscr writes a plain-text
listing of one: a line for each shape, style, text, button or mouse field,
with its points in decimal and its colours, fill patterns and fonts named.
It lists 25 of the 53 commands of RIPscrip 1.54 and passes over the others.")
  set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_GENERATOR DEB)
endif()
# Whatever builds the program builds what is installed with it, so that
# cmake --install works after a build of the program alone.
add_dependencies(vscr docs)
include(CPack)
