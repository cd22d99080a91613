/*
 * Provides the helpers and small classes that the framework's frame and document tests are built
 * from: scratch files, a message pump, a timer that answers message boxes, and a count of MDI
 * children. TestDoc reads and writes its file and counts its saves, with a static switch that
 * makes every save fail. SplitChild builds a static splitter of a view over a form. TestMainFrame
 * adds a toolbar, a status bar and, if asked, a dialog bar. MakeMainFrame makes the frame the
 * application's main window, and CloseMainFrame closes and forgets it, so each test's frame is
 * gone before the next one is made.
 */
#include "FrameTestKit.h"

#include <fstream>
#include <sstream>

namespace kftest {

// These let the framework create the classes from their runtime class, as document templates and
// the splitter's CreateView do.
IMPLEMENT_DYNCREATE(TestDoc, CDocument)
IMPLEMENT_DYNCREATE(TestView, CView)
IMPLEMENT_DYNCREATE(TestForm, CFormView)
IMPLEMENT_DYNCREATE(SplitChild, CMDIChildWnd)
IMPLEMENT_DYNCREATE(TestMainFrame, CMDIFrameWnd)

int TestDoc::live = 0;
// Shared by every TestDoc and never reset here, so a test that sets it must clear it itself.
bool TestDoc::failSaves = false;

// The stamp command goes to the document, and its update handler enables it only while the
// document is modified.
BEGIN_MESSAGE_MAP(TestDoc, CDocument)
    ON_COMMAND(ID_KF_STAMP, OnStamp)
    ON_UPDATE_COMMAND_UI(ID_KF_STAMP, OnUpdateStamp)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(TestMainFrame, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_KF_COUNT, OnCount)
    ON_UPDATE_COMMAND_UI(ID_KF_COUNT, OnUpdateCount)
    ON_BN_CLICKED(ID_KF_BAR_BUTTON, OnBarButton)
    ON_UPDATE_COMMAND_UI(IDS_KF_PANE_DOCS, OnUpdateDocsPane)
END_MESSAGE_MAP()

namespace {

// This is file-scope state read by the timer callback and overwritten by each BoxAnswerer
// constructor, so only the newest answerer's button and caption apply.
int answerButton = IDCANCEL;
const char* answerCaption = "Kf Frame Test";

// Runs on each timer tick and looks for a top-level dialog-class window with the caption. While no
// box is up it does nothing and waits for the next tick.
void CALLBACK AnswerBox(HWND, UINT, UINT_PTR, DWORD)
{
    HWND box = ::FindWindowA("#32770", answerCaption);
    if (!box)
        return;
    char text[256] = "";
    ::GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    BoxAnswerer::text = text;
    ++BoxAnswerer::seen;
    ::PostMessageA(box, WM_COMMAND, static_cast<WPARAM>(answerButton), 0);
}

} // namespace

std::string BoxAnswerer::text;
int BoxAnswerer::seen = 0;

// With no window and ID 0, SetTimer makes a thread timer that fires every 40 ms whenever this
// thread's loop dispatches messages. That includes the modal loop of a message box, so the answer
// arrives while the box runs. The shared counters start again at zero for each answerer.
BoxAnswerer::BoxAnswerer(int button, const char* caption) : timer_(::SetTimer(nullptr, 0, 40, AnswerBox))
{
    answerButton = button;
    answerCaption = caption;
    text.clear();
    seen = 0;
}

// The timer stops with the answerer, so boxes shown afterwards wait for a real answer.
BoxAnswerer::~BoxAnswerer() { ::KillTimer(nullptr, timer_); }

// The temp path ends in a backslash, so the name is appended directly. An existing folder is kept,
// and only the files in it are deleted, not subfolders.
std::string ScratchFolder(const char* name)
{
    char temp[MAX_PATH];
    ::GetTempPathA(sizeof temp, temp);
    std::string folder = std::string(temp) + name;
    ::CreateDirectoryA(folder.c_str(), nullptr);
    WIN32_FIND_DATAA found;
    HANDLE search = ::FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                ::DeleteFileA((folder + "\\" + found.cFileName).c_str());
        } while (::FindNextFileA(search, &found));
        ::FindClose(search);
    }
    return folder;
}

