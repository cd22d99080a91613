// The installer's window-free rules: the page history behind Back, the
// install list and the folder lengths it allows, the size text and the
// background title's height.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "setup/background/BackgroundTitle.h"
#include "setup/files/InstallList.h"
#include "setup/wizard/PageHistory.h"

// Reset leaves one page. Push ignores a page equal to the top, so the list is 143, 129, 138. Pop
// drops the top and returns the page now shown.
TEST(SetupPageHistory, BackWalksThePagesVisited)
{
    PageHistory history;
    history.Reset(143);       // Uninstall
    history.Push(129);        // Reinstall: the folder page
    history.Push(129);        // shown again: not twice
    history.Push(138);        // the copy page
    EXPECT_EQ(history.Count(), 3);
    EXPECT_EQ(history.Pop(), 129);
    EXPECT_EQ(history.Pop(), 143);
    EXPECT_EQ(history.Pop(), -1);   // the first page stays
    EXPECT_EQ(history.Top(), 143);
    history.Reset(144);
    EXPECT_EQ(history.Count(), 1);
    EXPECT_EQ(history.Top(), 144);
}

// The pushes add 1 + 80 alternating pages, none equal to its top. Count stops at kCapacity, so the
// oldest pages were dropped and the newest kept.
TEST(SetupPageHistory, CancelCyclesPastTheCapacityKeepTheLatestSteps)
{
    PageHistory history;
    history.Push(129);
    for (int cycle = 0; cycle < 40; ++cycle) {   // folder -> copy -> Exit -> folder ...
        history.Push(138);
        history.Push(129);
    }
    EXPECT_EQ(history.Count(), PageHistory::kCapacity);
    // After 129 is dropped from the top, the pops return 138, 129, 138, … until one page is left.
    for (int i = 0; i < PageHistory::kCapacity - 1; ++i)
        EXPECT_EQ(history.Pop(), i % 2 == 0 ? 138 : 129) << i;
    EXPECT_EQ(history.Pop(), -1);
}

TEST(SetupInstallList, ElevenFilesAndNineShortcutsInOrder)
{
    ASSERT_EQ(kInstallFileCount, 11u);
    EXPECT_STREQ(kInstallFiles[0], "Kaptura99.exe");
    EXPECT_STREQ(kInstallFiles[9], "Pixorama99.exe");
    EXPECT_STREQ(kInstallFiles[10], "Morfix99.exe");
    int optional = 0;
    for (size_t i = 0; i < kInstallFileCount; ++i)
        optional += IsOptionalInstallFile(kInstallFiles[i]) ? 1 : 0;
    EXPECT_EQ(optional, 2);   // the help file and its contents
    ASSERT_EQ(kShortcutCount, 9u);
    int inGroup = 0;
    for (size_t i = 0; i < kShortcutCount; ++i) {
        // A target must match a listed name exactly, since strcmp compares case.
        inGroup += kShortcuts[i].folder == kProgramGroup ? 1 : 0;
        bool listed = false;
        for (size_t f = 0; f < kInstallFileCount; ++f)
            listed = listed || strcmp(kShortcuts[i].target, kInstallFiles[f]) == 0;
        EXPECT_TRUE(listed) << kShortcuts[i].target;
    }
    EXPECT_EQ(inGroup, 6);
}

TEST(SetupInstallList, FolderMustLeaveRoomForEveryFileName)
{
    const size_t longest = strlen("Pixorama99.exe");
    ASSERT_EQ(LongestInstallFileName(), longest);
    // The longest name is 14 characters, so 260 - 1 - 14 - 1 = 244.
    const size_t widest = 260 - 1 - longest - 1;   // folder + "\" + name + terminator
    EXPECT_EQ(LongestInstallFolder(260), widest);
    // 10 leaves less than the 16 that the separator, name and terminator need, and the result
    // stops at 0 instead of wrapping.
    EXPECT_EQ(LongestInstallFolder(10), 0u);
    EXPECT_TRUE(InstallFolderFits(strlen("C:\\Kaptura99"), 260));
    EXPECT_TRUE(InstallFolderFits(widest, 260));
    EXPECT_FALSE(InstallFolderFits(widest + 1, 260));
    EXPECT_FALSE(InstallFolderFits(259, 260));
    EXPECT_FALSE(InstallFolderFits(260, 260));
    // An empty folder is refused even though it fits by length.
    EXPECT_FALSE(InstallFolderFits(0, 260));
}

TEST(SetupInstallList, RequiredSpaceInMegabytes)
{
    char text[32];
    FormatMegabytes(0, text, sizeof text);
    EXPECT_STREQ(text, "0.00MB");
    // 6052864 / 1048576 = 5.7724…, shown with two decimals.
    FormatMegabytes(6052864, text, sizeof text);
    EXPECT_STREQ(text, "5.77MB");
    // 4294967295 / 1048576 = 4095.999…, which rounds up to 4096.00.
    FormatMegabytes(0xFFFFFFFFu, text, sizeof text);
    EXPECT_STREQ(text, "4096.00MB");
}

TEST(SetupBackground, TitleHeightFollowsTheScreenWidth)
{
    EXPECT_EQ(BackgroundTitleHeight(640), 70);
    EXPECT_EQ(BackgroundTitleHeight(800), 80);
    EXPECT_EQ(BackgroundTitleHeight(1024), 100);
    EXPECT_EQ(BackgroundTitleHeight(1152), 120);
    EXPECT_EQ(BackgroundTitleHeight(1280), 120);
    EXPECT_EQ(BackgroundTitleHeight(720), 0);   // the font's own height
}

TEST(SetupInstallList, OnlyAFullPathWithADriveIsAnInstallFolder)
{
    // A letter, a colon, then a backslash or slash. Drive-relative, rooted without a drive, UNC,
    // dotted and digit-drive paths are all refused.
    for (const char* full : {"C:\\Kaptura99", "d:\\", "Z:/Tools/Kaptura99"})
        EXPECT_TRUE(IsFullDrivePath(full)) << full;
    for (const char* relative : {"", "RelKap", "C:", "C:RelKap", "\\RelKap", "\\\\server\\share\\Kaptura99",
                                 ".\\Kaptura99", "1:\\Kaptura99"})
        EXPECT_FALSE(IsFullDrivePath(relative)) << relative;
}

TEST(SetupInstallList, TheRecordNamesOnlyListedFilesWithTheirSizes)
{
    char value[64];
    // The largest 32-bit size round-trips in decimal.
    FormatRecordedFile("Pixorama99.exe", 4294967295u, value, sizeof value);
    EXPECT_STREQ(value, "Pixorama99.exe,4294967295");
    const char* name = nullptr;
    uint32_t size = 0;
    ASSERT_TRUE(ParseRecordedFile(value, &name, &size));
    // The parsed name points into kInstallFiles itself, so the pointers compare equal.
    EXPECT_EQ(name, kInstallFiles[9]);
    EXPECT_EQ(size, 4294967295u);
    ASSERT_TRUE(ParseRecordedFile("Readme.txt,0", &name, &size));
    EXPECT_STREQ(name, "Readme.txt");
    EXPECT_EQ(size, 0u);
    // A record changed by hand names no other file.
    for (const char* bad : {"..\\..\\Windows\\win.ini,10", "C:\\Kaptura99\\Readme.txt,10", "Notes.txt,4", "Readme.txt",
                            "Readme.txt,", "Readme.txt,12x", "Readme.txt,4294967296", ",12", "readme.TXT,5"})
        EXPECT_FALSE(ParseRecordedFile(bad, &name, &size)) << bad;
}
