// Text runs: every string a page shows becomes one MTEXT in model space,
// standing on the string's baseline at the string's origin, turned as its
// baseline runs.
#pragma once

#include <string>

class GfxState;

// What a character of the PDF's text becomes in an MTEXT: itself; a space
// for any separator (the no-break space, the line and paragraph separators
// and the like); nothing (0) for control characters (C0, DEL and C1),
// format characters, surrogates and values beyond Unicode.
char32_t ShownCharacter(char32_t character);

// The MTEXT contents "{\f<font>|b<bold>|i<italic>;<text>}" for a font name
// as the PDF gives it: a subset tag ("ABCDEF+") is dropped, " Bold" and
// " Italic" in the name set the flags and are removed, and characters that
// would end the font code early are dropped. The text is written in the
// drawing's code page, a character outside it as "\U+XXXX" (two such units
// beyond U+FFFF); backslashes and braces are escaped and every character is
// taken through ShownCharacter, so the drawing shows the text as the PDF
// does.
std::string MTextContents(const std::string& fontName, const std::u32string& text);

// Makes the MTEXT of `text` as `state` shows it, called after
// CaptureGraphicsState with the same state: at the string's origin (the
// current point, raised by the text rise) on its baseline, through the
// drawing coordinate rule; the transformed font size as its height (for a
// Type 3 font scaled as its glyphs are, by a power of ten); its
// direction that of the baseline; bottom-left attached. Text that is only
// stroked takes the stroke colour, all other text (filled, or a clip only)
// the fill colour. A string whose transformed size is not a finite number
// above 0 makes nothing. Kit errors propagate.
void AddTextRun(const std::u32string& text, GfxState* state);
