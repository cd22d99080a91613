// The main frame at the end of the user's session and when the shell starts
// again: what File Exit would ask and write, and the notification-area icon.
#include "MainFrame.h"

#include "CaptureApp.h"

const UINT WM_TASKBAR_CREATED = ::RegisterWindowMessageA("TaskbarCreated");

// Log-off or shut-down asks first: the same questions as File Exit (a dialog
// over the frame, then each unsaved image and note); Cancel keeps the
// session going.
BOOL XMainFrame::OnQueryEndSession()
{
    if (RefuseWhileDialogRuns())
        return FALSE;
    CWinApp* app = AfxGetApp();
    return !app || app->SaveAllModified();
}

// The session ends with the program running: the system ends the process
// after this, so the settings File Exit would write are written now.
void XMainFrame::OnEndSession(BOOL ending)
{
    if (ending)
        CaptureApp().SaveSettingsAtSessionEnd();
}

// A new shell knows no icon: the one this frame shows is added again.
LRESULT XMainFrame::OnTaskbarCreated(WPARAM, LPARAM)
{
    if (trayIcon.cbSize)
        AddTrayIcon();
    return 0;
}
