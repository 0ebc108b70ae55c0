// Stands in for the visual-styles module "UxTheme.so": styles are active, and
// the parent's background is a green that no fallback paints. The device
// context the controls hand over is the QPainter of their off-screen bitmap.
#include <QPainter>

#include "platform/windows_types.h"

extern "C" {

__attribute__((visibility("default"))) BOOL IsAppThemed()
{
    return TRUE;
}

__attribute__((visibility("default"))) HRESULT DrawThemeParentBackground(HWND, HDC dc, const RECT* rect)
{
    reinterpret_cast<QPainter*>(dc)->fillRect(rect->left, rect->top, rect->right - rect->left,
                                              rect->bottom - rect->top, QColor(0, 128, 0));
    return S_OK;
}
}
