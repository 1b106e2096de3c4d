# What the desktop sees of iconbook: the menu entry, the AppStream metadata, the application
# icon in the hicolor theme (our own drawing, rendered at each size) and the manual pages.

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(GZIP gzip REQUIRED)

set(ICON_SOURCE ${CMAKE_SOURCE_DIR}/assets/icons/iconbook.svg)
set(ICON_PNGS)
foreach(size 16 32 48 64 128 256)
  set(dir ${CMAKE_BINARY_DIR}/icons/hicolor/${size}x${size}/apps)
  add_custom_command(
    OUTPUT ${dir}/iconbook.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${dir}/iconbook.png ${ICON_SOURCE}
    DEPENDS ${ICON_SOURCE}
    COMMENT "Rendering the application icon at ${size} px")
  list(APPEND ICON_PNGS ${dir}/iconbook.png)
  install(FILES ${dir}/iconbook.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${ICON_SOURCE} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Manual pages are installed compressed, without a time stamp, so builds are reproducible; their
# headers name the version.
set(VERSION ${PROJECT_VERSION})
set(MAN_PAGES)
foreach(page iconbook iconbook-pic iconbook-import)
  configure_file(${CMAKE_SOURCE_DIR}/docs/${page}.1 ${CMAKE_BINARY_DIR}/man/${page}.1 @ONLY)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/man/${page}.1.gz
    COMMAND ${GZIP} -9n --keep --force ${CMAKE_BINARY_DIR}/man/${page}.1
    DEPENDS ${CMAKE_BINARY_DIR}/man/${page}.1
    COMMENT "Compressing the manual page ${page}(1)")
  list(APPEND MAN_PAGES ${CMAKE_BINARY_DIR}/man/${page}.1.gz)
endforeach()
install(FILES ${MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

add_custom_target(desktop_files ALL DEPENDS ${ICON_PNGS} ${MAN_PAGES})

install(FILES assets/desktop/iconbook.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES assets/desktop/invalid.iconbook.Iconbook.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
