// The installer's file work and drawing under Windows (Wine): the copy with
// its one time stamp and quiet help files, the required size, the install
// folder's checks, a copy that fails and leaves the folder as it was, an
// uninstall that removes only what the install wrote, and nothing while a
// file is in use, the side picture
// of any depth, the Finish bitmap and the background's tiles.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "FrameTestKit.h"
#include "formats/DibHelpers.h"
#include "formats/Pictova.h"
#include "setup/background/BackgroundWnd.h"
#include "setup/files/InstallFiles.h"
#include "setup/files/InstalledCopy.h"
#include "setup/files/InstallList.h"
#include "setup/wizard/InstallFolder.h"
#include "setup/wizard/SetupPage.h"
#include "setup/wizard/SidePicture.h"

namespace {

using kftest::BoxAnswerer;
using kftest::ReadFile;
using kftest::ScratchFolder;
using kftest::WriteFile;

// A 32-bit top-down surface to draw on and read back.
struct Canvas {
    // Bottom-up is the default for a DIB, so the negative height makes row 0 the top and lets
    // pixels[y * width + x] be the pixel at (x, y) from the top left.
    Canvas(int width, int height) : width(width)
    {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        dc = ::CreateCompatibleDC(nullptr);
        bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&pixels), nullptr, 0);
        old = ::SelectObject(dc, bitmap);
        // Every pixel starts as 0x123456, so any later read of that value means nothing drew
        // there.
        for (int i = 0; i < width * height; ++i)
            pixels[i] = 0x123456;
    }
    // The original object goes back into the DC before the bitmap is deleted, because GDI does not
    // free a bitmap that is still selected into a DC.
    ~Canvas()
    {
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
    }
    // GdiFlush makes GDI finish any drawing it has queued before the bits are read.
    DWORD At(int x, int y)
    {
        ::GdiFlush();
        // Only the three colour bytes are compared, so whatever a drawing call leaves in the top
        // byte does not matter.
        return pixels[y * width + x] & 0xFFFFFF;
    }
    int width;
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
    DWORD* pixels = nullptr;
};

// A picture file of the depth given, every pixel the colour (x, y) gives.
void WritePicture(const std::string& path, int bitCount, int width, int height)
{
    // CreateDibHeader allocates the header block (hInfo) from width, height and bitCount, and the
    // colour table follows the header directly.
    ImageRecord record{};
    record.width = width;
    record.height = height;
    record.bitCount = static_cast<uint16_t>(bitCount);
    ASSERT_TRUE(CreateDibHeader(record));
    auto* header = static_cast<BITMAPINFOHEADER*>(::GlobalLock(record.hInfo));
    auto* table = reinterpret_cast<RGBQUAD*>(header + 1);
    for (uint32_t i = 0; i < GetPaletteEntryCount(bitCount); ++i)
        table[i] = {static_cast<BYTE>(i * 16), 0, static_cast<BYTE>(255 - i * 16), 0};
    ::GlobalUnlock(record.hInfo);
    // GHND memory starts zeroed, so bytes that no branch below writes stay 0.
    uint32_t rowBytes = GetDibRowBytes(record);
    record.hBits = ::GlobalAlloc(GHND, rowBytes * height);
    auto* bits = static_cast<BYTE*>(::GlobalLock(record.hBits));
    for (int y = 0; y < height; ++y) {
        BYTE* row = bits + y * rowBytes;
        for (int x = 0; x < width; ++x) {
            // The 24-bit bytes are stored blue, green, red, so drawn into a 32-bit surface each
            // pixel reads as 0x3264C8.
            if (bitCount == 24) {
                row[x * 3] = 200;      // blue
                row[x * 3 + 1] = 100;  // green
                row[x * 3 + 2] = 50;   // red
            } else if (bitCount == 4) {
                // 0x33 puts index 3 in both nibbles, so both pixels of each byte use the same
                // palette entry.
                row[x / 2] = 0x33;
            }
        }
    }
    ::GlobalUnlock(record.hBits);
    // After the export both global blocks are freed, so the record must not be used again.
    ExportImageFile(&record, path.c_str(), kTypePng);
    FreeRecordBlocks(record);
}

}  // namespace

