// The capture settings store: value-list parsing, defaults of every key,
// range checks on load, and round trips through the profile file.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>

#include "ImageTestKit.h"
#include "capture/core/settings/Settings.h"
#include "capture/core/settings/SettingsPlatform.h"

namespace {

// Each test works on a fresh settings file of its own.
class SettingsFile : public testing::Test {
protected:
    // Each test gets a file named after itself, removed first, and the globals SettingsPath and
    // ProgramFolder point the settings code at it; the simulated 1024 x 768 screen supplies the
    // whole-screen defaults.
    void SetUp() override
    {
        path = kit::ScratchDir() + "/settings_" +
               testing::UnitTest::GetInstance()->current_test_info()->name() + ".ini";
        std::remove(path.c_str());
        // snprintf cuts an over-long scratch path to the buffer instead of overrunning it.
        snprintf(SettingsPath, sizeof SettingsPath, "%s", path.c_str());
        snprintf(ProgramFolder, sizeof ProgramFolder, "C:\\Kaptura");
        // Sets ApplicationTitle, the section every Store and Stored call uses, so it must run
        // before any of them.
        LoadApplicationTitle();
        SimulateScreen(1024, 768, 1, 32, 18);
    }
    // The hooks are global, and tests point them at lambdas that touch their own static counters;
    // clearing them stops a later test's loads from calling into an earlier test.
    void TearDown() override
    {
        SnapshotStripRebuilder = nullptr;
        ShortcutUpdater = nullptr;
    }
    void Store(const char* key, const char* value)
    {
        WritePrivateProfileStringA(ApplicationTitle, key, value, SettingsPath);
    }
    // Returns "" both for a missing key and for one stored empty.
    std::string Stored(const char* key)
    {
        char value[1024];
        GetPrivateProfileStringA(ApplicationTitle, key, "", value, sizeof value, SettingsPath);
        return value;
    }
    // The whole file as text, for tests that check which keys exist and in which order.
    std::string FileText()
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Run mode and session are loaded before everything else.
    void LoadEverything()
    {
        LoadRunModeAndSession();
        LoadAllSettings();
    }
    std::string path;
};

// Takes N from the array type so a wrong count of expected values fails the assertion instead of
// reading past the array; messages number values from 1.
template <int N>
void ExpectValues(const int (&actual)[N], std::initializer_list<int> expected)
{
    ASSERT_EQ(size_t(N), expected.size());
    int i = 0;
    for (int value : expected) {
        EXPECT_EQ(actual[i], value) << "value " << i + 1;
        ++i;
    }
}

}  // namespace

// The default is used only for a null pointer: empty, "-" and non-numeric text read as 0. Leading
// spaces and a sign are accepted, reading stops at the first non-digit, and overflow saturates at
// INT_MAX or INT_MIN.
TEST(SettingsParse, IntegerAtTheStartOfAToken)
{
    EXPECT_EQ(ParseIntOrDefault(nullptr, 42), 42);
    EXPECT_EQ(ParseIntOrDefault("12", 42), 12);
    EXPECT_EQ(ParseIntOrDefault("  -7x", 42), -7);
    EXPECT_EQ(ParseIntOrDefault("+3", 42), 3);
    EXPECT_EQ(ParseIntOrDefault("abc", 42), 0);
    EXPECT_EQ(ParseIntOrDefault("", 42), 0);
    EXPECT_EQ(ParseIntOrDefault("-", 42), 0);
    EXPECT_EQ(ParseIntOrDefault("1 2", 42), 1);
    EXPECT_EQ(ParseIntOrDefault("99999999999999999999", 0), INT_MAX);
    EXPECT_EQ(ParseIntOrDefault("-99999999999999999999", 0), INT_MIN);
    EXPECT_EQ(ParseIntOrDefault("-2147483648", 0), INT_MIN);
}

