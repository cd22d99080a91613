// The image documents in a test MDI frame under Wine: files opened with
// their notes, the work image adopted, Save As through the format library,
// failed saves and bad files. Message boxes are answered by a watcher
// thread that posts the answer, as a user would click it.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "capture/core/app/CaptureApp.h"
#include "capture/core/image/ColorOps.h"
#include "capture/core/document/DocumentCalls.h"
#include "capture/core/document/DocumentOperationCalls.h"
#include "capture/core/document/ImageChildFrame.h"
#include "capture/core/document/ImageDoc.h"
#include "capture/core/document/ImageView.h"
#include "capture/core/document/NotepadForm.h"
#include "capture/core/document/NoteSideFile.h"
#include "capture/core/settings/Settings.h"
#include "capture/core/image/WorkImage.h"
#include "capture/core/app/resource.h"
#include "formats/DibHelpers.h"
#include "formats/Pictova.h"
#include "framework/DocTemplate.h"
#include "framework/kernel/ReplacingFile.h"
#include "framework/MdiFrame.h"

// ---- The program's services, as the test frame provides them -------------------

char HelpFilePath[MAX_PATH] = "";
// Both stay at their starting values through every test in this file.
int ModalBusy = 0;
DisplayImage* ImageToPrint = nullptr;

// Loads the string resource and shows it in a message box with no owner window. A
// MessageBoxWatcher finds such boxes and keeps their text, which is how tests compare texts such
// as "Insufficient memory!".
void ShowStringMessage(int stringId)
{
    CString text;
    text.LoadString(static_cast<UINT>(stringId));
    ::MessageBoxA(nullptr, text, "Kaptura 99", MB_OK);
}
// Handles every message already queued for this thread, then returns without waiting. Tests call
// it after opening files and sending commands, so posted work is done before they check anything.
void PumpMessages()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}
// nullptr when the application has no main window yet.
HWND MainFrameWindow() { return AfxGetMainWnd() ? AfxGetMainWnd()->m_hWnd : nullptr; }

// The Save As dialog answers with what the test put in FileNameSave.
bool SaveAsAnswer = true;
// SetUp sets SaveAsAnswer back to true, so the Save As and Save All dialogs accept with the
// FileNameSave and format a test put there.
bool RunSaveAsDialog(const char*) { return SaveAsAnswer; }
bool RunSaveAllDialog() { return SaveAsAnswer; }

// Image operations do nothing, and their dialogs answer as if cancelled (false or IDCANCEL), since
// no test here runs them.
void ScaleImageUp(DisplayImage&, const DisplayImage&, int, int) {}
void ScaleImage(DisplayImage&, const DisplayImage&, int, int) {}
void FlipImageHorizontal(DisplayImage&, const DisplayImage&) {}
void FlipImageVertical(DisplayImage&, const DisplayImage&) {}
void RotateImageLeft(DisplayImage&, const DisplayImage&) {}
void RotateImageRight(DisplayImage&, const DisplayImage&) {}
bool RunScaleDialog(ScaleChoice&) { return false; }
void MergeImages(DisplayImage&, DisplayImage* const*, int) {}
void MergeImagesForPrint(DisplayImage&, DisplayImage* const*, int) {}
void AddImageFrame(DisplayImage&, const DisplayImage&) {}
bool RunFrameDialog() { return false; }
void CropImage(DisplayImage&, const DisplayImage&) {}
void EraseSelection(DisplayImage&, const DisplayImage&) {}
bool RunBlackWhiteDialog() { return false; }
void RunImageInfoDialog(const char*, const DisplayImage&) {}
int RunCheckColorDialog(COLORREF) { return IDCANCEL; }
bool PrintCurrentImage(int) { return false; }
void PrintAllImages() {}
void PrintAllImagesOnOnePage() {}
bool DeleteImageFileThroughExplorer(const char*) { return false; }
HTREEITEM InsertFileItemThroughExplorer(HTREEITEM, const char*) { return nullptr; }
// The view's cursor, crop-line and colour-picking members are given empty bodies that report
// nothing done.
void XImageView::ClipCursorToClient() {}
void XImageView::DragCropLine(CPoint) {}
bool XImageView::NudgeCropLines(UINT) { return false; }
COLORREF XImageView::PickColorAtCursor() { return 0; }
bool XImageView::ChangeColor(COLORREF) { return false; }

