# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack on the staged files before each Windows package is made: gives every file and
# folder one time stamp, so the installer, the MSI and the zip install the same files with the
# same times, and packing again at another hour makes the same zip.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(time "@$ENV{SOURCE_DATE_EPOCH}")
else()
    set(time "${CPACK_VESTREL_RELEASE_TIME}")
endif()
execute_process(COMMAND find . -exec touch --no-dereference --date=${time} {} +
                WORKING_DIRECTORY ${CPACK_TEMPORARY_DIRECTORY}
                RESULT_VARIABLE status ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "could not set the time stamps of the staged files: ${output}")
endif()
