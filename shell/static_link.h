// A clickable link: a text control, always underlined, dark blue, pure blue
// while the pointer is over it (holding the mouse capture then), showing an
// optional cursor, and reporting a click to its parent as the static
// control's click notification.
#pragma once

#include "shell/resource_loader.h"
#include "shell/static_text.h"

constexpr COLORREF kLinkColour = 0xC00000;      // dark blue
constexpr COLORREF kLinkHoverColour = 0xFF0000; // pure blue

class CStaticLink : public CStaticText {
public:
    CStaticLink();
    ~CStaticLink() override;

    BOOL InitControl() override;
    // Colour for the state, underline on.
    virtual BOOL SetHover(BOOL hover);
    // Cursor made current at each change of the hover state; not owned.
    void SetLinkCursor(HCURSOR cursor);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void OnMouseMove(UINT flags, int x, int y);
    void OnCaptureChanged(HWND window);
    void OnLButtonDown(UINT flags, int x, int y);

    BOOL m_bCaptured = FALSE;
    HCURSOR m_hLinkCursor = nullptr;
    BOOL m_bHover = FALSE;
};
