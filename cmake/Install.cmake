# Installation as a desktop program, and the Debian package.
include(GNUInstallDirs)

set(TARNEL_APP_ID org.tarnel.Tarnel)
set(TARNEL_HOMEPAGE "https://tarnel.example.org" CACHE STRING
    "The program's web page; the package's metadata points at its screenshot.png")

install(TARGETS tarnel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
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

set(CPACK_PACKAGE_NAME tarnel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tarnel developers <tarnel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Random rectangular mazes to print or copy")
set(CPACK_PACKAGE_HOMEPAGE_URL ${TARNEL_HOMEPAGE})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The toolbar icons are SVG, read through Qt's SVG plugins, which no linked library names.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
set(CPACK_STRIP_FILES ON)
include(CPack)
