# Installation as a desktop program. The Debian package is made from debian/ with
# dpkg-buildpackage, which installs this same tree.
include(GNUInstallDirs)

set(TARNEL_APP_ID org.tarnel.Tarnel)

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
install(FILES docs/tarnel.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