// The return value counts values taken. Empty fields are skipped, not counted, so "1,,2" fills
// slots 1 and 2 and slots 3 and 4 keep 30 and 40; "x" reads 0 and counts, "7z" reads 7, and values
// past the fourth are ignored.
TEST(SettingsParse, ListsKeepDefaultsForMissingValuesAndSkipEmptyFields)
{
    const int defaults[4] = {10, 20, 30, 40};
    int values[4];
    EXPECT_EQ(ParseValueList("1,2", values, defaults, 4), 2);
    ExpectValues(values, {1, 2, 30, 40});
    EXPECT_EQ(ParseValueList("1,,2", values, defaults, 4), 2);
    ExpectValues(values, {1, 2, 30, 40});
    EXPECT_EQ(ParseValueList(",,,", values, defaults, 4), 0);
    ExpectValues(values, {10, 20, 30, 40});
    EXPECT_EQ(ParseValueList("", values, defaults, 4), 0);
    ExpectValues(values, {10, 20, 30, 40});
    EXPECT_EQ(ParseValueList("x,-5, 6,7z,8,9", values, defaults, 4), 4);
    ExpectValues(values, {0, -5, 6, 7});
}

TEST_F(SettingsFile, ValuesThatCannotBeHeldKeepTheirDefaults)
{
    // A list longer than its buffer, cut, would end in another number: it
    // reads as absent.
    std::string text;
    // Builds about four hundred characters of "7,7,...": such a list, cut at the read buffer,
    // would end in another number, so ReadValueList takes none of it and every slot keeps -1.
    for (int i = 0; i < 200; ++i)
        text += i ? ",7" : "7";
    Store("Long", text.c_str());
    int defaults[200], values[200];
    for (int& d : defaults)
        d = -1;
    EXPECT_EQ(ReadValueList("Long", values, defaults, 200), 0);
    EXPECT_EQ(values[0], -1);
    EXPECT_EQ(values[199], -1);
    // The 300-digit last value cannot be read whole, so Frame stays at its defaults.
    Store("Frame", ("3,0,0," + std::string(300, '1')).c_str());
    // Numbers beyond the int range are not the nearest int.
    Store("Session", "99999999999,-99999999999,1,2147483648,1,1,8158271,16777215");
    // Values beyond the int range take their defaults rather than INT_MAX or INT_MIN: the
    // session's become 1, 1 and 183, and the eighth send-to value 5; the ninth, -2147483648, is a
    // valid int and is clamped to 0 by the range check.
    Store("SendtoPage", "0,1,0,0,0,0,0,99999999999,-2147483648");
    // Paths longer than their buffers are not cut into other paths; one
    // that fills its buffer exactly is kept.
    const std::string longest = "C:\\" + std::string(kSettingsPathSize - 4, 'p');
    // "C:\" plus kSettingsPathSize - 4 characters is kSettingsPathSize - 1 long, exactly filling
    // its buffer with the terminator, so FileNameOpen is kept; one character more, as in
    // FileNameSave, leaves the value empty.
    Store("PathNameOpen", ("C:\\" + std::string(102400, 'p')).c_str());
    Store("FileNameSave", ("C:\\" + std::string(kSettingsPathSize - 3, 'n')).c_str());
    Store("FileNameDirect", ("C:\\" + std::string(300, 'd') + ".bmp").c_str());
    Store("FileNameOpen", longest.c_str());
    Store("DlgBarFileName", ("C:\\" + std::string(kSettingsPathSize, 'e')).c_str());
    LoadEverything();
    ExpectValues(Frame, {1, 0, 0, 16777215});
    ExpectValues(Session, {1, 1, 1, 183, 1, 1, 8158271, 16777215});
    ExpectValues(SendtoPage, {0, 1, 0, 0, 0, 0, 0, 5, 0});
    EXPECT_STREQ(PathNameOpen, "");
    EXPECT_STREQ(FileNameSave, "");
    // An over-long direct-save name falls back to its default, built from ProgramFolder.
    EXPECT_STREQ(FileNameDirect, "C:\\Kaptura\\KAPT0000.BMP");
    EXPECT_EQ(std::string(FileNameOpen), longest);
    // The "x" shows that ReadExplorerSelectionName overwrites the buffer with "" when the stored
    // name does not fit.
    char selection[kSettingsPathSize] = "x";
    ReadExplorerSelectionName(selection, sizeof selection);
    EXPECT_STREQ(selection, "");
}

