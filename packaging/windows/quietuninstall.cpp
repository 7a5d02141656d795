// SPDX-License-Identifier: GPL-3.0-or-later
// The quiet uninstall command of the programs list's entry: runs the uninstaller beside it in
// place, waits for it, then takes away the uninstaller, itself and the folder, and only then
// returns, with the uninstaller's status. It opens no window of its own (no console either).
//
// The uninstaller cannot do the last step itself: it keeps its own file open while it runs.
// Windows keeps the file of this running program too, but lets it be moved: into the
// temporary folder, to be deleted at the next start.
//
// It uses nothing but the system's libraries, whose files are not in the folder it empties.
#include <windows.h>

namespace {

constexpr DWORD pathSize = 32768;
wchar_t self[pathSize];
wchar_t folder[pathSize];
wchar_t uninstaller[pathSize];
wchar_t commandLine[pathSize + 64];
wchar_t temporaryFolder[MAX_PATH + 1];
wchar_t movedSelf[MAX_PATH + 1];

// Appends the text to a buffer of the given size; false when it does not fit.
bool append(wchar_t *buffer, size_t size, const wchar_t *text)
{
    const size_t used = lstrlenW(buffer);
    const size_t more = lstrlenW(text);
    if (used + more >= size)
        return false;
    lstrcpyW(buffer + used, text);
    return true;
}

// The uninstaller's status, run in place (_?=) in the folder: the way it returns only when it
// has finished.
DWORD runUninstaller()
{
    commandLine[0] = 0;
    if (!append(commandLine, sizeof commandLine / sizeof *commandLine, L"\"") ||
        !append(commandLine, sizeof commandLine / sizeof *commandLine, uninstaller) ||
        !append(commandLine, sizeof commandLine / sizeof *commandLine, L"\" /S _?=") ||
        !append(commandLine, sizeof commandLine / sizeof *commandLine, folder))
        return ERROR_FILENAME_EXCED_RANGE;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(uninstaller, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return GetLastError();
    CloseHandle(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = ERROR_GEN_FAILURE;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    return status;
}

// Moves this program's file out of the folder, to go at the next start; where it cannot be
// moved (a temporary folder on another drive), the file and the folder go at the next start.
void removeSelfAndFolder()
{
    // Run from within the folder, this program would keep it as its working folder.
    if (GetTempPathW(MAX_PATH + 1, temporaryFolder))
        SetCurrentDirectoryW(temporaryFolder);
    if (temporaryFolder[0] && GetTempFileNameW(temporaryFolder, L"vst", 0, movedSelf) &&
        MoveFileExW(self, movedSelf, MOVEFILE_REPLACE_EXISTING)) {
        MoveFileExW(movedSelf, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
        RemoveDirectoryW(folder);
        return;
    }
    if (movedSelf[0])
        DeleteFileW(movedSelf);
    MoveFileExW(self, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    MoveFileExW(folder, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    const DWORD length = GetModuleFileNameW(nullptr, self, pathSize);
    if (length == 0 || length >= pathSize)
        return ERROR_FILENAME_EXCED_RANGE;
    lstrcpyW(folder, self);
    wchar_t *slash = folder + length;
    while (slash > folder && *slash != L'\\')
        --slash;
    *slash = 0;
    lstrcpyW(uninstaller, folder);
    if (!append(uninstaller, pathSize, L"\\Uninstall.exe"))
        return ERROR_FILENAME_EXCED_RANGE;
    if (GetFileAttributesW(uninstaller) == INVALID_FILE_ATTRIBUTES)
        return ERROR_FILE_NOT_FOUND;

    // An uninstaller that stopped (a program still running, say) has left everything in place.
    const DWORD status = runUninstaller();
    if (status != 0)
        return int(status);
    DeleteFileW(uninstaller);
    removeSelfAndFolder();
    return 0;
}
