// The pointer: the cursor shown, and the mouse capture that sends every
// pointer event to one window.
#pragma once

#include "platform/windows_types.h"
#include "shell/resource_loader.h"

// Identifiers of the system's own cursors.
constexpr int IDC_ARROW = 32512;
constexpr int IDC_WAIT = 32514;

// A system cursor (IDC_ARROW, IDC_WAIT); null for other identifiers.
HCURSOR LoadStandardCursor(int id);

// Shows the cursor until the pointer next moves over a window while no window
// holds the capture; then the window's own cursor shows again. The arrow or
// null shows the windows' own cursors at once. Returns the cursor shown before.
HCURSOR SetCursor(HCURSOR cursor);
// The cursor set by SetCursor and still shown; null when none is.
HCURSOR GetCursor();

// Sends all pointer events to the window until ReleaseCapture or another
// SetCapture; the window losing the capture receives WM_CAPTURECHANGED.
// Returns the window that held it.
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();

// The window at a point of the screen; null when there is none.
HWND WindowFromPoint(int x, int y);
