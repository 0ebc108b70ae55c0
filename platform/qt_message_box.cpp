/*
 * Shows message boxes as modal Qt boxes: InstallQtMessageBox registers ShowQtMessageBox as the
 * hook, which maps the type bits to an icon and buttons, and maps the clicked button back to an ID
 * code.
 */
#include "platform/qt_message_box.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/message_box.h"

namespace {

constexpr unsigned kButtonsMask = 0xF;
constexpr unsigned kIconMask = 0xF0;

int ShowQtMessageBox(const std::string& text, const std::string& caption, unsigned type)
{
    // qobject_cast fails when the instance is a plain QCoreApplication or absent, so no widget is
    // built without a GUI application.
    if (qobject_cast<QApplication*>(QApplication::instance()) == nullptr)
        return 0;
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(QString::fromLocal8Bit(caption));
    box.setText(QString::fromLocal8Bit(text));
    if ((type & kIconMask) == MB_ICONINFORMATION)
        box.setIcon(QMessageBox::Information);
    else if ((type & kIconMask) == MB_ICONERROR)
        box.setIcon(QMessageBox::Critical);
    if ((type & kButtonsMask) == MB_YESNO)
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    else
        box.setStandardButtons(QMessageBox::Ok);
    switch (box.exec()) {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        return 0;
    }
}

} // namespace

void InstallQtMessageBox()
{
    SetMessageBoxHook(ShowQtMessageBox);
}
