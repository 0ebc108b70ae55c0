// Windows, the application object and messages, over Qt Widgets.
//
// Shape of the layer, for the dialogs and controls built on it:
// - A window handle (HWND) is the QWidget that shows the window. CWnd binds
//   one such widget to an object; SendMessageA on the handle calls the
//   object's WindowProc, so a class answers a message by overriding it.
//   Widgets bound to no CWnd answer every message with 0.
// - CWnd does not own its widget: whoever builds the widget (a dialog, or a
//   control's parent) deletes it, and the binding ends with either side.
// - CWinApp is the one application object; m_pMainWnd is the main window
//   that dialogs without an explicit owner belong to. AfxWinMain starts Qt,
//   puts message boxes on screen and runs InitInstance.
// - Dialogs derive from CWnd, build their Qt widgets themselves (there are
//   no templates and no data exchange) and run them modally.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/windows_types.h"

class CWnd {
public:
    CWnd() = default;
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // The bound widget's handle; null while no widget is bound.
    HWND GetSafeHwnd() const;
    QWidget* GetWidget() const { return m_widget; }

    // Binds a widget to this object, or ends the binding.
    void Attach(QWidget* widget);
    void Detach();

    // The object bound to a window; null for none.
    static CWnd* FromHandle(HWND window);

    // Answers a message sent to the window. The default answers 0.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

private:
    QPointer<QWidget> m_widget;
};

// Handles and widgets. A handle that names no live widget gives null.
HWND HandleFromWidget(QWidget* widget);
QWidget* WidgetFromHandle(HWND window);

// Delivers a message to the window's WindowProc and returns its answer; 0 for
// a window without an object.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

class CWinApp {
public:
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Runs the program; FALSE ends it when it returns.
    virtual BOOL InitInstance() { return FALSE; }

    CWnd* m_pMainWnd = nullptr;
};

// The application object, null before it is constructed; its main window.
CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();

// The program's entry: starts Qt with the command line, shows message boxes
// as Qt boxes and runs the application's InitInstance. Returns the exit code.
int AfxWinMain(int argc, char** argv);
