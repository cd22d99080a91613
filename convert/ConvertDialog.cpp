// The dialog's set-up, its folder trees, file lists, counts and details area.
#include "ConvertDialog.h"

#include "WinApp.h"
#include "Win32Folders.h"
#include "resource.h"

namespace {

// Images of the shared image list.
enum { kImageComputer, kImageDrive, kImageFolder, kImageOpenFolder, kImageFile };

// Adds listed folders to a tree control, sorted, with the folder images.
class TreeSink : public FolderTreeSink {
public:
    // Holds the tree by reference, so the sink must not outlive the tree; ListPendingFolders keeps
    // it only for one listing.
    explicit TreeSink(CTreeCtrl& tree) : tree_(tree) {}
    FolderItem AddFolder(FolderItem parent, const std::string& name) override
    {
        // Hands back the new tree item as the FolderItem, so the walk can pass it in again as the
        // parent of that folder's own subfolders. TVI_SORT keeps siblings alphabetical whatever
        // order the walk finds them in.
        return reinterpret_cast<FolderItem>(tree_.InsertItem(name.c_str(), kImageFolder, kImageOpenFolder,
                                                             reinterpret_cast<HTREEITEM>(parent), TVI_SORT));
    }

private:
    CTreeCtrl& tree_;
};

// One folder source, shared by both trees and both file lists.
Win32FolderSource g_folders;

}  // namespace

// Each tree notification is mapped under both its ANSI and its wide code to the same handler, so
// the tree is handled whichever form it sends.
BEGIN_MESSAGE_MAP(XDialogConvert, CDialog)
    ON_BN_CLICKED(IDC_STOP, OnStop)
    ON_BN_CLICKED(IDC_SELECT_ALL, OnSelectAll)
    ON_BN_CLICKED(IDC_DETAILS, OnDetails)
    ON_BN_CLICKED(IDC_HELP_BUTTON, OnHelp)
    ON_CBN_SELCHANGE(IDC_INPUT_FORMAT, OnSelChangeInputFormat)
    ON_CBN_SELCHANGE(IDC_OUTPUT_FORMAT, OnSelChangeOutputFormat)
    ON_NOTIFY(TVN_ITEMEXPANDINGA, IDC_INPUT_TREE, OnItemExpandingInputTree)
    ON_NOTIFY(TVN_ITEMEXPANDINGW, IDC_INPUT_TREE, OnItemExpandingInputTree)
    ON_NOTIFY(TVN_ITEMEXPANDINGA, IDC_OUTPUT_TREE, OnItemExpandingOutputTree)
    ON_NOTIFY(TVN_ITEMEXPANDINGW, IDC_OUTPUT_TREE, OnItemExpandingOutputTree)
    ON_NOTIFY(TVN_SELCHANGINGA, IDC_INPUT_TREE, OnSelChangingInputTree)
    ON_NOTIFY(TVN_SELCHANGINGW, IDC_INPUT_TREE, OnSelChangingInputTree)
    ON_NOTIFY(TVN_SELCHANGINGA, IDC_OUTPUT_TREE, OnSelChangingOutputTree)
    ON_NOTIFY(TVN_SELCHANGINGW, IDC_OUTPUT_TREE, OnSelChangingOutputTree)
    ON_NOTIFY(TVN_SELCHANGEDA, IDC_INPUT_TREE, OnSelChangedTree)
    ON_NOTIFY(TVN_SELCHANGEDW, IDC_INPUT_TREE, OnSelChangedTree)
    ON_NOTIFY(TVN_SELCHANGEDA, IDC_OUTPUT_TREE, OnSelChangedTree)
    ON_NOTIFY(TVN_SELCHANGEDW, IDC_OUTPUT_TREE, OnSelChangedTree)
    ON_NOTIFY(TVN_ITEMEXPANDEDA, IDC_INPUT_TREE, OnItemExpandedTree)
    ON_NOTIFY(TVN_ITEMEXPANDEDW, IDC_INPUT_TREE, OnItemExpandedTree)
    ON_NOTIFY(TVN_ITEMEXPANDEDA, IDC_OUTPUT_TREE, OnItemExpandedTree)
    ON_NOTIFY(TVN_ITEMEXPANDEDW, IDC_OUTPUT_TREE, OnItemExpandedTree)
    ON_MESSAGE(WM_FOLLOW_TREE_SELECTIONS, OnFollowTreeSelections)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_INPUT_LIST, OnItemChangedInputList)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
