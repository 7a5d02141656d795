# On Windows the programs take along everything they need, into the folder beside them: Qt's
# libraries, the platform plugin that opens windows, the native style, Qt's Russian
# translations, and the runtime libraries of the MinGW-w64 compiler that built it all.
# Libraries are shipped stripped of their debugging information (a third of Qt's size, nine
# tenths of the C++ runtime's); the build keeps the stripped copies in runtime/.
set(shipped)
function(ship_stripped destination library)
    get_filename_component(name ${library} NAME)
    set(copy ${PROJECT_BINARY_DIR}/runtime/${destination}/${name})
    add_custom_command(OUTPUT ${copy}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/runtime/${destination}
                       COMMAND ${CMAKE_STRIP} --strip-unneeded -o ${copy} ${library}
                       DEPENDS ${library} VERBATIM)
    install(FILES ${copy} DESTINATION ${CMAKE_INSTALL_BINDIR}/${destination})
    set(shipped ${shipped} ${copy} PARENT_SCOPE)
endfunction()

function(qt_library_file target out)
    get_target_property(file ${target} IMPORTED_LOCATION_RELEASE)
    if(NOT file)
        get_target_property(file ${target} IMPORTED_LOCATION)
    endif()
    set(${out} ${file} PARENT_SCOPE)
endfunction()

foreach(target Core Gui Widgets)
    qt_library_file(Qt6::${target} file)
    ship_stripped(. ${file})
endforeach()
qt_library_file(Qt6::QWindowsIntegrationPlugin file)
ship_stripped(platforms ${file})
qt_library_file(Qt6::QWindowsVistaStylePlugin file)
ship_stripped(styles ${file})

foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                    OUTPUT_VARIABLE file OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${file}" OR NOT EXISTS "${file}")
        message(FATAL_ERROR "${runtime} of the compiler's runtime not found")
    endif()
    file(REAL_PATH "${file}" file)
    ship_stripped(. ${file})
endforeach()
add_custom_target(windows_runtime ALL DEPENDS ${shipped})

# Qt's own texts (standard buttons, context menus of text boxes) in Russian, from the
# translations of the same Qt version on the build machine. Qt finds its folders beside the
# programs by itself, since its libraries are there too (QLibraryInfo needs no qt.conf).
find_file(VESTREL_QT_TRANSLATION_RU qtbase_ru.qm
          PATHS /usr/share/qt6/translations NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT VESTREL_QT_TRANSLATION_RU)
    message(FATAL_ERROR "qtbase_ru.qm not found: install qt6-translations-l10n")
endif()
install(FILES ${VESTREL_QT_TRANSLATION_RU} DESTINATION ${CMAKE_INSTALL_BINDIR}/translations)
