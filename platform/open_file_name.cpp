/*
 * Shows the open-file dialog for an OPENFILENAMEA record. The record's filters, flags, title,
 * folder and default extension set up a QFileDialog, and after acceptance StoreOpenFileResult
 * writes the chosen paths back in the record's own layout. One file goes back as its full path
 * with name and extension offsets. Several go back as the folder followed by each name,
 * NUL-separated and ended by an empty string.
 */
#include "platform/open_file_name.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include <cstring>
#include <limits>

#include "platform/window.h"

namespace {

// The record's filter pairs as Qt name filters. Each shows its description
// alone; the patterns (separated by ";") go in the hidden details.
QStringList NameFilters(const char* filter)
{
    QStringList filters;
    while (filter != nullptr && *filter != '\0') {
        const char* description = filter;
        // The filter is pairs of NUL-terminated strings ended by an empty one:
        // "Text\0*.txt;*.log\0\0" becomes "Text (*.txt *.log)", and a description without patterns
        // ends the list.
        const char* patterns = description + std::strlen(description) + 1;
        if (*patterns == '\0')
            break;
        filters << QString::fromLocal8Bit(description) + " ("
                       + QString::fromLocal8Bit(patterns).replace(';', ' ') + ")";
        filter = patterns + std::strlen(patterns) + 1;
    }
    return filters;
}

// 1-based index of the chosen filter. The dialog names it with or without
// the hidden details.
DWORD ChosenFilterIndex(const QStringList& filters, const QString& chosen)
{
    for (int i = 0; i < filters.size(); ++i) {
        // With the details hidden, the dialog may report just "Text", so a filter also matches by
        // its description followed by " ("; no match gives 0.
        if (filters[i] == chosen || filters[i].startsWith(chosen + " ("))
            return static_cast<DWORD>(i + 1);
    }
    return 0;
}

QFileDialog::FileMode FileModeFor(DWORD flags)
{
    // Multiple selection takes precedence over OFN_FILEMUSTEXIST.
    if (flags & OFN_ALLOWMULTISELECT)
        return QFileDialog::ExistingFiles;
    return (flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile;
}

std::string FolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    // "/a" gives "/", and a path without "/" gives an empty folder.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    // Without a "/", npos + 1 wraps to 0 and the whole path is the name.
    return path.substr(path.rfind('/') + 1);
}

void CopyIfFits(char* buffer, DWORD size, const std::string& text)
{
    // A text that does not fit with its terminator leaves the buffer unchanged.
    if (buffer != nullptr && text.size() < size)
        std::memcpy(buffer, text.c_str(), text.size() + 1);
}

BOOL StoreSinglePath(OPENFILENAMEA& ofn, const std::string& path)
{
    size_t nameAt = path.rfind('/') + 1;
    // The offsets are stored as WORD, so longer paths are refused.
    if (path.size() + 1 > ofn.nMaxFile || path.size() > std::numeric_limits<WORD>::max())
        return FALSE;
    std::memcpy(ofn.lpstrFile, path.c_str(), path.size() + 1);
    // A second NUL, when there is room, lets the buffer also read as a list ended by an empty
    // string.
    if (path.size() + 1 < ofn.nMaxFile)
        ofn.lpstrFile[path.size() + 1] = '\0';
    size_t dot = path.rfind('.');
    ofn.nFileOffset = static_cast<WORD>(nameAt);
    // For "/home/u/a.pdf" the name starts at 8 and the extension at 10; when the only dot is in
    // the folder, or there is no dot, the extension points at the terminating NUL.
    ofn.nFileExtension = static_cast<WORD>(dot != std::string::npos && dot >= nameAt ? dot + 1 : path.size());
    CopyIfFits(ofn.lpstrFileTitle, ofn.nMaxFileTitle, path.substr(nameAt));
    return TRUE;
}

BOOL StoreNames(OPENFILENAMEA& ofn, const std::vector<std::string>& paths)
{
    std::string folder = FolderOf(paths.front());
    // For "/d/a" and "/d/b" this builds "/d\0a\0b\0\0", 8 bytes, with the first name at offset 3;
    // names from different folders are refused.
    std::string result = folder + '\0';
    for (const std::string& path : paths) {
        if (FolderOf(path) != folder)
            return FALSE;
        result += NameOf(path) + '\0';
    }
    result += '\0';
    if (result.size() > ofn.nMaxFile || folder.size() + 1 > std::numeric_limits<WORD>::max())
        return FALSE;
    std::memcpy(ofn.lpstrFile, result.data(), result.size());
    ofn.nFileOffset = static_cast<WORD>(folder.size() + 1);
    ofn.nFileExtension = 0;
    CopyIfFits(ofn.lpstrFileTitle, ofn.nMaxFileTitle, "");
    return TRUE;
}

} // namespace

BOOL StoreOpenFileResult(OPENFILENAMEA& ofn, const std::vector<std::string>& paths)
{
    if (paths.empty() || ofn.lpstrFile == nullptr)
        return FALSE;
    return paths.size() == 1 ? StoreSinglePath(ofn, paths.front()) : StoreNames(ofn, paths);
}

BOOL GetOpenFileNameA(OPENFILENAMEA* ofn)
{
    if (ofn == nullptr || ofn->lpstrFile == nullptr || ofn->nMaxFile == 0)
        return FALSE;

    QFileDialog dialog(WidgetFromHandle(ofn->hwndOwner));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(FileModeFor(ofn->Flags));
    dialog.setWindowTitle(ofn->lpstrTitle != nullptr ? QString::fromLocal8Bit(ofn->lpstrTitle) : "Open");
    // Without an initial folder: the folder of the last choice in this
    // process while it exists, else the home folder.
    static QString s_lastFolder;
    bool initialDirGiven = ofn->lpstrInitialDir != nullptr && *ofn->lpstrInitialDir != '\0';
    if (initialDirGiven)
        dialog.setDirectory(QFile::decodeName(ofn->lpstrInitialDir));
    else
        dialog.setDirectory(!s_lastFolder.isEmpty() && QDir(s_lastFolder).exists() ? s_lastFolder : QDir::homePath());
    QStringList filters = NameFilters(ofn->lpstrFilter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // An index outside 1 to the filter count leaves the dialog's own choice of filter.
        if (ofn->nFilterIndex >= 1 && ofn->nFilterIndex <= static_cast<DWORD>(filters.size()))
            dialog.selectNameFilter(filters[static_cast<int>(ofn->nFilterIndex) - 1]);
    }
    if (ofn->lpstrDefExt != nullptr)
        dialog.setDefaultSuffix(QString::fromLocal8Bit(ofn->lpstrDefExt));

    if (dialog.exec() != QDialog::Accepted)
        return FALSE;
    std::vector<std::string> paths;
    for (const QString& file : dialog.selectedFiles())
        paths.push_back(QFile::encodeName(file).toStdString());
    if (!StoreOpenFileResult(*ofn, paths))
        return FALSE;
    // Updated only once the result has been stored, so a refused choice leaves the remembered
    // folder as it was.
    s_lastFolder = QFileInfo(dialog.selectedFiles().front()).absolutePath();
    if (!filters.isEmpty())
        ofn->nFilterIndex = ChosenFilterIndex(filters, dialog.selectedNameFilter());
    return TRUE;
}