END_MESSAGE_MAP()

XDialogConvert::XDialogConvert(const ConvertSettings& settings, CWnd* parent)
    : CDialog(IDD_CONVERT, parent), settings_(settings)
{
    // Loaded once; the same icon serves the title bar, the minimised paint and the drag cursor.
    icon_ = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
}

BOOL XDialogConvert::OnInitDialog()
{
    // The base runs first so the dialog's controls exist before the members below are attached to
    // them.
    CDialog::OnInitDialog();
    CString aboutText;
    if (CMenu* systemMenu = GetSystemMenu(FALSE)) {
        // The About item is added only when its string loads and is non-empty.
        if (aboutText.LoadString(IDS_ABOUTBOX) && !aboutText.IsEmpty()) {
            systemMenu->AppendMenu(MF_SEPARATOR);
            systemMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, aboutText);
        }
    }
    SetIcon(icon_, TRUE);
    SetIcon(icon_, FALSE);
    // Cells are 16 pixels wide, with white as the mask colour; their order must match the kImage
    // values at the top.
    images_.Create(IDB_FOLDER_IMAGES, 16, 0, RGB(255, 255, 255));

    // Attaching each member to its control must come before any call below uses it.
    inputTree_.SubclassDlgItem(IDC_INPUT_TREE, this);
    outputTree_.SubclassDlgItem(IDC_OUTPUT_TREE, this);
    inputList_.SubclassDlgItem(IDC_INPUT_LIST, this);
    outputList_.SubclassDlgItem(IDC_OUTPUT_LIST, this);
    detailsList_.SubclassDlgItem(IDC_DETAILS_LIST, this);
    inputFormat_.SubclassDlgItem(IDC_INPUT_FORMAT, this);
    outputFormat_.SubclassDlgItem(IDC_OUTPUT_FORMAT, this);
    animation_.SubclassDlgItem(IDC_CONVERT_ANIMATION, this);

    for (int i = 0; i < kInputFormatCount; ++i)
        inputFormat_.AddString(kInputFormats[i].text);
    inputFormat_.SetCurSel(settings_.inputFormat);
    for (int i = 0; i < kOutputFormatCount; ++i)
        outputFormat_.AddString(kOutputFormats[i].text);
    outputFormat_.SetCurSel(settings_.outputFormat);

    for (CListCtrl* list : {&inputList_, &outputList_}) {
        list->SetImageList(&images_, LVSIL_SMALL);
        list->InsertColumn(0, "File Name", LVCFMT_LEFT, KfScaleToScreenDpi(160));
    }
    detailsList_.InsertColumn(0, "From", LVCFMT_LEFT, KfScaleToScreenDpi(298));
    detailsList_.InsertColumn(1, "To", LVCFMT_LEFT, KfScaleToScreenDpi(298));
    detailsList_.InsertColumn(2, "Status", LVCFMT_LEFT, KfScaleToScreenDpi(106));

    for (CTreeCtrl* tree : {&inputTree_, &outputTree_}) {
        tree->SetImageList(&images_, TVSIL_NORMAL);
        // FillDriveTree clears folders_ first, so each tree's walk starts from nothing.
        FillDriveTree(*tree);
    }

    // Stop is dead until a run begins.
    GetDlgItem(IDC_STOP)->EnableWindow(FALSE);
    CRect window, details;
    GetWindowRect(&window);
    detailsList_.GetWindowRect(&details);
    fullHeight_ = window.Height();
    // The collapsed height cuts the window off at the top of the details list. For example, a
    // window top of 100 and a list top of 420 gives 320, hiding the list and everything below it.
    collapsedHeight_ = details.top - window.top;
    // Applies the saved details state to the height and button text.
    ShowDetails();
    return TRUE;
}

