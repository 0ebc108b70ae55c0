// The program's icons, pictures, cursors and strings, loaded from the
// compiled-in resources. Icons and cursors are loaded once and live for the
// whole process, as shared system objects do.
#pragma once

#include <string>

#include <QCursor>
#include <QIcon>
#include <QPixmap>

using HICON = const QIcon*;
using HCURSOR = const QCursor*;

// Makes the string table available; the dialogs run it before they show.
void LoadProgramResources();

// The icon with all its sizes; null when there is none.
HICON LoadIconResource(int id);
// The cursor with its hot spot; null when there is none.
HCURSOR LoadCursorResource(int id);
// The picture; a null pixmap when there is none.
QPixmap LoadBitmapResource(int id);
// The string; empty when there is none.
std::string LoadResourceString(int id);
