// The settings store on Windows: every key through the real profile calls,
// the screen metrics, the section name, the auxiliary window classes and the
// cover window.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "capture/core/settings/AuxWindows.h"
#include "capture/core/settings/Settings.h"

namespace {

class WinSettings : public testing::Test {
protected:
    // Each test gets its own settings file in the temp folder, deleted first so nothing stored by
    // an earlier run is read back; the section name is loaded before any test needs it.
    void SetUp() override
    {
        char folder[MAX_PATH];
        GetTempPathA(sizeof folder, folder);
        snprintf(SettingsPath, sizeof SettingsPath, "%skaptura_settings_test.ini", folder);
        DeleteFileA(SettingsPath);
        LoadApplicationTitle();
    }
    void TearDown() override { DeleteFileA(SettingsPath); }
    // Reads one key from the section named by ApplicationTitle in the test file, with the empty
    // string when the key is absent.
    std::string Stored(const char* key)
    {
        char value[512];
        GetPrivateProfileStringA(ApplicationTitle, key, "", value, sizeof value, SettingsPath);
        return value;
    }
    void LoadEverything()
    {
        LoadRunModeAndSession();
        LoadAllSettings();
    }
};

}  // namespace

TEST_F(WinSettings, SectionNameFallsBackToTheTitle)
{
    // The test program carries no string 0xE000.
    EXPECT_STREQ(ApplicationTitle, "Kaptura 99");
}

TEST_F(WinSettings, ScreenMetricsComeFromTheDisplay)
{
    LoadScreenMetrics();
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(ScreenWidth, GetDeviceCaps(screen, HORZRES));
    EXPECT_EQ(ScreenHeight, GetDeviceCaps(screen, VERTRES));
    EXPECT_EQ(ScreenDepth, GetDeviceCaps(screen, PLANES) * GetDeviceCaps(screen, BITSPIXEL));
    ReleaseDC(nullptr, screen);
    // The count is capped at 24 bits: a 32-bit screen gives 1 << 24 = 16777216, a 16-bit one
    // 65536.
    EXPECT_EQ(ScreenColorCount, ScreenDepth >= 24 ? 1 << 24 : 1 << ScreenDepth);
    EXPECT_EQ(CaptionHeight, GetSystemMetrics(SM_CYCAPTION));
    // With an 18-pixel caption the clock font height is 11; from 21 up it is 19.
    EXPECT_EQ(ClockFontHeight, CaptionHeight < 21 ? 11 : 19);
    EXPECT_EQ(WindowsVersion, GetVersion());
}

// A value longer than its buffer is dropped for its default: cut, it
// would read back as another value.
TEST_F(WinSettings, OverlongValueReadsAsItsDefault)
{
    std::string text;
    // The list is 300 ones joined by commas, 599 characters, so with "19," in front the stored
    // value is 602 characters long.
    for (int i = 0; i < 300; ++i)
        text += i ? ",1" : "1";
    WritePrivateProfileStringA(ApplicationTitle, "NormalKey", ("19," + text).c_str(), SettingsPath);
    WritePrivateProfileStringA(ApplicationTitle, "FileNameOpen", std::string(400, 'x').c_str(), SettingsPath);
    LoadEverything();
    // A cut value would read 19 at index 0 and 1 at index 7; 17 and 24 show the whole key fell
    // back to its defaults.
    EXPECT_EQ(NormalKey[0], 17);
    EXPECT_EQ(NormalKey[7], 24);
    // 400 characters is likewise too long, so FileNameOpen comes back empty rather than as a cut
    // run of x's.
    EXPECT_STREQ(FileNameOpen, "");
}