TEST_F(SettingsFile, MissingFileGivesEveryDefault)
{
    // With no file every list takes its defaults; the screen page's right and bottom come from the
    // simulated 1024 x 768 screen, and each hot-key row's key defaults to 17 plus its row.
    LoadEverything();
    ExpectValues(SendtoPage, {0, 1, 0, 0, 0, 0, 0, 5, 5});
    ExpectValues(CapturePage, {0, 0, 1, 0, 0});
    ExpectValues(ScreenPage, {0, 0, 1024, 768, 0, 10});
    ExpectValues(WindowPage, {0, 1, 1, 1, 1, 0, 10});
    ExpectValues(RegionPage, {1, 1, 0});
    ExpectValues(FreehandPage, {1, 1, 0});
    ExpectValues(TitleMenuPage, {0, 0, 1, 1, 1});
    ExpectValues(ButtonPage, {1});
    ExpectValues(CommandBarPage, {1, 1, 1});
    ExpectValues(NotifyPage, {1, 1});
    const BYTE blackWhite[16] = {0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 0, 1, 1};
    EXPECT_EQ(memcmp(BlackWhite, blackWhite, 16), 0);
    ExpectValues(Format, {14, 1, 1, 1, 1});
    ExpectValues(Frame, {1, 0, 0, 16777215});
    ExpectValues(Clock, {1, 0, 1, 0, 1, 1, 0, 0, 0, 0, 16777215});
    for (int row = 0; row < kHotkeyRowCount; ++row) {
        ExpectValues(SystemKey[row], {0, 0, -1, 0});
        EXPECT_EQ(NormalKey[row], 17 + row);
    }
    ExpectValues(SnapshotButton, {1, 1, 1, 0, 1, 1, 1});
    EXPECT_EQ(ButtonColors, 0u);
    ExpectValues(RunMode, {1, 0, 1, 1, 1, 1, 0, 0, 1});
    ExpectValues(Session, {1, 1, 1, 183, 1, 1, 8158271, 16777215});
    EXPECT_STREQ(FileNameOpen, "");
    EXPECT_STREQ(PathNameOpen, "");
    EXPECT_STREQ(FileNameSave, "");
    EXPECT_STREQ(FileNameDirect, "C:\\Kaptura\\KAPT0000.BMP");
    EXPECT_STREQ(ApplicationTitle, "Kaptura 99");
}

// Key names number hot-key rows from 1, so SystemKey3 is row 2. A stored nonzero modifier reads as
// -1, so "1,1,1,1" becomes four -1s, while "0,0,1,0" equals the row's default.
TEST_F(SettingsFile, ShortAndOddListsOfTheStoredKeys)
{
    Store("RunMode", "1,0");
    Store("SystemKey3", "0,0,1,0");
    Store("SystemKey5", "1,1,1,1");
    Store("SendtoPage", "");
    Store("ButtonColors", "0");
    // The empty third field is skipped, so 0 lands in the third slot and the rest keep defaults;
    // -4 and 77 are not range-checked.
    Store("Session", "-4,77,,0");
    LoadEverything();
    ExpectValues(RunMode, {1, 0, 1, 1, 1, 1, 0, 0, 1});
    ExpectValues(SystemKey[2], {0, 0, -1, 0});
    ExpectValues(SystemKey[4], {-1, -1, -1, -1});
    ExpectValues(SendtoPage, {0, 1, 0, 0, 0, 0, 0, 5, 5});
    EXPECT_EQ(ButtonColors, 0u);
    // The kept values travel unchanged; empty fields are skipped.
    ExpectValues(Session, {-4, 77, 0, 183, 1, 1, 8158271, 16777215});
}