void WriteFile(const std::string& path, const std::string& content)
{
    // Binary mode writes the content byte for byte, and trunc replaces any earlier file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// PreTranslateMessage gives the application its own filtering, such as accelerators, before a
// message is dispatched, as its own loop would.
void Pump()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT)
            continue;
        CWinApp* app = AfxGetApp();
        if (app && app->PreTranslateMessage(&msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

void Idle(CWinApp& app)
{
    Pump();
    // The queue is emptied first, so the idle pass sees the windows' state after every pending
    // message.
    app.OnIdle(0);
}

int CountMdiChildren(CMDIFrameWnd* frame)
{
    int count = 0;
    // Walks the MDI client's children in z-order. FromHandlePermanent finds only windows that have
    // a framework object of their own, and only MDI child frames among them are counted.
    for (HWND child = ::GetTopWindow(frame->m_hWndMDIClient); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (DYNAMIC_DOWNCAST(CMDIChildWnd, CWnd::FromHandlePermanent(child)))
            ++count;
    }
    return count;
}

// Documents

BOOL TestDoc::OnOpenDocument(LPCSTR path)
{
    // If the file cannot be opened, the open fails and content is left as it was.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return FALSE;
    std::stringstream text;
    text << in.rdbuf();
    content = text.str();
    SetModifiedFlag(FALSE);
    // Content "bad" is loaded and marked unmodified, but the open still reports failure.
    return content != "bad";
}

BOOL TestDoc::OnSaveDocument(LPCSTR path)
{
    // Counted before the failure switch, so failed saves count too.
    ++saves;
    if (failSaves)
        return FALSE;
    WriteFile(path, content);
    SetModifiedFlag(FALSE);
    return TRUE;
}

// Frames

BOOL SplitChild::OnCreateClient(LPCREATESTRUCT, CCreateContext* context)
{
    // Two rows and one column, with the view in row 0 and the form in row 1.
    if (!splitter.CreateStatic(this, 2, 1))
        return FALSE;
    if (!splitter.CreateView(0, 0, RUNTIME_CLASS(TestView), CSize(0, 0), context) ||
        !splitter.CreateView(1, 0, RUNTIME_CLASS(TestForm), CSize(0, 0), context))
        return FALSE;
    // Row 0's ideal height is the whole screen height, which leaves the form row no room.
    splitter.SetRowInfo(0, ::GetSystemMetrics(SM_CYSCREEN), 0);
    return TRUE;
}

int TestMainFrame::OnCreate(LPCREATESTRUCT cs)
{
    if (CMDIFrameWnd::OnCreate(cs) == -1)
        return -1;
    if (!toolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY) ||
        !toolBar.LoadToolBar(IDR_KF_MAINFRAME))
        return -1;
    static const UINT indicators[] = {ID_SEPARATOR, IDS_KF_PANE_DOCS};
    // Pane 0 then gets SBPS_STRETCH and takes up the width the document-count pane leaves.
    if (!statusBar.Create(this) || !statusBar.SetIndicators(indicators, 2))
        return -1;
    UINT id, style;
    int width;
    statusBar.GetPaneInfo(0, id, style, width);
    statusBar.SetPaneInfo(0, id, SBPS_STRETCH, width);
    if (withDialogBar && !dialogBar.Create(this, IDD_KF_BAR, WS_CHILD | WS_VISIBLE | CBRS_LEFT, 0xE805))
        return -1;
    return 0;
}

void TestMainFrame::OnUpdateDocsPane(CCmdUI* cmdUI)
{
    CWinApp* app = AfxGetApp();
    // For example, three open documents give "03 documents". The pane is disabled while the count
    // is 0.
    int count = app ? app->GetOpenDocumentCount() : 0;
    CString text;
    text.Format("%02d documents", count);
    cmdUI->SetText(text);
    cmdUI->Enable(count > 0);
}

TestMainFrame* MakeMainFrame(CWinApp& app, bool withDialogBar)
{
    auto* frame = new TestMainFrame;
    frame->withDialogBar = withDialogBar;
    // If loading fails, the application's main window is left as it was.
    if (!frame->LoadFrame(IDR_KF_MAINFRAME))
        return nullptr;
    app.m_pMainWnd = frame;
    frame->SetWindowPos(nullptr, 20, 20, 800, 600, SWP_NOZORDER);
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();
    Pump();
    return frame;
}

void CloseMainFrame(CWinApp& app)
{
    // WM_CLOSE takes the frame's normal way out, which may ask about unsaved documents. If the
    // window is still there afterwards, DestroyWindow removes it regardless.
    if (app.m_pMainWnd && app.m_pMainWnd->m_hWnd)
        app.m_pMainWnd->SendMessage(WM_CLOSE);
    Pump();
    if (app.m_pMainWnd && app.m_pMainWnd->m_hWnd)
        app.m_pMainWnd->DestroyWindow();
    app.m_pMainWnd = nullptr;
    Pump();
}

} // namespace kftest