// ---- Folder trees ---------------------------------------------------------------

void XDialogConvert::FillDriveTree(CTreeCtrl& tree)
{
    // The root is created expanded, so the drives show at once.
    HTREEITEM root = tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE, "My Computer",
                                     kImageComputer, kImageComputer, TVIS_EXPANDED, TVIS_EXPANDED, 0, TVI_ROOT,
                                     TVI_SORT);
    folders_.Clear();
    HTREEITEM systemDrive = nullptr;
    // Letters run from Z down to C, so A: and B: are never offered.
    for (char letter = 'Z'; letter >= 'C'; --letter) {
        char rootPath[] = {letter, ':', '\\', 0};
        UINT type = GetDriveTypeA(rootPath);
        // Only types from removable to RAM disk are kept, which skips unknown drives and those
        // with no root.
        if (type < DRIVE_REMOVABLE || type > DRIVE_RAMDISK)
            continue;
        char name[] = {letter, ':', 0};
        // C: is always the one expanded and selected, whatever drive the system is on.
        bool isSystem = letter == 'C';
        HTREEITEM item = tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE, name, kImageDrive,
                                         kImageDrive, isSystem ? TVIS_EXPANDED : 0, TVIS_EXPANDED, 0, root, TVI_SORT);
        if (!item)
            continue;
        folders_.Push(reinterpret_cast<FolderItem>(item), name, isSystem ? 2 : 1);
        if (isSystem)
            systemDrive = item;
    }
    // Selecting C: sends the selection notifications, so FollowTreeItem lists the files in "C:"
    // straight away.
    if (systemDrive)
        tree.SelectItem(systemDrive);
    // There is no pumping during set-up, so no message can reach the dialog half-built.
    ListPendingFolders(tree, false);
}

void XDialogConvert::ListPendingFolders(CTreeCtrl& tree, bool pump)
{
    TreeSink sink(tree);
    // The flag lets RelistFolder refuse an expand that arrives while pumped messages are being
    // handled mid-listing.
    listingFolders_ = true;
    while (!folders_.Empty()) {
        // Pumping between folders keeps the dialog responsive during a long listing.
        if (pump)
            PumpMessages();
        folders_.ListNext(g_folders, sink);
    }
    listingFolders_ = false;
}

void XDialogConvert::RelistFolder(CTreeCtrl& tree, HTREEITEM item)
{
    // A listing under way keeps what it has: its pending items must live.
    if (!item || item == tree.GetRootItem() || listingFolders_)
        return;
    // The old children go first, so listing again does not duplicate them.
    DeleteTreeChildren(tree, item);
    folders_.Push(reinterpret_cast<FolderItem>(item), GetTreeItemPath(tree, item).GetString(), 2);
    ListPendingFolders(tree, true);
}

// Deleting an item deletes everything below it, so taking away each child
// in turn leaves the item and its siblings as they were, however wide or
// deep the tree.
void XDialogConvert::DeleteTreeChildren(CTreeCtrl& tree, HTREEITEM item)
{
    // A failed delete ends the loop, since otherwise the same child would be tried forever.
    while (HTREEITEM child = tree.GetChildItem(item))
        if (!tree.DeleteItem(child))
            break;
}

CString XDialogConvert::GetTreeItemPath(const CTreeCtrl& tree, HTREEITEM item)
{
    CString path = tree.GetItemText(item);
    // The loop stops below the root, because the root has no parent, which keeps "My Computer" out
    // of the path. For example, Fonts under Windows under C: gives "C:\Windows\Fonts", and a drive
    // item gives just "C:".
    for (HTREEITEM parent = tree.GetParentItem(item); parent && tree.GetParentItem(parent);
         parent = tree.GetParentItem(parent))
        path = tree.GetItemText(parent) + "\\" + path;
    return path;
}

