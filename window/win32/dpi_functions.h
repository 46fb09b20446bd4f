#pragma once

// Windows 10's per-monitor DPI functions (from version 1607), looked up at run time: on Windows
// 7, 8 and 8.1 they are absent, and the window is laid out at the system's DPI instead.

#include <windows.h>

namespace lumora::win32 {

class DpiFunctions {
public:
    // Finds a function of user32.dll by its name, or returns null.
    using Lookup = FARPROC (*)(const char* name);

    // Windows' own, or a test's stand-in for an older Windows.
    explicit DpiFunctions(Lookup lookup = &user32Function);

    int dpiOf(HWND window) const;
    int systemMetric(int index, int dpi) const;
    // The outer rectangle of a window of `style` whose inner area is `rect`.
    void adjustWindowRect(RECT& rect, DWORD style, int dpi) const;

private:
    static FARPROC user32Function(const char* name);

    UINT(WINAPI* getDpiForWindow_)(HWND);
    int(WINAPI* getSystemMetricsForDpi_)(int, UINT);
    BOOL(WINAPI* adjustWindowRectExForDpi_)(RECT*, DWORD, BOOL, DWORD, UINT);
};

} // namespace lumora::win32