namespace {

// Answers every message box of this process with answer, keeping the texts.
class MessageBoxWatcher {
public:
    // thread_ is declared last, so answer_, stop_, answered_, lock_ and texts_ are built before
    // Run starts on the new thread.
    explicit MessageBoxWatcher(int answer) : answer_(answer), thread_([this] { Run(); }) {}
    // Run checks stop_ after each scan and a 30 ms sleep, so join waits at most about one pass.
    ~MessageBoxWatcher()
    {
        stop_ = true;
        thread_.join();
    }
    // Returns a copy made under the lock, since the watcher thread may be appending at the same
    // time.
    std::vector<std::string> Texts()
    {
        std::lock_guard<std::mutex> hold(lock_);
        return texts_;
    }

private:
    void Run()
    {
        // Only dialogs of this process are answered; other programs' windows are passed over.
        const DWORD self = GetCurrentProcessId();
        while (!stop_) {
            HWND box = nullptr;
            // FindWindowExA with a null parent walks the top-level windows of the dialog class one
            // after another, starting after box.
            while ((box = FindWindowExA(nullptr, box, "#32770", nullptr))) {
                DWORD pid = 0;
                GetWindowThreadProcessId(box, &pid);
                // answered_ keeps the box last answered, which may still be visible while it
                // closes, so its text is recorded once and the answer is posted once.
                if (pid != self || !IsWindowVisible(box) || box == answered_)
                    continue;
                char text[512] = "";
                GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
                {
                    std::lock_guard<std::mutex> hold(lock_);
                    texts_.push_back(text);
                }
                answered_ = box;
                // Posting WM_COMMAND with the answer id closes the box as a click on that button
                // would. Posting rather than sending keeps this thread from blocking on the thread
                // that owns the box.
                PostMessageA(box, WM_COMMAND, answer_, 0);
            }
            Sleep(30);
        }
    }
    int answer_;
    std::atomic<bool> stop_{false};
    HWND answered_ = nullptr;
    std::mutex lock_;
    std::vector<std::string> texts_;
    std::thread thread_;
};

// A fixed folder under the temporary path. CreateDirectoryA simply fails when the folder exists,
// and the trailing backslash lets callers append file names.
std::string Scratch()
{
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    std::string path = std::string(folder) + "kaptura-doc-tests\\";
    CreateDirectoryA(path.c_str(), nullptr);
    return path;
}

// A 24-bit record with a pattern, written through the format library.
void WritePattern(const std::string& path, int type, int32_t width, int32_t height, const char* note = nullptr)
{
    // Zero-initialised, so the note and handle fields are empty unless set below.
    ImageRecord record = {};
    record.width = width;
    record.height = height;
    record.bitCount = 24;
    CreateDibHeader(record);
    // GHND zeroes the block, so the row padding bytes are zero too.
    record.hBits = GlobalAlloc(GHND, GetDibImageSize(record));
    {
        BlockLock bits(record.hBits);
        const uint32_t stride = GetDibRowBytes(record);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                // Rows are addressed by the padded stride. For x = 2, y = 1 the three bytes are
                // 34, 29 and 3.
                uint8_t* p = bits.data() + y * stride + 3 * x;
                p[0] = uint8_t(17 * x);
                p[1] = uint8_t(29 * y);
                p[2] = uint8_t(x ^ y);
            }
    }
    if (note) {
        // The note length counts the terminator: "note of a" is 9 letters, so 10 bytes.
        record.noteLength = static_cast<int32_t>(strlen(note) + 1);
        record.hNote = GlobalAlloc(GHND, record.noteLength);
        BlockLock text(record.hNote);
        memcpy(text.data(), note, record.noteLength);
    }
    ExportImageFile(&record, path.c_str(), type);
    ASSERT_EQ(record.error, 0);
    // Frees the bits and the note block once the file has been written.
    FreeRecordBlocks(record);
}

std::vector<uint8_t> PixelsOf(const std::string& path, int* bits = nullptr)
{
    // No record, an error or no bits all give an empty vector, which callers take as "no readable
    // image".
    ImageRecord* returned = ImportImageFile(path.c_str());
    if (!returned || returned->error || !returned->hBits)
        return {};
    // The record is copied, and its bit count and blocks are read and freed through the copy.
    ImageRecord record = *returned;
    if (bits)
        *bits = record.bitCount;
    std::vector<uint8_t> bytes;
    {
        BlockLock lock(record.hBits);
        // GetDibImageSize counts the padded rows, so two results compare padding bytes as well.
        bytes.assign(lock.data(), lock.data() + GetDibImageSize(record));
    }
    FreeRecordBlocks(record);
    return bytes;
}

// The work image as an image operation leaves it: 8 x 6 at 24 bits, its
// pixels allocated, titled "Grayscale". False when the header cannot be made.
bool MakeGrayscaleResult()
{
    // 8 x 6 at 24 bits: 24-byte rows that need no padding, 144 bytes of pixels.
    WorkImage->width = 8;
    WorkImage->height = 6;
    WorkImage->bitCount = 24;
    // The header is made first, and the pixel block is then sized by GetBitsSize.
    if (!WorkImage->CreateHeader())
        return false;
    WorkImage->hPixels = GlobalAlloc(GHND, WorkImage->GetBitsSize());
    WorkImage->status = kStatusGrayscale;
    return true;
}

// Types text into the notepad as the user would, over what it holds; the
// notepad is opened first when it is not shown.
void TypeNote(XImageDoc* doc, const char* text)
{
    // ID_VIEW_NOTEPAD toggles the pane, so it is sent only when the notepad is missing or hidden.
    // The view is looked up again afterwards because it may not have existed before.
    XNotepadFormView* notepad = doc->FindNotepadView();
    if (!notepad || !notepad->shown)
        GetActiveImageChildFrame()->SendMessage(WM_COMMAND, ID_VIEW_NOTEPAD);
    CEdit& edit = doc->FindNotepadView()->noteEdit;
    // Selecting everything and sending WM_CLEAR removes the old text. Each character then goes in
    // as WM_CHAR, as typed, which is what marks the document modified in the tests that follow.
    edit.SetSel(0, -1);
    edit.SendMessage(WM_CLEAR);
    for (const char* at = text; *at; ++at)
        edit.SendMessage(WM_CHAR, static_cast<unsigned char>(*at), 1);
}

std::string NoteOf(const DisplayImage& image)
{
    // An image with no note block reads as the empty string.
    if (!image.hNote)
        return "";
    BlockLock note(image.hNote);
    // The note block is read as a null-terminated string.
    return note.data() ? std::string(reinterpret_cast<const char*>(note.data())) : "";
}

std::vector<uint8_t> FileBytes(const std::string& path)
{
    std::vector<uint8_t> bytes;
    // A missing or unreadable file gives an empty vector.
    if (FILE* file = fopen(path.c_str(), "rb")) {
        int c;
        while ((c = fgetc(file)) != EOF)
            bytes.push_back(static_cast<uint8_t>(c));
        fclose(file);
    }
    return bytes;
}

