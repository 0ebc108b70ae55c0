// The folder browser: a Qt folder dialog driven by the browse record, with the
// callback and the messages through which the program steers it while it
// runs.
#pragma once

#include "platform/shell_items.h"
#include "platform/windows_types.h"

constexpr UINT BIF_RETURNONLYFSDIRS = 0x1;
constexpr UINT BIF_STATUSTEXT = 0x4;

// Messages the browser sends to its callback.
constexpr UINT BFFM_INITIALIZED = 1;
constexpr UINT BFFM_SELCHANGED = 2;

// Messages the browser answers while it runs (SendMessageA on its window).
constexpr UINT WM_USER = 0x400;
constexpr UINT BFFM_SETSTATUSTEXTA = WM_USER + 100;
constexpr UINT BFFM_SETSELECTIONA = WM_USER + 102;

using BFFCALLBACK = int (*)(HWND window, UINT message, LPARAM argument, LPARAM data);

struct BROWSEINFOA {
    HWND hwndOwner;
    LPCITEMIDLIST pidlRoot;  // only null, the whole file system, is supported
    char* pszDisplayName;    // receives the chosen folder's name; MAX_PATH bytes
    const char* lpszTitle;   // the dialog's title
    UINT ulFlags;
    BFFCALLBACK lpfn;
    LPARAM lParam;           // handed to the callback as its data
    int iImage;
};

constexpr size_t MAX_PATH = 260;

// Runs the modal folder dialog, opened on the home folder. While it runs,
// the callback receives BFFM_INITIALIZED once the dialog exists and
// BFFM_SELCHANGED, with the item list of the new folder (freed by the browser
// after the call), whenever the selection or the folder shown changes; the
// dialog answers BFFM_SETSELECTIONA (wParam TRUE, lParam a path: selects that
// folder when it exists) and BFFM_SETSTATUSTEXTA (lParam a text: kept as the
// dialog's "statusText" property; it has no status line to show it). Returns
// the chosen folder's item list, which the caller frees through SHGetMalloc,
// or null on cancel.
LPITEMIDLIST SHBrowseForFolderA(BROWSEINFOA* info);
