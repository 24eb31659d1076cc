# Installing the door: the executable, the shipped data files with the sample
# configuration, the manual pages (the door's in section 6, games; the league
# program's in section 8, system administration), the README (the sysop's
# documentation) and the league guide (HACKING.md is not installed), the
# copyright and the changelog, in the
# GNU places under the prefix, with the league's exchange program; and the
# Debian package CPack makes of them.
include(GNUInstallDirs)
set(TOVRAK_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/tovrak)

# The executable finds its files relative to itself (tovrak --setup, --help),
# so an installed tree works wherever it is unpacked; the executable of the
# build tree uses the source tree's files instead.
file(RELATIVE_PATH TOVRAK_DATA_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/tovrak)
file(RELATIVE_PATH TOVRAK_README_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DOCDIR}/README.md)
target_compile_definitions(tovrak PRIVATE
  TOVRAK_DATA_FROM_BIN="${TOVRAK_DATA_FROM_BIN}"
  TOVRAK_README_FROM_BIN="${TOVRAK_README_FROM_BIN}"
  TOVRAK_BUILD_BIN_DIR="$<TARGET_FILE_DIR:tovrak>"
  TOVRAK_SOURCE_DATA_DIR="${CMAKE_SOURCE_DIR}/data")

# The manual page and the changelog are installed compressed, as Debian
# wants them; gzip -n keeps the package the same from build to build.
configure_file(${CMAKE_SOURCE_DIR}/man/tovrak.6.in ${CMAKE_BINARY_DIR}/tovrak.6 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/man/tovrak-league.8.in ${CMAKE_BINARY_DIR}/tovrak-league.8 @ONLY)
# The package's copyright file is the LICENSE at the top of the tree, in
# Debian's machine-readable form (each licence line indented, "." for a blank).
set(TOVRAK_MAINTAINER "TOVRAK developers <maintainers@tovrak.invalid>" CACHE STRING "The Debian package's maintainer")
file(READ ${CMAKE_SOURCE_DIR}/LICENSE TOVRAK_LICENSE_TEXT)
string(REGEX REPLACE "\n+$" "" TOVRAK_LICENSE_TEXT "${TOVRAK_LICENSE_TEXT}")
string(REGEX REPLACE "\n\n" "\n.\n" TOVRAK_LICENSE_TEXT "${TOVRAK_LICENSE_TEXT}")
string(REGEX REPLACE "\n" "\n " TOVRAK_LICENSE_TEXT "${TOVRAK_LICENSE_TEXT}")
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" TOVRAK_COPYRIGHT_LINE "${TOVRAK_LICENSE_TEXT}")
set(TOVRAK_COPYRIGHT_HOLDER "${CMAKE_MATCH_1}")
configure_file(${CMAKE_SOURCE_DIR}/cmake/copyright.in ${CMAKE_BINARY_DIR}/copyright @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/cmake/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
foreach(page tovrak.6 tovrak-league.8 changelog)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${page}.gz
                     COMMAND gzip -9nf -k ${CMAKE_BINARY_DIR}/${page}
                     DEPENDS ${CMAKE_BINARY_DIR}/${page} VERBATIM)
endforeach()
add_custom_target(tovrak_compressed_docs ALL DEPENDS ${CMAKE_BINARY_DIR}/tovrak.6.gz ${CMAKE_BINARY_DIR}/tovrak-league.8.gz
                                                     ${CMAKE_BINARY_DIR}/changelog.gz)

install(TARGETS tovrak RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${TOVRAK_INSTALL_DATADIR})
install(FILES ${CMAKE_BINARY_DIR}/tovrak.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_BINARY_DIR}/tovrak-league.8.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man8)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/docs/league.md ${CMAKE_BINARY_DIR}/copyright
        ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The league's sample configurations (a member's and the hub's) come with
# data/, in its league/ folder: --setup copies them into the door directory's
# league/ folder, apart from the door's own files.

# cpack -G DEB in a Release build configured with -DCMAKE_INSTALL_PREFIX=/usr
# (tools/test-package does that).
set(CPACK_PACKAGE_NAME tovrak)
set(CPACK_PACKAGE_CONTACT ${TOVRAK_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Zorvik Slambo, a dice baseball door game for BBS hosts")
set(CPACK_PACKAGE_DESCRIPTION "A BBS door for Linux hosts: a BBS starts it for one caller at a time and
hands it the caller's connection; the door plays nine innings of dice
baseball against the computer on the caller's ANSI terminal, keeps the
month's players, a Hall of Fame, an inter-BBS league and messages.
Run tovrak --setup=DIR to make a door directory. tovrak-league exchanges
the league's standings and messages between BBSes over binkd.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries it links are found by dpkg-shlibdeps (package dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The league's exchange program sends its packets with binkd.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS binkd)
include(CPack)
