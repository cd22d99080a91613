/*
 * Keeps the record of an installed copy in the Setup section of a private profile file in the
 * Windows folder, found by the same path lookup for every call. WriteInstalledCopy clears the
 * section, then writes the user, organisation and folder, a file count and numbered File entries.
 * ReadInstalledCopy reads those back, and ForgetInstalledCopy drops the section.
 */
#include "InstalledCopy.h"

#include <cstdio>

#include "InstallList.h"

namespace {

const char kSection[] = "Setup";

CString RecordPath()
{
    char windows[MAX_PATH] = {};
    UINT length = ::GetWindowsDirectoryA(windows, MAX_PATH);
    // An empty path when the Windows folder cannot be had or fills the buffer; each function below
    // then does nothing, or reports no copy.
    return length && length < MAX_PATH ? CString(windows) + "\\Kaptura99.ini" : CString();
}

CString ReadValue(const CString& path, const char* key)
{
    char value[MAX_PATH + 1] = {};
    ::GetPrivateProfileStringA(kSection, key, "", value, sizeof value, path);
    return CString(value);
}

}  // namespace

bool ReadInstalledCopy(InstalledCopy* copy)
{
    CString path = RecordPath();
    if (path.IsEmpty())
        return false;
    copy->userName = ReadValue(path, "UserName");
    copy->organisation = ReadValue(path, "Organization");
    copy->folder = ReadValue(path, "FolderPath");
    copy->files.clear();
    // The presence of the Files value, not its number, tells a record that lists files from an
    // older one: "Files=0" still lists files, just none of them.
    copy->listsFiles = !ReadValue(path, "Files").IsEmpty();
    UINT count = ::GetPrivateProfileIntA(kSection, "Files", 0, path);
    // Reads File1 onwards, stopping at both the count and the list's size, so a count larger than
    // the list stops at its last name. An entry that does not parse is dropped, so files can end
    // up shorter than the count.
    for (UINT i = 1; copy->listsFiles && i <= count && i <= kInstallFileCount; ++i) {
        char key[16];
        snprintf(key, sizeof key, "File%u", i);
        InstalledFile file{};
        uint32_t size = 0;
        if (ParseRecordedFile(ReadValue(path, key), &file.name, &size)) {
            file.size = size;
            copy->files.push_back(file);
        }
    }
    // True only when a folder is recorded; the names and file list are filled either way.
    return !copy->folder.IsEmpty();
}

void WriteInstalledCopy(const InstalledCopy& copy)
{
    CString path = RecordPath();
    if (path.IsEmpty())
        return;
    ::WritePrivateProfileStringA(kSection, nullptr, nullptr, path);   // an earlier copy's file list goes
    ::WritePrivateProfileStringA(kSection, "UserName", copy.userName, path);
    ::WritePrivateProfileStringA(kSection, "Organization", copy.organisation, path);
    ::WritePrivateProfileStringA(kSection, "FolderPath", copy.folder, path);
    char value[MAX_PATH];
    // The buffer holds the count here and is then reused for each File entry's value.
    snprintf(value, sizeof value, "%u", static_cast<unsigned>(copy.files.size()));
    ::WritePrivateProfileStringA(kSection, "Files", value, path);
    for (size_t i = 0; i < copy.files.size(); ++i) {
        char key[16];
        snprintf(key, sizeof key, "File%u", static_cast<unsigned>(i + 1));
        FormatRecordedFile(copy.files[i].name, copy.files[i].size, value, sizeof value);
        ::WritePrivateProfileStringA(kSection, key, value, path);
    }
}

void ForgetInstalledCopy()
{
    CString path = RecordPath();
    if (!path.IsEmpty())
        ::WritePrivateProfileStringA(kSection, nullptr, nullptr, path);
}
