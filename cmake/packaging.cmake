# The game as a desktop program: where an install puts the content, the desktop entry, icons,
# AppStream data, manual pages and licence, the Debian package (cpack -G DEB) and the test of an
# installed, moved copy. Each program's own install rule stays beside its target.
include(GNUInstallDirs)

set(RUNEGROVE_APP_ID org.fennick.Runegrove)
set(RUNEGROVE_RELEASE_DATE 2026-12-24)
set(RUNEGROVE_HOMEPAGE "https://fennick.org/runegrove" CACHE STRING "The game's web page, also the base of the screenshots' addresses")
set(RUNEGROVE_MAINTAINER "Fennick <runegrove@fennick.org>" CACHE STRING "The Debian package's maintainer")

set(RUNEGROVE_CONTENT_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/runegrove/content)
# Both programs look for their content by this path from their own folder, so an install moved
# as a whole still finds it.
file(RELATIVE_PATH RUNEGROVE_CONTENT_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR}
  ${CMAKE_INSTALL_FULL_DATADIR}/runegrove/content)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${RUNEGROVE_CONTENT_INSTALL_DIR})