TEST_F(SettingsFile, ValuesOutsideTheirRangesAreBroughtBackOnLoad)
{
    // Counts clamp to their bounds (frame 99999 to 2000, send-to 5000 to 1200, session 99999 to
    // 4096, window 100000 to 600, negatives to 0), while choices outside their set return to their
    // defaults (Format 0 to 14, NotifyPage 5 to 1, NormalKey 150 to 17).
    Store("ScreenPage", "0,0,800,600,1,-5");
    Store("WindowPage", "7,1,1,1,1,1,100000");
    Store("NormalKey", "150,-1,100,0,19");
    Store("Frame", "99999,-3,-1,16777216");
    Store("SendtoPage", "12,5,0,0,0,3,0,-10,5000");
    Store("Clock", "1,0,1,2,1,1,0,3,-1,0,99999999");
    Store("Format", "0,12,11,2,1");
    Store("NotifyPage", "5,-1");
    Store("Session", "1,1,1,99999,1,1,-1,16777215");
    LoadEverything();
    ExpectValues(ScreenPage, {0, 0, 800, 600, 1, 0});
    ExpectValues(WindowPage, {0, 1, 1, 1, 1, 1, 600});
    ExpectValues(NormalKey, {17, 18, 100, 0, 19, 22, 23, 24});
    ExpectValues(Frame, {2000, 0, 0, 16777215});
    ExpectValues(SendtoPage, {0, 1, 0, 0, 0, 0, 0, 0, 1200});
    ExpectValues(Clock, {1, 0, 1, 0, 1, 1, 0, 0, 0, 0, 16777215});
    ExpectValues(Format, {14, 1, 11, 1, 1});
    ExpectValues(NotifyPage, {1, 1});
    ExpectValues(Session, {1, 1, 1, 4096, 1, 1, 8158271, 16777215});

    // A rectangle that encloses nothing captures the whole screen.
    Store("ScreenPage", "500,10,100,600");
    // Left 500 lies right of right 100, so the rectangle encloses nothing and the screen page
    // returns to the whole screen.
    LoadCapturePageSettings();
    ExpectValues(ScreenPage, {0, 0, 1024, 768, 0, 10});
    // Coordinates are held to -32767..32767.
    Store("ScreenPage", "-99999999,0,99999999,768");
    LoadCapturePageSettings();
    ExpectValues(ScreenPage, {-32767, 0, 32767, 768, 0, 10});
}

// The rectangle a screen capture takes, on a screen smaller or larger than
// the one the rectangle was stored on, and across changes of the screen's
// size while the program runs.
TEST_F(SettingsFile, ScreenCaptureKeepsToTheScreen)
{
    // Checks the area actually captured, which can differ from the stored ScreenPage values.
    const auto expectArea = [](int left, int top, int right, int bottom) {
        const ScreenArea area = ScreenCaptureArea();
        EXPECT_EQ(area.left, left);
        EXPECT_EQ(area.top, top);
        EXPECT_EQ(area.right, right);
        EXPECT_EQ(area.bottom, bottom);
    };
    // Stored on a larger screen: cut to this one; the stored values stay.
    Store("ScreenPage", "0,0,1280,1024");
    // Stored on a 1280 x 1024 screen, the capture is cut to 1024 x 768 but ScreenPage keeps 1280 x
    // 1024, so a larger screen later gets it back.
    LoadAllSettings();
    expectArea(0, 0, 1024, 768);
    ExpectValues(ScreenPage, {0, 0, 1280, 1024, 0, 10});
    // Left -50 is cut to 0 and bottom 5000 to 768; top 700 and right 200 lie inside and are kept.
    Store("ScreenPage", "-50,700,200,5000");
    LoadCapturePageSettings();
    expectArea(0, 700, 200, 768);
    // Nothing of it on the screen: the whole screen.
    Store("ScreenPage", "1100,0,1280,1024");
    // Left 1100 starts past the right edge, and the next rectangle ends above the top, so both
    // capture the whole screen.
    LoadCapturePageSettings();
    expectArea(0, 0, 1024, 768);
    Store("ScreenPage", "0,-400,300,-10");
    LoadCapturePageSettings();
    expectArea(0, 0, 1024, 768);

    // The whole screen follows the screen as it shrinks and grows.
    Store("ScreenPage", "");
    // With no stored rectangle the screen page is the whole screen, and LoadScreenMetrics rewrites
    // ScreenPage itself as the screen changes: 800 x 600, then 1280 x 1024.
    LoadAllSettings();
    expectArea(0, 0, 1024, 768);
    SimulateScreen(800, 600, 1, 32, 18);
    LoadScreenMetrics();
    expectArea(0, 0, 800, 600);
    ExpectValues(ScreenPage, {0, 0, 800, 600, 0, 10});
    SimulateScreen(1280, 1024, 1, 32, 18);
    LoadScreenMetrics();
    expectArea(0, 0, 1280, 1024);
    // A part of the screen stays that part, cut while the screen is smaller.
    Store("ScreenPage", "100,100,900,700");
    // A stored part is cut to 800 x 600 while the screen is small and regains 900 x 700 when it
    // grows back, since the stored values stay.
    LoadCapturePageSettings();
    SimulateScreen(800, 600, 1, 32, 18);
    LoadScreenMetrics();
    expectArea(100, 100, 800, 600);
    SimulateScreen(1024, 768, 1, 32, 18);
    LoadScreenMetrics();
    expectArea(100, 100, 900, 700);
}

