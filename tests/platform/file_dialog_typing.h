// Types file names into an open file dialog as a person would.
#pragma once

#include <QString>

class QFileDialog;

// Puts `typed` (one name or path, or several names each in double quotes)
// into the dialog's file-name field, as if typed there. The dialog selects
// the typed files in its listing, which it fills in the background, and a
// selection wins over the field: so this waits until the listing shows
// every typed file that exists, rather than let a half-filled listing select
// some of them. It types whether or not the field has the keyboard focus
// (the dialog leaves a focused field alone).
void TypeFileNames(QFileDialog* dialog, const QString& typed);

// Clicks the dialog's own accept button ("Open", or "Choose" for folders) as
// a person would, once the dialog enables it; a button that stays disabled
// fails the test and leaves the dialog open.
void ClickAcceptButton(QFileDialog* dialog);
