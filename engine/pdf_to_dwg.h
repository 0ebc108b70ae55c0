// Converting one PDF file into one DWG drawing: the engine's entry.
#pragma once

#include <string>

// Converts the PDF at `pdfPath` into a DWG "AC1015" drawing at `dwgPath`,
// replacing a drawing of that name. Returns 1 when the drawing was written,
// 0 otherwise; kit errors, a PDF that cannot be opened (missing, damaged,
// needing a password, forbidding printing), and a temporary folder that is
// missing or cannot be written, are shown in a message box that says why. A
// file that fails leaves no drawing and no picture. Needs the drawing kit
// started.
int ConvertPdfToDwg(const char* pdfPath, const char* dwgPath);

// Runs the PDF through the PostScript front end into a temporary file in the
// temporary folder, which is deleted again; returns the front end's exit
// code, and in `failure` (if given) why a PDF could not be opened. Resets
// the per-file state first.
int ConvertThroughPostScript(const char* pdfPath, std::string* failure = nullptr);

// The temporary PostScript file's name: "velmora_lumetra_" and the local
// time as "%Y%m%d%H%M%S", with ".ps", in the temporary folder.
std::string MakeTemporaryPostScriptPath();
