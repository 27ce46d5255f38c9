# The game as a desktop program: where an install puts the content, the desktop entry, icons,
# AppStream data, manual pages and licences, and the Debian package (cpack -G DEB). Each program's
# own install rule stays beside its target.
include(GNUInstallDirs)

set(RUNEGROVE_APP_ID org.fennick.Runegrove)
set(RUNEGROVE_RELEASE_DATE 2026-12-24)
set(RUNEGROVE_HOMEPAGE "https://fennick.org/runegrove" CACHE STRING "The game's web page")
set(RUNEGROVE_SCREENSHOT_BASE "${RUNEGROVE_HOMEPAGE}/screenshots" CACHE STRING
  "Where packaging/screenshots/ is published: the base of the AppStream screenshots' addresses")
set(RUNEGROVE_MAINTAINER "Fennick <runegrove@fennick.org>" CACHE STRING "The Debian package's maintainer")

set(RUNEGROVE_CONTENT_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/runegrove/content)
# Both programs look for their content by this path from their own folder, so an install moved
# as a whole still finds it.
file(RELATIVE_PATH RUNEGROVE_CONTENT_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR}
  ${CMAKE_INSTALL_FULL_DATADIR}/runegrove/content)

set(_pkg ${PROJECT_SOURCE_DIR}/packaging)
set(_out ${PROJECT_BINARY_DIR}/packaging)
set(_doc ${CMAKE_INSTALL_DATADIR}/doc/runegrove)

# Not what a designer's editor leaves in a checkout: the lock of its save folder.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${RUNEGROVE_CONTENT_INSTALL_DIR}
        PATTERN "runegrove.lock" EXCLUDE)

install(FILES ${_pkg}/${RUNEGROVE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${_pkg}/${RUNEGROVE_APP_ID}.metainfo.xml.in ${_out}/${RUNEGROVE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${_out}/${RUNEGROVE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The PNGs are drawn from the game's own icon by tools/gen_icons.
install(DIRECTORY ${_pkg}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${PROJECT_SOURCE_DIR}/content/art/icon/app_icon.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${RUNEGROVE_APP_ID}.svg)

# Manual pages and the changelog, compressed as Debian installs them.
set(_compressed)
function(runegrove_compressed source name destination)
  configure_file(${source} ${_out}/${name} @ONLY)
  add_custom_command(OUTPUT ${_out}/${name}.gz
    COMMAND gzip -9 -n -c ${_out}/${name} > ${_out}/${name}.gz
    DEPENDS ${_out}/${name} VERBATIM)
  set(_compressed ${_compressed} ${_out}/${name}.gz PARENT_SCOPE)
  install(FILES ${_out}/${name}.gz DESTINATION ${destination})
endfunction()
runegrove_compressed(${_pkg}/man/runegrove.6 runegrove.6 ${CMAKE_INSTALL_MANDIR}/man6)
runegrove_compressed(${_pkg}/man/runegrove-levels.1 runegrove-levels.1 ${CMAKE_INSTALL_MANDIR}/man1)
runegrove_compressed(${_pkg}/changelog.in changelog ${_doc})
add_custom_target(runegrove_compressed_docs ALL DEPENDS ${_compressed})

# Debian's copyright file: the header names which licence covers which files; the art licence's
# text goes in whole (it is not among /usr/share/common-licenses), each line indented, blank
# lines as " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE-CC-BY-SA-4.0 _ccText)
string(REGEX REPLACE "\n+$" "" _ccText "${_ccText}")
string(REGEX REPLACE "\n" "\n " _ccText " ${_ccText}")
# Twice: a run of blank lines shares its line ends between matches.
string(REGEX REPLACE "\n \n" "\n .\n" _ccText "${_ccText}")
string(REGEX REPLACE "\n \n" "\n .\n" RUNEGROVE_CC_BY_SA_TEXT "${_ccText}")
configure_file(${_pkg}/copyright.in ${_out}/copyright @ONLY)
install(FILES ${_out}/copyright DESTINATION ${_doc})

set(CPACK_PACKAGE_NAME runegrove)
set(CPACK_PACKAGE_VENDOR Fennick)
set(CPACK_PACKAGE_CONTACT ${RUNEGROVE_MAINTAINER})
set(CPACK_PACKAGE_HOMEPAGE_URL ${RUNEGROVE_HOMEPAGE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game of rune cards that grow plants into a path")
# Debian shows the description as it stands: lines under 80 columns.
set(CPACK_PACKAGE_DESCRIPTION "\
Runegrove is a single-player puzzle game for a portrait screen. Turn and drag
3 x 3 rune cards over a grid of tiles: every plant a card covers grows or
shrinks, the world's rule reacts (stairs, a river, explosions), and the
character walks to the end point once a path is open.

The package also holds runegrove-levels, the designers' tool that checks,
plays, solves and renders levels without a window.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries come from the binaries themselves; the fonts are opened through fontconfig, and the
# video decoders are loaded while a clip plays, which no library dependency names.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, fonts-dejavu-core, libvpx7, libopus0")
include(CPack)
