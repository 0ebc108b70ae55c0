// Layout of MTEXT contents: the width that the characters take once the
// contents are set on one line with the faces their font codes name.
#pragma once

#include <string>

// Lays `contents` (the MTEXT formatting language: groups in braces, \f font
// codes with |b and |i for bold and italic, \H height, \W width factor, \P
// line breaks, \U+ characters (UTF-16 units, a surrogate pair giving one
// character), the escapes \\ \{ \} and the codes that only
// change the look) out without wrapping and returns the width of its widest
// line, trailing blanks included.
//
// The text height is the em of the face: a height of 10 sets the face at
// units-per-em = 10 drawing units, which is how a font size sets a face, so
// text measured at a font's size takes the width that font gives it.
//
// A \f family is resolved by fontconfig, bold and italic choosing the style.
// A family without an installed face of its own (nor of an alias the font
// configuration names for it) is read as a PostScript font name, as PDF files
// name fonts: a subset prefix "ABCDEF+" dropped, the family before "-" or ","
// (without a "PSMT", "PS" or "MT" ending), and "Bold", "Italic" or "Oblique"
// after it adding to the style ("Times-Roman" is Times, "Arial-BoldMT" bold
// Arial). What resolves to nothing either way, and text without a \f code,
// uses DejaVu Sans. Characters are the 8-bit codes of Windows code page 1252.
// Faces are loaded once and kept for the life of the process.
double MeasureMTextWidth(const std::string& contents, double textHeight);