// Only files that are not optional are written to the source, file i being 1000 + i*37 bytes, so
// each size differs and their sum is the expected required size.
TEST(SetupFiles, CopyGivesEveryFileTheOneStampAndSkipsAbsentHelpFiles)
{
    std::string source = ScratchFolder("setup-source");
    std::string target = ScratchFolder("setup-target");
    DWORD expectedSize = 0;
    for (size_t i = 0; i < kInstallFileCount; ++i) {
        if (IsOptionalInstallFile(kInstallFiles[i]))
            continue;
        std::string content(1000 + i * 37, static_cast<char>('a' + i));
        WriteFile(source + "\\" + kInstallFiles[i], content);
        expectedSize += static_cast<DWORD>(content.size());
    }
    // The 5000-byte file already in the target must be replaced; the content check further down
    // shows the copy overwrote it.
    WriteFile(target + "\\Kaptura99.exe", std::string(5000, 'x'));   // an older copy
    EXPECT_EQ(SumInstallSize(source.c_str()), expectedSize);

    std::vector<InstalledFile> written;
    ASSERT_TRUE(CopyInstallFiles(source.c_str(), target.c_str(), nullptr, &written));
    // The two optional help files are missing from the source, so the written list holds every
    // other listed name and gives each one the size of its source file.
    ASSERT_EQ(written.size(), kInstallFileCount - 2);   // the record's list: no help files
    for (const InstalledFile& file : written)
        EXPECT_EQ(file.size, ReadFile(source + "\\" + file.name).size()) << file.name;
    // The stamp is converted to local time before its fields are checked, so the day and hour it
    // must show are the ones a user sees.
    FILETIME stamp = InstallFileTime();
    FILETIME local{};
    SYSTEMTIME shown{};
    ::FileTimeToLocalFileTime(&stamp, &local);
    ::FileTimeToSystemTime(&local, &shown);
    EXPECT_EQ(shown.wYear, 1998);
    EXPECT_EQ(shown.wMonth, 6);
    EXPECT_EQ(shown.wDay, 11);
    EXPECT_EQ(shown.wHour, 1);
    // Both fields are unsigned, so a sum of 0 means the minutes and the seconds are both zero.
    EXPECT_EQ(shown.wMinute + shown.wSecond, 0);
    for (size_t i = 0; i < kInstallFileCount; ++i) {
        std::string copied = target + "\\" + kInstallFiles[i];
        // An optional file that is absent from the source must not appear in the target.
        if (IsOptionalInstallFile(kInstallFiles[i])) {
            EXPECT_EQ(::GetFileAttributesA(copied.c_str()), INVALID_FILE_ATTRIBUTES) << kInstallFiles[i];
            continue;
        }
        // The times first: reading the file here moves its access time.
        HANDLE file = ::CreateFileA(copied.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        FILETIME times[3]{};
        ::GetFileTime(file, &times[0], &times[1], &times[2]);
        ::CloseHandle(file);
        // The creation, access and write times must each equal the one stamp exactly.
        for (const FILETIME& time : times)
            EXPECT_EQ(::CompareFileTime(&time, &stamp), 0) << kInstallFiles[i];
        EXPECT_EQ(ReadFile(copied), ReadFile(source + "\\" + kInstallFiles[i])) << kInstallFiles[i];
    }
}

// The upper-case and lower-case names still count: 300 + 20 = 320. The unlisted 999-byte file adds
// nothing, and listed files that are absent add nothing either.
TEST(SetupFiles, RequiredSizeMatchesNamesInAnyCaseAndLeavesOutMissingFiles)
{
    std::string source = ScratchFolder("setup-size");
    WriteFile(source + "\\KAPTURA99.EXE", std::string(300, 'k'));
    WriteFile(source + "\\logo.png", std::string(20, 'l'));
    WriteFile(source + "\\Other.txt", std::string(999, 'o'));   // not listed
    EXPECT_EQ(SumInstallSize(source.c_str()), 320u);
}

bool IsFolder(const std::string& path)
{
    DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(SetupFolder, EachRefusalHasItsReasonAndNothingIsMadeBeforeAcceptance)
{
    std::string scratch = ScratchFolder("setup-folder");
    std::string fresh = scratch + "\\fresh";
    ::RemoveDirectoryA(fresh.c_str());
    WriteFile(scratch + "\\a-file", "x");

    // An empty name gets its own verdict before any other check.
    EXPECT_EQ(CheckInstallFolder(""), FolderVerdict::Unnamed);
    // Only a full path with a drive: anything else names another folder
    // wherever setup runs from.
    for (const char* relative : {"RelKap", "C:RelKap", "\\RelKap", "\\\\server\\share\\Kaptura99", ".\\Kaptura99"}) {
        EXPECT_EQ(CheckInstallFolder(FullInstallFolder(relative)), FolderVerdict::NotFullPath) << relative;
        // FullInstallFolder hands back a relative form unchanged, so the refusal comes from
        // CheckInstallFolder and not from the normalising step.
        EXPECT_EQ(FullInstallFolder(relative), CString(relative)) << relative;
    }
    // Forward slashes become backslashes, "Old\.." cancels out and the trailing separators are
    // dropped.
    EXPECT_STREQ(FullInstallFolder("c:/Old\\..\\Kaptura99\\\\").GetString(), "c:\\Kaptura99");
    // A root keeps its backslash, since "C:" alone would be relative to the drive's current
    // folder.
    EXPECT_STREQ(FullInstallFolder("C:\\").GetString(), "C:\\");
    // A drive's root and the Windows and system folders, in any spelling.
    char windows[MAX_PATH] = {}, system[MAX_PATH] = {};
    ::GetWindowsDirectoryA(windows, MAX_PATH);
    ::GetSystemDirectoryA(system, MAX_PATH);
    std::string lowerWindows = windows;
    for (char& c : lowerWindows)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    // Each spelling goes through FullInstallFolder first, so case, the slash kind, a trailing
    // separator and a "." segment must all still match a reserved folder.
    const std::string reservedNames[] = {"C:\\", "C:/", windows, lowerWindows + "\\", system,
                                         std::string(windows) + "\\.\\System32"};
    for (const std::string& reserved : reservedNames)
        EXPECT_EQ(CheckInstallFolder(FullInstallFolder(reserved.c_str())), FolderVerdict::Reserved) << reserved;
    // Only the Windows folder itself is reserved, and a folder inside it is accepted.
    EXPECT_EQ(CheckInstallFolder(FullInstallFolder((std::string(windows) + "\\Kaptura99").c_str())),
              FolderVerdict::Usable);
    EXPECT_EQ(CheckInstallFolder(scratch.c_str()), FolderVerdict::Usable);
    EXPECT_EQ(CheckInstallFolder((scratch + "\\a-file").c_str()), FolderVerdict::NotAFolder);
    EXPECT_EQ(CheckInstallFolder((scratch + "\\none\\deeper").c_str()), FolderVerdict::NoParent);
    // "C:\" plus 242 characters is 245 characters and is refused, while one character fewer (244)
    // is accepted, so 244 is the longest usable path.
    EXPECT_EQ(CheckInstallFolder(("C:\\" + std::string(242, 'e')).c_str()), FolderVerdict::TooLong);   // 245
    EXPECT_EQ(CheckInstallFolder(("C:\\" + std::string(241, 'e')).c_str()), FolderVerdict::Usable);    // 244
    char missing[] = "?:\\Kaptura99";
    // The search runs from Z down to D and stops at the first letter with no root directory; '?'
    // stays only when every letter is taken.
    for (char letter = 'Z'; letter > 'C' && missing[0] == '?'; --letter) {
        char root[] = {letter, ':', '\\', 0};
        if (::GetDriveTypeA(root) == DRIVE_NO_ROOT_DIR)
            missing[0] = letter;
    }
    ASSERT_NE(missing[0], '?') << "every drive letter is taken";
    EXPECT_EQ(CheckInstallFolder(missing), FolderVerdict::NoSuchDrive);

    // Checking a folder that does not exist yet passes but creates nothing.
    EXPECT_EQ(CheckInstallFolder(fresh.c_str()), FolderVerdict::Usable);
    EXPECT_FALSE(IsFolder(fresh)) << "checked only, yet made";
    EXPECT_EQ(MakeInstallFolder(fresh.c_str()), FolderVerdict::Usable);
    EXPECT_TRUE(IsFolder(fresh));
    // Making a folder that already exists still counts as usable.
    EXPECT_EQ(MakeInstallFolder(fresh.c_str()), FolderVerdict::Usable);   // there already
    // MakeInstallFolder creates only the last level, so a missing parent leaves nothing behind.
    EXPECT_EQ(MakeInstallFolder((scratch + "\\none\\deeper").c_str()), FolderVerdict::NoParent);
    EXPECT_FALSE(IsFolder(scratch + "\\none"));
    ::RemoveDirectoryA(fresh.c_str());
}

namespace {

// A folder as an install of the listed files leaves it, each file "name"
// long plus its index; the record of it.
InstalledCopy InstallInto(const std::string& folder)
{
    // The record starts as one that lists its files, and each file is added to it below with the
    // size it was written at.
    InstalledCopy copy{"Installer", "", folder.c_str(), true, {}};
    FILETIME stamp = InstallFileTime();
    for (size_t i = 0; i < kInstallFileCount; ++i) {
        std::string path = folder + "\\" + kInstallFiles[i];
        // Content is the name plus its index, so the files' sizes differ and a file can be
        // rewritten later at exactly the recorded size.
        std::string content = std::string(kInstallFiles[i]) + std::to_string(i);
        WriteFile(path, content);
        // The times are set after the write and through a handle opened only for attributes, so
        // all three stay equal to the install stamp.
        HANDLE file = ::CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ::SetFileTime(file, &stamp, &stamp, &stamp);
        ::CloseHandle(file);
        copy.files.push_back({kInstallFiles[i], static_cast<DWORD>(content.size())});
    }
    return copy;
}

bool Exists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

TEST(SetupUninstall, AFileInUseKeepsEveryFileAndIsNamed)
{
    std::string folder = ScratchFolder("setup-uninstall");
    // The extra ini file is not written by InstallInto, and it must outlive the failed removal as
    // well.
    InstalledCopy copy = InstallInto(folder);
    WriteFile(folder + "\\Kaptura99.ini", "[Kaptura 99]\r\n");
    std::string held = folder + "\\Readme.txt";   // last but two of the list: the others would go first
    // Share mode 0 opens the file exclusively, so removing it fails while the handle is open.
    HANDLE file = ::CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    RemovalResult result = RemoveInstalledFiles(copy);
    ::CloseHandle(file);
    // The one file in use is reported by its full path, and no file at all is removed.
    ASSERT_EQ(result.inUse.files.size(), 1u);
    EXPECT_STREQ(result.inUse.files[0].GetString(), held.c_str());
    for (size_t i = 0; i < kInstallFileCount; ++i)
        EXPECT_TRUE(Exists(folder + "\\" + kInstallFiles[i])) << kInstallFiles[i] << " went while a file was in use";
    EXPECT_TRUE(Exists(folder + "\\Kaptura99.ini"));

    // With the handle closed, a second call leaves no names, removes every file and then removes
    // the folder itself.
    result = RemoveInstalledFiles(copy);   // once it is free, everything goes
    EXPECT_TRUE(result.inUse.files.empty());
    EXPECT_TRUE(result.left.empty());
    EXPECT_FALSE(Exists(folder));
}

TEST(SetupUninstall, OnlyTheFilesTheInstallWroteGoAndTheRestIsNamed)
{
    std::string folder = ScratchFolder("setup-uninstall-mine");
    InstalledCopy copy = InstallInto(folder);
    // Replaced since: another size and time.
    WriteFile(folder + "\\Readme.txt", "the user's own notes, written later");
    // A file the record does not list.
    WriteFile(folder + "\\Notes.txt", "mine");
    // Logo.png of the same size as recorded, but written since.
    WriteFile(folder + "\\Logo.png", std::string("Logo.png") + std::to_string(6));
    RemovalResult result = RemoveInstalledFiles(copy);
    EXPECT_TRUE(result.inUse.files.empty());
    EXPECT_TRUE(Exists(folder + "\\Readme.txt"));
    EXPECT_TRUE(Exists(folder + "\\Logo.png"));
    // The files that still match the record in size and stamp are removed.
    EXPECT_FALSE(Exists(folder + "\\Kaptura99.exe"));
    EXPECT_FALSE(Exists(folder + "\\Uninstall.txt"));
    std::vector<std::string> left;
    for (const CString& name : result.left)
        left.push_back(name.GetString());
    std::sort(left.begin(), left.end());
    // Every name still in the folder is reported without its path, whether it was replaced or
    // never listed; the folder is therefore kept.
    EXPECT_EQ(left, (std::vector<std::string>{"Logo.png", "Notes.txt", "Readme.txt"}));

    // A file of the record whose size differs is not the install's either.
    std::string other = ScratchFolder("setup-uninstall-size");
    InstalledCopy sized = InstallInto(other);
    // The first entry is the program's exe; with its size off by one, it alone stays and is named,
    // and every other file is removed.
    sized.files[0].size += 1;
    RemovalResult kept = RemoveInstalledFiles(sized);
    EXPECT_TRUE(Exists(other + "\\Kaptura99.exe"));
    ASSERT_EQ(kept.left.size(), 1u);
    EXPECT_STREQ(kept.left[0].GetString(), "Kaptura99.exe");
    ::DeleteFileA((other + "\\Kaptura99.exe").c_str());
    ::RemoveDirectoryA(other.c_str());
}

TEST(SetupUninstall, AnOlderRecordWithoutFilesTakesTheStampedOnesAndARelativeFolderNone)
{
    std::string folder = ScratchFolder("setup-uninstall-old");
    InstalledCopy copy = InstallInto(folder);
    // Without a file list, the removal picks out files by the install stamp, so the rewritten
    // Readme with its newer time stays.
    copy.listsFiles = false;
    copy.files.clear();
    WriteFile(folder + "\\Readme.txt", "the user's own");
    RemovalResult result = RemoveInstalledFiles(copy);
    EXPECT_TRUE(result.inUse.files.empty());
    EXPECT_TRUE(Exists(folder + "\\Readme.txt"));
    EXPECT_FALSE(Exists(folder + "\\Kaptura99.exe"));
    ASSERT_EQ(result.left.size(), 1u);
    ::DeleteFileA((folder + "\\Readme.txt").c_str());
    ::RemoveDirectoryA(folder.c_str());

    // A folder recorded without its drive is not looked for anywhere.
    char current[MAX_PATH] = {};
    ::GetCurrentDirectoryA(MAX_PATH, current);
    // A folder called RelKap really exists in the current directory, so leaving it untouched shows
    // the relative name was never resolved.
    std::string here = ScratchFolder("setup-relative");
    ::SetCurrentDirectoryA(here.c_str());
    ::CreateDirectoryA("RelKap", nullptr);
    InstalledCopy relative = InstallInto(here + "\\RelKap");
    relative.folder = "RelKap";
    result = RemoveInstalledFiles(relative);
    // A folder name without a drive marks the folder as unknown, and nothing is removed.
    EXPECT_FALSE(result.folderKnown);
    for (size_t i = 0; i < kInstallFileCount; ++i)
        EXPECT_TRUE(Exists(here + "\\RelKap\\" + kInstallFiles[i])) << kInstallFiles[i];
    ::SetCurrentDirectoryA(current);
}

TEST(SetupFiles, AReinstallOverTheCopyKeepsItsFilesTheNewOneLacksRecorded)
{
    std::string folder = ScratchFolder("setup-reinstall-same");
    InstalledCopy earlier = InstallInto(folder);
    std::vector<InstalledFile> written;
    for (const InstalledFile& file : earlier.files) {
        if (!IsOptionalInstallFile(file.name))
            written.push_back({file.name, file.size + 1});   // written again, another size
    }
    std::vector<InstalledFile> elsewhere = written;
    // A record of another folder adds nothing to the list.
    KeepEarlierFiles(earlier, (folder + "-other").c_str(), &elsewhere);
    EXPECT_EQ(elsewhere.size(), written.size());
    KeepEarlierFiles(earlier, folder.c_str(), &written);
    // For the same folder, the earlier record's files that the new list lacks are appended after
    // the new entries; here those are the two help files.
    ASSERT_EQ(written.size(), kInstallFileCount);
    EXPECT_STREQ(written[9].name, "Kaptura99.hlp");
    // The kept help entry carries its size from the earlier record, whose fifth entry is that
    // file.
    EXPECT_EQ(written[9].size, earlier.files[4].size);
    EXPECT_STREQ(written[10].name, "Kaptura99.cnt");
    // Files the new install wrote keep their new sizes.
    EXPECT_EQ(written[0].size, earlier.files[0].size + 1);
}

TEST(SetupFiles, AFailedCopyLeavesTheFolderAsItWas)
{
    std::string source = ScratchFolder("setup-failing-source");
    std::string target = ScratchFolder("setup-failing-target");
    for (size_t i = 0; i < kInstallFileCount; ++i)
        WriteFile(source + "\\" + kInstallFiles[i], std::string(100 + i, 'n'));
    WriteFile(target + "\\Kaptura99.exe", "an earlier copy");
    WriteFile(target + "\\Readme.txt", "the user's notes");
    // Lists the target's names, skipping the "." and ".." entries, and sorts them so two listings
    // compare equal regardless of the order the search returns.
    auto contents = [&target]() {
        std::vector<std::string> names;
        WIN32_FIND_DATAA found{};
        HANDLE search = ::FindFirstFileA((target + "\\*").c_str(), &found);
        do {
            if (found.cFileName[0] != '.')
                names.push_back(found.cFileName);
        } while (::FindNextFileA(search, &found));
        ::FindClose(search);
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> before = contents();
    std::vector<InstalledFile> written;

    // A source that cannot be read, late in the list.
    ::DeleteFileA((source + "\\Pixorama99.exe").c_str());
    ::CreateDirectoryA((source + "\\Pixorama99.exe").c_str(), nullptr);
    {
        // The answerer replies OK to the message box with the setup's caption and keeps the box's
        // text for the check.
        BoxAnswerer answer(IDOK, kSetupMessageCaption);
        EXPECT_FALSE(CopyInstallFiles(source.c_str(), target.c_str(), nullptr, &written));
        EXPECT_EQ(BoxAnswerer::text, "Cannot read file " + source + "\\Pixorama99.exe.");
    }
    // The failure comes late in the list, yet the listing is the same and the earlier files keep
    // their content, so nothing in the target was changed or added; the written list stays empty
    // too.
    EXPECT_EQ(contents(), before);
    EXPECT_EQ(ReadFile(target + "\\Kaptura99.exe"), "an earlier copy");
    EXPECT_EQ(ReadFile(target + "\\Readme.txt"), "the user's notes");
    EXPECT_TRUE(written.empty());
    ::RemoveDirectoryA((source + "\\Pixorama99.exe").c_str());
    WriteFile(source + "\\Pixorama99.exe", "browser");

    // A file of the earlier copy held by another program: found before anything is written.
    std::string held = target + "\\Readme.txt";
    // The exclusive handle on a file already in the target must stop the copy before any file is
    // written.
    HANDLE file = ::CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    {
        BoxAnswerer answer(IDOK, kSetupMessageCaption);
        EXPECT_FALSE(CopyInstallFiles(source.c_str(), target.c_str(), nullptr, &written));
        EXPECT_EQ(BoxAnswerer::text, "Cannot create file " + held + ". The file is being used.");
    }
    ::CloseHandle(file);
    // The listing matches the one from before, so the open file was found before the copy wrote
    // anything.
    EXPECT_EQ(contents(), before);
    EXPECT_EQ(ReadFile(target + "\\Kaptura99.exe"), "an earlier copy");
}

TEST(SetupPicture, AnyDepthDrawsAndOnlyPaletteDepthsGetAPalette)
{
    std::string folder = ScratchFolder("setup-picture");
    // The canvas is 40 by 30, so the drawn picture and its surrounding fill both fit on it.
    Canvas canvas(40, 30);
    SidePicture picture;

    WritePicture(folder + "\\deep.png", 24, 16, 12);
    picture.Load((folder + "\\deep.png").c_str());
    ASSERT_FALSE(picture.IsEmpty());
    EXPECT_EQ(picture.Palette(), nullptr);   // no 2^24-entry palette
    // A 16 by 12 picture at (5, 6) covers x 5 to 20 and y 6 to 17: (20, 17) is its last pixel, and
    // (21, 18) keeps the fill.
    picture.Draw(canvas.dc, 5, 6);
    EXPECT_EQ(canvas.At(5, 6), 0x3264C8u);
    EXPECT_EQ(canvas.At(20, 17), 0x3264C8u);
    EXPECT_EQ(canvas.At(21, 18), 0x123456u);   // full size, not more

    WritePicture(folder + "\\four.png", 4, 8, 8);
    picture.Load((folder + "\\four.png").c_str());
    ASSERT_FALSE(picture.IsEmpty());
    ASSERT_NE(picture.Palette(), nullptr);
    WORD entries = 0;
    ::GetObjectA(picture.Palette(), sizeof entries, &entries);
    // A 4-bit picture gets a palette of all 16 entries.
    EXPECT_EQ(entries, 16);

    Canvas untouched(10, 10);
    // Loading a missing file empties the picture and drops its palette, and drawing it then leaves
    // the canvas as it was.
    picture.Load((folder + "\\missing.png").c_str());
    EXPECT_TRUE(picture.IsEmpty());
    EXPECT_EQ(picture.Palette(), nullptr);
    picture.Draw(untouched.dc, 0, 0);
    EXPECT_EQ(untouched.At(0, 0), 0x123456u);
}

TEST(SetupPicture, PaletteReadsNoFurtherThanTheHeaderBlock)
{
    // The block has room for the header and only three colour entries.
    std::vector<BYTE> block(sizeof(BITMAPINFOHEADER) + 3 * sizeof(RGBQUAD));
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(block.data());
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biBitCount = 8;   // claims 256 colours, holds 3
    HPALETTE palette = MakePictureTablePalette(header, block.size());
    ASSERT_NE(palette, nullptr);
    WORD entries = 0;
    ::GetObjectA(palette, sizeof entries, &entries);
    // The palette is cut to the three entries the block holds after the header, not the 256 that 8
    // bits imply.
    EXPECT_EQ(entries, 3);
    ::DeleteObject(palette);
    // A 32-bit picture has no colour table, so no palette is made.
    header->biBitCount = 32;
    EXPECT_EQ(MakePictureTablePalette(header, block.size()), nullptr);
}

TEST(SetupPicture, FinishBitmapShowsTheFaceForWhiteAndSqueezesToTheFrame)
{
    const int width = 6, height = 40;
    Canvas source(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            source.pixels[y * width + x] = y < height / 2 ? 0xFFFFFF : 0xFF0000;   // white over red
    ::GdiFlush();
    COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    // COLORREF holds red in the low byte, while a 32-bit DIB pixel holds blue there, so the bytes
    // are swapped to compare with Canvas::At.
    DWORD faceQuad = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);

    Canvas tall(20, 60);
    // The frame is 52 high, so the 6 by 40 bitmap is drawn at full size from (2, 3): its last row
    // is 42 and its last column is 7.
    DrawFinishBitmap(tall.dc, source.bitmap, RECT{2, 3, 18, 55});   // frame taller: unscaled
    // White in the bitmap is drawn as the button face colour.
    EXPECT_EQ(tall.At(2, 3), faceQuad);
    EXPECT_EQ(tall.At(7, 42), 0xFF0000u);
    EXPECT_EQ(tall.At(7, 43), 0x123456u);
    EXPECT_EQ(tall.At(8, 10), 0x123456u);   // the width stays the bitmap's

    Canvas low(20, 30);
    // The 40 rows are squeezed into the frame's 20, which are rows 3 to 22, so row 22 shows red
    // and row 23 keeps the fill.
    DrawFinishBitmap(low.dc, source.bitmap, RECT{2, 3, 18, 23});   // 20 high: squeezed
    EXPECT_EQ(low.At(2, 3), faceQuad);
    EXPECT_EQ(low.At(4, 22), 0xFF0000u);
    EXPECT_EQ(low.At(4, 23), 0x123456u);
    EXPECT_EQ(low.At(8, 10), 0x123456u);
}

TEST(SetupBackground, TilesCoverTheAreaAndAreCutAtItsEdges)
{
    Canvas tile(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            tile.pixels[y * 4 + x] = static_cast<DWORD>(0x010000 * (x + 1) + 0x000100 * (y + 1));
    ::GdiFlush();
    Canvas screen(10, 7);
    ::SelectObject(tile.dc, tile.old);   // the bitmap goes into the tiler's own DC
    TileBitmap(screen.dc, tile.bitmap, 10, 7);
    // Selecting the bitmap back lets the destructor restore the DC's original object.
    tile.old = ::SelectObject(tile.dc, tile.bitmap);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(screen.At(x, y), 0x010000u * (x % 4 + 1) + 0x000100u * (y % 3 + 1)) << x << "," << y;
}
