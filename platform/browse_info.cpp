/*
 * Serves the folder-browser record through a modal QFileDialog. FolderBrowser copies the record
 * and connects the dialog's selection signals to the record's callback while exec runs. WindowProc
 * answers the selection and status messages, and Run turns the chosen folder into an item list and
 * a display name.
 */
#include "platform/browse_info.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <cstring>
#include <string>

#include "platform/window.h"

namespace {

class FolderBrowser final : public CWnd {
public:
    explicit FolderBrowser(const BROWSEINFOA& info)
        : m_info(info), m_dialog(WidgetFromHandle(info.hwndOwner))
    {
        m_dialog.setOption(QFileDialog::DontUseNativeDialog);
        m_dialog.setOption(QFileDialog::ShowDirsOnly);
        m_dialog.setFileMode(QFileDialog::Directory);
        m_dialog.setDirectory(QDir::homePath()); // the top of the user's own files
        m_dialog.setWindowTitle(info.lpszTitle != nullptr ? QString::fromLocal8Bit(info.lpszTitle)
                                                          : QString("Browse For Folder"));
        Attach(&m_dialog);
    }

    // Disconnecting again here keeps a signal raised while the dialog is being destroyed from
    // reaching the callback.
    ~FolderBrowser() override { StopNotifying(); }

    LPITEMIDLIST Run()
    {
        auto changed = [this](const QString& path) { NotifySelectionChanged(path); };
        m_connections[0] = QObject::connect(&m_dialog, &QFileDialog::currentChanged, &m_dialog, changed);
        m_connections[1] = QObject::connect(&m_dialog, &QFileDialog::directoryEntered, &m_dialog, changed);
        Notify(BFFM_INITIALIZED, 0);
        // The connections are dropped as soon as exec returns, so the callback only hears of
        // changes while the dialog is shown.
        bool accepted = m_dialog.exec() == QDialog::Accepted;
        StopNotifying();
        if (!accepted || m_dialog.selectedFiles().isEmpty())
            return nullptr;
        QString chosen = m_dialog.selectedFiles().front();
        StoreDisplayName(QFileInfo(chosen).fileName());
        return CreateItemIdList(QFile::encodeName(chosen).toStdString());
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Only BFFM_SETSELECTIONA with a non-zero wParam selects anything; every message, handled
        // or not, is answered with 0.
        if (message == BFFM_SETSELECTIONA && wParam != 0 && lParam != 0)
            Select(QFile::decodeName(reinterpret_cast<const char*>(lParam)));
        else if (message == BFFM_SETSTATUSTEXTA && lParam != 0)
            m_dialog.setProperty("statusText", QString::fromLocal8Bit(reinterpret_cast<const char*>(lParam)));
        return 0;
    }

private:
    void StopNotifying()
    {
        for (const QMetaObject::Connection& connection : m_connections)
            QObject::disconnect(connection);
    }

    void Notify(UINT message, LPARAM argument)
    {
        if (m_info.lpfn != nullptr)
            m_info.lpfn(GetSafeHwnd(), message, argument, m_info.lParam);
    }

    void NotifySelectionChanged(const QString& path)
    {
        // Each change gets a fresh item list that is valid only during the callback; it is freed
        // through the shell allocator right after.
        LPITEMIDLIST item = CreateItemIdList(QFile::encodeName(path).toStdString());
        Notify(BFFM_SELCHANGED, reinterpret_cast<LPARAM>(item));
        IMalloc* allocator = nullptr;
        if (SHGetMalloc(&allocator) == S_OK) {
            allocator->Free(item);
            allocator->Release();
        }
    }

    // Shows the folder's parent with the folder itself selected, so that
    // Choose returns it. A trailing "/" names the same folder.
    void Select(const QString& path)
    {
        if (path.isEmpty() || !QFileInfo(path).isDir())
            return;
        // cleanPath drops a trailing "/": "/home/u/docs/" becomes "/home/u/docs", shown as
        // "/home/u" with "docs" selected.
        const QFileInfo folder(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
        // The root has no parent to show it in, so it is only opened.
        if (folder.isRoot()) {
            m_dialog.setDirectory(folder.absoluteFilePath());
            return;
        }
        m_dialog.setDirectory(folder.absolutePath());
        m_dialog.selectFile(folder.absoluteFilePath());
    }

    void StoreDisplayName(const QString& name)
    {
        if (m_info.pszDisplayName == nullptr)
            return;
        // At most MAX_PATH - 1 bytes are kept, so the name and its terminator fit the record's
        // buffer; constData ends with a NUL, which the copy includes.
        QByteArray bytes = QFile::encodeName(name).left(MAX_PATH - 1);
        std::memcpy(m_info.pszDisplayName, bytes.constData(), static_cast<size_t>(bytes.size()) + 1);
    }

    BROWSEINFOA m_info;
    QFileDialog m_dialog;
    QMetaObject::Connection m_connections[2];
};

} // namespace

LPITEMIDLIST SHBrowseForFolderA(BROWSEINFOA* info)
{
    if (info == nullptr)
        return nullptr;
    // The browser works on a copy of the record; only the display-name buffer is written through
    // the caller's pointer.
    FolderBrowser browser(*info);
    return browser.Run();
}
