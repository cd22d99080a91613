/*
 * Judges and makes the install folder typed on the folder page. FullInstallFolder resolves the
 * name. CheckInstallFolder then runs its tests in a fixed order (name, full path, length, drive,
 * reserved place, what is on disk, parent) using lookups alone, so the first failure is the one
 * reported. MakeInstallFolder creates the folder once the page is accepted and maps a failure to a
 * verdict. FolderRefusalText turns a verdict into string-table text, with the drive, parent,
 * folder or length limit put in for "%1".
 */
#include "InstallFolder.h"

#include <windows.h>

#include <vector>

#include "files/InstallList.h"
#include "resource.h"

namespace {

bool IsFolder(const CString& path)
{
    DWORD attributes = ::GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool HasDriveLetter(const CString& folder)
{
    // A letter and then ":"; a network path such as "\\server\share" has none.
    return folder.GetLength() >= 2 && folder[1] == ':' && ::IsCharAlphaA(folder[0]);
}

// "Q:" of "Q:\Kaptura99"; "" for a network or relative path.
CString DriveOf(const CString& folder) { return HasDriveLetter(folder) ? folder.Left(2) : CString(); }

// The folder the last one is made in; "" when the name has no folder part.
CString ParentOf(const CString& folder)
{
    int slash = folder.GetLength() - 1;
    while (slash >= 0 && folder[slash] != '\\' && folder[slash] != '/')
        --slash;
    if (slash < 0)
        return CString();
    // The root keeps its backslash, since "C:" alone would name the drive's current folder.
    // "C:\Kaptura99" has its slash at 2 and gives "C:\"; "C:\Apps\Kaptura99" gives "C:\Apps".
    if (slash == 2 && HasDriveLetter(folder))
        return folder.Left(3);   // "C:\"
    return folder.Left(slash);
}

// A CD-ROM drive, or a volume that says it takes no writing.
bool IsReadOnlyDrive(const CString& drive)
{
    CString root = drive + "\\";
    // Any CD-ROM drive counts, whatever disc it holds; a volume whose information cannot be read
    // is not taken for read-only.
    if (::GetDriveTypeA(root) == DRIVE_CDROM)
        return true;
    DWORD flags = 0;
    return ::GetVolumeInformationA(root, nullptr, 0, nullptr, nullptr, &flags, nullptr, 0) &&
           (flags & FILE_READ_ONLY_VOLUME);
}

// The long form of a folder that is there ("C:\PROGRA~1" names
// "C:\Program Files"); the name itself otherwise.
CString LongForm(const CString& folder)
{
    char longer[MAX_PATH] = {};
    DWORD length = ::GetLongPathNameA(folder, longer, MAX_PATH);
    // GetLongPathNameA works only for a path that is there, and answers MAX_PATH or more when the
    // buffer is short; either way the name comes back unchanged.
    return length && length < MAX_PATH ? CString(longer) : folder;
}

// A drive's root, the Windows folder, and the system folders in it: the
// suite's file names there would be the system's or another program's.
bool IsReservedFolder(const CString& folder)
{
    // FullInstallFolder keeps a trailing backslash only on a root, so three characters or fewer
    // means a root such as "C:\".
    if (folder.GetLength() <= 3)
        return true;   // "C:\"
    char windows[MAX_PATH] = {}, system[MAX_PATH] = {};
    UINT windowsLength = ::GetWindowsDirectoryA(windows, MAX_PATH);
    UINT systemLength = ::GetSystemDirectoryA(system, MAX_PATH);
    std::vector<CString> reserved;
    if (windowsLength && windowsLength < MAX_PATH) {
        reserved.push_back(windows);
        reserved.push_back(CString(windows) + "\\System");
        reserved.push_back(CString(windows) + "\\System32");
        reserved.push_back(CString(windows) + "\\SysWOW64");
    }
    if (systemLength && systemLength < MAX_PATH)
        reserved.push_back(system);
    CString named = LongForm(folder);
    for (const CString& place : reserved) {
        // Comparing long forms catches a short-name alias of a reserved folder; comparing the
        // names as given covers a place whose long form cannot be had.
        if (named.CompareNoCase(LongForm(place)) == 0 || folder.CompareNoCase(place) == 0)
            return true;
    }
    return false;
}

FolderVerdict VerdictOfError(DWORD error)
{
    switch (error) {
    case ERROR_WRITE_PROTECT: return FolderVerdict::ReadOnlyDrive;
    case ERROR_ACCESS_DENIED: return FolderVerdict::Denied;
    // CreateDirectoryA makes only the last level, so a missing parent gives this error.
    case ERROR_PATH_NOT_FOUND: return FolderVerdict::NoParent;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS: return FolderVerdict::NotAFolder;
    default: return FolderVerdict::NotMade;
    }
}

CString TextWith(UINT id, const CString& detail)
{
    CString text;
    text.LoadString(id);
    text.Replace("%1", detail);
    return text;
}

}  // namespace

CString FullInstallFolder(const CString& typed)
{
    if (!IsFullDrivePath(typed))
        return typed;
    char full[MAX_PATH] = {};
    char* name = nullptr;
    // Resolves "." and ".." parts against the drive given.
    DWORD length = ::GetFullPathNameA(typed, MAX_PATH, full, &name);
    if (length == 0 || length >= MAX_PATH)
        return typed;   // too long: refused as such
    // Stopping at three characters keeps a root as "C:\" rather than "C:".
    while (length > 3 && (full[length - 1] == '\\' || full[length - 1] == '/'))
        full[--length] = 0;   // "C:\Kaptura99\" names the same folder as "C:\Kaptura99"
    return CString(full);
}

FolderVerdict CheckInstallFolder(const CString& folder)
{
    if (folder.IsEmpty())
        return FolderVerdict::Unnamed;
    if (!IsFullDrivePath(folder))
        return FolderVerdict::NotFullPath;
    // Checked before any disk access, against the longest listed file name.
    if (!InstallFolderFits(static_cast<size_t>(folder.GetLength()), MAX_PATH))
        return FolderVerdict::TooLong;
    CString drive = DriveOf(folder);
    if (!drive.IsEmpty()) {
        // DRIVE_NO_ROOT_DIR means the drive's root does not exist.
        if (::GetDriveTypeA(drive + "\\") == DRIVE_NO_ROOT_DIR)
            return FolderVerdict::NoSuchDrive;
        if (IsReadOnlyDrive(drive))
            return FolderVerdict::ReadOnlyDrive;
    }
    if (IsReservedFolder(folder))
        return FolderVerdict::Reserved;
    if (IsFolder(folder))
        return FolderVerdict::Usable;
    if (::GetFileAttributesA(folder) != INVALID_FILE_ATTRIBUTES)
        return FolderVerdict::NotAFolder;
    // MakeInstallFolder makes only the last level, so the parent must already be a folder.
    CString parent = ParentOf(folder);
    if (!parent.IsEmpty() && !IsFolder(parent))
        return FolderVerdict::NoParent;
    return FolderVerdict::Usable;
}

FolderVerdict MakeInstallFolder(const CString& folder)
{
    // Checking for the folder first keeps an existing folder away from CreateDirectoryA, whose
    // already-exists error would map to NotAFolder.
    if (IsFolder(folder) || ::CreateDirectoryA(folder, nullptr))
        return FolderVerdict::Usable;
    return VerdictOfError(::GetLastError());
}

CString FolderRefusalText(FolderVerdict verdict, const CString& folder)
{
    // Declared before the switch, since a case label may not jump past an initialised local.
    CString limit;
    switch (verdict) {
    case FolderVerdict::Usable: return CString();
    case FolderVerdict::Unnamed: return TextWith(IDS_NO_FOLDER_NAME, folder);
    case FolderVerdict::NotFullPath: return TextWith(IDS_FOLDER_NOT_FULL, folder);
    case FolderVerdict::Reserved: return TextWith(IDS_FOLDER_RESERVED, folder);
    case FolderVerdict::TooLong:
        // This text names the longest folder length allowed, not the folder itself.
        limit.Format("%u", static_cast<unsigned>(LongestInstallFolder(MAX_PATH)));
        return TextWith(IDS_FOLDER_TOO_LONG, limit);
    case FolderVerdict::NoSuchDrive: return TextWith(IDS_NO_SUCH_DRIVE, DriveOf(folder));
    case FolderVerdict::ReadOnlyDrive: return TextWith(IDS_READ_ONLY_DRIVE, DriveOf(folder));
    case FolderVerdict::NoParent: return TextWith(IDS_NO_PARENT_FOLDER, ParentOf(folder));
    case FolderVerdict::NotAFolder: return TextWith(IDS_NOT_A_FOLDER, folder);
    case FolderVerdict::Denied: return TextWith(IDS_FOLDER_DENIED, folder);
    // NotMade, and any value the switch does not list, gets the general text.
    case FolderVerdict::NotMade: break;
    }
    return TextWith(IDS_FOLDER_NOT_MADE, folder);
}