// Each dialog's writer stores its keys in the format older files and other
// copies of the program read, and every value reads back as written.
TEST_F(SettingsFile, EveryKeyRoundTripsInTheStoredFormat)
{
    // Loads first so every global holds a valid value before the test sets its own.
    LoadEverything();
    const int sendto[] = {3, 0, 1, 1, 1, 2, 1, 17, 1200};
    memcpy(SendtoPage, sendto, sizeof sendto);
    const int capture[] = {1, 1, 0, 1, 4};
    memcpy(CapturePage, capture, sizeof capture);
    const int screen[] = {10, 20, 300, 400, 1, 600};
    memcpy(ScreenPage, screen, sizeof screen);
    const int window[] = {1, 0, 0, 0, 0, 1, 3};
    memcpy(WindowPage, window, sizeof window);
    RegionPage[kRegionPenColor] = 255;
    FreehandPage[kFreehandBorder] = 0;
    TitleMenuPage[kTitleMenuTitleBar] = 1;
    ButtonPage[kButtonAddFrame] = 0;
    CommandBarPage[kCommandBarPointer] = 0;
    NotifyPage[kNotifySound] = 4;
    NotifyPage[kNotifyFlash] = 0;
    for (int i = 0; i < 16; ++i)
        BlackWhite[i] = BYTE(i % 3 == 0);
    const int format[] = {3, 5, 11, 0, 0};
    memcpy(Format, format, sizeof format);
    const int frame[] = {2000, 2000, 12345, 0};
    memcpy(Frame, frame, sizeof frame);
    const int clock[] = {0, 1, 0, 1, 0, 0, 1, 2, 2, 1, 65280};
    memcpy(Clock, clock, sizeof clock);
    // Row r sets modifier m to -1 when bit m of r is set: row 1 (SystemKey2) has only bit 0,
    // stored as "1,0,0,0"; row 7 (SystemKey8) has bits 0 to 2, stored as "1,1,1,0"; -1 is written
    // as 1.
    for (int row = 0; row < kHotkeyRowCount; ++row) {
        NormalKey[row] = 100 - row;
        for (int m = 0; m < kHotkeyModifierCount; ++m)
            SystemKey[row][m] = (row >> m) & 1 ? -1 : 0;
    }
    const int snapshot[] = {0, 0, 0, 1, 0, 0, 0};
    memcpy(SnapshotButton, snapshot, sizeof snapshot);
    ButtonColors = 16777215;
    const int runMode[] = {0, 1, 0, 0, 0, 0, 1, 1, 0};
    memcpy(RunMode, runMode, sizeof runMode);
    const int session[] = {1, 1, 0, 250, 0, 0, 8158271, 0};
    memcpy(Session, session, sizeof session);
    strcpy(FileNameOpen, "shot.png");
    strcpy(PathNameOpen, "C:\\Images");
    strcpy(FileNameSave, "C:\\Images\\saved.bmp");
    strcpy(FileNameDirect, "C:\\Images\\KAPT0042.BMP");

    // Each writer stores only its own keys, so all seven are called before the raw text is
    // checked.
    WriteCapturePageSettings();
    WriteBlackWhiteSettings();
    WriteFrameSettings();
    WriteClockSettings();
    WriteHotkeySettings();
    WriteSnapshotButtonSettings();
    SaveSessionSettings();

    EXPECT_EQ(Stored("SendtoPage"), "3,0,1,1,1,2,1,17,1200");
    EXPECT_EQ(Stored("SystemKey2"), "1,0,0,0");
    EXPECT_EQ(Stored("SystemKey8"), "1,1,1,0");
    EXPECT_EQ(Stored("NormalKey"), "100,99,98,97,96,95,94,93");
    EXPECT_EQ(Stored("ButtonColors"), "16777215");
    EXPECT_EQ(Stored("BlackWhite"), "1,0,0,1,0,0,1,0,0,1,0,0,1,0,0,1");
    EXPECT_EQ(Stored("Session"), "1,1,0,250,0,0,8158271,0");

    // Forget everything, then read it all back.
    memset(SendtoPage, 0x55, sizeof SendtoPage);
    // Filling with 0x55 bytes leaves garbage that no loaded value matches by chance, so equality
    // afterwards proves the values came from the file.
    memset(SystemKey, 0x55, sizeof SystemKey);
    memset(Session, 0x55, sizeof Session);
    FileNameDirect[0] = 0;
    LoadEverything();
    for (int i = 0; i < kSendtoPageCount; ++i)
        EXPECT_EQ(SendtoPage[i], sendto[i]);
    EXPECT_EQ(memcmp(CapturePage, capture, sizeof capture), 0);
    EXPECT_EQ(memcmp(ScreenPage, screen, sizeof screen), 0);
    EXPECT_EQ(memcmp(WindowPage, window, sizeof window), 0);
    ExpectValues(RegionPage, {1, 1, 255});
    ExpectValues(FreehandPage, {0, 1, 0});
    ExpectValues(TitleMenuPage, {1, 0, 1, 1, 1});
    ExpectValues(ButtonPage, {0});
    ExpectValues(CommandBarPage, {1, 1, 0});
    ExpectValues(NotifyPage, {4, 0});
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(BlackWhite[i], BYTE(i % 3 == 0));
    EXPECT_EQ(memcmp(Format, format, sizeof format), 0);
    EXPECT_EQ(memcmp(Frame, frame, sizeof frame), 0);
    EXPECT_EQ(memcmp(Clock, clock, sizeof clock), 0);
    for (int row = 0; row < kHotkeyRowCount; ++row) {
        EXPECT_EQ(NormalKey[row], 100 - row);
        for (int m = 0; m < kHotkeyModifierCount; ++m)
            EXPECT_EQ(SystemKey[row][m], (row >> m) & 1 ? -1 : 0);
    }
    EXPECT_EQ(memcmp(SnapshotButton, snapshot, sizeof snapshot), 0);
    EXPECT_EQ(ButtonColors, 16777215u);
    EXPECT_EQ(memcmp(RunMode, runMode, sizeof runMode), 0);
    EXPECT_EQ(memcmp(Session, session, sizeof session), 0);
    EXPECT_STREQ(FileNameOpen, "shot.png");
    EXPECT_STREQ(PathNameOpen, "C:\\Images");
    EXPECT_STREQ(FileNameSave, "C:\\Images\\saved.bmp");
    EXPECT_STREQ(FileNameDirect, "C:\\Images\\KAPT0042.BMP");
}

