// What a later run knows of an installed copy: the user name, organisation
// and install folder, and the files the install wrote with their sizes, kept
// in the "Setup" section of "Kaptura99.ini" in the Windows folder (a file
// uninstall removes with the suite's settings).
#pragma once

#include <windows.h>

#include <vector>

#include "CString.h"

struct InstalledFile {
    const char* name;   // a name of the install list
    DWORD size;
};

struct InstalledCopy {
    CString userName;
    CString organisation;
    CString folder;
    // False for a record written before the files were recorded: every
    // listed file that carries the install time stamp counts as installed.
    bool listsFiles = false;
    std::vector<InstalledFile> files;
};

// True when a copy is installed (its folder is recorded).
bool ReadInstalledCopy(InstalledCopy* copy);
void WriteInstalledCopy(const InstalledCopy& copy);
// Removes the record alone (the rest of the file stays).
void ForgetInstalledCopy();
