// The open-file dialog: a Qt file dialog driven by, and answering into, the
// open-file record.
#pragma once

#include <string>
#include <vector>

#include "platform/windows_types.h"

constexpr DWORD OFN_ALLOWMULTISELECT = 0x200;
constexpr DWORD OFN_PATHMUSTEXIST = 0x800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x1000;
constexpr DWORD OFN_HIDEREADONLY = 0x4;
constexpr DWORD OFN_EXPLORER = 0x80000;

struct OPENFILENAMEA {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    const char* lpstrFilter;       // pairs of description and pattern, ended by an empty string
    char* lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;            // 1-based; the chosen filter on return
    char* lpstrFile;               // receives the result
    DWORD nMaxFile;
    char* lpstrFileTitle;          // receives the chosen file's name
    DWORD nMaxFileTitle;
    const char* lpstrInitialDir;   // null or empty: the folder of the last choice in the process, else home
    const char* lpstrTitle;        // null: "Open"
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    const char* lpstrDefExt;
    LPARAM lCustData;
    void* lpfnHook;
    const char* lpTemplateName;
    void* pvReserved;
    DWORD dwReserved;
    DWORD FlagsEx;
};

// Runs the modal open-file dialog the record describes: its filters, initial
// folder, title and default extension; one file, or several with
// OFN_ALLOWMULTISELECT; only existing files with OFN_FILEMUSTEXIST. Nonzero
// when the user chose and the result was stored (StoreOpenFileResult); zero
// on cancel or failure.
BOOL GetOpenFileNameA(OPENFILENAMEA* ofn);

// Stores chosen files (absolute paths) in the record. One file gives the
// single-path form: the path, nFileOffset at its name, nFileExtension after
// the name's last dot (at the terminating zero when there is none), the name
// in lpstrFileTitle. Several files of one folder give the multi-name form:
// the folder, each name, each ended by a zero byte, then an empty string;
// nFileOffset at the first name. Both forms end with an extra zero byte when
// it fits. False, and nothing stored, when the result does not fit or the
// files lie in different folders.
BOOL StoreOpenFileResult(OPENFILENAMEA& ofn, const std::vector<std::string>& paths);
