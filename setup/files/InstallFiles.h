// The installer's file work: copying the suite into the install folder with
// one time stamp, measuring it, and removing it again.
#pragma once

#include <windows.h>

#include <vector>

#include "CString.h"
#include "InstalledCopy.h"

// Copies the listed files from the setup folder, showing progress in the
// page's bar and the current source in its static; the files written go to
// `written` with their sizes. A missing help file is skipped. Any other
// failure says why in a message box owned by the page and answers false,
// and the folder is left as it was: every file is written under a temporary
// name beside its target first, and the targets are replaced only once all
// are written (an earlier copy's file in use is found before anything is
// written).
bool CopyInstallFiles(const CString& setupFolder, const CString& installFolder, HWND page,
                      std::vector<InstalledFile>* written);

// The names of the files the copy would replace in the install folder that
// are not the installed copy's own, unchanged since its install (the user's
// files, or another program's).
std::vector<CString> FilesCopyWouldReplace(const CString& setupFolder, const CString& installFolder,
                                           const InstalledCopy& installed);
// A reinstall into the recorded copy's folder: the files of that copy that
// this one did not write again (a help file the new distribution lacks)
// stay installed, and join `written`.
void KeepEarlierFiles(const InstalledCopy& earlier, const CString& installFolder, std::vector<InstalledFile>* written);
// True when the copy's record names the file and it is as the install wrote it.
bool IsRecordedFile(const InstalledCopy& copy, const char* name);

// The size of the listed files the setup folder holds (low 32 bits each).
DWORD SumInstallSize(const CString& setupFolder);

// The install time stamp as the file system's universal time.
FILETIME InstallFileTime();

// True when the file is one the install wrote and nobody changed since: a
// file, not a folder, written at the install time stamp and, when the size
// is known, of that size.
bool IsInstalledFile(const CString& path, DWORD size, bool sizeKnown);

// Files that another program holds, and the programs known to hold them
// (the names of their program files; a file held by a program that cannot
// be told has none).
struct FilesInUse {
    std::vector<CString> files;
    std::vector<CString> programs;
};
FilesInUse FindFilesInUse(const std::vector<CString>& paths);

struct RemovalResult {
    bool folderKnown = true;          // false: the record's folder is no full path, no file was touched
    FilesInUse inUse;                 // files in use: nothing was removed
    std::vector<CString> left;        // what stays in the folder, which then stays too
};

// Removes the files the installed copy wrote (the record says which, with
// their sizes; an older record without them: the listed files carrying the
// install time stamp) and the suite's settings and help index files in its
// folder, all or none of them: while any is in use, nothing goes. Then the
// folder, when nothing else is left in it.
RemovalResult RemoveInstalledFiles(const InstalledCopy& copy);

// Uninstall: RemoveInstalledFiles, then, unless files are in use, the
// suite's settings in the Windows folder (the record among them) and the
// shortcuts. While files are in use the record and the shortcuts stay, so
// that the next run offers Uninstall again.
RemovalResult UninstallFiles(const InstalledCopy& copy);

// A reinstall into another folder: RemoveInstalledFiles, then, unless files
// are in use, the earlier copy's shortcuts and record; the settings stay.
void RemoveEarlierCopy(const InstalledCopy& copy, RemovalResult* result);

void DeleteFileInFolder(const CString& folder, const char* name);

// The caption of the installer's message boxes.
extern const char kSetupMessageCaption[];
