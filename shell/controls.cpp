/*
 * Builds Windows-style static and list-view controls on Qt widgets. StaticWindow turns Qt paint,
 * mouse and enable events into window messages; Deliver sends them through SendMessageA when a
 * CWnd is attached to the handle, otherwise straight to DefaultProc. DefaultProc paints text or
 * picture according to the static style, stores WM_SETTEXT text, and reports left clicks to the
 * parent as STN_CLICKED when SS_NOTIFY is set; CStatic::DefWindowProc leads back into it.
 * CListCtrl maps rows to top-level items of a QTreeWidget and keeps its own column count in a
 * widget property.
 */
#include "shell/controls.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QTreeWidget>
#include <QVariant>

#include "shell/window_messages.h"

namespace {

// A fresh QTreeWidget already reports one column; this property counts only columns added by
// InsertColumn and reads as 0 while unset.
constexpr char kColumnCountProperty[] = "quorvane.columns";

QTreeWidget* TreeOf(const CListCtrl& list)
{
    // Null when the attached widget is not a QTreeWidget; each CListCtrl method then fails or
    // returns an empty result.
    return qobject_cast<QTreeWidget*>(list.GetWidget());
}

// Text as a static control shows it: "&" marks the next character as the
// mnemonic and "&&" stands for one "&".
QString WithoutMnemonicMarks(const QString& text)
{
    QString shown;
    for (int i = 0; i < text.size(); ++i) {
        // Skips the "&" and keeps what follows: "&Browse" shows "Browse" and "A&&B" shows "A&B"; a
        // lone "&" at the end is kept.
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

} // namespace

StaticWindow::StaticWindow(QWidget* parent, const QString& text, const QPixmap& picture)
    : QWidget(parent)
    , m_picture(picture)
{
    setProperty("text", text);
    setMouseTracking(true);
}

LRESULT StaticWindow::Deliver(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Sending through the window's message handling when an object is attached lets a CWnd
    // subclass see the message before the default handling.
    const HWND window = HandleFromWidget(this);
    if (CWnd::FromHandle(window) != nullptr)
        return SendMessageA(window, message, wParam, lParam);
    return DefaultProc(message, wParam, lParam);
}

LRESULT StaticWindow::DefaultProc(UINT message, WPARAM, LPARAM lParam)
{
    const HWND window = HandleFromWidget(this);
    const DWORD style = GetWindowStyle(window);
    switch (message) {
    case WM_PAINT: {
        QPainter painter(this);
        const DWORD type = style & SS_TYPEMASK;
        // Type values are compared after masking; pictures are drawn at the top-left corner at
        // their own size.
        if (type == SS_BITMAP || type == SS_ICON) {
            painter.drawPixmap(0, 0, m_picture);
            return 0;
        }
        QString text = property("text").toString();
        if (!(style & SS_NOPREFIX))
            text = WithoutMnemonicMarks(text);
        // Tested as bits, e.g. SS_RIGHT (2) aligns right and SS_LEFT (0) sets neither bit; picture
        // types never get here.
        const int alignment = (style & SS_CENTER) ? Qt::AlignHCenter : (style & SS_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        painter.drawText(rect(), alignment | Qt::AlignTop | Qt::TextWordWrap, text);
        return 0;
    }
    case WM_SETTEXT:
        // lParam is read as a null-terminated string in the local 8-bit encoding.
        setProperty("text", QString::fromLocal8Bit(reinterpret_cast<const char*>(lParam)));
        update();
        return TRUE;
    case WM_LBUTTONDOWN:
        // Sends the control's id with STN_CLICKED as a WM_COMMAND to the parent; without SS_NOTIFY
        // the click does nothing.
        if (style & SS_NOTIFY)
            SendMessageA(HandleFromWidget(parentWidget()), WM_COMMAND, MAKEWPARAM(GetWindowId(window), STN_CLICKED),
                         reinterpret_cast<LPARAM>(window));
        return 0;
    case WM_ENABLE:
        update();
        return 0;
    default:
        return 0;
    }
}

void StaticWindow::paintEvent(QPaintEvent*)
{
    Deliver(WM_PAINT, 0, 0);
}

void StaticWindow::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    Deliver(WM_MOUSEMOVE, 0, MAKELPARAM(point.x(), point.y()));
}

void StaticWindow::mousePressEvent(QMouseEvent* event)
{
    // Only the left button produces a message; other buttons are ignored.
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    Deliver(WM_LBUTTONDOWN, 0, MAKELPARAM(point.x(), point.y()));
}

void StaticWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        Deliver(WM_ENABLE, isEnabled() ? TRUE : FALSE, 0);
    QWidget::changeEvent(event);
}

LRESULT CStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // No handling of its own: every message goes to the default static behaviour.
    return DefWindowProc(message, wParam, lParam);
}