void XDialogConvert::OnItemExpandingInputTree(NMHDR* header, LRESULT* result)
{
    auto* change = reinterpret_cast<NMTREEVIEWA*>(header);
    // Every expand other than a collapse relists, so the tree shows the folder as it is now.
    if (change->action != TVE_COLLAPSE)
        RelistFolder(inputTree_, change->itemNew.hItem);
    *result = 0;
}

void XDialogConvert::OnItemExpandingOutputTree(NMHDR* header, LRESULT* result)
{
    auto* change = reinterpret_cast<NMTREEVIEWA*>(header);
    if (change->action != TVE_COLLAPSE)
        RelistFolder(outputTree_, change->itemNew.hItem);
    *result = 0;
}

void XDialogConvert::FollowTreeItem(CTreeCtrl& tree, HTREEITEM item, CString& directory, bool input)
{
    // A null item, meaning no selection, changes nothing.
    if (!item)
        return;
    CString path = GetTreeItemPath(tree, item);
    // A case-insensitive match with the folder already shown skips the relisting, so repeated
    // notifications cost only a path compare.
    if (path.CompareNoCase(directory) == 0)
        return;
    // `directory` is inputDirectory_ or outputDirectory_ itself, so it must be updated before the
    // list functions read it.
    directory = path;
    if (input)
        ListInputFiles();
    else
        ListOutputFiles();
}

void XDialogConvert::OnSelChangingInputTree(NMHDR* header, LRESULT* result)
{
    // itemNew is the item being selected, so the list follows it before the change completes.
    // Setting the result to 0 allows the change.
    FollowTreeItem(inputTree_, reinterpret_cast<NMTREEVIEWA*>(header)->itemNew.hItem, inputDirectory_, true);
    *result = 0;
}

void XDialogConvert::OnSelChangingOutputTree(NMHDR* header, LRESULT* result)
{
    FollowTreeItem(outputTree_, reinterpret_cast<NMTREEVIEWA*>(header)->itemNew.hItem, outputDirectory_, false);
    *result = 0;
}

void XDialogConvert::OnSelChangedTree(NMHDR*, LRESULT* result)
{
    // Afterwards both trees are checked against their real selection, which catches any case where
    // the selection ended somewhere other than itemNew.
    OnFollowTreeSelections(0, 0);
    *result = 0;
}

// A collapse moves the selection up to the collapsed folder without the
// selection notifications, and after this one: look once it is done.
void XDialogConvert::OnItemExpandedTree(NMHDR*, LRESULT* result)
{
    // Posting defers the check until the collapse has finished moving the selection.
    PostMessage(WM_FOLLOW_TREE_SELECTIONS);
    *result = 0;
}

LRESULT XDialogConvert::OnFollowTreeSelections(WPARAM, LPARAM)
{
    // The posted message does not say which tree changed, so both are checked.
    FollowTreeItem(inputTree_, inputTree_.GetSelectedItem(), inputDirectory_, true);
    FollowTreeItem(outputTree_, outputTree_.GetSelectedItem(), outputDirectory_, false);
    return 0;
}

// ---- File lists ------------------------------------------------------------------

void XDialogConvert::ListInputFiles()
{
    // The list is refilled from scratch, keeping only names that match the current input format.
    inputList_.DeleteAllItems();
    for (const std::string& name : ListFileNames(g_folders, inputDirectory_.GetString()))
        if (MatchesInputFormat(name.c_str(), settings_.inputFormat))
            inputList_.InsertItem(inputList_.GetItemCount(), name.c_str(), kImageFile);
    ShowInputCounts();
}

