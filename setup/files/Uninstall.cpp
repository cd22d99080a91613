#include "InstallFiles.h"

#include <tlhelp32.h>

#include <algorithm>

#include "InstallList.h"
#include "Shortcuts.h"

namespace {

bool Exists(const CString& path) { return ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

bool Contains(const std::vector<CString>& list, const CString& item)
{
    for (const CString& entry : list) {
        if (entry.CompareNoCase(item) == 0)
            return true;
    }
    return false;
}

// The running programs (other than this one) that have one of the files
// loaded, and which of the files they hold.
void FindLoadedFiles(const std::vector<CString>& paths, FilesInUse* inUse)
{
    HANDLE processes = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (processes == INVALID_HANDLE_VALUE)
        return;
    PROCESSENTRY32 process{};
    process.dwSize = sizeof process;
    const DWORD self = ::GetCurrentProcessId();
    for (BOOL more = ::Process32First(processes, &process); more; more = ::Process32Next(processes, &process)) {
        if (process.th32ProcessID == self || process.th32ProcessID == 0)
            continue;
        HANDLE modules = ::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, process.th32ProcessID);
        if (modules == INVALID_HANDLE_VALUE)
            continue;   // a system process, or one of another bitness
        MODULEENTRY32 module{};
        module.dwSize = sizeof module;
        for (BOOL next = ::Module32First(modules, &module); next; next = ::Module32Next(modules, &module)) {
            for (const CString& path : paths) {
                if (path.CompareNoCase(module.szExePath) != 0)
                    continue;
                if (!Contains(inUse->files, path))
                    inUse->files.push_back(path);
                if (!Contains(inUse->programs, process.szExeFile))
                    inUse->programs.push_back(process.szExeFile);
            }
        }
        ::CloseHandle(modules);
    }
    ::CloseHandle(processes);
}

// The files of a removal, each held open so that no other program opens it
// between the check and the removal.
class HeldFiles {
public:
    ~HeldFiles() { Release(); }

    // Opens every file that is there for this program alone; a file that
    // cannot be opened so is in use (added to inUse).
    void Hold(const std::vector<CString>& paths, FilesInUse* inUse)
    {
        for (const CString& path : paths) {
            HANDLE file = ::CreateFileA(path, GENERIC_READ | DELETE, FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
            if (file != INVALID_HANDLE_VALUE) {
                held_.push_back({path, file});
                continue;
            }
            DWORD error = ::GetLastError();
            if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND && !Contains(inUse->files, path))
                inUse->files.push_back(path);
        }
    }

    // Deletes the held files (they go as the handles close); answers the
    // ones that would not go.
    std::vector<CString> DeleteAll()
    {
        std::vector<CString> refused;
        for (const Held& file : held_) {
            if (!::DeleteFileA(file.path))
                refused.push_back(file.path);
        }
        Release();
        return refused;
    }