class ImageDocuments : public testing::Test {
protected:
    // One application, MDI frame and document template serve all tests of the suite. Settings and
    // the work image are in place before the frame loads.
    static void SetUpTestSuite()
    {
        app = new CWinApp("Kaptura 99");
        LoadScreenMetrics();
        LoadAllSettings();
        CreateWorkImage();
        frame = new CMDIFrameWnd;
        if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW)) {
            frame = nullptr;   // gone with its window
            FAIL() << "no frame window (is there a display?)";
        }
        // With the frame as m_pMainWnd, AfxGetMainWnd and MainFrameWindow return it.
        app->m_pMainWnd = frame;
        frame->ShowWindow(SW_SHOW);
        docTemplate = CreateImageDocTemplate();
        app->AddDocTemplate(docTemplate);
    }
    static void TearDownTestSuite()
    {
        // Documents close before the frame is destroyed, and the work image is freed last.
        app->CloseAllDocuments(TRUE);
        if (frame)
            frame->DestroyWindow();
        app->m_pMainWnd = nullptr;
        DeleteWorkImage();
    }
    void SetUp() override
    {
        dir = Scratch();
        // Each test starts with reduce-on-save off and the save dialogs accepting.
        Format[kFormatReduceOnSave] = 0;
        SaveAsAnswer = true;
    }
    void TearDown() override
    {
        // Closing every document and pumping its messages leaves no child window for the next
        // test, which ChildCount relies on.
        docTemplate->CloseAllDocuments(TRUE);
        PumpMessages();
    }

    static int ChildCount()
    {
        int count = 0;
        // Counts every child window of the MDI client.
        for (HWND child = GetWindow(frame->m_hWndMDIClient, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            ++count;
        return count;
    }
    static XImageDoc* Open(const std::string& path)
    {
        // nullptr when the template opens nothing or the document is not an XImageDoc.
        CDocument* doc = docTemplate->OpenDocumentFile(path.c_str());
        PumpMessages();
        return DYNAMIC_DOWNCAST(XImageDoc, doc);
    }
    static void Command(XImageDoc* doc, UINT id)
    {
        // WM_COMMAND goes to the active child frame, so the asserts make sure that window shows
        // doc before the command is sent.
        XImageMDIChildWnd* child = GetActiveImageChildFrame();
        ASSERT_NE(child, nullptr);
        ASSERT_EQ(child->GetActiveDocument(), doc);
        child->SendMessage(WM_COMMAND, id);
        PumpMessages();
    }
    static void SetSavePath(const std::string& path, int type)
    {
        // lstrcpynA cuts the path to FileNameSave's size and always terminates it.
        lstrcpynA(FileNameSave, path.c_str(), sizeof FileNameSave);
        Format[kFormatSaveAs] = type;
    }

    static CWinApp* app;
    static CMDIFrameWnd* frame;
    static CMultiDocTemplate* docTemplate;
    std::string dir;
};

CWinApp* ImageDocuments::app = nullptr;
CMDIFrameWnd* ImageDocuments::frame = nullptr;
CMultiDocTemplate* ImageDocuments::docTemplate = nullptr;

TEST_F(ImageDocuments, BmpOpensInOneWindowWithItsSideNote)
{
    const std::string path = dir + "open.bmp";
    // The side file holds "first\nsecond": 12 characters and the terminator, 13 bytes.
    WritePattern(path, kTypeBmp, 40, 30);
    ASSERT_TRUE(WriteFileReplacing((dir + "open.txt").c_str(), "first\nsecond", 13));

    XImageDoc* doc = Open(path);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(ChildCount(), 1);
    ASSERT_EQ(doc->images.size(), 1u);
    DisplayImage* image = doc->FirstImage();
    EXPECT_EQ(image->status, kStatusLoadedFromFile);
    EXPECT_STREQ(image->name, path.c_str());
    // The canvas is the image width plus the page margin on both sides. With a margin of 10 it
    // would be 40 + 20 = 60.
    EXPECT_EQ(doc->canvasWidth, 40 + 2 * SendtoPage[kSendtoMarginX]);
    EXPECT_FALSE(doc->IsModified());

    XNotepadFormView* notepad = doc->FindNotepadView();
    ASSERT_NE(notepad, nullptr);
    // The side note's LF comes back as CRLF in the notepad.
    EXPECT_STREQ(notepad->NoteText(), "first\r\nsecond");
    // The side note asks for the notepad to be shown.
    EXPECT_EQ(notepad->shown, 1);
}

TEST_F(ImageDocuments, WorkImageBecomesADocumentTitledByItsOrigin)
{
    // MakeGrayscaleResult leaves a work image with pixels and the Grayscale status, which becomes
    // the document's title.
    ASSERT_TRUE(MakeGrayscaleResult());
    DisplayImage* adopted = WorkImage;
    OpenWorkImageAsDocument();
    PumpMessages();

    XImageDoc* doc = GetActiveImageDoc();
    ASSERT_NE(doc, nullptr);
    // The document keeps the very object that was the work image. WorkImage is then a new object
    // without pixels.
    EXPECT_EQ(doc->FirstImage(), adopted);
    EXPECT_NE(WorkImage, adopted);
    EXPECT_EQ(WorkImage->hPixels, nullptr);
    EXPECT_STREQ(doc->GetTitle(), "Grayscale");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(OpenImageDocumentCount(), 1);

    // A work image without pixels opens nothing and shows its status.
    WorkImage->status = kStatusNoMemory;
    MessageBoxWatcher watcher(IDOK);
    OpenWorkImageAsDocument();
    PumpMessages();
    EXPECT_EQ(ChildCount(), 1);
    ASSERT_EQ(watcher.Texts().size(), 1u);
    EXPECT_EQ(watcher.Texts()[0], "Insufficient memory!");
}

TEST_F(ImageDocuments, SaveAsPngKeepsPixelsAndNote)
{
    const std::string source = dir + "plain.bmp";
    WritePattern(source, kTypeBmp, 33, 21);
    XImageDoc* doc = Open(source);
    ASSERT_NE(doc, nullptr);
    TypeNote(doc, "kept in the file");
    EXPECT_TRUE(doc->IsModified());

    const std::string target = dir + "saved.png";
    // Outputs from earlier runs are removed, so the checks below see only this save.
    DeleteFileA(target.c_str());
    DeleteFileA((dir + "saved.txt").c_str());
    SetSavePath(target, kTypePng);
    Command(doc, ID_FILE_SAVE_AS);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_STREQ(doc->GetTitle(), target.c_str());
    EXPECT_EQ(doc->FirstImage()->status, kStatusLoadedFromFile);
    // No side file is written for a PNG. The reopen below shows the note is kept in the PNG
    // itself.
    EXPECT_EQ(GetFileAttributesA((dir + "saved.txt").c_str()), INVALID_FILE_ATTRIBUTES);
    // The saved PNG must decode to the same padded pixel bytes as the BMP it came from.
    EXPECT_EQ(PixelsOf(target), PixelsOf(source));

    // All documents are closed before the saved file is opened again, so the note checked is the
    // one read from it.
    docTemplate->CloseAllDocuments(TRUE);
    XImageDoc* reopened = Open(target);
    ASSERT_NE(reopened, nullptr);
    EXPECT_STREQ(reopened->FindNotepadView()->NoteText(), "kept in the file");
}

TEST_F(ImageDocuments, BmpNoteTravelsInTheSideFile)
{
    const std::string source = dir + "note-src.bmp";
    WritePattern(source, kTypeBmp, 5, 5);
    XImageDoc* doc = Open(source);
    ASSERT_NE(doc, nullptr);
    TypeNote(doc, "beside the image");
    const std::string target = dir + "note-out.bmp";
    SetSavePath(target, kTypeBmp);
    Command(doc, ID_FILE_SAVE_AS);
    std::vector<uint8_t> side = FileBytes(dir + "note-out.txt");
    // The side file is the note and its terminator: 16 + 1 = 17 bytes, the last one zero.
    ASSERT_EQ(side.size(), strlen("beside the image") + 1);
    EXPECT_EQ(side.back(), 0);

    docTemplate->CloseAllDocuments(TRUE);
    XImageDoc* reopened = Open(target);
    ASSERT_NE(reopened, nullptr);
    EXPECT_STREQ(reopened->FindNotepadView()->NoteText(), "beside the image");
}

// The note's side file held open by another program: the image is saved,
// the old side file stays as it was, and the user is told which file kept
// its old note.
TEST_F(ImageDocuments, HeldSideFileKeepsTheOldNoteAndIsReported)
{
    const std::string source = dir + "held-src.bmp";
    WritePattern(source, kTypeBmp, 6, 6);
    XImageDoc* doc = Open(source);
    ASSERT_NE(doc, nullptr);
    TypeNote(doc, "the new note");
    const std::string target = dir + "held.bmp";
    const std::string side = dir + "held.txt";
    // "old note" with its terminator, 9 bytes, kept to compare after the save.
    ASSERT_TRUE(WriteFileReplacing(side.c_str(), "old note", 9));
    const std::vector<uint8_t> before = FileBytes(side);
    // Share mode 0 lets no one else open the file while this handle is open, so the save cannot
    // replace held.txt.
    HANDLE held = CreateFileA(side.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    MessageBoxWatcher watcher(IDOK);
    SetSavePath(target, kTypeBmp);
    Command(doc, ID_FILE_SAVE_AS);
    // The handle is closed before the side file is read back.
    CloseHandle(held);
    EXPECT_FALSE(PixelsOf(target).empty());
    EXPECT_EQ(FileBytes(side), before);
    EXPECT_STREQ(doc->GetTitle(), target.c_str());
    const std::vector<std::string> texts = watcher.Texts();
    ASSERT_EQ(texts.size(), 1u) << "the failed note was not reported";
    // The one message must name the full path of the side file that kept its old note.
    EXPECT_NE(texts[0].find("The note could not be written to " + side), std::string::npos) << texts[0];
}

TEST_F(ImageDocuments, BadFilesShowTheLibraryMessageAndOpenNothing)
{
    const std::string corrupt = dir + "corrupt.png";
    // 12 bytes, far too short to hold a PNG image.
    ASSERT_TRUE(WriteFileReplacing(corrupt.c_str(), "\x89PNG\r\n\x1a\nxxxx", 12));
    // A header that claims a picture far larger than memory allows.
    const std::string huge = dir + "huge.bmp";
    // Offset 10 holds the pixel data offset (54), 14 the info header size (40), 18 and 22 the
    // width and height, 26 the plane count and 28 the bit count. 100000 x 100000 at 3 bytes is 30
    // billion bytes.
    uint8_t header[54] = {'B', 'M'};
    header[10] = 54;
    header[14] = 40;
    *reinterpret_cast<int32_t*>(header + 18) = 100000;
    *reinterpret_cast<int32_t*>(header + 22) = 100000;
    header[26] = 1;
    header[28] = 24;
    ASSERT_TRUE(WriteFileReplacing(huge.c_str(), header, sizeof header));

    // One box each is expected for the corrupt file, the huge one and the absent one, each
    // answered with OK.
    MessageBoxWatcher watcher(IDOK);
    EXPECT_EQ(Open(corrupt), nullptr);
    EXPECT_EQ(Open(huge), nullptr);
    EXPECT_EQ(Open(dir + "absent.bmp"), nullptr);
    EXPECT_EQ(ChildCount(), 0);
    EXPECT_EQ(OpenImageDocumentCount(), 0);
    EXPECT_EQ(watcher.Texts().size(), 3u);
}

TEST_F(ImageDocuments, FailedSaveKeepsTheOldFileAndTheModifiedFlag)
{
    const std::string source = dir + "keep-src.bmp";
    WritePattern(source, kTypeBmp, 12, 9);
    XImageDoc* doc = Open(source);
    ASSERT_NE(doc, nullptr);
    TypeNote(doc, "edited");
    ASSERT_TRUE(doc->IsModified());

    MessageBoxWatcher watcher(IDOK);
    // The folder does not exist, so the save fails.
    SetSavePath(dir + "no-such-folder\\x.png", kTypePng);
    Command(doc, ID_FILE_SAVE_AS);
    EXPECT_TRUE(doc->IsModified());
    // The title is still the bare file name given at open; a successful save would change it to
    // the full path.
    EXPECT_STREQ(doc->GetTitle(), "keep-src.bmp");
    EXPECT_EQ(doc->FirstImage()->status, kStatusLoadedFromFile);

    // A file held open by another program stays as it was.
    const std::string locked = dir + "locked.bmp";
    WritePattern(locked, kTypeBmp, 3, 3);
    std::vector<uint8_t> before = FileBytes(locked);
    // Share mode 0 again keeps the save from replacing locked.bmp while the handle is open.
    HANDLE held = CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    SetSavePath(locked, kTypeBmp);
    Command(doc, ID_FILE_SAVE_AS);
    CloseHandle(held);
    EXPECT_EQ(FileBytes(locked), before);
    EXPECT_TRUE(doc->IsModified());
    // One message for each of the two failed saves.
    EXPECT_EQ(watcher.Texts().size(), 2u);
}

TEST_F(ImageDocuments, SaveAllNumbersTheDocumentsInOrder)
{
    // Two open documents for Save All to number.
    for (const char* name : {"all-a.bmp", "all-b.bmp"}) {
        WritePattern(dir + name, kTypeBmp, 4, 4);
        ASSERT_NE(Open(dir + name), nullptr);
    }
    // The dot in "set.v2" must not be taken as an extension: the numbers go before ".bmp", giving
    // shot1.bmp and shot2.bmp inside this folder.
    const std::string folder = dir + "set.v2\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    // Leftovers from earlier runs are removed, so the one existing file is the user's shot1.bmp
    // made below.
    for (const char* name : {"shot1.bmp", "shot1.txt", "shot2.bmp", "shot2.txt"})
        DeleteFileA((folder + name).c_str());
    // A file of the user's among the names: one question names it; No
    // writes nothing.
    WritePattern(folder + "shot1.bmp", kTypeBmp, 2, 2);
    const std::vector<uint8_t> mine = FileBytes(folder + "shot1.bmp");
    // From "shot.bmp" the documents are saved as shot1.bmp and shot2.bmp in order.
    SetSavePath(folder + "shot.bmp", kTypeBmp);
    {
        // With No, the single question must name shot1.bmp and not shot2.bmp, and afterwards
        // neither file has been written.
        MessageBoxWatcher watcher(IDNO);
        Command(GetActiveImageDoc(), ID_FILE_SAVE_ALL);
        ASSERT_EQ(watcher.Texts().size(), 1u);
        EXPECT_NE(watcher.Texts()[0].find(folder + "shot1.bmp"), std::string::npos) << watcher.Texts()[0];
        EXPECT_EQ(watcher.Texts()[0].find("shot2.bmp"), std::string::npos) << watcher.Texts()[0];
    }
    EXPECT_EQ(FileBytes(folder + "shot1.bmp"), mine);
    EXPECT_EQ(GetFileAttributesA((folder + "shot2.bmp").c_str()), INVALID_FILE_ATTRIBUTES);
    {
        // With Yes, both files are written over or made. There are only two documents, so no
        // shot3.bmp appears.
        MessageBoxWatcher watcher(IDYES);
        Command(GetActiveImageDoc(), ID_FILE_SAVE_ALL);
        EXPECT_EQ(watcher.Texts().size(), 1u);
    }
    EXPECT_NE(FileBytes(folder + "shot1.bmp"), mine);
    EXPECT_FALSE(PixelsOf(folder + "shot1.bmp").empty());
    EXPECT_FALSE(PixelsOf(folder + "shot2.bmp").empty());
    EXPECT_EQ(GetFileAttributesA((folder + "shot3.bmp").c_str()), INVALID_FILE_ATTRIBUTES);
    // The active document's title now starts with the folder and "shot", a saved name.
    XImageDoc* last = GetActiveImageDoc();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(std::string(last->GetTitle()).find(folder + "shot"), 0u);
}

TEST_F(ImageDocuments, SplitterKeepsTheNotepadBelowUntilAskedFor)
{
    const std::string path = dir + "split.bmp";
    DeleteFileA((dir + "split.txt").c_str());
    WritePattern(path, kTypeBmp, 10, 10);
    XImageDoc* doc = Open(path);
    ASSERT_NE(doc, nullptr);
    XImageMDIChildWnd* child = GetActiveImageChildFrame();
    ASSERT_NE(child, nullptr);
    ASSERT_NE(child->ImageView(), nullptr);
    // The notepad comes with the window, out of view.
    ASSERT_NE(child->NotepadView(), nullptr);
    // With no side file the notepad view is made but stays hidden.
    EXPECT_EQ(child->NotepadView()->shown, 0);
    // Each ID_VIEW_NOTEPAD toggles the pane: shown, then hidden again.
    Command(doc, ID_VIEW_NOTEPAD);
    EXPECT_EQ(child->NotepadView()->shown, 1);
    Command(doc, ID_VIEW_NOTEPAD);
    EXPECT_EQ(child->NotepadView()->shown, 0);
}

// Dragging the splitter's bar up shows the notepad as View Notepad does:
// "Notes:" and the edit, never an empty pane.
TEST_F(ImageDocuments, DraggingTheSplitterBarUpShowsTheNotepad)
{
    const std::string path = dir + "drag-bar.bmp";
    DeleteFileA((dir + "drag-bar.txt").c_str());
    WritePattern(path, kTypeBmp, 10, 10);
    XImageDoc* doc = Open(path);
    ASSERT_NE(doc, nullptr);
    XImageMDIChildWnd* child = GetActiveImageChildFrame();
    ASSERT_NE(child, nullptr);
    CRect client;
    child->splitter.GetClientRect(&client);
    // Row 0's current height tells where the splitter bar begins.
    int imageHeight = 0, minimum = 0;
    child->splitter.GetRowInfo(0, imageHeight, minimum);
    // The client must be taller than 120 so a 100-pixel drag up stays inside the splitter.
    ASSERT_GT(client.Height(), 120);
    const int barY = imageHeight + 2;   // inside the bar below the image
    // Button down, move and up are sent straight to the splitter, dragging the bar 100 pixels up.
    child->splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, barY));
    child->splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, barY - 100));
    child->splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, barY - 100));
    PumpMessages();

    XNotepadFormView* notepad = child->NotepadView();
    ASSERT_NE(notepad, nullptr) << "the bar opened onto an empty pane";
    EXPECT_EQ(notepad->shown, 1);
    CRect pane;
    notepad->GetClientRect(&pane);
    // After a 100-pixel drag the notepad's client area must be at least 90 pixels high.
    EXPECT_GE(pane.Height(), 90);
    HWND label = FindWindowExA(notepad->m_hWnd, nullptr, "Static", "Notes:");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(IsWindowVisible(label));
    ASSERT_NE(notepad->noteEdit.m_hWnd, nullptr);
    EXPECT_TRUE(notepad->noteEdit.IsWindowVisible());
    CRect edit;
    notepad->noteEdit.GetWindowRect(&edit);
    EXPECT_GT(edit.Height(), 20);
    // View Notepad now hides it again: it knows the pane is shown.
    Command(doc, ID_VIEW_NOTEPAD);
    EXPECT_EQ(notepad->shown, 0);
}

