// Stands in for the desktop's visual-styles module in tests. Its answers are
// ones no fallback gives, so a test sees which function ran.
#include "platform/windows_types.h"

extern "C" {

__attribute__((visibility("default"))) BOOL IsAppThemed()
{
    return 7;
}

// Answers the sum of its arguments, so a test sees they arrived unchanged.
__attribute__((visibility("default"))) HRESULT DrawThemeParentBackground(HWND window, HDC dc, const RECT* rect)
{
    return static_cast<HRESULT>(reinterpret_cast<std::uintptr_t>(window) + reinterpret_cast<std::uintptr_t>(dc)
                                + static_cast<std::uintptr_t>(rect->right));
}
}