TEST_F(SettingsFile, SessionSaverWritesItsKeysInOrder)
{
    // A fresh file gets only what SaveSessionSettings writes, so positions found in the text show
    // its order of writing.
    LoadEverything();
    SaveSessionSettings();
    std::string text = FileText();
    const char* order[] = {"RunMode=", "Session=", "Format=", "PathNameOpen=", "FileNameSave=",
                           "FileNameDirect=", "FileNameOpen="};
    size_t last = 0;
    // Positions must never decrease; a key found before the one listed ahead of it was written out
    // of order.
    for (const char* key : order) {
        size_t at = text.find(key);
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_GE(at, last) << key;
        last = at;
    }
    // Only the session's keys: the dialogs write the others.
    EXPECT_EQ(text.find("SendtoPage="), std::string::npos);
    // With nothing stored, the session saved is the default list.
    EXPECT_NE(text.find("Session=1,1,1,183,1,1,8158271,16777215"), std::string::npos);
}

// The Capture Setup sheet's OK writes the ten page keys in the order the
// pages' values are documented, Title and Menu before Freehand.
TEST_F(SettingsFile, CaptureSetupWritesItsPageKeysInOrder)
{
    // The defaults are loaded first so the writer has a value for every page.
    LoadEverything();
    WriteCapturePageSettings();
    std::string text = FileText();
    const char* order[] = {"SendtoPage=", "CapturePage=", "ScreenPage=", "WindowPage=", "RegionPage=",
                           "TitleMenuPage=", "FreehandPage=", "ButtonPage=", "CommandBarPage=", "NotifyPage="};
    size_t last = 0;
    for (const char* key : order) {
        size_t at = text.find(key);
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_GE(at, last) << key << " is written out of order";
        last = at;
    }
}

