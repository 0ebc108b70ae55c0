/*
 * Wraps the open-file dialog. The constructor points the OPENFILENAMEA structure at the object's
 * own name buffers, and ShowOpenDialog sets filter, title and flags and runs it. GetNextPathName
 * then walks the result buffer, which holds either one full path or a folder followed by
 * null-separated names ending in an empty string. The walk's position lives in file-scope
 * variables, so one result is read to its end before another is started.
 */
#include "shell/osf_dialog.h"

#include <cstring>
#include <string>

#include "platform/system.h"
#include "platform/window.h"

namespace {

// Iteration over the latest result, shared by every dialog object.
int s_bFirstName = 1;
unsigned s_nNamePos = 0;
int s_bNoMoreNames = 0;
char s_szFolder[COSFDialog::kBufferSize];
char s_szPathName[COSFDialog::kBufferSize];

} // namespace

COSFDialog::COSFDialog()
{
    // Zeroing leaves every field the code does not set, the initial folder included, null.
    std::memset(&m_ofn, 0, sizeof m_ofn);
    std::memset(m_szFile, 0, sizeof m_szFile);
    m_szFileTitle[0] = '\0';
    m_ofn.lStructSize = sizeof m_ofn;
    CWnd* mainWindow = AfxGetMainWnd();
    m_ofn.hwndOwner = mainWindow != nullptr ? mainWindow->GetSafeHwnd() : nullptr;
    m_ofn.hInstance = AfxGetInstanceHandle();
    m_ofn.lpstrFile = m_szFile;
    m_ofn.nMaxFile = kBufferSize;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = kBufferSize;
}

const char* COSFDialog::SetInitialDir(const char* folder)
{
    m_strInitialDir = folder != nullptr ? folder : "";
    // The structure points into the stored string, so the text stays valid until the next call or
    // the object's end.
    m_ofn.lpstrInitialDir = m_strInitialDir.c_str();
    return m_ofn.lpstrInitialDir;
}

BOOL COSFDialog::ShowOpenDialog(HWND owner, const char* filter, const char* defaultExtension,
                                const char* title, BOOL multiSelect)
{
    if (owner != nullptr)
        m_ofn.hwndOwner = owner;
    m_ofn.lpstrFilter = filter;
    m_ofn.lpstrDefExt = defaultExtension;
    m_ofn.lpstrTitle = title;
    // The dialog opens with no file name filled in.
    m_szFile[0] = '\0';
    m_szFileTitle[0] = '\0';
    m_ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    if (multiSelect)
        m_ofn.Flags |= OFN_ALLOWMULTISELECT;
    return GetOpenFileNameA(&m_ofn);
}

const char* COSFDialog::GetNextPathName()
{
    const unsigned fileOffset = m_ofn.nFileOffset;

    if (s_bFirstName) {
        // The folder part: a string of its own before the names (several
        // files), or the path up to the name (one file).
        unsigned i = 0;
        // Copies up to the first null or nFileOffset: "/home/a\0x.pdf\0y.pdf\0\0" with offset 8
        // stops at 7, while the single path "/home/a/x.pdf" reaches the offset.
        while (i < fileOffset && m_szFile[i] != '\0') {
            s_szFolder[i] = m_szFile[i];
            ++i;
        }
        if (i < fileOffset) {
            // A folder already ending in '/' (the root) is terminated instead, so the slash is
            // never doubled.
            s_szFolder[i] = (i > 0 && s_szFolder[i - 1] == '/') ? '\0' : '/';
            s_nNamePos = i;
        } else {
            s_nNamePos = fileOffset;
        }
    }

    if (s_bNoMoreNames) {
        s_bNoMoreNames = 0;
        s_bFirstName = 1;
        return nullptr;
    }

    unsigned namePos = s_nNamePos;
    // On the first of several files, and on every later call, the position sits on a null, so it
    // steps past it to the next name.
    if (namePos < kBufferSize && m_szFile[namePos] == '\0')
        s_nNamePos = ++namePos;
    if (namePos >= kBufferSize)
        return nullptr;
    const void* zero = std::memchr(m_szFile + namePos, '\0', kBufferSize - namePos);
    if (zero == nullptr)
        return nullptr;
    const unsigned nameEnd = static_cast<unsigned>(static_cast<const char*>(zero) - m_szFile);
    s_nNamePos = nameEnd;
    // Two nulls in a row, or the buffer's end, mark the last name; the next call returns null and
    // resets the walk.
    if (nameEnd + 1 >= kBufferSize || m_szFile[nameEnd + 1] == '\0')
        s_bNoMoreNames = 1;

    // strnlen is bounded by nFileOffset because in the single-file case the copied folder has no
    // terminator of its own.
    const size_t folderLength = strnlen(s_szFolder, fileOffset);
    const size_t nameLength = nameEnd - namePos;
    if (folderLength + nameLength >= kBufferSize)
        return nullptr;
    std::memcpy(s_szPathName, s_szFolder, folderLength);
    // The + 1 copies the name's terminating null too.
    std::memcpy(s_szPathName + folderLength, m_szFile + namePos, nameLength + 1);
    s_bFirstName = 0;
    return s_szPathName;
}
