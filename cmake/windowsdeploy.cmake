# SPDX-License-Identifier: GPL-3.0-or-later
# On Windows the programs take along everything they need, into the folder beside them: Qt's
# libraries, the platform plugin that opens windows, the native style, Qt's Russian
# translations, and the runtime libraries of the MinGW-w64 compiler that built it all.
# Libraries are shipped stripped of their debugging information (a third of Qt's size, nine
# tenths of the C++ runtime's); the build keeps the stripped copies in runtime/. Stripping would
# stamp them with the hour it ran: they get no time stamp, as the programs, so that stripping
# again makes the same bytes.
set(shipped)
function(ship_stripped destination library)
    get_filename_component(name ${library} NAME)
    set(copy ${PROJECT_BINARY_DIR}/runtime/${destination}/${name})
    add_custom_command(OUTPUT ${copy}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/runtime/${destination}
                       COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0
                               ${CMAKE_STRIP} --strip-unneeded -o ${copy} ${library}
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

# The programs are linked stripped as well, so the installer, the MSI and the zip all carry
# these very files, byte for byte: packing copies them and strips nothing.
foreach(program vestrel pennard)
    target_link_options(${program} PRIVATE -s)
endforeach()

# The quiet uninstall command of the installer's programs-list entry; the installer alone
# carries it (packaging/windows/NSIS.template.in). Linked statically: it runs while the folder
# with the C++ runtime's libraries is emptied.
add_executable(QuietUninstall WIN32 ${PROJECT_SOURCE_DIR}/packaging/windows/quietuninstall.cpp)
set_target_properties(QuietUninstall PROPERTIES AUTOMOC OFF
                      RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
target_link_options(QuietUninstall PRIVATE -municode -s -static)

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
add_version_resource(QuietUninstall "Тихое удаление «${VESTREL_TITLE}»")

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

# windows_text(<source> <name>): the text as notices/<name>, with Windows' line ends whatever
# its own are (Notepad before Windows 10 shows a text with Unix ones as one long line).
set(texts)
function(windows_text source name)
    set(output ${notices}/${name})
    add_custom_command(OUTPUT ${output}
                       COMMAND ${CMAKE_COMMAND} -DSOURCE=${source} -DOUTPUT=${output}
                               -P ${PROJECT_SOURCE_DIR}/cmake/windowstext.cmake
                       DEPENDS ${source} ${PROJECT_SOURCE_DIR}/cmake/windowstext.cmake VERBATIM)
    set(texts ${texts} ${output} PARENT_SCOPE)
endfunction()

foreach(notice qt-notice mingw-notice readme-ru)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/${notice}.txt
                   ${notices}/configured/${notice}.txt @ONLY)
endforeach()
debian_copyright_of(libqt6core6 qt_copyright)
string(REGEX REPLACE " .*" "" gcc_runtime_name "${gcc_runtime_package}")
string(REGEX REPLACE " .*" "" winpthreads_name "${winpthreads_package}")
debian_copyright_of(${gcc_runtime_name} gcc_copyright)
debian_copyright_of(${winpthreads_name} winpthreads_copyright)

windows_text(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt)
windows_text(${notices}/configured/readme-ru.txt ПРОЧТИ.txt)
windows_text(${notices}/configured/qt-notice.txt Qt.txt)
windows_text(${notices}/configured/mingw-notice.txt MinGW-w64.txt)
windows_text(/usr/share/common-licenses/LGPL-3 LGPL-3.0.txt)
windows_text(/usr/share/common-licenses/GPL-3 GPL-3.0.txt)
windows_text(${qt_copyright} Qt6-copyright.txt)
windows_text(${gcc_copyright} gcc-runtime-copyright.txt)
windows_text(${winpthreads_copyright} mingw-w64-copyright.txt)
add_custom_target(windows_texts ALL DEPENDS ${texts})

install(FILES ${notices}/LICENSE.txt ${notices}/ПРОЧТИ.txt DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${notices}/Qt.txt ${notices}/MinGW-w64.txt ${notices}/LGPL-3.0.txt
              ${notices}/GPL-3.0.txt ${notices}/Qt6-copyright.txt
              ${notices}/gcc-runtime-copyright.txt ${notices}/mingw-w64-copyright.txt
        DESTINATION ${licenses})
