// The pages of a later run: Uninstall or Reinstall, and the page after an
// uninstall.
#include "SetupPages.h"

#include "app/SetupState.h"
#include "files/InstallFiles.h"

BOOL XPropertyPageRestart::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    SetHeading(IDC_HEADING);
    return TRUE;
}

BOOL XPropertyPageRestart::OnSetActive()
{
    TheSetup().history.Reset(IDD_RESTART);
    SetWizardButtons(PSWIZB_NEXT);
    SetSheetButtonText(IDC_WIZARD_NEXT, "&Setup");
    ShowSheetButton(IDC_WIZARD_BACK, false);
    ShowSheetButton(IDC_WIZARD_NEXT, true);
    return TRUE;
}

BOOL XPropertyPageUninstall::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    const SetupState& setup = TheSetup();
    SetHeading(IDC_HEADING);
    if (setup.userName.GetLength() > 1)
        SetDlgItemText(IDC_SHOWN_USER_NAME, setup.userName);
    if (setup.organisation.GetLength() > 1)
        SetDlgItemText(IDC_SHOWN_ORGANIZATION, setup.organisation);
    SetDlgItemText(IDC_SHOWN_FOLDER, setup.installed.folder);
    return TRUE;
}

BOOL XPropertyPageUninstall::OnSetActive()
{
    TheSetup().history.Reset(IDD_UNINSTALL);
    SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    ShowSheetButton(IDC_WIZARD_BACK, true);
    ShowSheetButton(IDC_WIZARD_NEXT, true);
    SetSheetButtonText(IDC_WIZARD_BACK, "&Uninstall");
    SetSheetButtonText(IDC_WIZARD_NEXT, "&Reinstall");
    return TRUE;
}

// Only the recorded installation goes, whatever folder the folder page took
// since, and only the files its install wrote. While any of them is in use
// nothing goes: the page (and the record) stay, naming the programs to end,
// so that Uninstall can be tried again once they have ended.
LRESULT XPropertyPageUninstall::OnWizardBack()
{
    SetupState& setup = TheSetup();
    if (setup.installed.folder.IsEmpty())
        return IDD_RESTART;   // removed by a reinstall meanwhile
    ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    const RemovalResult removed = UninstallFiles(setup.installed);
    return TellRemoval(m_hWnd, removed, setup.installed) ? IDD_RESTART : -1;
}
