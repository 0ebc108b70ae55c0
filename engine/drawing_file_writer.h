// Writing a drawing file so that a failed write costs nothing: the drawing
// is written beside its target and moved over it only once it is complete.
#pragma once

#include "kit/kit.h"

#include <string>

// Writes `database` as DWG "AC1015" (no thumbnail, DXF precision 16) to
// `dwgPath`, replacing a file of that name; the replacement keeps the read
// and write bits of the file it replaces, a new drawing gets the umask's.
// The drawing goes into a hidden partial file, created exclusively and
// written through its own descriptor. Raises OdError_CantOpenFile with
// `dwgPath` when the file cannot be made (a missing or read-only folder, a
// read-only file of that name), an OdError_FileException naming `dwgPath`
// when a write fails (a full disk), and the kit's errors of the write; after
// a failure no file of the write is left and an earlier drawing is untouched.
void WriteDrawingFile(OdDbDatabase* database, const std::string& dwgPath);