namespace {

// Written only by TestKeyCapProc and read after the test has sent its message.
UINT lastKeyCapMessage;

LRESULT CALLBACK TestKeyCapProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only messages from WM_USER up are kept, so the system messages sent while the window is
    // created cannot overwrite the recorded value.
    if (message >= WM_USER)
        lastKeyCapMessage = message;
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

TEST_F(WinSettings, HelperClassesAndTheCoverWindow)
{
    LoadScreenMetrics();
    ASSERT_EQ(RegisterHelperWindowClasses(), 1);
    EXPECT_EQ(RegisterHelperWindowClasses(), 1);  // a second call keeps what exists
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA type;
    for (const char* name : {"BWClass", "KeyClass", "PLClass", "CoverWindow"}) {
        ASSERT_TRUE(GetClassInfoA(instance, name, &type)) << name;
        // Each of the four helper classes must carry the stock white brush, no cursor and no class
        // styles.
        EXPECT_EQ(type.hbrBackground, HBRUSH(GetStockObject(WHITE_BRUSH))) << name;
        EXPECT_EQ(type.hCursor, nullptr) << name;
        EXPECT_EQ(type.style, 0u) << name;
    }
    ASSERT_NE(FullScreenViewClassName[0], 0);
    ASSERT_TRUE(GetClassInfoA(instance, FullScreenViewClassName, &type));
    // The full-screen view class differs: it must be global and have no background brush.
    EXPECT_EQ(type.style & CS_GLOBALCLASS, UINT(CS_GLOBALCLASS));
    EXPECT_EQ(type.hbrBackground, nullptr);

    // Key caps reach the procedure their dialog sets.
    SetHelperWindowProcedure(kKeyCapClass, TestKeyCapProc);
    HWND cap = CreateWindowExA(0, "KeyClass", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, instance, nullptr);
    ASSERT_NE(cap, nullptr);
    SendMessageA(cap, WM_USER + 7, 0, 0);
    EXPECT_EQ(lastKeyCapMessage, UINT(WM_USER + 7));
    DestroyWindow(cap);
    // The procedure is set back to nullptr once the window is gone, so the test leaves none of its
    // own set for the class.
    SetHelperWindowProcedure(kKeyCapClass, nullptr);

    // The cover window: hidden, a popup over the whole screen.
    ASSERT_NE(CoverWindow, nullptr);
    EXPECT_FALSE(IsWindowVisible(CoverWindow));
    EXPECT_EQ(GetWindowLongA(CoverWindow, GWL_STYLE) & WS_POPUP, WS_POPUP);
    RECT bounds;
    GetWindowRect(CoverWindow, &bounds);
    // The bounds are compared with the values LoadScreenMetrics filled in at the start of this
    // test.
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.top, 0);
    EXPECT_EQ(bounds.right, ScreenWidth);
    EXPECT_EQ(bounds.bottom, ScreenHeight);

    // It paints the frozen picture on background erase.
    HDC screen = GetDC(nullptr);
    HBITMAP picture = CreateCompatibleBitmap(screen, 8, 8);
    HBITMAP target = CreateCompatibleBitmap(screen, 8, 8);
    ReleaseDC(nullptr, screen);
    HDC pictureDc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldPicture = SelectObject(pictureDc, picture);
    RECT all = {0, 0, 8, 8};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(pictureDc, &all, red);
    // The red bitmap is deselected and its DC deleted before SetCoverPicture gets it, since a GDI
    // bitmap can be selected into only one DC at a time.
    SelectObject(pictureDc, oldPicture);
    DeleteDC(pictureDc);
    DeleteObject(red);
    HDC targetDc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldTarget = SelectObject(targetDc, target);
    SetCoverPicture(picture);
    // A return of 1 from WM_ERASEBKGND reports the background as erased; the target's pixel at (3,
    // 3) must then be the picture's red.
    EXPECT_EQ(SendMessageA(CoverWindow, WM_ERASEBKGND, WPARAM(targetDc), 0), 1);
    EXPECT_EQ(GetPixel(targetDc, 3, 3), RGB(255, 0, 0));
    // The cover picture is cleared before the bitmap it refers to is deleted.
    SetCoverPicture(nullptr);
    SelectObject(targetDc, oldTarget);
    DeleteDC(targetDc);
    DeleteObject(target);
    DeleteObject(picture);

    // Releasing the capture resources must leave CoverWindow null, as the last check requires.
    ReleaseCaptureResources();
    EXPECT_EQ(CoverWindow, nullptr);
}
