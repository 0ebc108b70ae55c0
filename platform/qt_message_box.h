// Message boxes on screen: a modal Qt box in place of the default hook.
#pragma once

// Makes MessageBoxA and AfxMessageBox show a modal Qt box owned by the active
// window: the caption as title, the text, the information icon for
// MB_ICONINFORMATION, the button OK or the buttons Yes and No for MB_YESNO.
// The box answers IDOK, IDYES or IDNO, and 0 when no box can be shown
// (no Qt application runs).
void InstallQtMessageBox();
