/*
 * Makes, finds and removes the suite's shell links, with each shell folder path taken from the
 * current user's Explorer Shell Folders registry values. CreateProgramShortcuts starts COM, gets
 * one shell link object and reuses it for every shortcut. FolderOfProgramShortcut loads
 * Kaptura99.lnk from the program group, then the Start menu, then the desktop, to learn where an
 * earlier copy lives. RemoveProgramShortcuts deletes the listed links, then the program group if
 * it is empty.
 */
#include "Shortcuts.h"

#include <objbase.h>
#include <shlobj.h>

#include "InstallFiles.h"

namespace {

const char kShellFoldersKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

CString ReadShellFolderValue(const char* valueName)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, kShellFoldersKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return CString();
    char value[MAX_PATH] = {};
    DWORD size = sizeof value;
    DWORD type = 0;
    LONG read = ::RegQueryValueExA(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    ::RegCloseKey(key);
    // A value of another type, or an empty one, counts as missing; an expandable string comes back
    // as stored, unexpanded.
    if (read != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ) || size == 0)
        return CString();
    // Registry data need not end in a null, so the last byte is forced to one.
    value[sizeof value - 1] = 0;
    return CString(value);
}

// The component library for the life of the object.
class ComScope {
public:
    // CoUninitialize runs only when CoInitialize succeeded, S_FALSE included; a failure, such as
    // another threading mode already set on this thread, leaves COM as it was.
    ComScope() : started_(SUCCEEDED(::CoInitialize(nullptr))) {}
    ~ComScope()
    {
        if (started_)
            ::CoUninitialize();
    }

private:
    bool started_;
};

// Saves the link as folder + "\" + name. Only E_FAIL counts as a failure:
// a folder the registry lacks (or a path too long for the shell) is skipped.
bool SaveLink(IPersistFile* file, const CString& folder, const char* name)
{
    if (folder.IsEmpty())
        return true;
    CString path = folder + "\\" + name;
    WCHAR wide[MAX_PATH] = {};
    if (!::MultiByteToWideChar(CP_ACP, 0, path, -1, wide, MAX_PATH))
        return true;
    return file->Save(wide, TRUE) != E_FAIL;
}

bool EnsureFolder(const CString& folder)
{
    DWORD attributes = ::GetFileAttributesA(folder);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return true;
    // Makes only the last level: the Programs folder it sits in must already be there.
    return ::CreateDirectoryA(folder, nullptr) != FALSE;
}

bool MakeLinks(IShellLinkA* link, IPersistFile* file, const CString& installFolder, HWND owner)
{
    CString group = ShellFolderPath(kProgramGroup);
    bool groupMade = false;
    for (size_t i = 0; i < kShortcutCount; ++i) {
        const ShortcutEntry& entry = kShortcuts[i];
        CString target = installFolder + "\\" + entry.target;
        if (::GetFileAttributesA(target) == INVALID_FILE_ATTRIBUTES)
            continue;   // not installed (the help file is not in every distribution)
        CString folder = ShellFolderPath(entry.folder);
        // The group folder is made once, at the first program-group shortcut whose file is
        // installed, so no empty group is made when there are none.
        if (entry.folder == kProgramGroup && !groupMade) {
            if (group.IsEmpty() || !EnsureFolder(group)) {
                ::MessageBoxA(owner, "failed to create a new folder", kSetupMessageCaption, MB_OK);
                return false;
            }
            groupMade = true;
        }
        // The one link object carries over between entries, so these fields are set anew before
        // every save.
        link->SetPath(target);
        link->SetWorkingDirectory(installFolder);
        link->SetDescription(entry.description);
        if (!SaveLink(file, folder, entry.linkName))
            return false;
    }
    return true;
}

}  // namespace

CString ShellFolderPath(ShellFolder folder)
{
    switch (folder) {
    case kDesktop: return ReadShellFolderValue("Desktop");
    case kStartMenu: return ReadShellFolderValue("Start Menu");
    case kStartUp: return ReadShellFolderValue("StartUp");
    case kProgramGroup: {
        CString programs = ReadShellFolderValue("Programs");
        // With Programs unknown there is no group, rather than a name relative to the drive's
        // root.
        return programs.IsEmpty() ? programs : programs + "\\" + kProgramGroupName;
    }
    }
    return CString();
}

bool CreateProgramShortcuts(const CString& installFolder, HWND owner)
{
    // Declared first so that COM stays up until both interface pointers below have been released.
    ComScope com;
    IShellLinkA* link = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                  IID_IShellLinkA, reinterpret_cast<void**>(&link))))
        return false;
    IPersistFile* file = nullptr;
    bool made = SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)));
    if (made) {
        made = MakeLinks(link, file, installFolder, owner);
        file->Release();
    }
    link->Release();
    return made;
}

CString FolderOfProgramShortcut()
{
    ComScope com;
    IShellLinkA* link = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                  reinterpret_cast<void**>(&link))))
        return CString();
    IPersistFile* file = nullptr;
    CString folder;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        const ShellFolder places[] = {kProgramGroup, kStartMenu, kDesktop};
        for (ShellFolder place : places) {
            CString shortcut = ShellFolderPath(place);
            WCHAR wide[MAX_PATH] = {};
            char target[MAX_PATH] = {};
            // SLGP_RAWPATH takes the target as stored in the link; any failure moves on to the
            // next place.
            if (shortcut.IsEmpty() ||
                !::MultiByteToWideChar(CP_ACP, 0, shortcut + "\\Kaptura99.lnk", -1, wide, MAX_PATH) ||
                FAILED(file->Load(wide, STGM_READ)) ||
                FAILED(link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH)))
                continue;
            CString path(target);
            int slash = path.ReverseFind('\\');
            DWORD attributes = ::GetFileAttributesA(path);
            // The target must be a full drive path to an existing Kaptura99.exe file, and slash >
            // 2 refuses one at a drive's root. "D:\Apps\Kaptura99.exe" has its last backslash at 7
            // and gives "D:\Apps"; "D:\Kaptura99.exe" has it at 2.
            if (IsFullDrivePath(path) && slash > 2 && path.Mid(slash + 1).CompareNoCase("Kaptura99.exe") == 0 &&
                attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
                folder = path.Left(slash);
                break;
            }
        }
        file->Release();
    }
    link->Release();
    return folder;
}

void RemoveProgramShortcuts()
{
    CString desktop = ShellFolderPath(kDesktop);
    for (size_t i = 0; i < kDesktopLinksToRemoveCount; ++i)
        DeleteFileInFolder(desktop, kDesktopLinksToRemove[i]);
    DeleteFileInFolder(ShellFolderPath(kStartUp), "Kaptura99.lnk");
    DeleteFileInFolder(ShellFolderPath(kStartMenu), "Kaptura99.lnk");
    CString group = ShellFolderPath(kProgramGroup);
    for (size_t i = 0; i < kGroupLinksToRemoveCount; ++i)
        DeleteFileInFolder(group, kGroupLinksToRemove[i]);
    // RemoveDirectoryA removes only an empty folder, so anything else the user put in the group
    // keeps it.
    if (!group.IsEmpty())
        ::RemoveDirectoryA(group);
}