void XDialogConvert::ListOutputFiles()
{
    outputList_.DeleteAllItems();
    for (const std::string& name : ListFileNames(g_folders, outputDirectory_.GetString()))
        if (MatchesOutputFormat(name.c_str(), settings_.outputFormat))
            outputList_.InsertItem(outputList_.GetItemCount(), name.c_str(), kImageFile);
    ShowOutputCount();
}

void XDialogConvert::ShowInputCounts()
{
    CString text;
    int selected = static_cast<int>(inputList_.GetSelectedCount());
    text.Format("%d Listed, %d Selected", inputList_.GetItemCount(), selected);
    SetDlgItemText(IDC_INPUT_COUNTS, text);
    // Convert is live only with at least one file selected and no run going.
    GetDlgItem(IDOK)->EnableWindow(selected > 0 && !converting_);
}

void XDialogConvert::ShowOutputCount()
{
    CString text;
    text.Format("Files in this format: %d", outputList_.GetItemCount());
    SetDlgItemText(IDC_OUTPUT_COUNT, text);
}

void XDialogConvert::OnItemChangedInputList(NMHDR*, LRESULT* result)
{
    // Any state change reaches here, selection included, so the counts are recomputed each time.
    ShowInputCounts();
    *result = 0;
}

void XDialogConvert::OnSelectAll()
{
    // Index -1 applies the state to every item. Each item's change raises LVN_ITEMCHANGED, so the
    // counts update, and the focus moves to the list so the selection shows.
    inputList_.SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
    inputList_.SetFocus();
}

void XDialogConvert::OnSelChangeInputFormat()
{
    int index = inputFormat_.GetCurSel();
    // A failed read or an unchanged choice leaves the list alone.
    if (index == CB_ERR || index == settings_.inputFormat)
        return;
    settings_.inputFormat = index;
    ListInputFiles();
}

void XDialogConvert::OnSelChangeOutputFormat()
{
    int index = outputFormat_.GetCurSel();
    if (index == CB_ERR || index == settings_.outputFormat)
        return;
    settings_.outputFormat = index;
    ListOutputFiles();
}

// ---- Details, help, about and the minimised icon ----------------------------------

void XDialogConvert::OnDetails()
{
    // Toggles between 0 and 1; the value stays in settings_ to be remembered.
    settings_.detailsShown = settings_.detailsShown ? 0 : 1;
    ShowDetails();
}

void XDialogConvert::ShowDetails()
{
    CRect window;
    GetWindowRect(&window);
    // Only the height changes; SWP_NOMOVE keeps the position and the width is passed through
    // unchanged.
    SetWindowPos(nullptr, 0, 0, window.Width(), settings_.detailsShown ? fullHeight_ : collapsedHeight_,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetDlgItemText(IDC_DETAILS, settings_.detailsShown ? "&Details <<" : "&Details >>");
}

void XDialogConvert::OnHelp() { AfxGetApp()->WinHelp(reinterpret_cast<DWORD_PTR>("Batch Conversion"), HELP_KEY); }

void XDialogConvert::OnSysCommand(UINT id, LPARAM lParam)
{
    // The low four bits of a system command id are used by the system, so they are masked off
    // before comparing.
    if ((id & 0xFFF0) == IDM_ABOUTBOX) {
        CDialog about(IDD_ABOUTBOX, this);
        about.DoModal();
        return;
    }
    CDialog::OnSysCommand(id, lParam);
}

void XDialogConvert::OnPaint()
{
    // Only the minimised window is painted here.
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()));
    CRect client;
    GetClientRect(&client);
    // Centres the icon, rounding up. For example, a client width of 36 and an icon width of 32
    // give (36 - 32 + 1) / 2 = 2.
    int x = (client.Width() - GetSystemMetrics(SM_CXICON) + 1) / 2;
    int y = (client.Height() - GetSystemMetrics(SM_CYICON) + 1) / 2;
    dc.DrawIcon(x, y, icon_);
}

// Dragging the minimised window shows the same icon.
HCURSOR XDialogConvert::OnQueryDragIcon() { return static_cast<HCURSOR>(icon_); }
