// What every window of the dialogs offers, over the platform's CWnd: text,
// enabling, focus, style bits, identifier, parent, repainting. The style bits
// and identifier are those the dialog template gave the window.
#pragma once

#include <string>

#include "platform/window.h"
#include "platform/windows_types.h"

class CWndBase : public CWnd {
public:
    BOOL EnableWindow(BOOL enable);
    BOOL IsWindowEnabled() const;
    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;
    void SetFocus();
    DWORD GetStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    HWND GetParentHwnd() const;
    // Repaints the whole window later, with or without erasing first.
    void Invalidate(BOOL erase = TRUE);
    // Repaints what is due at once.
    void UpdateWindow();
    // The window's size, from (0, 0).
    RECT GetClientRect() const;
};

// The same operations on a handle, for windows without an object.
std::string GetWindowTextOf(HWND window);
void SetWindowTextOf(HWND window, const std::string& text);
DWORD GetWindowStyle(HWND window);
void SetWindowStyle(HWND window, DWORD style);
int GetWindowId(HWND window);
void SetWindowId(HWND window, int id);
