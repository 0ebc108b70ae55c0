/*
 * Installs an event filter on a line edit that intercepts drag-enter, drag-move and drop events
 * carrying addresses. It accepts them only when one of them is a local file and, on the drop
 * itself, replaces the field's text with that item's folder. Events without addresses pass through
 * to the field untouched.
 */
#include "shell/folder_drop.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

namespace {

// The folder of the first local file among the addresses; empty when none
// is local.
QString DroppedFolder(const QMimeData* data)
{
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            continue;
        const QFileInfo item(url.toLocalFile());
        // A folder gives its own absolute path, a file the folder holding it: /home/a/doc.pdf
        // yields /home/a.
        return item.isDir() ? item.absoluteFilePath() : item.absolutePath();
    }
    return {};
}

class FolderDropFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
            return false;
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData()->hasUrls())
            return false;
        const QString folder = DroppedFolder(drop->mimeData());
        // Returning true after ignore consumes the event, so the line edit never inserts the
        // addresses as text.
        if (folder.isEmpty()) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        // Enter and move events only accept; the text changes once, on the drop.
        if (type == QEvent::Drop)
            static_cast<QLineEdit*>(receiver)->setText(folder);
        return true;
    }
};

} // namespace

void TakeDroppedFolder(QLineEdit* field)
{
    // The filter is parented to the field, so Qt deletes it with the field.
    field->installEventFilter(new FolderDropFilter(field));
}