LRESULT CStatic::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* window = dynamic_cast<StaticWindow*>(GetWidget());
    return window != nullptr ? window->DefaultProc(message, wParam, lParam) : 0;
}

int CListCtrl::InsertColumn(int column, const std::string& heading, int, int width)
{
    QTreeWidget* tree = TreeOf(*this);
    if (tree == nullptr)
        return -1;
    const int count = tree->property(kColumnCountProperty).toInt();
    // Positions out of range are clamped: inserting at 10 into 2 columns appends as column 2, and
    // a negative position inserts first.
    column = std::clamp(column, 0, count);
    tree->setProperty(kColumnCountProperty, count + 1);
    tree->setColumnCount(count + 1);
    // QTreeWidget has no header insert, so all labels are rebuilt with the new heading spliced in
    // at its position.
    QStringList headings;
    for (int i = 0; i < count; ++i)
        headings << tree->headerItem()->text(i);
    headings.insert(column, QString::fromLocal8Bit(heading));
    tree->setHeaderLabels(headings);
    tree->setColumnWidth(column, width);
    return column;
}

int CListCtrl::InsertItem(int item, const std::string& text)
{
    QTreeWidget* tree = TreeOf(*this);
    if (tree == nullptr)
        return -1;
    // Rows are clamped the same way, so -1 inserts first and a large index appends; the return
    // value is where the row went.
    item = std::clamp(item, 0, tree->topLevelItemCount());
    // The tree takes ownership of the item once it is inserted.
    auto* row = new QTreeWidgetItem(QStringList{QString::fromLocal8Bit(text)});
    tree->insertTopLevelItem(item, row);
    return item;
}

BOOL CListCtrl::SetItemText(int item, int subItem, const std::string& text)
{
    QTreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* row = tree != nullptr ? tree->topLevelItem(item) : nullptr;
    // The subitem must be one of the tree's columns, e.g. writing the status in column 1 needs at
    // least two columns.
    if (row == nullptr || subItem < 0 || subItem >= tree->columnCount())
        return FALSE;
    row->setText(subItem, QString::fromLocal8Bit(text));
    return TRUE;
}

std::string CListCtrl::GetItemText(int item, int subItem) const
{
    QTreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* row = tree != nullptr ? tree->topLevelItem(item) : nullptr;
    // A row out of range gives an empty string.
    return row != nullptr ? row->text(subItem).toLocal8Bit().toStdString() : std::string();
}

int CListCtrl::GetItemCount() const
{
    QTreeWidget* tree = TreeOf(*this);
    return tree != nullptr ? tree->topLevelItemCount() : 0;
}

int CListCtrl::GetNextItem(int start, UINT flags) const
{
    QTreeWidget* tree = TreeOf(*this);
    if (tree == nullptr)
        return -1;
    // The search starts after start, so a start of -1 begins at row 0; without LVNI_SELECTED the
    // next row matches.
    for (int i = start + 1; i < tree->topLevelItemCount(); ++i)
        if (!(flags & LVNI_SELECTED) || tree->topLevelItem(i)->isSelected())
            return i;
    return -1;
}

BOOL CListCtrl::DeleteItem(int item)
{
    QTreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* row = tree != nullptr ? tree->takeTopLevelItem(item) : nullptr;
    // takeTopLevelItem detaches the row and leaves its deletion here; for a bad index it returns
    // null and nothing is deleted.
    delete row;
    return row != nullptr;
}

BOOL CListCtrl::DeleteAllItems()
{
    QTreeWidget* tree = TreeOf(*this);
    if (tree == nullptr)
        return FALSE;
    // Removes the rows only; the headings and the column count stay.
    tree->clear();
    return TRUE;
}

BOOL CListCtrl::EnsureVisible(int item, BOOL)
{
    QTreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* row = tree != nullptr ? tree->topLevelItem(item) : nullptr;
    if (row == nullptr)
        return FALSE;
    // The second argument is ignored; scrolling happens only as far as needed to show the row.
    tree->scrollToItem(row, QAbstractItemView::EnsureVisible);
    return TRUE;
}
