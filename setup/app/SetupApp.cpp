/*
 * Runs the whole installer from InitInstance. It puts a background window over the screen and
 * fills the shared setup state with the heading font, this program's folder, the side picture and
 * any recorded earlier copy, then shows the setup sheet modally. When the sheet closes it frees
 * the picture, detaches and destroys the background, and returns FALSE, so no message loop runs
 * afterwards.
 */
#include "SetupApp.h"

#include "SetupState.h"
#include "background/BackgroundWnd.h"
#include "files/InstallList.h"
#include "files/InstalledCopy.h"
#include "files/Shortcuts.h"
#include "wizard/SetupSheet.h"

namespace {

XSetupApp theApp;

// The folder of this program's own file, without the last "\".
CString ProgramFolder()
{
    char path[MAX_PATH + 1] = {};
    // GetModuleFileNameA returns MAX_PATH when the name was cut short, so that case and 0
    // (failure) both fall back to ".".
    DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return CString(".");
    char* slash = strrchr(path, '\\');
    // A path with no backslash is returned whole.
    if (slash)
        *slash = 0;
    return CString(path);
}

void MakeHeadingFont(CFont& font)
{
    LOGFONTA face{};
    face.lfHeight = 11;
    face.lfWeight = FW_BOLD;
    lstrcpynA(face.lfFaceName, "MS Sans Serif", LF_FACESIZE);
    font.CreateFontIndirect(&face);
}

}  // namespace

BOOL XSetupApp::InitInstance()
{
    Enable3dControls();
    XWndBackground background;
    if (!background.CreateOverScreen())
        return FALSE;
    m_pMainWnd = &background;

    SetupState& setup = TheSetup();
    MakeHeadingFont(setup.headingFont);
    setup.setupFolder = ProgramFolder();
    setup.picture.Load(setup.setupFolder + "\\setup.png");

    InstalledCopy installed;
    bool known = ReadInstalledCopy(&installed);
    if (known && !IsFullDrivePath(installed.folder)) {
        // An earlier setup took a folder without its drive: its shortcuts,
        // made with the full path, tell where it went.
        CString found = FolderOfProgramShortcut();
        if (!found.IsEmpty())
            installed.folder = found;
    }
    if (known) {
        setup.userName = installed.userName;
        setup.organisation = installed.organisation;
        setup.installFolder = installed.folder;
        setup.installed = installed;
    }
    {
        // The braces end the sheet before the picture and background it draws on are released.
        XPropertySheetSetup sheet(&background, known);
        sheet.DoModal();
    }
    setup.picture.Free();
    // Cleared before the local background is destroyed, so the application holds no pointer to a
    // dead window.
    m_pMainWnd = nullptr;
    background.DestroyWindow();
    return FALSE;
}