// A capture's window shows no notepad until it is asked for: Paste Text
// opens it with the clipboard's text, and Save As keeps that note.
TEST_F(ImageDocuments, PastedTextOpensTheNotepadOfACaptureAndIsSaved)
{
    // A capture has no side file, so its notepad starts hidden.
    ASSERT_TRUE(MakeGrayscaleResult());
    OpenWorkImageAsDocument();
    PumpMessages();
    XImageDoc* doc = GetActiveImageDoc();
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(doc->FindNotepadView(), nullptr);
    EXPECT_EQ(doc->FindNotepadView()->shown, 0);

    const char pasted[] = "pasted\r\nnote";
    // The frame window owns the clipboard while the text is put.
    ASSERT_TRUE(OpenClipboard(frame->m_hWnd));
    EmptyClipboard();
    // After SetClipboardData succeeds the system holds this block.
    HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, sizeof pasted);
    {
        BlockLock lock(text);
        memcpy(lock.data(), pasted, sizeof pasted);
    }
    ASSERT_NE(SetClipboardData(CF_TEXT, text), nullptr);
    CloseClipboard();
    Command(doc, ID_EDIT_PASTE_TEXT);
    XNotepadFormView* notepad = doc->FindNotepadView();
    ASSERT_NE(notepad, nullptr);
    EXPECT_EQ(notepad->shown, 1);
    // The note is the pasted text exactly, CRLF included: 6 + 2 + 4 = 12 characters.
    EXPECT_STREQ(notepad->NoteText(), pasted);

    // A paste the notepad cannot hold whole (here an edit limited to 8
    // characters more than it holds) says how much of it was kept.
    notepad->noteEdit.SetSel(0, -1);
    notepad->noteEdit.ReplaceSel("", FALSE);
    // With room for only 8 characters the 12-character paste is cut, and the message gives both
    // counts.
    notepad->noteEdit.SetLimitText(8);
    {
        MessageBoxWatcher watcher(IDOK);
        Command(doc, ID_EDIT_PASTE_TEXT);
        ASSERT_EQ(watcher.Texts().size(), 1u);
        EXPECT_EQ(watcher.Texts()[0], "The notepad holds only 8 of the 12 characters pasted.");
    }
    // A limit of 0 gives the edit its default maximum again, so the next paste fits whole.
    notepad->noteEdit.SetLimitText(0);
    notepad->noteEdit.SetSel(0, -1);
    notepad->noteEdit.ReplaceSel("", FALSE);
    Command(doc, ID_EDIT_PASTE_TEXT);
    EXPECT_STREQ(notepad->NoteText(), pasted);

    const std::string target = dir + "pasted.png";
    SetSavePath(target, kTypePng);
    Command(doc, ID_FILE_SAVE_AS);
    EXPECT_FALSE(doc->IsModified());
    docTemplate->CloseAllDocuments(TRUE);
    XImageDoc* reopened = Open(target);
    ASSERT_NE(reopened, nullptr);
    // The note saved in the PNG comes back on reopening.
    EXPECT_STREQ(reopened->NoteText(), pasted);
}

