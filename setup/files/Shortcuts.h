// The suite's shortcuts on the desktop, in the Start menu, in StartUp and in
// its program group, made through the shell's link object.
#pragma once

#include <windows.h>

#include "CString.h"
#include "InstallList.h"

// Makes the nine shortcuts to the install folder's files, leaving out a
// shortcut whose file is not there (the help file, when the distribution
// has none). False when the
// link object is unavailable, a save fails with E_FAIL, or the program
// group cannot be created ("failed to create a new folder", owned by owner).
bool CreateProgramShortcuts(const CString& installFolder, HWND owner);
void RemoveProgramShortcuts();

// The folder the suite's Kaptura99.lnk leads to (the program group's, else
// the Start menu's or the desktop's), when it names a Kaptura99.exe that is
// there by a full path; "". Where an earlier setup that recorded the folder
// without its drive really installed.
CString FolderOfProgramShortcut();

// The folder the user's shell keeps for the kind ("" when the registry
// lacks it); the program group is Programs + "\Kaptura99".
CString ShellFolderPath(ShellFolder folder);
