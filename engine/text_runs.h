// Text runs: every string a page shows becomes one MTEXT in model space, and
// a string that follows another of the same font on the same line starts
// where the last one's laid-out characters end.
#pragma once

#include <string>

class GfxState;

// Where the last MTEXT ends: its x plus its actual width, and its y with the
// page offset. Consulted only when its font (g_pLastTextFont) matches.
extern double g_dLastTextEndX;
extern double g_dLastTextY;

// The text shown for the PostScript string the library writes: for a CID
// font of at least two bytes, each complete byte pair gives its second byte
// plus 29 (modulo 256), leading white space removed; otherwise the string
// itself. Either way the text ends at its first 0.
std::string TextOfPostScriptString(const std::string& psString, bool isCidFont);

// The MTEXT contents "{\f<font>|b<bold>|i<italic>;<text>}" for a font name
// as the PDF gives it: " Bold" and " Italic" in the name set the flags and
// are removed; characters that would end the font code early are dropped,
// and backslashes and braces of the text are escaped, so the drawing shows
// the text as the PDF does.
std::string MTextContents(const std::string& fontName, const std::string& text);

// Makes the MTEXT of `text` as `state` shows it (after CaptureGraphicsState
// with the same state), appends it in the stroke colour and records where
// it ends. Kit errors propagate and leave the run state as it was.
void AddTextRun(const char* text, GfxState* state);