// Junk where the window, the notification-area icon and the hot keys are
// kept must not leave a program nobody can reach: those values keep their
// defaults (and are saved so), while junk elsewhere still reads as 0.
TEST_F(SettingsFile, JunkKeepsTheProgramReachable)
{
    // All-junk run mode reads 0 except the fourth and fifth values, which keep their default 1;
    // junk hot keys keep 17 to 24 and the default modifiers, and in "1,junk,1,0" only the junk
    // field keeps its default while the 1s read as -1. Capture-page junk reads as 0.
    Store("RunMode", "x,x,x,x,x,x,x,x,x");
    Store("NormalKey", "a,b,c,d,e,f,g,h");
    Store("SystemKey1", "?,?,?,?");
    Store("SystemKey2", "1,junk,1,0");
    Store("CapturePage", "x,x,x");
    LoadEverything();
    ExpectValues(RunMode, {0, 0, 0, 1, 1, 0, 0, 0, 0});
    ExpectValues(NormalKey, {17, 18, 19, 20, 21, 22, 23, 24});
    ExpectValues(SystemKey[0], {0, 0, -1, 0});
    ExpectValues(SystemKey[1], {-1, 0, -1, 0});
    ExpectValues(CapturePage, {0, 0, 0, 0, 0});
    // A number stored as such is still taken, also a 0 that hides.
    Store("RunMode", "1,0,1,0,0");
    // A 0 stored as a number is taken even in the protected places, and " -0" reads as 0 too; the
    // missing tails keep their defaults.
    Store("NormalKey", " -0,+18");
    LoadEverything();
    ExpectValues(RunMode, {1, 0, 1, 0, 0, 1, 0, 0, 1});
    ExpectValues(NormalKey, {0, 18, 19, 20, 21, 22, 23, 24});

    // The words in the fourth and fifth places keep their defaults of 1, and SaveSessionSettings
    // writes the repaired list back.
    Store("RunMode", "1,0,1,hidden,none");
    LoadEverything();
    SaveSessionSettings();
    EXPECT_EQ(Stored("RunMode"), "1,0,1,1,1,1,0,0,1");
}

// A settings file that cannot be written (here read-only, which the writer
// honours itself) keeps its bytes, and the owner is told at the first failed
// write only, not at every key; after a write that works, a new failure is
// told again.
TEST_F(SettingsFile, AFileThatCannotBeWrittenIsToldOnce)
{
    // The hook is a lambda without captures, so the count lives in a static reset at the start of
    // each run.
    static int told;
    told = 0;
    SettingsWriteFailed = [] { ++told; };
    Store("Format", "14,1,1,1,0");
    const std::string before = FileText();
    // Read-only from here on; the two calls below fail eight writes between them, but the hook
    // fires once.
    chmod(path.c_str(), 0444);
    const int failures = SettingsWriteFailureCount();
    SaveSessionSettings();
    WriteFrameSettings();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(SettingsWriteFailureCount() - failures, 8);
    // The failed writes leave the file byte for byte as it was.
    EXPECT_EQ(FileText(), before);
    chmod(path.c_str(), 0644);
    // With the file writable again the write succeeds and the hook is not called; that success
    // re-arms it, so the next failure is told again.
    WriteFrameSettings();
    EXPECT_EQ(told, 1);
    EXPECT_NE(Stored("Frame"), "");
    chmod(path.c_str(), 0444);
    WriteClockSettings();
    EXPECT_EQ(told, 2);
    // Restores the mode and clears the hook here, since TearDown does not reset
    // SettingsWriteFailed.
    chmod(path.c_str(), 0644);
    SettingsWriteFailed = nullptr;
}

