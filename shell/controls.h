// The controls the dialogs hold: static text and pictures, buttons, the edit
// field and the report list.
#pragma once

#include <string>

#include <QPixmap>
#include <QWidget>

#include "res/window_styles.h"
#include "shell/window_base.h"

// The window of a static control. Paint, pointer, enabling and text messages
// go to the object bound to it; without one, or through its default
// processing, the static control answers them itself: it draws its text,
// icon or picture and, with SS_NOTIFY, reports a click to its parent.
class StaticWindow : public QWidget {
public:
    StaticWindow(QWidget* parent, const QString& text, const QPixmap& picture);

    // The static control's own answer to a message.
    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);
    const QPixmap& Picture() const { return m_picture; }
    // Sends a message to the bound object, or answers it itself without one.
    LRESULT Deliver(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QPixmap m_picture;
};

constexpr LPARAM MAKELPARAM(int low, int high)
{
    return static_cast<LPARAM>(static_cast<DWORD>(low & 0xFFFF) | static_cast<DWORD>(high & 0xFFFF) << 16);
}
constexpr int GET_X_LPARAM(LPARAM value)
{
    return static_cast<std::int16_t>(value & 0xFFFF);
}
constexpr int GET_Y_LPARAM(LPARAM value)
{
    return static_cast<std::int16_t>((value >> 16) & 0xFFFF);
}

class CStatic : public CWndBase {
public:
    // Runs when the object is bound to an existing static control.
    virtual void PreSubclassWindow() {}

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // Passes the message to the static control's own processing.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
};

class CButton : public CWndBase {};
class CEdit : public CWndBase {};

// List-view column format and item search flags.
constexpr int LVCFMT_LEFT = 0;
constexpr UINT LVNI_SELECTED = 0x2;

// A report view: rows of a text (column 0) and subitem texts.
class CListCtrl : public CWndBase {
public:
    int InsertColumn(int column, const std::string& heading, int format, int width);
    int InsertItem(int item, const std::string& text);
    BOOL SetItemText(int item, int subItem, const std::string& text);
    std::string GetItemText(int item, int subItem) const;
    int GetItemCount() const;
    // The next row after `start` (-1: from the first) with the state flags.
    int GetNextItem(int start, UINT flags) const;
    BOOL DeleteItem(int item);
    BOOL DeleteAllItems();
    BOOL EnsureVisible(int item, BOOL partialOk);
};
