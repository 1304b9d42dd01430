# Installing and packaging: what `cmake --install` puts in place, and the
# Debian package and Windows zip that cpack makes of the same files.
set(CPACK_PACKAGE_NAME vscr)
set(CPACK_PACKAGE_CONTACT "Lanternfold-Lab <vectorscriber@lanternfold-lab.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "listings and pictures of RIPscrip scripts, for people and programs")
set(CPACK_PACKAGE_INSTALL_DIRECTORY vscr)
set(CPACK_STRIP_FILES ON)

# The programs, each with a manual page doc/PROGRAM.1; ripdraw where zlib
# was found to build it.
set(VSCR_PROGRAMS vscr ripdump)
if(TARGET ripdraw)
  list(APPEND VSCR_PROGRAMS ripdraw)
endif()

# Each program is installed with its manual, and only once it has been
# built: whatever builds a program builds its manual and the documents of
# the package (below), so that cmake --install works after a build of
# either program alone, and puts in place the programs built.
if(WIN32)
  # For Windows: PROGRAM.exe, and the licence and each manual as plain
  # ASCII text with CR LF line ends, made when building (the manual from
  # its page). cpack -G ZIP in the build folder puts them in
  # vscr-<version>-win64.zip.
  find_program(GROFF groff REQUIRED)
  foreach(program IN LISTS VSCR_PROGRAMS)
    add_custom_command(OUTPUT ${program}.txt
      COMMAND ${CMAKE_COMMAND} -D GROFF=${GROFF} -D PAGE=${PROJECT_SOURCE_DIR}/doc/${program}.1
              -D TEXT=${program}.txt -P ${PROJECT_SOURCE_DIR}/cmake/manual-text.cmake
      DEPENDS doc/${program}.1 cmake/manual-text.cmake VERBATIM)
    add_custom_target(${program}_manual ALL DEPENDS ${program}.txt)
    install(TARGETS ${program} RUNTIME DESTINATION . OPTIONAL)
    install(FILES ${CMAKE_BINARY_DIR}/${program}.txt DESTINATION . OPTIONAL)
  endforeach()
  add_custom_command(OUTPUT LICENSE.txt
    COMMAND ${CMAKE_COMMAND} -D IN=${PROJECT_SOURCE_DIR}/LICENSE -D OUT=LICENSE.txt
            -P ${PROJECT_SOURCE_DIR}/cmake/crlf.cmake
    DEPENDS LICENSE cmake/crlf.cmake VERBATIM)
  add_custom_target(docs ALL DEPENDS LICENSE.txt)
  install(FILES ${CMAKE_BINARY_DIR}/LICENSE.txt DESTINATION .)
  set(CPACK_GENERATOR ZIP)
else()
  # Installed: the programs, their manuals, and the licence and changelog
  # where Debian keeps them. cmake --install writes the list of what it put
  # in place to install_manifest.txt in the build folder.
  include(GNUInstallDirs)
  set(VSCR_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/vscr)
  find_program(GZIP gzip REQUIRED)
  foreach(program IN LISTS VSCR_PROGRAMS)
    set(page ${PROJECT_SOURCE_DIR}/doc/${program}.1)
    add_custom_command(OUTPUT ${program}.1.gz
      COMMAND ${GZIP} -9 -n -c ${page} > ${program}.1.gz
      DEPENDS ${page} VERBATIM)
    add_custom_target(${program}_manual ALL DEPENDS ${program}.1.gz)
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} OPTIONAL)
    install(FILES ${CMAKE_BINARY_DIR}/${program}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
            OPTIONAL)
  endforeach()
  add_custom_command(OUTPUT changelog.gz
    COMMAND ${GZIP} -9 -n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > changelog.gz
    DEPENDS packaging/changelog VERBATIM)
  add_custom_target(docs ALL DEPENDS changelog.gz)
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
base-36 digits that say little to a reader. This package holds two
programs that list them, and one that draws them.

vscr writes a plain-text listing of one script, as an old listing program
of the time did: a line for each shape, style, text, button or mouse
field, with its points in decimal and its colours, fill patterns and fonts
named. It lists 25 of the 53 commands of RIPscrip 1.54 and passes over the
others.

ripdump lists every command of RIPscrip 1.54 as a terminal reads it, one
line each with every parameter, from files, standard input or whole
folders: as text for people, as JSON Lines for programs such as jq, or as
a check that names each malformed command by file, line and column.

ripdraw draws what a script draws, pixel for pixel as the terminal
RIPterm 1.54 showed it, into a PNG picture of the screen or a thumbnail,
for one script, standard input or whole folders.")
  # The shared libraries the programs link (zlib, for ripdraw's pictures)
  # become the package's dependencies.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_GENERATOR DEB)
endif()
foreach(program IN LISTS VSCR_PROGRAMS)
  add_dependencies(${program} ${program}_manual docs)
endforeach()

# A package holds every program: cpack stops, naming the program, when one
# has not been built (cmake --install alone puts in place those that were).
set(check_programs "")
foreach(program IN LISTS VSCR_PROGRAMS)
  string(APPEND check_programs "
if(NOT EXISTS [[$<TARGET_FILE:${program}>]])
  message(FATAL_ERROR [[${program} has not been built: build every program (cmake --build $<TARGET_PROPERTY:${program},BINARY_DIR>) before cpack]])
endif()")
endforeach()
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/cpack-programs.cmake CONTENT "${check_programs}\n")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/cpack-programs.cmake)
include(CPack)