TEST_F(SettingsFile, LoadersCallTheStripAndShortcutOwners)
{
    // Statics, because the hooks take lambdas without captures.
    static int rebuilds, shortcutFlags[4];
    rebuilds = 0;
    SnapshotStripRebuilder = [] { ++rebuilds; };
    ShortcutUpdater = [](int a, int b, int c, int d) {
        shortcutFlags[0] = a; shortcutFlags[1] = b; shortcutFlags[2] = c; shortcutFlags[3] = d;
        return 1;
    };
    Store("RunMode", "0,0,0,0,0,1,1,0");
    // All three flags are set so the check below shows that a load clears them.
    PreviewLoaded = DecorationsSuspended = CaptureRunning = 1;
    // The smaller 16-bit screen changes the sizes derived on load and the whole-screen default.
    SimulateScreen(800, 600, 1, 16, 24);
    LoadEverything();
    // One full load rebuilds the snapshot strip exactly once and hands four flags to the shortcut
    // owner.
    EXPECT_EQ(rebuilds, 1);
    ExpectValues(shortcutFlags, {0, 1, 1, 0});
    EXPECT_EQ(PreviewLoaded + DecorationsSuspended + CaptureRunning, 0);
    EXPECT_EQ(SnapshotButtonWidth, 21);
    EXPECT_EQ(SnapshotButtonHeight, 19);
    EXPECT_EQ(ClockFontHeight, 19);
    ExpectValues(ScreenPage, {0, 0, 800, 600, 0, 10});
}

TEST(SettingsScreen, DepthAndColourCount)
{
    // StoreScreenMetrics(..., planes, bits per pixel, ...): depth is planes times bits, so 1 x 8
    // gives 8 and 256 colours, 4 x 1 gives 4 and 16 colours.
    StoreScreenMetrics(0, 640, 480, 1, 8, 18);
    EXPECT_EQ(ScreenDepth, 8);
    EXPECT_EQ(ScreenColorCount, 256);
    EXPECT_EQ(ClockFontHeight, 11);
    StoreScreenMetrics(0, 640, 480, 4, 1, 20);
    EXPECT_EQ(ScreenDepth, 4);
    EXPECT_EQ(ScreenColorCount, 16);
    EXPECT_EQ(ClockFontHeight, 11);
    StoreScreenMetrics(0, 640, 480, 1, 1, 21);
    EXPECT_EQ(ScreenColorCount, 2);
    EXPECT_EQ(ClockFontHeight, 19);
    // Deeper than 24 bits: no more colours than 24 bits can show.
    StoreScreenMetrics(0, 640, 480, 1, 32, 18);
    // Colours are counted as 2 to the depth but capped at 2^24, so 32 bits gives 16777216.
    EXPECT_EQ(ScreenDepth, 32);
    EXPECT_EQ(ScreenColorCount, 1 << 24);
    EXPECT_EQ(ClockFontWeight, 700);
    EXPECT_STREQ(ClockFontFace, "MS Sans Serif");
}

TEST(SettingsPaths, FileBesideTheProgram)
{
    // The folder is the path up to the last backslash, and the settings file takes the program's
    // name with .ini in place of .exe.
    SetSettingsPaths("C:\\Program Files\\Kaptura\\Kaptura99.exe");
    EXPECT_STREQ(ProgramFolder, "C:\\Program Files\\Kaptura");
    EXPECT_STREQ(SettingsPath, "C:\\Program Files\\Kaptura\\Kaptura99.ini");
    // With no folder in the path the file is looked for in ".\".
    SetSettingsPaths("Kaptura99.exe");
    EXPECT_STREQ(SettingsPath, ".\\Kaptura99.ini");
    // A path over 300 characters is cut to kSettingsPathSize - 1, leaving room for the terminator.
    std::string deep = "C:\\" + std::string(300, 'a') + "\\Kaptura99.exe";
    SetSettingsPaths(deep.c_str());
    EXPECT_EQ(strlen(SettingsPath), size_t(kSettingsPathSize - 1));
}
