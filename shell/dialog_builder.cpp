/*
 * Turns a dialog template into Qt widgets. The template's face and point size give the font; the
 * font's average letter width and its height give the base units, and every size and position in
 * dialog units is scaled by them. Each item becomes one of these: a push button or group box, a
 * picture or text static, a line edit, or otherwise the report list as a tree widget. Each carries
 * its template identifier and style. Clicks, edits and menu choices go to the dialog window as
 * WM_COMMAND with the item's identifier.
 */
#include "shell/dialog_builder.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>

#include <cstring>

#include "shell/controls.h"
#include "shell/resource_loader.h"
#include "res/window_styles.h"
#include "shell/window_messages.h"

namespace {

// Pixel size at which icon statics take their picture.
constexpr int kIconSize = 32;

int MulDiv(int value, int numerator, int denominator)
{
    // Rounds to nearest instead of truncating: 8 × 96 / 72 is 10.67 and gives 11.
    return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

void Notify(QWidget* dialog, int id, UINT code, QWidget* control)
{
    // The control's handle goes in lParam; for menu items it is null.
    SendMessageA(HandleFromWidget(dialog), WM_COMMAND, MAKEWPARAM(id, code),
                 reinterpret_cast<LPARAM>(HandleFromWidget(control)));
}

QWidget* CreateButton(QDialog& window, const DialogItemTemplate& item)
{
    const QString text = QString::fromLocal8Bit(item.text);
    // Group boxes get no click connection.
    if ((item.style & BS_TYPEMASK) == BS_GROUPBOX)
        return new QGroupBox(text, &window);
    auto* button = new QPushButton(text, &window);
    // Only BS_DEFPUSHBUTTON makes the button the dialog's default.
    button->setDefault((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
    const int id = item.id;
    QObject::connect(button, &QPushButton::clicked, [&window, id, button] { Notify(&window, id, BN_CLICKED, button); });
    return button;
}

QWidget* CreateStatic(QDialog& window, const DialogItemTemplate& item)
{
    QPixmap picture;
    const DWORD type = item.style & SS_TYPEMASK;
    if (type == SS_BITMAP)
        picture = LoadBitmapResource(item.imageId);
    else if (type == SS_ICON && LoadIconResource(item.imageId) != nullptr)
        picture = LoadIconResource(item.imageId)->pixmap(kIconSize, kIconSize);
    return new StaticWindow(&window, QString::fromLocal8Bit(item.text), picture);
}

QWidget* CreateEdit(QDialog& window, const DialogItemTemplate& item)
{
    auto* edit = new QLineEdit(QString::fromLocal8Bit(item.text), &window);
    const int id = item.id;
    // textChanged also fires when code sets the text, so SetWindowText sends EN_CHANGE too.
    QObject::connect(edit, &QLineEdit::textChanged, [&window, id, edit] { Notify(&window, id, EN_CHANGE, edit); });
    return edit;
}

// Starts with one column with an empty heading; with stretching off, the last column keeps the
// width it is given.
QWidget* CreateListView(QDialog& window)
{
    auto* list = new QTreeWidget(&window);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setHeaderLabels({QString()});
    list->header()->setStretchLastSection(false);
    return list;
}

QWidget* CreateControl(QDialog& window, const DialogItemTemplate& item)
{
    if (std::strcmp(item.windowClass, kButtonClass) == 0)
        return CreateButton(window, item);
    if (std::strcmp(item.windowClass, kStaticClass) == 0)
        return CreateStatic(window, item);
    if (std::strcmp(item.windowClass, kEditClass) == 0)
        return CreateEdit(window, item);
    // Any class other than the three named ones is built as the report list.
    return CreateListView(window);
}

int AddMenu(QDialog& window, int menuId)
{
    const MenuTemplate* menu = FindMenuTemplate(menuId);
    if (menu == nullptr)
        return 0;
    auto* bar = new QMenuBar(&window);
    for (const MenuItemTemplate& popup : menu->popups) {
        QMenu* entries = bar->addMenu(QString::fromLocal8Bit(popup.text));
        for (const MenuItemTemplate& entry : popup.items) {
            QAction* action = entries->addAction(QString::fromLocal8Bit(entry.text));
            const int id = entry.commandId;
            QObject::connect(action, &QAction::triggered, [&window, id] { Notify(&window, id, 0, nullptr); });
        }
    }
    // The bar sits above the controls; its height is returned so that every control is moved down
    // by it.
    const int height = bar->sizeHint().height();
    bar->setGeometry(0, 0, window.width(), height);
    return height;
}

} // namespace

QFont DialogFont(const DialogTemplate& dialog)
{
    QFont font(QString::fromLatin1(dialog.faceName));
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, 96 dots per inch is assumed.
    const int dpi = screen != nullptr ? static_cast<int>(screen->logicalDotsPerInchY()) : 96;
    // Example: an 8-point face at 96 dpi gets a pixel size of 11.
    font.setPixelSize(MulDiv(dialog.pointSize, dpi, 72));
    return font;
}

DialogBaseUnits BaseUnitsOf(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int alphabet = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // alphabet/26 is twice the average letter width, and (n+1)/2 halves it rounded: 364 pixels of
    // letters give 14, then 7. The vertical unit is the font's full height.
    return {(alphabet / 26 + 1) / 2, metrics.height()};
}

void BuildDialog(QDialog& window, const DialogTemplate& dialog)
{
    const QFont font = DialogFont(dialog);
    const DialogBaseUnits units = BaseUnitsOf(font);
    window.setFont(font);
    window.setWindowTitle(QString::fromLocal8Bit(dialog.caption));
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint;
    if (dialog.style & WS_MINIMIZEBOX)
        flags |= Qt::WindowMinimizeButtonHint;
    window.setWindowFlags(flags);

    // Example: 200 dialog units wide with an x base unit of 7 gives 200 × 7 / 4 = 350 pixels.
    const int width = MulDiv(dialog.cx, units.x, 4);
    const int height = MulDiv(dialog.cy, units.y, 8);
    window.resize(width, height);
    // The resize before this gives the menu bar its final width when AddMenu lays it out.
    const int menuHeight = dialog.menuId != 0 ? AddMenu(window, dialog.menuId) : 0;
    // The template's height plus the menu, fixed so the dialog cannot be resized.
    window.setFixedSize(width, height + menuHeight);

    // Controls are created in template order, which becomes their tab order.
    for (const DialogItemTemplate& item : dialog.items) {
        QWidget* control = CreateControl(window, item);
        const HWND handle = HandleFromWidget(control);
        // Stored on the handle, where GetDlgItem finds the identifier.
        SetWindowId(handle, item.id);
        SetWindowStyle(handle, item.style);
        // Every y position is moved down by the menu's height.
        control->setGeometry(MulDiv(item.x, units.x, 4), menuHeight + MulDiv(item.y, units.y, 8),
                             MulDiv(item.cx, units.x, 4), MulDiv(item.cy, units.y, 8));
        // A picture static takes the size of its picture.
        if (auto* label = dynamic_cast<StaticWindow*>(control); label != nullptr && !label->Picture().isNull())
            label->resize(label->Picture().deviceIndependentSize().toSize());
        // Without WS_TABSTOP only the tab part of the focus policy is removed; a click can still
        // focus the control.
        if (!(item.style & WS_TABSTOP))
            control->setFocusPolicy(static_cast<Qt::FocusPolicy>(control->focusPolicy() & ~Qt::TabFocus));
    }
}
