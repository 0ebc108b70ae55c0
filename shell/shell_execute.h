// Opening a file, folder or address in the program the desktop chooses.
#pragma once

#include "platform/windows_types.h"

constexpr int SW_SHOWNORMAL = 1;

// Hands `file` to the desktop's opener ("xdg-open"), started directly, not
// through a shell, with the file as its one argument; the verb, parameters,
// folder and show state are those the desktop's opener takes for "open".
// Returns a value above 32 when the opener was started. When it could not be
// started (not installed, not runnable), a message box says what could not
// be opened, and the result is 2; when it ends in failure later (no program
// set up for that kind of file), the same message comes then.
HINSTANCE ShellExecuteA(HWND owner, const char* verb, const char* file, const char* parameters,
                        const char* directory, int showCommand);
