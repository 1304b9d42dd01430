# Installing and packaging: what `cmake --install` puts in place, and the
# Debian package and Windows zip that cpack makes of the same files.
set(CPACK_PACKAGE_NAME vscr)
set(CPACK_PACKAGE_CONTACT "Lanternfold-Lab <vectorscriber@lanternfold-lab.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "readable English listing of a RIPscrip script")
set(CPACK_PACKAGE_INSTALL_DIRECTORY vscr)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  # For Windows: vscr.exe, the licence and the manual as plain text with
  # CR LF line ends, made from the manual page when building. cpack -G ZIP
  # in the build folder puts them in vscr-<version>-win64.zip.
  find_program(GROFF groff REQUIRED)
  add_custom_command(OUTPUT vscr.txt
    COMMAND ${CMAKE_COMMAND} -D GROFF=${GROFF} -D PAGE=${PROJECT_SOURCE_DIR}/doc/vscr.1
            -D TEXT=vscr.txt -P ${PROJECT_SOURCE_DIR}/cmake/manual-text.cmake
    DEPENDS doc/vscr.1 cmake/manual-text.cmake VERBATIM)
  add_custom_target(docs ALL DEPENDS vscr.txt)
  install(TARGETS vscr RUNTIME DESTINATION .)
  install(FILES ${CMAKE_BINARY_DIR}/vscr.txt DESTINATION .)
  install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)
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
  install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
          RENAME vscr)

  # cpack -G DEB, run in the build folder, packages the same files.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "vscr reads a RIPscrip script, the vector-graphics command language that
bulletin-board systems sent to their callers' terminals, and writes a
listing with one record per command: its English name, its coordinates
decoded from base-36 to decimal, and its colours, fill patterns, fonts and
flags given by name. It supports the 25 commands of the language's first
version and passes over everything else.")
  set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_GENERATOR DEB)
endif()
include(CPack)
