// The screen side of the capture pipeline under Wine: pixel reads of a
// painted window, the capture bitmap through to the work image's pixels,
// the flash leaving the screen as it was, and windows met along edges.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "capture/core/capture/CaptureCanvas.h"
#include "capture/core/capture/CaptureFeedback.h"
#include "capture/core/capture/FeedbackSweeps.h"
#include "capture/core/capture/ScreenProbes.h"
#include "capture/core/settings/Settings.h"
#include "capture/core/image/WorkImage.h"
#include "formats/DibHelpers.h"

namespace {

// Each pixel's colour depends on its own position, so a shifted or misread pixel shows as a
// mismatch.
COLORREF PatternColor(int x, int y) { return RGB((7 * x + y) & 255, (5 * y) & 255, (x ^ y) & 255); }

LRESULT CALLBACK PatternProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Skipping the background erase leaves only the pattern on the window.
    if (message == WM_ERASEBKGND)
        return 1;
    if (message != WM_PAINT)
        return DefWindowProcA(window, message, wParam, lParam);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    // SetPixelV sets each pixel exactly, one call per pixel of the client area.
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            SetPixelV(dc, x, y, PatternColor(x, y));
    EndPaint(window, &paint);
    return 0;
}

// Five rounds with 30 ms sleeps give the display time to catch up between rounds. Messages are
// dispatched without TranslateMessage.
void Pump()
{
    MSG message;
    for (int round = 0; round < 5; ++round) {
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        Sleep(30);
    }
}

class CaptureScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        LoadScreenMetrics();
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = PatternProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "CaptureScreenTestPattern";
        // Registering again in later tests fails harmlessly, since the class stays registered.
        RegisterClassA(&windowClass);
        pattern = Show(kLeft, kTop, kWidth, kHeight);
        ASSERT_TRUE(pattern);
    }
    void TearDown() override
    {
        for (HWND window : windows)
            DestroyWindow(window);
        Pump();
    }
    HWND Show(int x, int y, int width, int height)
    {
        // Topmost keeps the pattern above other windows, the tool-window style keeps it off the
        // taskbar, and SW_SHOWNOACTIVATE does not take focus.
        HWND window = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "CaptureScreenTestPattern", "", WS_POPUP, x,
                                      y, width, height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ShowWindow(window, SW_SHOWNOACTIVATE);
        UpdateWindow(window);
        Pump();
        // Painted is not yet on the screen: wait until the screen shows it.
        HDC screen = GetDC(nullptr);
        // Waits up to 20 seconds for pixel (1, 1) to appear. After that the test goes on without
        // failing here.
        for (DWORD start = GetTickCount();
             GetPixel(screen, x + 1, y + 1) != PatternColor(1, 1) && GetTickCount() - start < 20000;)
            Pump();
        ReleaseDC(nullptr, screen);
        // Every shown window is recorded, and TearDown destroys them all.
        windows.push_back(window);
        return window;
    }
    // Covers x 50..170 and y 60..150, with the right and bottom edges excluded.
    static RECT Area() { return RECT{kLeft, kTop, kLeft + kWidth, kTop + kHeight}; }

    static constexpr int kLeft = 50, kTop = 60, kWidth = 120, kHeight = 90;
    HWND pattern = nullptr;
    std::vector<HWND> windows;
};

TEST_F(CaptureScreen, SnapshotReadsThePaintedWindowAndNothingOutside)
{
    RECT wider = Area();
    // The snapshot covers 48..172 by 58..152. x 172 and y 57 fall just outside it.
    InflateRect(&wider, 2, 2);
    const ScreenSnapshot pixels(wider);
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            wrong += pixels.At(kLeft + x, kTop + y) != PatternColor(x, y);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(pixels.At(wider.right, kTop), kNoPixel);
    EXPECT_EQ(pixels.At(kLeft, wider.top - 1), kNoPixel);
    // Off the screen: nothing read, nothing made up.
    const ScreenSnapshot outside(RECT{-50, -50, -10, -10});
    EXPECT_EQ(outside.At(-20, -20), kNoPixel);
}

TEST_F(CaptureScreen, CanvasPixelsBecomeTheWorkImagesRowsUnchanged)
{
    // The work image must exist before the canvas hands its bitmap over, and it is deleted at the
    // end.
    CreateWorkImage();
    {
        CaptureCanvas canvas(kWidth, kHeight);
        ASSERT_TRUE(canvas.Valid());
        canvas.FillWhite();
        canvas.CopyFromScreen(Area(), POINT{kLeft, kTop});
        // A piece whitened afterwards, as the window kind does with a client area.
        canvas.FillWhite(RECT{0, 0, 10, 5});
        ASSERT_TRUE(canvas.HandToWorkImage());
        // The bitmap is handed over once, so a second hand-over fails.
        EXPECT_FALSE(canvas.HandToWorkImage());
    }
    // The screen's depth is set before the header is built. Whatever that depth is, the pixels are
    // expected to be 24-bit afterwards.
    WorkImage->bitCount = static_cast<uint16_t>(ScreenDepth);
    ASSERT_TRUE(WorkImage->CreateCaptureHeader());
    WorkImage->ConvertBitmapToDib();
    ASSERT_TRUE(WorkImage->hPixels);
    ASSERT_EQ(WorkImage->bitCount, 24);
    EXPECT_EQ(WorkImage->width, kWidth);
    EXPECT_EQ(WorkImage->height, kHeight);
    {
        BlockLock bits(WorkImage->hPixels);
        const uint32_t stride = WorkImage->GetRowStride();
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y) {
            // Rows are stored bottom-up, so image row y sits at kHeight - 1 - y, and each pixel's
            // bytes are in blue, green, red order.
            const uint8_t* row = bits.data() + static_cast<size_t>(kHeight - 1 - y) * stride;
            for (int x = 0; x < kWidth; ++x) {
                // The 10×5 corner whitened after the copy.
                const COLORREF want = (x < 10 && y < 5) ? RGB(255, 255, 255) : PatternColor(x, y);
                wrong += RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]) != want;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
    DeleteWorkImage();
}

TEST_F(CaptureScreen, EveryFlashLeavesTheScreenAsItWas)
{
    RECT area = Area();
    const ScreenSnapshot before(area);
    // Each mode from kFeedbackCenterIn to kFeedbackUpDown is compared pixel by pixel with the same
    // snapshot taken before the first flash.
    for (int mode = kFeedbackCenterIn; mode <= kFeedbackUpDown; ++mode) {
        AnimateFeedbackOver(mode, area);
        const ScreenSnapshot after(area);
        int changed = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                changed += before.At(x, y) != after.At(x, y);
        EXPECT_EQ(changed, 0) << "mode " << mode;
    }
}

TEST_F(CaptureScreen, WindowsMetAlongTheEdges)
{
    static const WindowEdge kRight[] = {kEdgeRight};
    static const WindowEdge kLeftThenTop[] = {kEdgeLeft, kEdgeTop};
    // A window over the pattern's right edge only.
    HWND over = Show(kLeft + kWidth - 20, kTop + 30, 60, 20);
    EXPECT_EQ(FirstWindowAlongEdges(Area(), pattern, kRight, 1), over);
    // No window crosses the left or top edge, so nothing is found.
    EXPECT_EQ(FirstWindowAlongEdges(Area(), pattern, kLeftThenTop, 2), nullptr);
    // With both windows excluded, nothing is left on the right edge.
    EXPECT_EQ(FirstWindowAlongEdges(Area(), std::vector<HWND>{pattern, over}, kRight, 1), nullptr);
}

}  // namespace