// A merging document: the notepad always shows the first image's note, and
// what was typed for an image stays with that image. Clicking the first
// image puts it on top, at the end of the list; Delete Image then frees it.
TEST_F(ImageDocuments, NotepadFollowsTheFirstImageOfAMergingDocument)
{
    // Both notes are written into the PNG files themselves.
    WritePattern(dir + "merge-a.png", kTypePng, 40, 30, "note of a");
    WritePattern(dir + "merge-b.png", kTypePng, 40, 30, "note of b");
    XImageDoc* b = Open(dir + "merge-b.png");
    ASSERT_NE(b, nullptr);
    DisplayImage dropped;
    // The copy of b's first image is given b's name before it is added to the document of a.
    ASSERT_TRUE(DuplicateImage(dropped, *b->FirstImage()));
    dropped.name = b->FirstImage()->name;
    XImageDoc* doc = Open(dir + "merge-a.png");
    ASSERT_NE(doc, nullptr);
    // images[0] is a, opened with the file, and images[1] is the added copy of b.
    doc->AddImageCopy(dropped);
    PumpMessages();
    ASSERT_EQ(doc->images.size(), 2u);
    DisplayImage* a = doc->images[0];
    DisplayImage* copyOfB = doc->images[1];
    XNotepadFormView* notepad = doc->FindNotepadView();
    ASSERT_NE(notepad, nullptr);
    EXPECT_STREQ(notepad->NoteText(), "note of a");
    // The notepad shows the first image's note, so this text belongs to a.
    TypeNote(doc, "typed for a");

    // A click on the first image, outside the copy laid over it, with the
    // button already let go: the image comes to the top without moving.
    XImageView* view = doc->FindImageView();
    ASSERT_NE(view, nullptr);
    // Image placement plus the page margin gives view coordinates, and the +1 puts the point just
    // inside a's top-left corner.
    const POINT inside = {a->placement.left + SendtoPage[kSendtoMarginX] + 1,
                          a->placement.top + SendtoPage[kSendtoMarginY] + 1};
    // The button-up is posted before the button-down is sent, so it is already queued while the
    // down handler runs. PumpMessages then delivers it.
    view->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(inside.x, inside.y));
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inside.x, inside.y));
    PumpMessages();
    // a is moved to the end of the list: it is now the top image, and the copy of b is first, so
    // the notepad shows b's note through NoteTextForEdit.
    ASSERT_EQ(doc->TopImage(), a);
    ASSERT_EQ(doc->FirstImage(), copyOfB);
    EXPECT_STREQ(notepad->NoteText(), NoteTextForEdit(NoteOf(*copyOfB).c_str()));
    // a's note was stored from the notepad when a stopped being first.
    EXPECT_STREQ(NoteOf(*a).c_str(), "typed for a");
    EXPECT_TRUE(doc->IsModified());

    // Delete Image frees the top image; the notepad goes on with the first.
    TypeNote(doc, "typed for b");
    // Deletes the top image, a, leaving only the copy of b.
    Command(doc, ID_EDIT_DELETE_IMAGE);
    ASSERT_EQ(doc->images.size(), 1u);
    EXPECT_STREQ(notepad->NoteText(), "typed for b");
    // StoreNoteText writes the notepad's text into the first image. UpdateAllViews then shows the
    // same text again from that image.
    doc->StoreNoteText();
    EXPECT_STREQ(NoteOf(*copyOfB).c_str(), "typed for b");
    doc->UpdateAllViews(nullptr);
    EXPECT_STREQ(notepad->NoteText(), "typed for b");
}

