# SPDX-License-Identifier: GPL-3.0-or-later
# Shared build settings and the helpers every folder uses.

set(TARNWICK_WARNINGS
    -Wall -Wextra -Wshadow -Wold-style-cast -Woverloaded-virtual -Wsuggest-override
    -Wmissing-declarations)
if(TARNWICK_WERROR)
    list(APPEND TARNWICK_WARNINGS -Werror)
endif()

if(TARNWICK_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# The fuzzers stop at the first report of any sanitizer, so that a run with a report fails.
if(TARNWICK_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
endif()

# tarnwick_library(<name> [DEPS <targets>...] [PACKAGES <pkg-config modules>...])
# One library per folder, made of every .cpp in the folder (not its subfolders). A folder that has no
# sources yet is an interface library, so the layers above can already link it.
function(tarnwick_library name)
    cmake_parse_arguments(ARG "" "" "DEPS;PACKAGES" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
        target_compile_options(${name} PRIVATE ${TARNWICK_WARNINGS})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
        set(scope PUBLIC)
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
        set(scope INTERFACE)
    endif()
    foreach(pkg ${ARG_PACKAGES})
        string(MAKE_C_IDENTIFIER ${pkg} id)
        pkg_check_modules(PKG_${id} REQUIRED IMPORTED_TARGET ${pkg})
        target_link_libraries(${name} ${scope} PkgConfig::PKG_${id})
    endforeach()
endfunction()

# tarnwick_tool(<name> [DEPS <targets>...])
# A content tool made of every .cpp in its folder, written to build/tools/. Its name must differ from its
# folder's name, which is already taken there by the folder's build directory.
function(tarnwick_tool name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_executable(${name} ${sources})
    target_compile_options(${name} PRIVATE ${TARNWICK_WARNINGS})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
endfunction()

# tarnwick_data(<target> OUTPUT <files>... COMMAND <command line> DEPENDS <files or targets>...)
# A data file built at build time by a tool. Every such target is part of `data`, which the game needs.
function(tarnwick_data target)
    cmake_parse_arguments(ARG "" "" "OUTPUT;COMMAND;DEPENDS" ${ARGN})
    add_custom_command(OUTPUT ${ARG_OUTPUT} COMMAND ${ARG_COMMAND} DEPENDS ${ARG_DEPENDS}
                       COMMENT "Building ${target}" VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${ARG_OUTPUT})
    set_property(GLOBAL APPEND PROPERTY TARNWICK_DATA_TARGETS ${target})
endfunction()

function(tarnwick_finish_data)
    get_property(targets GLOBAL PROPERTY TARNWICK_DATA_TARGETS)
    add_custom_target(data ALL)
    if(targets)
        add_dependencies(data ${targets})
    endif()
endfunction()

# Every subfolder with a CMakeLists.txt, so tools and tests can be added without touching a list.
function(tarnwick_add_subfolders)
    file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
    list(SORT children)
    foreach(child ${children})
        if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()
