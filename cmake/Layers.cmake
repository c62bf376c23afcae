# Libraries in layers. Each library sees only its own headers and those of the libraries it
# uses: its headers are linked into a folder of its own in the build tree, and that folder is
# its only include path. An include of a header from a layer above (or beside) it does not
# compile.
#
# tarnel_library(NAME [SOURCES files...] [HEADERS files...] [USES targets...])
# HEADERS are paths from the calling folder; a platform folder's library may name the portable
# headers it defines with ../name.h. Includes are written from the source root: "maze/fit.h".
function(tarnel_library name)
    cmake_parse_arguments(L "" "" "SOURCES;HEADERS;USES" ${ARGN})
    set(root ${CMAKE_BINARY_DIR}/include/${name})
    file(REMOVE_RECURSE ${root})
    foreach(header IN LISTS L_HEADERS)
        cmake_path(ABSOLUTE_PATH header BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE
                   OUTPUT_VARIABLE source)
        cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE path)
        cmake_path(GET path PARENT_PATH folder)
        file(MAKE_DIRECTORY ${root}/${folder})
        file(CREATE_LINK ${source} ${root}/${path} SYMBOLIC)
    endforeach()
    if(L_SOURCES)
        add_library(${name} STATIC ${L_SOURCES} ${L_HEADERS})
        target_include_directories(${name} PUBLIC ${root})
        target_link_libraries(${name} PUBLIC ${L_USES})
    else()
        add_library(${name} INTERFACE ${L_HEADERS})
        target_include_directories(${name} INTERFACE ${root})
        target_link_libraries(${name} INTERFACE ${L_USES})
    endif()
endfunction()

# Adds the calling folder's code for the chosen platform (qt/, win32/), if the folder has any.
macro(tarnel_add_platform_folder)
    if(TARNEL_PLATFORM_FOLDER AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${TARNEL_PLATFORM_FOLDER})
        add_subdirectory(${TARNEL_PLATFORM_FOLDER})
    endif()
endmacro()
