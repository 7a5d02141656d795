# SPDX-License-Identifier: GPL-3.0-or-later
# add_program_icons(<target> [ICONS_OF <program>]): builds the program's icon, in the sizes its
# desktop menu entry installs, into the target as a resource, where its windows take their
# title-bar icon from. ICONS_OF names the program whose icons another target (a benchmark's
# copy of the program) carries; it defaults to the target itself.
# On Windows it also gives the executable an icon resource (what Explorer, the taskbar and
# shortcuts show), made at build time from the same pictures into icons/<program>.ico.
function(add_program_icons target)
    cmake_parse_arguments(ARG "" "ICONS_OF" "" ${ARGN})
    set(program ${target})
    if(ARG_ICONS_OF)
        set(program ${ARG_ICONS_OF})
    endif()
    if(NOT EMSCRIPTEN)
        set(icons)
        foreach(size 32 48 64)
            list(APPEND icons ${PROJECT_SOURCE_DIR}/packaging/icons/${program}-${size}.png)
        endforeach()
        qt_add_resources(${target} "${target}_${program}_icons" PREFIX "/icons"
                         BASE ${PROJECT_SOURCE_DIR}/packaging/icons FILES ${icons})
    endif()
    if(UNIX AND NOT APPLE)
        # The title-bar size also as raw pixels, stored uncompressed: X11 windows and the web
        # page's title bars take it as it is (shellcore/programicon.h); the page needs no other.
        qt_add_resources(${target} "${target}_${program}_rawicon" PREFIX "/icons"
                         OPTIONS -no-compress BASE ${PROJECT_SOURCE_DIR}/packaging/icons
                         FILES ${PROJECT_SOURCE_DIR}/packaging/icons/${program}-32.rgba)
    endif()

    if(WIN32)
        find_program(VESTREL_ICOTOOL icotool REQUIRED)
        set(pictures ${PROJECT_SOURCE_DIR}/packaging/icons/${program})
        set(ico ${PROJECT_BINARY_DIR}/icons/${program}.ico)
        # The small sizes as bitmaps, the 256-pixel one as PNG, as Windows keeps them itself.
        add_custom_command(
            OUTPUT ${ico}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons
            COMMAND ${VESTREL_ICOTOOL} --create --output=${ico} ${pictures}-32.png
                    ${pictures}-48.png ${pictures}-64.png ${pictures}-128.png
                    --raw=${pictures}-256.png
            DEPENDS ${pictures}-32.png ${pictures}-48.png ${pictures}-64.png
                    ${pictures}-128.png ${pictures}-256.png
            VERBATIM)
        set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_icon.rc)
        file(GENERATE OUTPUT ${rc} CONTENT "1 ICON \"${ico}\"\n")
        set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${ico})
        target_sources(${target} PRIVATE ${rc} ${ico})
    endif()
endfunction()
