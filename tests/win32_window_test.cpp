// What only Windows shows of the window, in-process under Wine on a virtual screen: its frame and
// icon, and the lamps' dots drawn again at a new DPI. Where the design puts each control, and
// what it says, is the scenario tests' design check.

#include "lumora.h"
#include "timer_group.h"
#include "win32_toolkit.h"

#include <gtest/gtest.h>

#include <windowsx.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace lumora {
namespace {

void pumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

class Win32Window : public testing::Test {
protected:
    // The window loaded and shown.
    void SetUp() override {
        ui.load(form);
        ShowWindow(ui.window(), SW_SHOWNORMAL);
        UpdateWindow(ui.window());
        pumpMessages();
    }
    // One interval passes on the window's clock, which otherwise stands still.
    void tick() {
        now += std::chrono::milliseconds(200);
        SendMessageW(ui.window(), WM_TIMER, 1, 0);
    }
    TimerGroup::Duration now{};
    win32::Win32Toolkit ui{[this] { return now; }};
    Lumora form{ui};
};

// What the design leaves to the screen: a window of fixed size with a close button and a system
// menu, and the program's icon in both of Windows' sizes.
TEST_F(Win32Window, IsFixedWithItsIcon) {
    const LONG style = GetWindowLongW(ui.window(), GWL_STYLE);
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
    EXPECT_TRUE(style & WS_SYSMENU);
    for (const WPARAM which : {ICON_BIG, ICON_SMALL}) {
        ICONINFO info{};
        const auto icon = reinterpret_cast<HICON>(SendMessageW(ui.window(), WM_GETICON, which, 0));
        ASSERT_TRUE(icon != nullptr && GetIconInfo(icon, &info));
        BITMAP bitmap{};
        GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, GetSystemMetrics(which == ICON_BIG ? SM_CXICON : SM_CXSMICON));
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
}

// The columns of a picture box's row `y` that are not its background, as it paints itself.
std::vector<int> drawnColumns(HWND box, int y) {
    RECT area{};
    GetClientRect(box, &area);
    const HDC screen = GetDC(box);
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, area.right, area.bottom);
    ReleaseDC(box, screen);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageW(box, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    const COLORREF background = GetPixel(dc, area.right - 1, area.bottom - 1);
    std::vector<int> drawn;
    for (int x = 0; x < area.right; ++x) {
        if (GetPixel(dc, x, y) != background) {
            drawn.push_back(x);
        }
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return drawn;
}

// Moved to a screen of another scale, the lit lamps keep their dots, drawn again at the new
// scale, whether the lamps run or stand still.
TEST_F(Win32Window, LampsKeepTheirDotsAtANewDpi) {
    tick(); // the first pair lights
    const std::int16_t drawWidth = 10;
    for (const bool stopped : {false, true}) {
        if (stopped) {
            ui.selectOption(Option1(1));
        }
        for (const int dpi : {144, 96}) {
            SCOPED_TRACE(std::to_string(dpi) + (stopped ? " dpi, stopped" : " dpi, running"));
            RECT suggested{};
            GetWindowRect(ui.window(), &suggested);
            SendMessageW(ui.window(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                         reinterpret_cast<LPARAM>(&suggested));
            pumpMessages();
            const double perTwip = dpi / 1440.0;
            const auto diameter = static_cast<int>(std::lround(drawWidth * dpi / 96.0));
            const auto left =
                static_cast<int>(std::lround(form.fields().DotX * perTwip - diameter / 2.0));
            const auto centreRow = static_cast<int>(std::lround(form.fields().DotY * perTwip));
            for (const ControlArray array : {Picture1, Picture2}) { // the first pair
                SCOPED_TRACE(array.name);
                const std::vector<int> drawn = drawnColumns(ui.control(array(1)), centreRow);
                ASSERT_FALSE(drawn.empty());
                EXPECT_EQ(drawn.front(), std::max(left, 0));
                // GDI fills a dot a pixel wider or not, by where its edge falls.
                EXPECT_NEAR(drawn.back() + 1 - left, diameter, 1);
                EXPECT_EQ(drawn.size(), static_cast<std::size_t>(drawn.back() - drawn.front() + 1));
            }
        }
    }
}

} // namespace
} // namespace lumora