// What the update handlers decide for a command of the active image
// window, asked as a menu asks: through the main frame's routing (the
// active window, its view, its document).
bool EnabledNow(CFrameWnd* frame, UINT id)
{
    // The probe records the last Enable call. handled stays false when no update handler calls
    // Enable, which the EXPECT below reports.
    struct Probe : CCmdUI {
        void Enable(BOOL on) override
        {
            enabled = on != FALSE;
            handled = true;
        }
        bool enabled = true;
        bool handled = false;
    } probe;
    probe.m_nID = id;
    // OnCmdMsg with CN_UPDATE_COMMAND_UI goes through the frame's routing to the active child, its
    // view and its document.
    frame->OnCmdMsg(id, static_cast<int>(CN_UPDATE_COMMAND_UI), &probe, nullptr);
    EXPECT_TRUE(probe.handled) << "no update handler for " << id;
    return probe.enabled;
}

// A work image of the given depth, opened as a new document.
XImageDoc* OpenImageOfDepth(int bitCount)
{
    // Like MakeGrayscaleResult but at the given depth. nullptr when the header cannot be made.
    WorkImage->width = 8;
    WorkImage->height = 6;
    WorkImage->bitCount = static_cast<uint16_t>(bitCount);
    if (!WorkImage->CreateHeader())
        return nullptr;
    WorkImage->hPixels = GlobalAlloc(GHND, WorkImage->GetBitsSize());
    WorkImage->status = kStatusGrayscale;
    OpenWorkImageAsDocument();
    PumpMessages();
    return GetActiveImageDoc();
}

