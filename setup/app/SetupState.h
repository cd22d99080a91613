// The installer's state for the whole run: where it comes from, where it
// goes, who installs, the pages visited, and what the pages draw with.
#pragma once

#include "CString.h"
#include "Gdi.h"
#include "files/InstalledCopy.h"
#include "wizard/PageHistory.h"
#include "wizard/SidePicture.h"

struct SetupState {
    CString setupFolder;     // the folder of setup.exe: source of every copied file
    CString installFolder;   // the folder the folder page last accepted
    CString madeFolder;      // the install folder this run made (a failed copy removes it again when empty)
    InstalledCopy installed; // the recorded copy, the only one uninstall touches (folder "" when none)
    CString userName;
    CString organisation;
    PageHistory history;
    SidePicture picture;
    CFont headingFont;       // lives as long as the pages that show it
    DWORD totalSize = 0;
};

SetupState& TheSetup();
