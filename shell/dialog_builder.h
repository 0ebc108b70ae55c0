// Builds a dialog's window from its template: the dialog font, the size and
// positions converted from dialog units with that font's base units, the
// controls in tab order, the menu. The controls and the menu report to the
// dialog window as WM_COMMAND messages.
#pragma once

#include <QDialog>
#include <QFont>

#include "res/dialog_templates.h"

// The dialog font of a template: its face (or the platform's substitute for
// it) at its point size.
QFont DialogFont(const DialogTemplate& dialog);

// Pixels per 4 horizontal and per 8 vertical dialog units of a font.
struct DialogBaseUnits {
    int x;
    int y;
};
DialogBaseUnits BaseUnitsOf(const QFont& font);

// Fills `window` from the template.
void BuildDialog(QDialog& window, const DialogTemplate& dialog);
