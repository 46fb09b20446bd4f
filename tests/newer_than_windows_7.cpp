// Must not compile: the Windows programs are built for Windows 7, whose user32.dll has no
// GetDpiForWindow (Windows 10, 1607). A test builds it and expects the compiler to say so.
#include <windows.h>

int main() {
    return static_cast<int>(GetDpiForWindow(GetDesktopWindow()));
}
