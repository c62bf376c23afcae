# The Windows edition's help page: the help page's sections up to its settings section, then
# the Windows settings section (docs/help-windows-settings.html), so both pages share their look
# and their common text. Written at configure time, only when it changes.
function(tarnel_windows_help_page output)
    set(common_page ${CMAKE_SOURCE_DIR}/docs/help.html)
    set(windows_part ${CMAKE_SOURCE_DIR}/docs/help-windows-settings.html)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${common_page} ${windows_part})
    file(READ ${common_page} page)
    file(READ ${windows_part} windows)
    string(FIND "${page}" "<h2>Where settings are kept</h2>" at)
    if(at LESS 0)
        message(FATAL_ERROR "${common_page} has no section \"Where settings are kept\"")
    endif()
    string(SUBSTRING "${page}" 0 ${at} common)
    file(WRITE ${output}.new "${common}${windows}")
    configure_file(${output}.new ${output} COPYONLY)
    file(REMOVE ${output}.new)
endfunction()