// The Tool, Color and Crop commands and when they are enabled: with the
// document's images, their depth and the first image's selection.
struct CommandRule {
    UINT id;
    bool (*enabled)(int images, int bits, bool selectionShown, bool selectionDiffers);
};
// Most commands need exactly one image, the merge commands more than one. Black-white, count and
// check-change need more than 1 bit, and reduce more than 4, so only 8 and 24 bits. Crop and reset
// need a shown, moved selection, while erase needs only a shown one.
const CommandRule kCommandRules[] = {
    {ID_TOOL_FRAME, [](int n, int, bool, bool) { return n == 1; }},
    {ID_TOOL_ZOOM_IN, [](int n, int, bool, bool) { return n == 1; }},
    {ID_TOOL_ZOOM_OUT, [](int n, int, bool, bool) { return n == 1; }},
    {ID_TOOL_SCALE, [](int n, int, bool, bool) { return n == 1; }},
    {ID_TOOL_FLIP_HORIZONTAL, [](int n, int, bool, bool) { return n == 1; }},
    {ID_TOOL_FLIP_VERTICAL, [](int n, int, bool, bool) { return n == 1; }},
    {ID_TOOL_ROTATE_LEFT, [](int n, int, bool, bool) { return n == 1; }},
    {ID_TOOL_ROTATE_RIGHT, [](int n, int, bool, bool) { return n == 1; }},
    {ID_TOOL_MERGE_IMAGES, [](int n, int, bool, bool) { return n > 1; }},
    {ID_TOOL_SHOW_BORDER, [](int n, int, bool, bool) { return n > 1; }},
    {ID_TOOL_MERGE_BACKGROUND, [](int n, int, bool, bool) { return n > 1; }},
    {ID_COLOR_BLACK_WHITE, [](int n, int bits, bool, bool) { return n == 1 && bits > 1; }},
    {ID_COLOR_GRAYSCALE, [](int n, int, bool, bool) { return n == 1; }},
    {ID_COLOR_INVERT, [](int n, int, bool, bool) { return n == 1; }},
    {ID_COLOR_COUNT_COLORS, [](int n, int bits, bool, bool) { return n == 1 && bits > 1; }},
    {ID_COLOR_CHECK_CHANGE, [](int n, int bits, bool, bool) { return n == 1 && bits > 1; }},
    {ID_COLOR_REDUCE, [](int n, int bits, bool, bool) { return n == 1 && bits > 4; }},
    {ID_CROP_SELECT_IMAGE, [](int n, int, bool, bool) { return n == 1; }},
    {ID_CROP_INVERT_SELECTION, [](int n, int, bool, bool) { return n == 1; }},
    {ID_CROP_RESET_LINES, [](int n, int, bool shown, bool differs) { return n == 1 && shown && differs; }},
    {ID_CROP_CROP, [](int n, int, bool shown, bool differs) { return n == 1 && shown && differs; }},
    {ID_CROP_ERASE, [](int n, int, bool shown, bool) { return n == 1 && shown; }},
};

