# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack's External generator on the staged files, the same the installer packs:
#   vestrel-<version>-win64.msi  for deployment by Group Policy, made with Debian's msitools
#                                (wixl) from packaging/windows/vestrel.wxs.in
#   vestrel-<version>-win64.zip  the portable folder vestrel-<version>, to run from anywhere
set(MSI_UPGRADE_CODE ${CPACK_VESTREL_MSI_UPGRADE_CODE})
set(MSI_VERSION ${CPACK_PACKAGE_VERSION})
set(staged ${CPACK_TEMPORARY_DIRECTORY})
set(work ${CPACK_TOPLEVEL_DIRECTORY}/msi)
set(name ${CPACK_PACKAGE_FILE_NAME})
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})

find_program(WIXL wixl)
if(NOT WIXL)
    message(FATAL_ERROR "wixl is missing: apt-get install wixl")
endif()

# XML text: the staged names are ours, but a name with & or < still must not break the file.
function(xml_escape text out)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    string(REPLACE "\"" "&quot;" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# wixl writes only ASCII into the database's tables (its code page stays unset), so the
# Russian texts go in afterwards: the code page is set to Windows' Cyrillic one, then each text
# is written into its place.
set(russian_queries "")
function(russian_text table column key_column key text)
    if(text MATCHES "['\\]")
        message(FATAL_ERROR "msi: no quotes or backslashes in the MSI's texts: ${text}")
    endif()
    set_property(GLOBAL APPEND PROPERTY msi_russian
                 "UPDATE `${table}` SET `${column}` = '${text}' WHERE `${key_column}` = '${key}'")
endfunction()

# One component for each file, keyed by the file, in a tree of directories as staged. Ids are
# made from the paths, so each file keeps its component from one version to the next.
file(GLOB_RECURSE files RELATIVE ${staged} LIST_DIRECTORIES false ${staged}/*)
list(SORT files)
set(tree "")
set(components "")
function(directory_xml relative indent out)
    set(xml "")
    file(GLOB entries RELATIVE ${staged}/${relative} LIST_DIRECTORIES true ${staged}/${relative}*)
    list(SORT entries)
    foreach(entry ${entries})
        set(path ${relative}${entry})
        string(MD5 id "${path}")
        xml_escape("${entry}" shown)
        if(NOT entry MATCHES "^[ -~]+$") # wixl keeps ASCII only: named once it has finished
            if(IS_DIRECTORY ${staged}/${path})
                russian_text(Directory DefaultDir Directory d${id} "${entry}")
            else()
                russian_text(File FileName File f${id} "${entry}")
            endif()
            set(shown ${id})
        endif()
        if(IS_DIRECTORY ${staged}/${path})
            directory_xml(${path}/ "${indent}    " inner)
            string(APPEND xml "${indent}<Directory Id=\"d${id}\" Name=\"${shown}\">\n${inner}${indent}</Directory>\n")
        else()
            file(RELATIVE_PATH source ${work} ${staged}/${path}) # wixl takes no absolute paths
            xml_escape("${source}" source)
            string(APPEND xml "${indent}<Component Id=\"c${id}\" Guid=\"*\" Win64=\"yes\">\n")
            string(APPEND xml "${indent}    <File Id=\"f${id}\" Name=\"${shown}\" Source=\"${source}\" KeyPath=\"yes\"/>\n")
            if(DEFINED shortcut_${path})
                string(APPEND xml "${indent}    ${shortcut_${path}}\n")
            endif()
            string(APPEND xml "${indent}</Component>\n")
            set_property(GLOBAL APPEND PROPERTY msi_components c${id})
        endif()
    endforeach()
    set(${out} "${xml}" PARENT_SCOPE)
endfunction()
foreach(variable TITLE VESTREL_NAME PENNARD_NAME)
    xml_escape("${CPACK_VESTREL_${variable}}" MSI_${variable})
endforeach()
# Each program's Start-menu entry belongs to the program's own file, and goes with it.
foreach(program vestrel pennard)
    string(TOUPPER ${program} upper)
    set(shortcut_${program}.exe "<Shortcut Id=\"${program}_menu\" Directory=\"ProgramMenuFolder\" \
Name=\"${program}\" Description=\"${program}\" \
Target=\"[INSTALLDIR]${program}.exe\" WorkingDirectory=\"INSTALLDIR\" \
Icon=\"${program}.ico\" IconIndex=\"0\"/>")
    russian_text(Shortcut Name Shortcut ${program}_menu "${CPACK_VESTREL_${upper}_NAME}")
    russian_text(Shortcut Description Shortcut ${program}_menu "${CPACK_VESTREL_${upper}_COMMENT}")
endforeach()
# The installed notes, as the programs list's help link.
russian_text(CustomAction Target Action SetHelpLink "[INSTALLDIR]ПРОЧТИ.txt")
russian_text(Property Value Property ProductName "${CPACK_VESTREL_TITLE}")
russian_text(Property Value Property Manufacturer "${CPACK_PACKAGE_VENDOR}")
russian_text(Feature Title Feature Programs "${CPACK_VESTREL_TITLE}")
russian_text(LaunchCondition Description Condition "NOT WIX_DOWNGRADE_DETECTED"
             "На этом компьютере уже установлена более новая версия «${CPACK_VESTREL_TITLE}».")
russian_text(LaunchCondition Description Condition "Installed OR NOT EXE_COPY"
             "«${CPACK_VESTREL_TITLE}» уже установлены на этом компьютере установщиком vestrel-...-win64.exe. Удалите их в списке программ Windows и запустите установку снова.")
directory_xml("" "                    " MSI_FILES)
get_property(ids GLOBAL PROPERTY msi_components)
set(MSI_COMPONENT_REFS "")
foreach(id ${ids})
    string(APPEND MSI_COMPONENT_REFS "            <ComponentRef Id=\"${id}\"/>\n")
endforeach()

xml_escape("${CPACK_PACKAGE_VENDOR}" MSI_PUBLISHER)
file(COPY ${CPACK_VESTREL_ICONS}/vestrel.ico ${CPACK_VESTREL_ICONS}/pennard.ico DESTINATION ${work})
configure_file(${CMAKE_CURRENT_LIST_DIR}/vestrel.wxs.in ${work}/${name}.wxs @ONLY)

execute_process(COMMAND ${WIXL} --arch x64 -o ${name}.msi ${name}.wxs WORKING_DIRECTORY ${work}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "wixl failed on ${work}/${name}.wxs:\n${output}")
endif()

find_program(MSIBUILD msibuild)
if(NOT MSIBUILD)
    message(FATAL_ERROR "msibuild is missing: apt-get install msitools")
endif()
file(WRITE ${work}/_ForceCodepage.idt "\r\n\r\n1251\t_ForceCodepage\r\n")
# The summary, which Explorer and deployment tools show, in Russian: its texts are kept in the
# summary's own code page, so they are written in Windows' Cyrillic one.
string(CONCAT summary "PropertyId\tValue\r\ni2\tl255\r\n_SummaryInformation\tPropertyId\r\n"
    "1\t1251\r\n"
    "2\tУстановка и удаление «${CPACK_VESTREL_TITLE}»\r\n"
    "3\t${CPACK_VESTREL_TITLE} ${MSI_VERSION}\r\n"
    "4\t${CPACK_PACKAGE_VENDOR}\r\n"
    "5\tУстановщик, MSI\r\n"
    "6\t«${CPACK_VESTREL_VESTREL_NAME}» (vestrel.exe), «${CPACK_VESTREL_PENNARD_NAME}» (pennard.exe)\r\n"
    "7\tx64;1049\r\n")
file(WRITE ${work}/summary-utf8.idt "${summary}")
execute_process(COMMAND iconv -f UTF-8 -t CP1251 -o _SummaryInformation.idt summary-utf8.idt
                WORKING_DIRECTORY ${work} RESULT_VARIABLE status ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "msi: the summary is not in Windows' Cyrillic code page: ${output}")
endif()
get_property(queries GLOBAL PROPERTY msi_russian)
# The same version upgrades too (each build is a product of its own): one copy, one entry.
# (the upgrade row's attributes are part of its key, so it is written anew: 513 is migrate
# features, maximum version included).
list(APPEND queries
     "DELETE FROM `Upgrade` WHERE `ActionProperty` = 'WIX_UPGRADE_DETECTED'"
     "INSERT INTO `Upgrade` (`UpgradeCode`, `VersionMax`, `Attributes`, `ActionProperty`) \
VALUES ('{${MSI_UPGRADE_CODE}}', '${MSI_VERSION}', 513, 'WIX_UPGRADE_DETECTED')")
set(arguments -i _ForceCodepage.idt -i _SummaryInformation.idt)
foreach(query ${queries})
    list(APPEND arguments -q "${query}")
endforeach()
execute_process(COMMAND ${MSIBUILD} ${name}.msi ${arguments} WORKING_DIRECTORY ${work}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "msibuild could not write the Russian texts into ${name}.msi:\n${output}")
endif()

# The zip: the staged files in one folder named after the version alone.
string(REGEX REPLACE "-win64$" "" folder "${name}")
file(MAKE_DIRECTORY ${work}/zip)
file(COPY ${staged}/ DESTINATION ${work}/zip/${folder})
# The folder made here takes the staged files' time stamp too, so packing again makes the same zip.
execute_process(COMMAND touch --no-dereference --reference=${staged} ${work}/zip/${folder}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "could not set the time stamp of the zip's folder")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${work}/${name}.zip --format=zip ${folder}
                WORKING_DIRECTORY ${work}/zip RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "could not make ${name}.zip")
endif()

set(CPACK_EXTERNAL_BUILT_PACKAGES ${work}/${name}.msi ${work}/${name}.zip)
