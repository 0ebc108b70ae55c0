/*
 * Maps the window operations the dialogs use onto Qt widgets, reached through their handles. Text
 * goes to whichever Qt property plays that role for the widget's class. Style bits and the
 * identifier, which Qt widgets lack, are kept in two dynamic properties. CWndBase methods resolve
 * their own handle or widget and delegate to the handle functions. As a result, every operation on
 * a handle without a widget does nothing or returns an empty or zero value.
 */
#include "shell/window_base.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QVariant>

#include "shell/controls.h"
#include "shell/window_messages.h"

namespace {

// Dynamic property names; a widget never given one reads back as 0, because an invalid QVariant
// converts to 0.
constexpr char kStyleProperty[] = "quorvane.style";
constexpr char kIdProperty[] = "quorvane.id";

} // namespace

std::string GetWindowTextOf(HWND window)
{
    QWidget* widget = WidgetFromHandle(window);
    if (widget == nullptr)
        return {};
    QString text;
    // The class checks run before isWindow, so a top-level edit, button or group box still reports
    // its own text; other child widgets fall back to a "text" property, which is empty when
    // absent.
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        text = edit->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        text = button->text();
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        text = group->title();
    else if (widget->isWindow())
        text = widget->windowTitle();
    else
        text = widget->property("text").toString();
    return text.toStdString();
}

void SetWindowTextOf(HWND window, const std::string& text)
{
    QWidget* widget = WidgetFromHandle(window);
    if (widget == nullptr)
        return;
    const QString value = QString::fromStdString(text);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setText(value);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(value);
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        group->setTitle(value);
    else if (widget->isWindow())
        widget->setWindowTitle(value);
    else if (auto* label = dynamic_cast<StaticWindow*>(widget))
        label->Deliver(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

DWORD GetWindowStyle(HWND window)
{
    QWidget* widget = WidgetFromHandle(window);
    return widget != nullptr ? widget->property(kStyleProperty).toUInt() : 0;
}

void SetWindowStyle(HWND window, DWORD style)
{
    if (QWidget* widget = WidgetFromHandle(window))
        widget->setProperty(kStyleProperty, QVariant::fromValue(style));
}

int GetWindowId(HWND window)
{
    QWidget* widget = WidgetFromHandle(window);
    return widget != nullptr ? widget->property(kIdProperty).toInt() : 0;
}

void SetWindowId(HWND window, int id)
{
    if (QWidget* widget = WidgetFromHandle(window))
        widget->setProperty(kIdProperty, id);
}

BOOL CWndBase::EnableWindow(BOOL enable)
{
    // Read before the change, so the result is the previous state: disabling an enabled window
    // returns FALSE, and enabling a disabled one returns TRUE.
    const BOOL wasDisabled = !IsWindowEnabled();
    if (QWidget* widget = GetWidget())
        widget->setEnabled(enable != FALSE);
    return wasDisabled;
}

BOOL CWndBase::IsWindowEnabled() const
{
    return GetWidget() != nullptr && GetWidget()->isEnabled();
}

void CWndBase::SetWindowText(const std::string& text)
{
    SetWindowTextOf(GetSafeHwnd(), text);
}

std::string CWndBase::GetWindowText() const
{
    return GetWindowTextOf(GetSafeHwnd());
}

void CWndBase::SetFocus()
{
    if (QWidget* widget = GetWidget())
        widget->setFocus(Qt::OtherFocusReason);
}

DWORD CWndBase::GetStyle() const
{
    return GetWindowStyle(GetSafeHwnd());
}

BOOL CWndBase::ModifyStyle(DWORD remove, DWORD add, UINT)
{
    const DWORD style = GetStyle();
    // Example: style 0x0C with remove 0x04 and add 0x01 gives 0x09 and is stored; when the result
    // equals the old style nothing is stored and FALSE is returned. The flags argument is ignored.
    const DWORD changed = (style & ~remove) | add;
    if (changed == style)
        return FALSE;
    SetWindowStyle(GetSafeHwnd(), changed);
    return TRUE;
}

HWND CWndBase::GetParentHwnd() const
{
    return GetWidget() != nullptr ? HandleFromWidget(GetWidget()->parentWidget()) : nullptr;
}

void CWndBase::Invalidate(BOOL)
{
    if (QWidget* widget = GetWidget())
        widget->update();
}

void CWndBase::UpdateWindow()
{
    if (QWidget* widget = GetWidget())
        widget->repaint();
}

RECT CWndBase::GetClientRect() const
{
    QWidget* widget = GetWidget();
    // Only width and height are used, so the rectangle always starts at the origin; without a
    // widget it is empty.
    return widget != nullptr ? RECT{0, 0, widget->width(), widget->height()} : RECT{0, 0, 0, 0};
}
