# SPDX-License-Identifier: GPL-3.0-or-later
# Both programs in one package: on Linux a Debian package
#   cpack --config build/CPackConfig.cmake -G DEB
# on Windows an installer, an MSI and a portable zip
#   cpack --config build-windows/CPackConfig.cmake
set(CPACK_PACKAGE_NAME vestrel)
set(CPACK_PACKAGE_VENDOR "${VESTREL_PUBLISHER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${VESTREL_TITLE}: Morse code trainer and signal flags")
set(CPACK_PACKAGE_DESCRIPTION "Two programs for a school informatics class, every text in Russian.\n\
vestrel (${VESTREL_VESTREL_NAME}) trains reading and writing Russian words in\n\
Morse code, with decoding and encoding tests of five questions each.\n\
pennard (${VESTREL_PENNARD_NAME}) shows a board of 32 naval signal flags.")
set(CPACK_PACKAGE_CONTACT "${VESTREL_CONTACT}")

if(WIN32)
    # vestrel-1.0.0-win64.exe, .msi and .zip: the installer (packaging/windows/NSIS.template.in),
    # the MSI for deployment by Group Policy (packaging/windows/msi.cmake), and the portable
    # folder vestrel-1.0.0 in a zip.
    set(CPACK_GENERATOR NSIS External)
    set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-win64)
    set(CPACK_PACKAGE_INSTALL_DIRECTORY vestrel)
    set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY vestrel)
    set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/windows)
    set(CPACK_NSIS_MUI_ICON ${PROJECT_BINARY_DIR}/icons/vestrel.ico)
    set(CPACK_NSIS_MUI_UNIICON ${PROJECT_BINARY_DIR}/icons/vestrel.ico)
    set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${PROJECT_SOURCE_DIR}/packaging/windows/msi.cmake)
    set(CPACK_EXTERNAL_ENABLE_STAGING ON)
    # Every package carries the build's own files (stripped when built), with one time stamp:
    # that of $SOURCE_DATE_EPOCH when packing, else the release day's.
    set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/windows/filetimes.cmake)
    set(CPACK_VESTREL_RELEASE_TIME "${VESTREL_RELEASE_DATE} 00:00:00 UTC")
    # The identity, for the installer's and the MSI's scripts.
    set(CPACK_VESTREL_TITLE "${VESTREL_TITLE}")
    set(CPACK_VESTREL_VESTREL_NAME "${VESTREL_VESTREL_NAME}")
    set(CPACK_VESTREL_PENNARD_NAME "${VESTREL_PENNARD_NAME}")
    set(CPACK_VESTREL_VESTREL_COMMENT "${VESTREL_VESTREL_COMMENT}")
    set(CPACK_VESTREL_PENNARD_COMMENT "${VESTREL_PENNARD_COMMENT}")
    set(CPACK_VESTREL_COPYRIGHT "${VESTREL_COPYRIGHT}")
    set(CPACK_VESTREL_VERSION4 ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
    set(CPACK_VESTREL_LICENSE_PAGE ${PROJECT_SOURCE_DIR}/LICENSE)
    set(CPACK_VESTREL_ICONS ${PROJECT_BINARY_DIR}/icons)
    set(CPACK_VESTREL_QUIET_UNINSTALL ${PROJECT_BINARY_DIR}/QuietUninstall.exe)
    # The same for every version, for ever: how Windows knows a newer MSI replaces this one.
    set(CPACK_VESTREL_MSI_UPGRADE_CODE 1CF72EB8-3A70-4F7B-A558-BE0C7F40FD74)
    include(CPack)
    return()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # vestrel_1.0.0_amd64.deb
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Debian 12's packages: the libraries at the versions dpkg-shlibdeps finds for both programs,
# the platform plugins Qt needs to open a window, Qt's own texts in Russian (message-box
# buttons, a text box's menu), and the fonts with Cyrillic glyphs that stand in for the faces
# the windows ask for.
string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6 (>= 2.34)"
    "libgcc-s1 (>= 3.0)"
    "libstdc++6 (>= 5)"
    "libqt6core6 (>= 6.4.0)"
    "libqt6gui6 (>= 6.4.0)"
    "libqt6widgets6 (>= 6.4.0)"
    "qt6-qpa-plugins"
    "qt6-translations-l10n"
    "fonts-liberation2"
    "fonts-dejavu-core"
    "fonts-paratype")

include(CPack)
