/*
 * Binds Qt widgets to CWnd objects through a widget property that holds the object's address, and
 * keeps the CWinApp in a function-local pointer. SendMessageA goes from handle to widget to bound
 * object to WindowProc.
 */
#include "platform/window.h"

#include <QApplication>
#include <QVariant>

#include "platform/qt_message_box.h"

namespace {

constexpr char kBoundObject[] = "quorvane.cwnd";

CWinApp*& TheApp()
{
    static CWinApp* app = nullptr;
    return app;
}

} // namespace

CWnd::~CWnd()
{
    Detach();
}

HWND CWnd::GetSafeHwnd() const
{
    return HandleFromWidget(m_widget);
}

void CWnd::Attach(QWidget* widget)
{
    Detach();
    m_widget = widget;
    if (widget != nullptr)
        widget->setProperty(kBoundObject, QVariant::fromValue(static_cast<void*>(this)));
}

void CWnd::Detach()
{
    // m_widget is a QPointer, so after the widget is deleted it reads null and the dead widget is
    // never touched.
    if (m_widget != nullptr)
        m_widget->setProperty(kBoundObject, QVariant());
    m_widget = nullptr;
}

CWnd* CWnd::FromHandle(HWND window)
{
    QWidget* widget = WidgetFromHandle(window);
    return widget != nullptr ? static_cast<CWnd*>(widget->property(kBoundObject).value<void*>()) : nullptr;
}

LRESULT CWnd::WindowProc(UINT, WPARAM, LPARAM)
{
    return 0;
}

HWND HandleFromWidget(QWidget* widget)
{
    return reinterpret_cast<HWND>(widget);
}

QWidget* WidgetFromHandle(HWND window)
{
    auto* widget = reinterpret_cast<QWidget*>(window);
    // A handle counts only when it names a live widget of the running application, so a stale one
    // gives null.
    if (widget == nullptr || QApplication::instance() == nullptr || !QApplication::allWidgets().contains(widget))
        return nullptr;
    return widget;
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* target = CWnd::FromHandle(window);
    return target != nullptr ? target->WindowProc(message, wParam, lParam) : 0;
}

CWinApp::CWinApp()
{
    TheApp() = this;
}

CWinApp::~CWinApp()
{
    if (TheApp() == this)
        TheApp() = nullptr;
}

CWinApp* AfxGetApp()
{
    return TheApp();
}

CWnd* AfxGetMainWnd()
{
    return TheApp() != nullptr ? TheApp()->m_pMainWnd : nullptr;
}

int AfxWinMain(int argc, char** argv)
{
    QApplication application(argc, argv);
    InstallQtMessageBox();
    // The result of InitInstance is ignored and application.exec() is never called: windows run in
    // modal loops inside InitInstance, and Qt shuts down when this returns.
    if (AfxGetApp() != nullptr)
        AfxGetApp()->InitInstance();
    return 0;
}
