# SPDX-License-Identifier: GPL-3.0-or-later
# qt_libraries_first(TARGET): on Linux the program names Qt's own libraries and the C and C++
# libraries before any other it needs directly (fontconfig, Qt's bus library). The loader looks
# every symbol up in the libraries in the order the program names them, the platform plugin's
# too when Qt loads it, and nearly every symbol looked up at start is in Qt or in the C and C++
# libraries: with the others ahead, each of those lookups passes them first (some 0.6 M
# instructions at start-up).
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(VESTREL_RUNTIME_LIBRARIES)
    # The files themselves: libc.so and libm.so are linker scripts, whose libraries the linker
    # names only where the link needs them first.
    foreach(library libstdc++.so.6 libgcc_s.so.1 libc.so.6)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
                        OUTPUT_VARIABLE file OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(IS_ABSOLUTE "${file}" AND EXISTS "${file}")
            list(APPEND VESTREL_RUNTIME_LIBRARIES "${file}")
        endif()
    endforeach()
endif()

function(qt_libraries_first target)
    if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
        return()
    endif()
    get_target_property(libraries ${target} LINK_LIBRARIES)
    # As files: CMake would move the targets after every library that links them.
    set(first)
    foreach(library Qt6::Widgets Qt6::Gui Qt6::Core)
        list(APPEND first "$<TARGET_LINKER_FILE:${library}>")
    endforeach()
    if(VESTREL_RUNTIME_LIBRARIES)
        # Named here even before the program's own code needs them.
        list(APPEND first -Wl,--push-state,--no-as-needed ${VESTREL_RUNTIME_LIBRARIES}
             -Wl,--pop-state)
    endif()
    set_property(TARGET ${target} PROPERTY LINK_LIBRARIES ${first} ${libraries})
endfunction()
