# Where the programs go when installed, and the Debian package made from that by CPack.
# Only the programs a user types are in bin/; the launcher's helpers live in lib/iconbook/.

set(ICONBOOK_HELPER_DIR lib/iconbook)
set(ICONBOOK_SAMPLE_DESK_DIR ${CMAKE_INSTALL_DATADIR}/iconbook/desk)
# iconbook finds the sample desk relative to its own place, so the installed tree can move as
# a whole (a --prefix, a staging directory).
file(RELATIVE_PATH ICONBOOK_DESK_FROM_BIN /${CMAKE_INSTALL_BINDIR} /${ICONBOOK_SAMPLE_DESK_DIR})
target_compile_definitions(iconbook PRIVATE
  ICONBOOK_VERSION="${PROJECT_VERSION}"
  ICONBOOK_DESK_FROM_BIN="${ICONBOOK_DESK_FROM_BIN}")

install(TARGETS iconbook iconbook-pic iconbook-import RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS iconbook-desk iconbook-script RUNTIME DESTINATION ${ICONBOOK_HELPER_DIR})
install(FILES ${PICTURE_FILES} ${DESK_COPIES} DESTINATION ${ICONBOOK_SAMPLE_DESK_DIR})
install(FILES ${MENU_COPIES} DESTINATION ${CMAKE_INSTALL_DATADIR}/iconbook/menus)

# Debian wants the copyright file and the changelog (compressed, without a time stamp) in the
# package's documentation directory.
set(CHANGELOG_GZ ${CMAKE_BINARY_DIR}/doc/changelog.gz)
add_custom_command(
  OUTPUT ${CHANGELOG_GZ}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/assets/debian/changelog ${CMAKE_BINARY_DIR}/doc
  COMMAND ${GZIP} -9n --force ${CMAKE_BINARY_DIR}/doc/changelog
  DEPENDS ${CMAKE_SOURCE_DIR}/assets/debian/changelog)
add_custom_target(changelog ALL DEPENDS ${CHANGELOG_GZ})
install(FILES assets/debian/copyright ${CHANGELOG_GZ} DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME iconbook)
set(CPACK_PACKAGE_CONTACT "iconbook developers <dev@iconbook.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mouse-driven program launcher with a book of icons")
# CPack puts the summary above this, as the synopsis.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "iconbook shows your programs as icons on the pages of a book. The desk shows
one page at a time, with a menu bar, two flip buttons that turn the pages, the
page title and the icons. Double-click an icon to start its program: the
launcher steps aside while the program runs and comes back on the same page.
.
Pages and icons are added, removed, retitled and dragged with the mouse; a
program browser runs anything on the disk; DOS programs run in DOSBox. A
sample desk fills a new desk at the first start, and iconbook-pic turns text
art into icon pictures.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries' packages are found by dpkg-shlibdeps from the binaries themselves; unifont
# holds the glyphs of every character the launcher's own font lacks.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The SVG renderer is loaded only when an SVG is converted, so no binary names it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "unifont, librsvg2-2")
# Each relation names a real package first: for a virtual one alone apt picks any provider.
# Besides DOSBox, what the sample desk's icons start: a terminal, an editor in it, top and
# watch (procps), xdg-open and a file manager for the directories it opens, a web browser
# (x-www-browser); any of the usual ones does, a small one is installed where none is.
# tools/install-deps.sh installs these from this list.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "dosbox, xdg-utils, xterm | x-terminal-emulator, nano | editor, \
procps, pcmanfm | nautilus | thunar | dolphin | caja | nemo | pcmanfm-qt, \
dillo | firefox-esr | chromium | epiphany-browser | falkon | konqueror")
set(CPACK_STRIP_FILES ON)
# CPack strips as install -s does; the compiler's version notes (.comment) go too, as Debian's
# own packaging takes them out.
set(CPACK_ICONBOOK_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/strip_comments.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
