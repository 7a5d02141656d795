# SPDX-License-Identifier: GPL-3.0-or-later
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

# Each program's version resource: its Russian name as the file description, the package's
# name, version, publisher and copyright line.
function(add_version_resource target description)
    set(rc_name ${target})
    set(rc_file ${target}.exe)
    set(rc_description "${description}")
    set(rc ${PROJECT_BINARY_DIR}/versioninfo/${target}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/versioninfo.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
endfunction()
add_version_resource(vestrel "${VESTREL_VESTREL_NAME}")
add_version_resource(pennard "${VESTREL_PENNARD_NAME}")

# The licences, beside the programs: the project's own in LICENSE.txt, those of what the
# packages ship from others (Qt, the compiler's runtime) in licenses/, each with where its
# source is; the Debian packages these came from on the build machine name the versions.
# ПРОЧТИ.txt says which file starts which program. Texts a person opens are written with
# Windows' line ends.
function(debian_package_of file package_out source_out)
    execute_process(COMMAND dpkg-query -S ${file} OUTPUT_VARIABLE owner RESULT_VARIABLE status
                    ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    string(REGEX REPLACE ":.*" "" owner "${owner}")
    if(NOT status EQUAL 0 OR owner STREQUAL "")
        message(FATAL_ERROR "no Debian package holds ${file}")
    endif()
    execute_process(COMMAND dpkg-query -W "-f=\${binary:Package} \${Version}\n\${source:Package}=\${source:Version}" ${owner}
                    OUTPUT_VARIABLE lines OUTPUT_STRIP_TRAILING_WHITESPACE)
    string(REPLACE "\n" ";" lines "${lines}")
    list(GET lines 0 package)
    list(GET lines 1 source)
    set(${package_out} ${package} PARENT_SCOPE)
    set(${source_out} ${source} PARENT_SCOPE)
endfunction()

function(debian_copyright_of package out)
    set(file /usr/share/doc/${package}/copyright)
    if(NOT EXISTS ${file})
        message(FATAL_ERROR "${file} is missing: the Windows packages need its licences")
    endif()
    set(${out} ${file} PARENT_SCOPE)
endfunction()

set(licenses ${CMAKE_INSTALL_BINDIR}/licenses)
set(notices ${PROJECT_BINARY_DIR}/notices)

# Qt: the version of the host's Qt is that of the Windows one (both from one Debian source).
execute_process(COMMAND dpkg-query -W "-f=\${source:Version}" qt6-base-dev
                OUTPUT_VARIABLE qt_debian_version OUTPUT_STRIP_TRAILING_WHITESPACE)
set(QT_VERSION ${Qt6_VERSION})
string(JOIN "\n" qt_files "  Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll,"
       "  platforms/qwindows.dll, styles/qwindowsvistastyle.dll, translations/qtbase_ru.qm")
file(READ ${PROJECT_SOURCE_DIR}/scripts/windows-qt.sh script)
string(REGEX MATCH "\noptions=\\(([^)]*)\\)" _ "${script}")
string(REGEX REPLACE "\n *#[^\n]*" "" qt_options "${CMAKE_MATCH_1}")
string(REGEX REPLACE "\n *" "\n    " qt_options "${qt_options}")
string(STRIP "${qt_options}" qt_options)
set(qt_options "    ${qt_options}")
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
file(REAL_PATH "${runtime}" runtime)
debian_package_of(${runtime} gcc_runtime_package gcc_runtime_source_version)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll
                OUTPUT_VARIABLE winpthreads OUTPUT_STRIP_TRAILING_WHITESPACE)
file(REAL_PATH "${winpthreads}" winpthreads)
debian_package_of(${winpthreads} winpthreads_package winpthreads_source_version)
file(REAL_PATH "${CMAKE_CXX_COMPILER}" compiler)
debian_package_of(${compiler} compiler_package _)

configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/qt-notice.txt ${notices}/Qt.txt
               @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/mingw-notice.txt ${notices}/MinGW-w64.txt
               @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/readme-ru.txt ${notices}/readme-ru.txt
               @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${notices}/LICENSE.txt COPYONLY)
debian_copyright_of(libqt6core6 qt_copyright)
string(REGEX REPLACE " .*" "" gcc_runtime_name "${gcc_runtime_package}")
string(REGEX REPLACE " .*" "" winpthreads_name "${winpthreads_package}")
debian_copyright_of(${gcc_runtime_name} gcc_copyright)
debian_copyright_of(${winpthreads_name} winpthreads_copyright)

install(FILES ${notices}/LICENSE.txt DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${notices}/readme-ru.txt DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME ПРОЧТИ.txt)
install(FILES ${notices}/Qt.txt ${notices}/MinGW-w64.txt DESTINATION ${licenses})
install(FILES /usr/share/common-licenses/LGPL-3 DESTINATION ${licenses} RENAME LGPL-3.0.txt)
install(FILES /usr/share/common-licenses/GPL-3 DESTINATION ${licenses} RENAME GPL-3.0.txt)
install(FILES ${qt_copyright} DESTINATION ${licenses} RENAME Qt6-copyright.txt)
install(FILES ${gcc_copyright} DESTINATION ${licenses} RENAME gcc-runtime-copyright.txt)
install(FILES ${winpthreads_copyright} DESTINATION ${licenses} RENAME mingw-w64-copyright.txt)
