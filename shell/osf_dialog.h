// The open-file dialog of Add File: several PDF files picked at once and
// handed out one by one as full paths.
#pragma once

#include <string>

#include "platform/open_file_name.h"
#include "platform/windows_types.h"

class COSFDialog {
public:
    static constexpr DWORD kBufferSize = 32768;

    // Owner: the application's main window, when there is one.
    COSFDialog();
    virtual ~COSFDialog() = default;
    COSFDialog(const COSFDialog&) = delete;
    COSFDialog& operator=(const COSFDialog&) = delete;

    // The folder this dialog starts in; an empty one leaves the choice to
    // the system dialog (the last folder used in this run). Returns the
    // stored folder.
    const char* SetInitialDir(const char* folder);

    // Runs the dialog: filter pairs ended by an empty string, default
    // extension, title (null: the default one), several files or one.
    // A null owner keeps the main window. Nonzero when files were chosen.
    BOOL ShowOpenDialog(HWND owner, const char* filter, const char* defaultExtension, const char* title,
                        BOOL multiSelect);

    // The next chosen file's full path, then null once; a call after the
    // null starts the same result over. The iteration is shared by all
    // objects of the process, and the text stays valid until the next call.
    const char* GetNextPathName();

    OPENFILENAMEA m_ofn;

private:
    std::string m_strInitialDir;
    char m_szFile[kBufferSize];
    char m_szFileTitle[kBufferSize];
};
