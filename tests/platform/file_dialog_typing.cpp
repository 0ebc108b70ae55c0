/*
 * Drives a QFileDialog as a user would. TypeFileNames pumps the event loop until the dialog's
 * background listing holds each typed file that exists, or 10 seconds pass; it then drops the
 * keyboard focus and sets the name. ClickAcceptButton pumps events until the Open-role button is
 * enabled, or 5 seconds pass, and then clicks it.
 */
#include "file_dialog_typing.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QPushButton>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

QStringList TypedNames(const QString& typed)
{
    if (!typed.contains('"'))
        return {typed};
    QStringList names;
    const QStringList pieces = typed.split('"');
    for (qsizetype i = 1; i < pieces.size(); i += 2)
        names << pieces[i];
    return names;
}

}  // namespace

void TypeFileNames(QFileDialog* dialog, const QString& typed)
{
    const QDir folder = dialog->directory();
    const QFileSystemModel* listing = dialog->findChild<QFileSystemModel*>();
    const auto listsEveryTypedFile = [&] {
        for (const QString& name : TypedNames(typed)) {
            const QString path = folder.absoluteFilePath(name);
            // Only typed names that exist on disk are waited for, because a name that doesn't
            // exist would never show up in the listing.
            if (QFileInfo::exists(path) && !listing->index(path).isValid())
                return false;
        }
        return true;
    };
    const QDeadlineTimer deadline(10000);
    // Without a listing model there is nothing to wait for, so the name is typed at once.
    while (listing != nullptr && !listsEveryTypedFile() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 10);

    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    dialog->selectFile(typed);
}

void ClickAcceptButton(QFileDialog* dialog)
{
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    // The button is looked up by its Open role, whatever label it shows.
    QPushButton* accept = buttons != nullptr ? buttons->button(QDialogButtonBox::Open) : nullptr;
    ASSERT_NE(accept, nullptr);
    const QDeadlineTimer deadline(5000);
    while (!accept->isEnabled() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(accept->isEnabled()) << "\"" << accept->text().toStdString() << "\" stays disabled";
    accept->click();
}
