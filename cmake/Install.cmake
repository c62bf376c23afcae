# Installation as a desktop program, and the Debian package.
include(GNUInstallDirs)

set(TARNEL_APP_ID org.tarnel.Tarnel)
# The domain the application id org.tarnel.Tarnel names.
set(TARNEL_MAINTAINER "Tarnel developers <maintainers@tarnel.org>" CACHE STRING
    "Who answers for the Debian package: its Maintainer field, changelog and copyright contact")

# A maze to solve on paper is a game: Debian puts games in games/ and their manual pages in
# section 6 (the help page is still found as ../share/doc/tarnel/help.html from there).
install(TARGETS tarnel RUNTIME DESTINATION games)
install(FILES resources/desktop/${TARNEL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(resources/desktop/${TARNEL_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${TARNEL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${TARNEL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

foreach(size 16 24 48)
    install(FILES resources/icons/logo-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${TARNEL_APP_ID}.png)
endforeach()
install(FILES resources/icons/logo.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${TARNEL_APP_ID}.svg)
install(FILES docs/help.html DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The copyright file (machine-readable), the changelog and the manual page, compressed as Debian
# wants them (gzip -9, no name or time stamp inside).
configure_file(resources/debian/copyright.in ${CMAKE_BINARY_DIR}/copyright @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
configure_file(resources/debian/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
set(tarnel_compressed "")
foreach(pair "changelog|${CMAKE_BINARY_DIR}/changelog" "tarnel.6|${CMAKE_SOURCE_DIR}/docs/tarnel.6")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 name)
    list(GET pair 1 source)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${name}.gz
        COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" sh ${source} ${CMAKE_BINARY_DIR}/${name}.gz
        DEPENDS ${source} VERBATIM)
    list(APPEND tarnel_compressed ${CMAKE_BINARY_DIR}/${name}.gz)
endforeach()
add_custom_target(tarnel_compressed_docs ALL DEPENDS ${tarnel_compressed})
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_BINARY_DIR}/tarnel.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_PACKAGE_NAME tarnel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${TARNEL_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Random rectangular mazes to print or copy")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${CMAKE_SOURCE_DIR}/resources/debian/description)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The toolbar icons are SVG, read through Qt's SVG plugins, which no linked library names.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
# F1 opens the help page through xdg-open; without it Qt finds no launcher and the page stays shut.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_STRIP_FILES ON)
# Run as root, the program writes its settings beside itself; the package takes them on purge.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_SOURCE_DIR}/resources/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
