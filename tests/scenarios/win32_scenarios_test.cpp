// The window's promises on Windows, under Wine: the controls against the design, and the scenario
// table and seeded random input, acted out with the window messages that the mouse and the
// keyboard make, the timers ticking through the window's own WM_TIMER on a clock that the test
// steps.

#include "random_input.h"
#include "runtime_error.h"
#include "screen_layout.h"
#include "text_functions.h"
#include "win32_toolkit.h"
#include "window_design.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <windowsx.h>

#include <chrono>
#include <cstdlib>
#include <malloc.h>
#include <random>

namespace lumora::scenarios {

void PrintTo(const Scenario& scenario, std::ostream* out) {
    *out << scenario.name;
}

namespace {

// The id of the window's one platform timer, as its WM_TIMER carries it.
constexpr UINT_PTR clockTimer = 1;

// Delivers what is queued as the program's message loop does, dialog keys included. The quit
// message that a run-time error posts goes: the toolkit reports its status again on closing.
void pumpMessages(HWND window) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message != WM_QUIT && !IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

Text text(HWND window) {
    std::wstring wide(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    wide.resize(static_cast<std::size_t>(GetWindowTextW(window, wide.data(), wide.size())));
    return Text(wide.begin(), wide.end()); // the program's texts are all in the BMP
}

// What the program's error box said last.
Text shownReport;

// A user reading and dismissing the program's error box, and closing a context menu, as with
// Escape: a thread timer, so that it runs inside their modal loops.
void CALLBACK dismissModal(HWND, UINT, UINT_PTR, DWORD) {
    EndMenu();
    if (const HWND box = FindWindowW(L"#32770", L"Lumora")) {
        shownReport = text(GetDlgItem(box, 0xFFFF)); // the message's static control
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
}

class Win32Driver final : public RandomInputDriver {
public:
    explicit Win32Driver(win32::DpiFunctions dpiFunctions = win32::DpiFunctions())
        : ui_([this] { return now_; }, dpiFunctions) {
        ui_.load(handlers_);
        ShowWindow(ui_.window(), SW_SHOWNORMAL);
        UpdateWindow(ui_.window());
        // Where the message loop puts the focus as it starts.
        SetFocus(ui_.control(controlId(focusOrder().front())));
        pump();
        dismiss_ = SetTimer(nullptr, 0, 50, &dismissModal);
    }
    ~Win32Driver() override { KillTimer(nullptr, dismiss_); }
    Win32Driver(const Win32Driver&) = delete;
    Win32Driver& operator=(const Win32Driver&) = delete;

    HWND window() const { return ui_.window(); }

    // The C runtime's heap in use, the process's GDI and USER objects and its kernel handles
    // (which Wine does not count: 0 there).
    static Holdings held() {
        long long heap = 0;
        _HEAPINFO block{};
        while (_heapwalk(&block) == _HEAPOK) {
            heap += block._useflag == _USEDENTRY ? static_cast<long long>(block._size) : 0;
        }
        const HANDLE process = GetCurrentProcess();
        DWORD handles = 0;
        GetProcessHandleCount(process, &handles);
        return {{"heap bytes", heap},
                {"GDI objects", GetGuiResources(process, GR_GDIOBJECTS)},
                {"USER objects", GetGuiResources(process, GR_USEROBJECTS)},
                {"handles", handles}};
    }
    int dpi() const { return ui_.dpi(); }
    std::pair<int, int> outerSize() const override {
        RECT r{};
        GetWindowRect(ui_.window(), &r);
        return {r.right - r.left, r.bottom - r.top};
    }

    Toolkit& toolkit() override { return ui_; }

    void act(const Step& step) override {
        const ControlId id = step.control;
        switch (step.action) {
        case Action::Tick:
            now_ += tickInterval();
            PostMessageW(ui_.window(), WM_TIMER, clockTimer, 0);
            break;
        case Action::ChooseRow: {
            const HWND box = ui_.control(id);
            if (!rowInView(box, step.value)) {
                ListBox_SetTopIndex(box, step.value); // as a user scrolls to the row first
            }
            RECT item{};
            ListBox_GetItemRect(box, step.value, &item);
            click(box, {(item.left + item.right) / 2, (item.top + item.bottom) / 2}, false, false);
            break;
        }
        case Action::ClickOption: {
            RECT area{};
            GetClientRect(ui_.control(id), &area);
            click(ui_.control(id), {area.right / 2, area.bottom / 2}, false, false);
            break;
        }
        case Action::Key:
            press(step.key);
            break;
        case Action::FailNextEvent:
            handlers_.failNextEvent();
            break;
        case Action::Close:
            PostMessageW(ui_.window(), WM_CLOSE, 0, 0);
            exitStatus_ = ui_.showAndDeliverEvents();
            return;
        default:
            break;
        }
        pump();
    }

    WindowState observe() override {
        if (exitStatus_) {
            // The window is gone with what it showed last.
            shown_.clicks.clear();
            shown_.exitStatus = exitStatus_;
            return shown_;
        }
        pump();
        WindowState state;
        state.ticker = text(ui_.control(Text2(0)));
        state.lengthRow = static_cast<std::int16_t>(ListBox_GetCurSel(ui_.control(List1(0))));
        state.messageRow = static_cast<std::int16_t>(ListBox_GetCurSel(ui_.control(List1(1))));
        for (const std::int16_t option : {0, 1}) {
            if (Button_GetCheck(ui_.control(Option1(option))) == BST_CHECKED) {
                state.chosenOption = option;
            }
        }
        RedrawWindow(ui_.window(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        const HDC screen = GetDC(nullptr);
        for (std::size_t n = 0; n < lampCount; ++n) {
            const HWND box = ui_.control(lamp(n));
            if (IsWindowVisible(box)) {
                POINT dot{pixels(static_cast<int>(lampDot().x), ui_.dpi()),
                          pixels(static_cast<int>(lampDot().y), ui_.dpi())};
                ClientToScreen(box, &dot);
                state.lamps[n] = fromColorRef(GetPixel(screen, dot.x, dot.y));
            }
        }
        ReleaseDC(nullptr, screen);
        state.tickerTimerRuns = ui_.enabled(Timer1);
        state.lampTimerRuns = ui_.enabled(Timer2);
        state.clicks = handlers_.takeClicks();
        for (const ControlDesign& design : controlDesigns()) {
            if (design.kind != ControlKind::Timer &&
                ui_.control({design.name, design.index}) == GetFocus()) {
                state.focus = controlName({design.name, design.index});
            }
        }
        state.chosenRowsInView = true;
        for (const std::int16_t list : {0, 1}) {
            const HWND box = ui_.control(List1(list));
            state.chosenRowsInView =
                *state.chosenRowsInView &&
                (ListBox_GetCurSel(box) < 0 || rowInView(box, ListBox_GetCurSel(box)));
        }
        shown_ = state;
        return state;
    }

    // A click of either button, single or double, at a point of the window's client area, on
    // whatever lies there.
    void clickAt(int x, int y, bool right, bool twice) override {
        POINT at{pixels(x, dpi()), pixels(y, dpi())};
        HWND target = ChildWindowFromPointEx(ui_.window(), at, CWP_SKIPINVISIBLE);
        if (target == nullptr) {
            target = ui_.window();
        }
        MapWindowPoints(ui_.window(), target, &at, 1);
        click(target, at, right, twice);
        pump();
    }

    // Every control as Windows shows it, at the window's DPI, and as Narrator names it: a standard
    // control by the static text just before it, a window of another class by its own text.
    WindowView observeDesign() const {
        const HWND window = ui_.window();
        RECT client{};
        GetClientRect(window, &client);
        LOGFONTW font{};
        GetObjectW(GetWindowFont(ui_.control(Text1(0))), sizeof font, &font);
        WindowView view{
            .caption = text(window),
            .innerSize = std::pair(static_cast<int>(client.right), static_cast<int>(client.bottom)),
            .background = painted(window, WM_ERASEBKGND),
            .fontFamilies = toUtf8(fromWide(font.lfFaceName)),
            .fontPoints = MulDiv(-font.lfHeight, 72, ui_.dpi()),
            .controls = {}};
        // The dialog manager moves the focus down the z-order.
        std::vector<HWND> focusChain;
        for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            const auto kind = kindOf(child);
            if (kind == ControlKind::TextBox || kind == ControlKind::ListBox ||
                kind == ControlKind::OptionButton) {
                focusChain.push_back(child);
            }
        }
        for (const ControlDesign& design : controlDesigns()) {
            if (design.kind == ControlKind::Timer) {
                continue;
            }
            const ControlId id{design.name, design.index};
            const HWND control = ui_.control(id);
            ControlView& shown = view.controls[controlName(id)];
            RECT r{};
            GetWindowRect(control, &r);
            MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
            shown.rect = PixelRect{r.left, r.top, r.right - r.left, r.bottom - r.top};
            shown.visible = IsWindowVisible(control) != FALSE;
            shown.role = kindOf(control);
            const HWND before = GetWindow(control, GW_HWNDPREV);
            const bool namedBefore =
                (shown.role == ControlKind::TextBox || shown.role == ControlKind::ListBox) &&
                before != nullptr && kindOf(before) == ControlKind::Label;
            shown.accessibleName = text(namedBefore ? before : control);
            if (shown.role == ControlKind::PictureBox) {
                shown.background = painted(control, WM_PRINTCLIENT);
                continue;
            }
            shown.text = text(control);
            shown.background = controlColour(control);
            const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
            if (shown.role == ControlKind::Label) {
                shown.centred = (style & SS_TYPEMASK) == SS_CENTER;
            } else if (shown.role == ControlKind::TextBox) {
                shown.centred = (style & ES_CENTER) != 0;
                shown.readOnly = (style & ES_READONLY) != 0;
            }
            LOGFONTW own{};
            GetObjectW(GetWindowFont(control), sizeof own, &own);
            shown.bold = own.lfWeight >= FW_BOLD;
            shown.italic = own.lfItalic != FALSE;
            if (shown.role == ControlKind::ListBox) {
                shown.rows.emplace();
                for (int row = 0; row < ListBox_GetCount(control); ++row) {
                    std::wstring item(static_cast<std::size_t>(ListBox_GetTextLen(control, row)),
                                      L'\0');
                    ListBox_GetText(control, row, item.data());
                    shown.rows->push_back(fromWide(item));
                }
            }
            const auto place = std::find(focusChain.begin(), focusChain.end(), control);
            shown.focusPlace =
                place == focusChain.end() ? -1 : static_cast<int>(place - focusChain.begin());
        }
        return view;
    }

private:
    static Text fromWide(std::wstring_view wide) {
        return Text(wide.begin(), wide.end()); // the program's texts are all in the BMP
    }

    static std::optional<ControlKind> kindOf(HWND control) {
        wchar_t name[64] = {};
        GetClassNameW(control, name, 64);
        const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
        if (_wcsicmp(name, WC_STATICW) == 0) {
            return ControlKind::Label;
        }
        if (_wcsicmp(name, WC_EDITW) == 0) {
            return ControlKind::TextBox;
        }
        if (_wcsicmp(name, WC_LISTBOXW) == 0) {
            return ControlKind::ListBox;
        }
        if (_wcsicmp(name, WC_BUTTONW) == 0) {
            const LONG_PTR type = style & BS_TYPEMASK;
            return type == BS_GROUPBOX          ? std::optional(ControlKind::Frame)
                   : type == BS_AUTORADIOBUTTON ? std::optional(ControlKind::OptionButton)
                                                : std::nullopt;
        }
        if (_wcsicmp(name, L"LumoraPictureBox") == 0) {
            return ControlKind::PictureBox;
        }
        return std::nullopt;
    }

    // The colour the window gives a standard control to paint its background with, as the
    // control asks for it; none where it leaves the control its own.
    std::optional<Colour> controlColour(HWND control) const {
        const UINT message =
            kindOf(control) == ControlKind::ListBox ? WM_CTLCOLORLISTBOX : WM_CTLCOLORSTATIC;
        const HDC dc = CreateCompatibleDC(nullptr);
        const auto brush = reinterpret_cast<HBRUSH>(
            SendMessageW(ui_.window(), message, reinterpret_cast<WPARAM>(dc),
                         reinterpret_cast<LPARAM>(control)));
        DeleteDC(dc);
        LOGBRUSH solid{};
        if (brush == nullptr || GetObjectW(brush, sizeof solid, &solid) == 0) {
            return std::nullopt;
        }
        return fromColorRef(solid.lbColor);
    }

    // The colour of the top-left pixel that `window` paints on asking, with WM_ERASEBKGND or
    // WM_PRINTCLIENT.
    static Colour painted(HWND window, UINT message) {
        const HDC screen = GetDC(window);
        const HDC dc = CreateCompatibleDC(screen);
        const HBITMAP bitmap = CreateCompatibleBitmap(screen, 1, 1);
        ReleaseDC(window, screen);
        const HGDIOBJ old = SelectObject(dc, bitmap);
        SendMessageW(window, message, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
        const Colour colour = fromColorRef(GetPixel(dc, 0, 0));
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        return colour;
    }

    static Colour fromColorRef(COLORREF colour) {
        return (Colour{GetRValue(colour)} << 16) | (Colour{GetGValue(colour)} << 8) |
               GetBValue(colour);
    }

    static bool rowInView(HWND box, int row) {
        RECT area{};
        RECT item{};
        GetClientRect(box, &area);
        ListBox_GetItemRect(box, row, &item);
        return item.top >= 0 && item.bottom <= area.bottom;
    }

    static ControlId controlId(std::size_t position) {
        const ControlDesign& design = controlDesigns()[position];
        return {design.name, design.index};
    }

    // The messages a mouse click makes; a second click soon after is a double click for a
    // window whose class asks for them.
    static void click(HWND target, POINT at, bool right, bool twice) {
        const LPARAM where = MAKELPARAM(at.x, at.y);
        const UINT down = right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
        const WPARAM held = right ? MK_RBUTTON : MK_LBUTTON;
        const bool doubleClicks = (GetClassLongPtrW(target, GCL_STYLE) & CS_DBLCLKS) != 0;
        for (int n = 0; n < (twice ? 2 : 1); ++n) {
            PostMessageW(target, n == 1 && doubleClicks ? down + 2 : down, held, where);
            PostMessageW(target, down + 1, 0, where);
        }
    }

    void press(Key key) {
        static constexpr UINT keys[] = {VK_DOWN, VK_UP, VK_TAB, VK_TAB};
        BYTE state[256] = {};
        GetKeyboardState(state);
        state[VK_SHIFT] = key == Key::BackTab ? 0x80 : 0;
        SetKeyboardState(state);
        for (const UINT message : {WM_KEYDOWN, WM_KEYUP}) {
            PostMessageW(GetFocus(), message, keys[static_cast<int>(key)],
                         message == WM_KEYUP ? LPARAM(0xC0000001) : 1);
            pump();
        }
        state[VK_SHIFT] = 0;
        SetKeyboardState(state);
    }

    void pump() { pumpMessages(ui_.window()); }

    TimerGroup::Duration now_{};
    win32::Win32Toolkit ui_;
    RecordingHandlers handlers_{ui_};
    UINT_PTR dismiss_ = 0;
    WindowState shown_;
    std::optional<int> exitStatus_;
};

class WindowScenario : public testing::TestWithParam<Scenario> {};

TEST_P(WindowScenario, Holds) {
    if (skipped(GetParam(), Platform::Win32)) {
        GTEST_SKIP() << GetParam().whySkipped;
    }
    shownReport.clear();
    Win32Driver driver;
    for (const std::string& failure : run(driver, GetParam())) {
        ADD_FAILURE() << failure;
    }
    if (!shownReport.empty()) {
        EXPECT_EQ(toUtf8(shownReport).find(RuntimeError::divisionByZero().report()), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(win32, WindowScenario, testing::ValuesIn(windowScenarios()),
                         [](const auto& info) { return reportName(info.param); });

// Every control where the design puts it at the screen's DPI, as it says.
TEST(Design, EveryControlFollowsIt) {
    const Win32Driver driver;
    for (const std::string& difference : designDifferences(driver.observeDesign(), driver.dpi())) {
        ADD_FAILURE() << difference;
    }
}

// On Windows 7, 8 and 8.1, which have no per-monitor DPI functions: at the system's DPI.
TEST(Design, EveryControlFollowsItWithoutPerMonitorDpi) {
    const Win32Driver driver(win32::DpiFunctions([](const char*) -> FARPROC { return nullptr; }));
    const HDC screen = GetDC(nullptr);
    EXPECT_EQ(driver.dpi(), GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
    for (const std::string& difference : designDifferences(driver.observeDesign(), driver.dpi())) {
        ADD_FAILURE() << difference;
    }
}

// Seeded random steps, clicks anywhere included, for at most 20 s; LUMORA_SEED repeats a run.
TEST(RandomInput, KeepsTheWindowSound) {
    const unsigned seed = randomSeed();
    Win32Driver driver;
    EXPECT_EQ(actOutRandomInput(driver, seed, 5000, true, std::chrono::seconds(20)), "");
}

// A week of ticks, as many as fit in 20 s, with random steps sprinkled in: no more held.
TEST(Week, HoldsNoMoreAtItsEnd) {
    Win32Driver driver;
    EXPECT_EQ(actOutWeek(driver, &Win32Driver::held, randomSeed(), true, std::chrono::seconds(20)),
              "");
}

} // namespace
} // namespace lumora::scenarios