    void Release()
    {
        for (const Held& file : held_)
            ::CloseHandle(file.handle);
        held_.clear();
    }

private:
    struct Held {
        CString path;
        HANDLE handle;
    };
    std::vector<Held> held_;
};

// The names of what is in the folder (files and folders).
std::vector<CString> FolderContents(const CString& folder)
{
    std::vector<CString> names;
    WIN32_FIND_DATAA found{};
    HANDLE search = ::FindFirstFileA(folder + "\\*", &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (strcmp(found.cFileName, ".") != 0 && strcmp(found.cFileName, "..") != 0)
            names.push_back(found.cFileName);
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
    std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    return names;
}

// The files a removal of the copy takes from its folder: the files the
// install wrote that are still as it wrote them, and the settings and help
// index files the suite's programs keep there.
std::vector<CString> FilesToRemove(const InstalledCopy& copy)
{
    std::vector<CString> paths;
    if (copy.listsFiles) {
        for (const InstalledFile& file : copy.files) {
            CString path = copy.folder + "\\" + file.name;
            if (IsInstalledFile(path, file.size, true))
                paths.push_back(path);
        }
    } else {
        for (size_t i = 0; i < kInstallFileCount; ++i) {
            CString path = copy.folder + "\\" + kInstallFiles[i];
            if (IsInstalledFile(path, 0, false))
                paths.push_back(path);
        }
    }
    for (size_t i = 0; i < kInstallFolderExtraCount; ++i) {
        CString path = copy.folder + "\\" + kInstallFolderExtras[i];
        if (Exists(path))
            paths.push_back(path);
    }
    return paths;
}

}  // namespace

void DeleteFileInFolder(const CString& folder, const char* name)
{
    if (!folder.IsEmpty())
        ::DeleteFileA(folder + "\\" + name);
}

bool IsInstalledFile(const CString& path, DWORD size, bool sizeKnown)
{
    WIN32_FIND_DATAA found{};
    HANDLE search = ::FindFirstFileA(path, &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    ::FindClose(search);
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || found.nFileSizeHigh != 0)
        return false;
    if (sizeKnown && found.nFileSizeLow != size)
        return false;
    // The stamp is local time turned into universal time with the bias of
    // the day of the install: a change of summer time since moves it by an
    // hour (half an hour in some zones), and FAT keeps times to 2 seconds.
    FILETIME stamp = InstallFileTime();
    ULARGE_INTEGER written{}, expected{};
    written.LowPart = found.ftLastWriteTime.dwLowDateTime;
    written.HighPart = found.ftLastWriteTime.dwHighDateTime;
    expected.LowPart = stamp.dwLowDateTime;
    expected.HighPart = stamp.dwHighDateTime;
    const ULONGLONG tolerance = (2ull * 3600 + 2) * 10000000ull;
    ULONGLONG apart = written.QuadPart > expected.QuadPart ? written.QuadPart - expected.QuadPart
                                                           : expected.QuadPart - written.QuadPart;
    return apart <= tolerance;
}

FilesInUse FindFilesInUse(const std::vector<CString>& paths)
{
    FilesInUse inUse;
    FindLoadedFiles(paths, &inUse);
    HeldFiles held;
    held.Hold(paths, &inUse);
    return inUse;
}

RemovalResult RemoveInstalledFiles(const InstalledCopy& copy)
{
    RemovalResult result;
    if (!IsFullDrivePath(copy.folder)) {
        result.folderKnown = false;   // a record of a relative folder: its place is not known
        return result;
    }
    std::vector<CString> paths = FilesToRemove(copy);
    FindLoadedFiles(paths, &result.inUse);
    HeldFiles held;
    if (result.inUse.files.empty())
        held.Hold(paths, &result.inUse);
    if (!result.inUse.files.empty())
        return result;   // nothing goes while any of it is in use
    std::vector<CString> refused = held.DeleteAll();
    for (const CString& path : refused)
        result.inUse.files.push_back(path);
    ::RemoveDirectoryA(copy.folder);   // only when nothing else is in it
    if (Exists(copy.folder))
        result.left = FolderContents(copy.folder);
    return result;
}

RemovalResult UninstallFiles(const InstalledCopy& copy)
{
    RemovalResult result = RemoveInstalledFiles(copy);
    if (!result.inUse.files.empty())
        return result;   // the record and the shortcuts stay for the next try
    char windows[MAX_PATH] = {};
    UINT length = ::GetWindowsDirectoryA(windows, MAX_PATH);
    if (length && length < MAX_PATH) {
        for (size_t i = 0; i < kWindowsFolderSettingCount; ++i)
            DeleteFileInFolder(windows, kWindowsFolderSettings[i]);
    }
    RemoveProgramShortcuts();
    return result;
}

void RemoveEarlierCopy(const InstalledCopy& copy, RemovalResult* result)
{
    *result = RemoveInstalledFiles(copy);
    if (!result->inUse.files.empty())
        return;
    RemoveProgramShortcuts();
    ForgetInstalledCopy();
}
