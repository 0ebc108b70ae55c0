// The PDF library's PDF-to-PostScript tool run as a function: every page of
// the document is rendered through the drawing device, which writes the
// PostScript and makes the drawing's entities.
#pragma once

#include <string>

// Exit codes of RunPdfToPs.
constexpr int kPdfToPsDone = 0;
constexpr int kPdfToPsBadPdf = 1;       // not opened as a valid PDF
constexpr int kPdfToPsNoOutput = 2;     // the PostScript file was not made
constexpr int kPdfToPsNotPrintable = 3; // the document forbids printing

// Renders the PDF at `pdfPath` into a new PostScript file. `psPath` is the
// name wanted; the file is created exclusively (mode 0600, never through a
// link), with a counter added before the extension when the name is taken.
// On return `psPath` holds the name of the file made, or is empty when none
// was made. Errors raised while pages are interpreted propagate, after the
// document and the device have been closed; `psPath` then names the file.
// When the PDF cannot be opened or forbids printing, `failure` (if given)
// receives a message that names the PDF and says why.
int RunPdfToPs(const char* pdfPath, std::string& psPath, std::string* failure = nullptr);
