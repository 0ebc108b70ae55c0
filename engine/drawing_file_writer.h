// Writing a drawing file so that a failed write costs nothing: the drawing
// is written beside its target and moved over it only once it is complete.
#pragma once

#include "kit/kit.h"

#include <string>

// Writes `database` as DWG "AC1015" (no thumbnail, DXF precision 16) to
// `dwgPath`, replacing a file of that name. Raises OdError_CantOpenFile with
// `dwgPath` when the file cannot be made (a missing or read-only folder, a
// read-only file of that name), and the kit's errors of the write; after a
// failure no file of the write is left and an earlier drawing is untouched.
void WriteDrawingFile(OdDbDatabase* database, const std::string& dwgPath);
