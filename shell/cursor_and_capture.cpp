/*
 * Keeps the cursor set through SetCursor and the window holding the capture in two file-level
 * globals, and maps them onto the application's override cursor and a widget's mouse grab.
 * SetCursor treats the arrow as no cursor and swaps the override cursor. It also installs an
 * application-wide filter that clears the cursor on the first mouse move while no window holds the
 * capture. SetCapture and ReleaseCapture grab and release the mouse for one widget, and tell the
 * window losing it with WM_CAPTURECHANGED.
 */
#include "shell/cursor_and_capture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>

#include "platform/window.h"
#include "shell/window_messages.h"

namespace {

// Null while no cursor set by SetCursor is shown; the arrow is stored as null too.
HCURSOR g_hShownCursor = nullptr;
// A QPointer, so a destroyed capturing widget reads as null instead of dangling; the cursor reset
// and GetCapture rely on that.
QPointer<QWidget> g_captureWindow;

// Ends a cursor set by SetCursor as soon as the pointer moves over a window
// while nothing holds the capture, as the windows then choose their own.
class CursorReset : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove && g_captureWindow == nullptr)
            SetCursor(nullptr);
        // Never consumes the event, so the window under the pointer still receives the move.
        return false;
    }
};

void ShowCursor(HCURSOR cursor)
{
    static CursorReset reset;
    // At most one override cursor is kept: the previous one is removed before a new one is pushed,
    // so the override stack does not grow.
    if (QApplication::overrideCursor() != nullptr)
        QApplication::restoreOverrideCursor();
    if (cursor != nullptr) {
        QApplication::setOverrideCursor(*cursor);
        qApp->installEventFilter(&reset);
    } else if (qApp != nullptr) {
        qApp->removeEventFilter(&reset);
    }
}

} // namespace

HCURSOR LoadStandardCursor(int id)
{
    static const QCursor arrow(Qt::ArrowCursor);
    static const QCursor wait(Qt::WaitCursor);
    switch (id) {
    case IDC_ARROW:
        return &arrow;
    case IDC_WAIT:
        return &wait;
    default:
        return nullptr;
    }
}

HCURSOR SetCursor(HCURSOR cursor)
{
    // Example: SetCursor(LoadStandardCursor(IDC_ARROW)) stores null, so GetCursor then returns
    // null and the windows' own cursors show.
    if (cursor == LoadStandardCursor(IDC_ARROW))
        cursor = nullptr;
    const HCURSOR previous = g_hShownCursor;
    g_hShownCursor = cursor;
    ShowCursor(cursor);
    // With nothing set before, the arrow is reported as the previous cursor, never null.
    return previous != nullptr ? previous : LoadStandardCursor(IDC_ARROW);
}

HCURSOR GetCursor()
{
    return g_hShownCursor;
}

HWND SetCapture(HWND window)
{
    const HWND previous = HandleFromWidget(g_captureWindow);
    QWidget* widget = WidgetFromHandle(window);
    if (widget == nullptr)
        return previous;
    g_captureWindow = widget;
    widget->grabMouse();
    // Only a different window losing the capture is told; capturing the same window again sends
    // nothing.
    if (previous != nullptr && previous != window)
        SendMessageA(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
    return previous;
}

BOOL ReleaseCapture()
{
    // Cleared before the message is sent, so a WM_CAPTURECHANGED handler that calls GetCapture
    // sees no capture.
    QPointer<QWidget> holder = g_captureWindow;
    g_captureWindow = nullptr;
    if (holder != nullptr) {
        holder->releaseMouse();
        SendMessageA(HandleFromWidget(holder), WM_CAPTURECHANGED, 0, 0);
    }
    return TRUE;
}

HWND GetCapture()
{
    return HandleFromWidget(g_captureWindow);
}

HWND WindowFromPoint(int x, int y)
{
    return HandleFromWidget(QApplication::widgetAt(x, y));
}
