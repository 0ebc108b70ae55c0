/*
 * Turns an auto-sizing, self-painted static text into a hover link. WindowProc routes mouse moves,
 * capture changes and left clicks to handlers that track whether the pointer is over the control.
 * The handlers switch colour and cursor when that state changes, and hold the mouse capture while
 * it is on, so the move that leaves the control still arrives and ends the hover.
 */
#include "shell/static_link.h"

#include "shell/cursor_and_capture.h"
#include "shell/window_messages.h"

CStaticLink::CStaticLink()
{
    m_dwStyleFlags = STATIC_TEXT_AUTOSIZE;
}

CStaticLink::~CStaticLink() = default;

BOOL CStaticLink::InitControl()
{
    if (!CStaticText::InitControl())
        return FALSE;
    // SS_NOTIFY makes the static control report clicks to its parent.
    ModifyStyle(0, SS_NOTIFY, 0);
    SetUnderline(TRUE);
    SetHover(FALSE);
    return TRUE;
}

BOOL CStaticLink::SetHover(BOOL hover)
{
    SetForeColor(hover ? kLinkHoverColour : kLinkColour);
    return SetUnderline(TRUE);
}

void CStaticLink::SetLinkCursor(HCURSOR cursor)
{
    m_hLinkCursor = cursor;
}

LRESULT CStaticLink::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEMOVE:
        // Default handling runs first, then the hover check.
        DefWindowProc(message, wParam, lParam);
        OnMouseMove(static_cast<UINT>(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_CAPTURECHANGED: {
        OnCaptureChanged(reinterpret_cast<HWND>(lParam));
        return DefWindowProc(message, wParam, lParam);
    }
    case WM_LBUTTONDOWN:
        OnLButtonDown(static_cast<UINT>(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    default:
        return CStaticText::WindowProc(message, wParam, lParam);
    }
}

void CStaticLink::OnMouseMove(UINT, int x, int y)
{
    BOOL hover = FALSE;
    const RECT client = GetClientRect();
    if (QWidget* window = GetWidget(); window != nullptr && x >= client.left && x < client.right && y >= client.top &&
                                       y < client.bottom) {
        const QPoint screen = window->mapToGlobal(QPoint(x, y));
        // Inside the client rectangle is not enough: a window lying over the link takes the hover
        // from it.
        hover = WindowFromPoint(screen.x(), screen.y()) == GetSafeHwnd();
    }
    if (hover != m_bHover) {
        m_bHover = hover;
        if (m_hLinkCursor != nullptr)
            SetCursor(m_hLinkCursor);
        SetHover(hover);
    }
    if (hover && !m_bCaptured) {
        SetCapture(GetSafeHwnd());
        m_bCaptured = TRUE;
    } else if (!hover && m_bCaptured) {
        // m_bCaptured is cleared in OnCaptureChanged, not here.
        ReleaseCapture();
    }
}

void CStaticLink::OnCaptureChanged(HWND)
{
    // Only a capture this control took counts; losing it while hovering drops the hover colour.
    if (!m_bCaptured)
        return;
    m_bCaptured = FALSE;
    if (m_bHover) {
        m_bHover = FALSE;
        SetHover(FALSE);
    }
}

void CStaticLink::OnLButtonDown(UINT flags, int x, int y)
{
    ReleaseCapture();
    DefWindowProc(WM_LBUTTONDOWN, flags, MAKELPARAM(x, y));
}