void ExpectCommandStates(CFrameWnd* frame, int images, int bits, bool shown, bool differs)
{
    for (const CommandRule& rule : kCommandRules)
        EXPECT_EQ(EnabledNow(frame, rule.id), rule.enabled(images, bits, shown, differs))
            << "command " << rule.id << " with " << images << " image(s) of " << bits << " bits, selection "
            << (shown ? (differs ? "moved" : "shown") : "hidden");
}

TEST_F(ImageDocuments, ToolColorAndCropCommandsFollowTheImage)
{
    // Each depth gets a new document: first no selection, then the whole image selected, then a
    // moved edge.
    for (int bits : {1, 4, 8, 24}) {
        XImageDoc* doc = OpenImageOfDepth(bits);
        ASSERT_NE(doc, nullptr) << bits;
        ASSERT_EQ(doc->FirstImage()->bitCount, bits);
        ExpectCommandStates(frame, 1, bits, false, false);
        // Select Image shows a selection equal to the image, so it is shown but does not differ.
        Command(doc, ID_CROP_SELECT_IMAGE);
        ExpectCommandStates(frame, 1, bits, true, false);
        // Moving the left edge to 1 makes the selection differ from the image.
        doc->FirstImage()->selection.left = 1;
        ExpectCommandStates(frame, 1, bits, true, true);
    }
    // A merging document: only the merge commands.
    XImageDoc* doc = OpenImageOfDepth(24);
    ASSERT_NE(doc, nullptr);
    DisplayImage dropped;
    ASSERT_TRUE(DuplicateImage(dropped, *doc->FirstImage()));
    doc->AddImageCopy(dropped);
    PumpMessages();
    ASSERT_EQ(doc->images.size(), 2u);
    ExpectCommandStates(frame, 2, 24, false, false);
}

// The entries of the frame menu's window list, sorted.
std::vector<std::string> WindowList(HWND frameWindow)
{
    // Every popup of the menu bar is searched. Window list entries have ids from
    // AFX_IDM_FIRST_MDICHILD up, and a submenu gives an id of -1. Sorting makes the comparison
    // independent of menu order.
    std::vector<std::string> listed;
    HMENU bar = ::GetMenu(frameWindow);
    for (int i = 0; bar && i < GetMenuItemCount(bar); ++i) {
        HMENU popup = GetSubMenu(bar, i);
        for (int j = 0; popup && j < GetMenuItemCount(popup); ++j) {
            UINT id = GetMenuItemID(popup, j);
            if (id < AFX_IDM_FIRST_MDICHILD || id == UINT(-1))
                continue;
            char text[MAX_PATH + 8] = "";
            GetMenuStringA(popup, j, text, sizeof text, MF_BYPOSITION);
            listed.push_back(text);
        }
    }
    std::sort(listed.begin(), listed.end());
    return listed;
}

// The Window menu lists every image window by its title, also when the
// title changes later (a save under a new name).
TEST_F(ImageDocuments, WindowMenuListsEachImageWindowByItsTitle)
{
    WritePattern(dir + "listed-a.bmp", kTypeBmp, 8, 8);
    WritePattern(dir + "listed-b.bmp", kTypeBmp, 8, 8);
    XImageDoc* a = Open(dir + "listed-a.bmp");
    XImageDoc* b = Open(dir + "listed-b.bmp");
    ASSERT_TRUE(a && b);
    const std::string titleA = std::string(LPCSTR(a->GetTitle()));
    std::vector<std::string> expected = {"&1 " + titleA, "&2 " + std::string(LPCSTR(b->GetTitle()))};
    EXPECT_EQ(WindowList(frame->m_hWnd), expected);
    // A new title must appear in the list under the same number, "&2".
    b->SetTitle("renamed.png");
    expected = {"&1 " + titleA, "&2 renamed.png"};
    EXPECT_EQ(WindowList(frame->m_hWnd), expected);
}

}  // namespace
