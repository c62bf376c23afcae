# Unit tests in GoogleTest, built from Debian's sources (package googletest) with the project's
# own compiler: the portable core's test sources run natively on Linux and, cross-built for
# Windows, under Wine (each test program through `wine`, in a prefix inside the build folder,
# with no display, no print system and a HOME of its own).
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
# Its own warnings are not ours to mend: GCC 12 finds some in it when optimising for release.
foreach(target gtest gtest_main)
    target_compile_options(${target} PRIVATE -Wno-error)
endforeach()

if(WIN32)
    find_program(TARNEL_WINE wine REQUIRED)
    set(TARNEL_WINE_UNIT_ENV
        "WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix" "WINEDEBUG=-all"
        "WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=d"
        "HOME=${CMAKE_BINARY_DIR}/wine-home" "DISPLAY=" "WAYLAND_DISPLAY="
        "CUPS_SERVER=/nonexistent")
    # Made once per build folder (a few seconds), ended after the tests. Its graphics driver is
    # Wine's null driver: windows are made and answer messages, with no display at all. One
    # wineserver then stays up for all the tests (ended by wine_prefix_stop, or a minute after the
    # last Wine program of an interrupted run), so that tests starting together never race to
    # start a server of their own or reach one that is ending; the prefix's own processes start
    # here too, away from any test's output, which they would otherwise hold open.
    add_test(NAME wine_prefix COMMAND sh -c "(test -d \"$WINEPREFIX/drive_c\" || wineboot -i) && \
wine reg add 'HKCU\\Software\\Wine\\Drivers' /v Graphics /d null /f >/dev/null && wineserver -w && \
{ wineserver -p60 && wineboot; } >/dev/null 2>&1 </dev/null")
    # Debian's Wine makes the server's socket folder in /tmp under a new name each time and names
    # it in the prefix's file "wineserver"; it is removed once the server has ended.
    add_test(NAME wine_prefix_stop COMMAND sh -c "wineserver -k; wineserver -w; \
folder=$(cat \"$WINEPREFIX/wineserver\" 2>/dev/null); case $folder in \
wine-*/* | *..*) ;; wine-?*) rm -rf \"/tmp/$folder\" ;; esac; true")
    set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine_prefix LABELS unit
                         ENVIRONMENT "${TARNEL_WINE_UNIT_ENV}" TIMEOUT 120)
    set_tests_properties(wine_prefix_stop PROPERTIES FIXTURES_CLEANUP wine_prefix LABELS unit
                         ENVIRONMENT "${TARNEL_WINE_UNIT_ENV}")
endif()

# Checks of the core's results shared by the tests of several folders, on both editions.
add_library(tarnel_core_test_support STATIC ${CMAKE_CURRENT_LIST_DIR}/support/perfect_maze.cpp)
target_include_directories(tarnel_core_test_support PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(tarnel_core_test_support PUBLIC tarnel_maze)

# A GoogleTest unit test, of the portable core or of one edition's own code:
# tarnel_add_gtest(NAME SOURCES ... LIBS ...)
function(tarnel_add_gtest name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE GTest::gtest_main ${T_LIBS} tarnel_core_test_support)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    if(WIN32)
        add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    else()
        add_test(NAME ${name} COMMAND ${TARNEL_SEALED_RUN} $<TARGET_FILE:${name}> --gtest_brief=1)
    endif()
    set_tests_properties(${name} PROPERTIES LABELS unit TIMEOUT 300)
    if(WIN32)
        target_link_options(${name} PRIVATE -static)
        set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${TARNEL_WINE})
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine_prefix
                             ENVIRONMENT "${TARNEL_WINE_UNIT_ENV}")
    endif()
endfunction()
