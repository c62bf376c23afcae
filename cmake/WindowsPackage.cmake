# The Windows packages, built with tarnel.exe: a portable zip (tarnel.exe, help.html, README.txt)
# and an installer made with makensis from resources/win32/tarnel.nsi.
# TARNEL_LOGO_ICO: the application icon file (the LOGO resource), also the installer's icon.
find_program(TARNEL_MAKENSIS makensis REQUIRED)
find_program(TARNEL_ZIP_PROGRAM zip REQUIRED)

# The date the packages' files carry: SOURCE_DATE_EPOCH when the caller sets it, else the last
# commit's (a new commit configures the build again), else the top file's;
# -DTARNEL_SOURCE_DATE_EPOCH=... gives it outright.
if(NOT DEFINED TARNEL_SOURCE_DATE_EPOCH)
    if(DEFINED ENV{SOURCE_DATE_EPOCH})
        set(TARNEL_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
    else()
        execute_process(COMMAND git -C ${CMAKE_SOURCE_DIR} log -1 --format=%ct
                        OUTPUT_VARIABLE TARNEL_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                        ERROR_QUIET)
        execute_process(COMMAND git -C ${CMAKE_SOURCE_DIR} rev-parse --path-format=absolute
                                --git-path logs/HEAD
                        OUTPUT_VARIABLE tarnel_head_log OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        if(tarnel_head_log AND EXISTS ${tarnel_head_log})
            set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${tarnel_head_log})
        endif()
    endif()
    if(NOT TARNEL_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
        file(TIMESTAMP ${CMAKE_SOURCE_DIR}/CMakeLists.txt TARNEL_SOURCE_DATE_EPOCH "%s" UTC)
    endif()
endif()

set(TARNEL_PACKAGE_DIR ${CMAKE_BINARY_DIR}/package)
set(TARNEL_ZIP ${CMAKE_BINARY_DIR}/tarnel-${PROJECT_VERSION}-windows.zip)
set(TARNEL_SETUP ${CMAKE_BINARY_DIR}/tarnel-${PROJECT_VERSION}-setup.exe)
set(TARNEL_NSI ${CMAKE_SOURCE_DIR}/resources/win32/tarnel.nsi)

# Windows readers expect CRLF lines. The title's underline is as long as the title.
set(TARNEL_README_TITLE "Tarnel ${PROJECT_VERSION} for Windows")
string(LENGTH "${TARNEL_README_TITLE}" title_length)
string(REPEAT "=" ${title_length} TARNEL_README_UNDERLINE)
configure_file(${CMAKE_SOURCE_DIR}/resources/win32/README.txt.in ${TARNEL_PACKAGE_DIR}/README.txt
               @ONLY NEWLINE_STYLE CRLF)

add_custom_command(OUTPUT ${TARNEL_ZIP}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:tarnel> ${TARNEL_PACKAGE_DIR}/tarnel.exe
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/help.html ${TARNEL_PACKAGE_DIR}/help.html
    COMMAND ${CMAKE_COMMAND} -E copy ${TARNEL_LOGO_ICO} ${TARNEL_PACKAGE_DIR}/tarnel.ico
    # The same bytes from every build of one commit: fixed modes, the commit's date on every file
    # (the zip's members and the installer's File entries carry it), no owner or other Unix
    # attributes (zip -X), members in a fixed order and the date written in UTC.
    COMMAND chmod 0755 tarnel.exe
    COMMAND chmod 0644 help.html README.txt tarnel.ico
    COMMAND touch -d @${TARNEL_SOURCE_DATE_EPOCH} tarnel.exe help.html README.txt tarnel.ico
    COMMAND ${CMAKE_COMMAND} -E rm -f ${TARNEL_ZIP}
    COMMAND ${CMAKE_COMMAND} -E env TZ=UTC0 ${TARNEL_ZIP_PROGRAM} -X -q -9 ${TARNEL_ZIP}
            tarnel.exe help.html README.txt
    WORKING_DIRECTORY ${TARNEL_PACKAGE_DIR}
    DEPENDS tarnel ${CMAKE_BINARY_DIR}/help.html ${TARNEL_PACKAGE_DIR}/README.txt
            ${TARNEL_LOGO_ICO}
    COMMENT "Portable zip ${TARNEL_ZIP}"
    VERBATIM)

add_custom_command(OUTPUT ${TARNEL_SETUP}
    COMMAND ${TARNEL_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} -DSOURCE=${TARNEL_PACKAGE_DIR}
            -DOUTFILE=${TARNEL_SETUP} ${TARNEL_NSI}
    DEPENDS ${TARNEL_ZIP} ${TARNEL_NSI}
    COMMENT "Installer ${TARNEL_SETUP}"
    VERBATIM)

add_custom_target(windows-packages ALL DEPENDS ${TARNEL_ZIP} ${TARNEL_SETUP})
