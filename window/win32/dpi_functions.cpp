/*
 * Looks up per-monitor DPI functions by name through the lookup given at construction. For each
 * one not found, it falls back to the system-wide call: the screen's DPI from a screen device
 * context, and metrics and window frames at the system DPI.
 */
#include "dpi_functions.h"

namespace lumora::win32 {

namespace {

template <typename Function> Function found(DpiFunctions::Lookup lookup, const char* name) {
    // Converting through a plain function-pointer type turns the looked-up address into the wanted
    // signature.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(lookup(name)));
}

} // namespace

DpiFunctions::DpiFunctions(Lookup lookup)
    : getDpiForWindow_(found<decltype(getDpiForWindow_)>(lookup, "GetDpiForWindow")),
      getSystemMetricsForDpi_(
          found<decltype(getSystemMetricsForDpi_)>(lookup, "GetSystemMetricsForDpi")),
      adjustWindowRectExForDpi_(
          found<decltype(adjustWindowRectExForDpi_)>(lookup, "AdjustWindowRectExForDpi")) {}

FARPROC DpiFunctions::user32Function(const char* name) {
    // GetProcAddress gives null for a name user32 does not export.
    return GetProcAddress(GetModuleHandleW(L"user32.dll"), name);
}

int DpiFunctions::dpiOf(HWND window) const {
    if (getDpiForWindow_ != nullptr) {
        return static_cast<int>(getDpiForWindow_(window));
    }
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

int DpiFunctions::systemMetric(int index, int dpi) const {
    if (getSystemMetricsForDpi_ != nullptr) {
        return getSystemMetricsForDpi_(index, static_cast<UINT>(dpi));
    }
    // This fallback ignores dpi and answers at the system's own scale.
    return GetSystemMetrics(index);
}

void DpiFunctions::adjustWindowRect(RECT& rect, DWORD style, int dpi) const {
    if (adjustWindowRectExForDpi_ != nullptr) {
        adjustWindowRectExForDpi_(&rect, style, FALSE, 0, static_cast<UINT>(dpi));
    } else {
        AdjustWindowRectEx(&rect, style, FALSE, 0);
    }
}

} // namespace lumora::win32
