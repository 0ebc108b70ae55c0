// PDF fixtures for the text tests: fonts of every kind the text callback
// meets, and the content that shows a string with them.
#pragma once

#include "minimal_pdf.h"

#include <string>
#include <utility>
#include <vector>

// A non-embedded Type 1 font in the WinAnsi encoding; `baseFont` is written as a PDF name (blanks as
// #20), and an empty one leaves /BaseFont out.
int AddType1Font(MinimalPdf& pdf, const std::string& baseFont);

// DejaVu Sans embedded once: the descriptor its fonts share.
int AddDejaVuDescriptor(MinimalPdf& pdf);
// A composite font over it: Type 0, Identity-H, CIDFontType2 with the
// identity CID-to-glyph map, so a code is the glyph number. `toUnicode`
// maps two-byte codes to the UTF-16 text of their glyphs, both written as
// hexadecimal digits ({"03B4", "041F"}); with none the font has no
// ToUnicode map.
int AddDejaVuCidFont(MinimalPdf& pdf, int descriptor,
                     const std::vector<std::pair<std::string, std::string>>& toUnicode = {});
// A simple TrueType font over it with the WinAnsi encoding.
int AddDejaVuTrueTypeFont(MinimalPdf& pdf, int descriptor);

// A resource dictionary naming each font object F1, F2, ... in order.
std::string FontResources(std::initializer_list<int> fonts);

// A text object that shows `operand` (a PDF string, e.g. "(Hi)" or
// "<0024>") with font `font` at `size` from (x, y).
std::string ShowText(const std::string& font, double size, double x, double y, const std::string& operand);

// A text-heavy document as a typesetter writes one: three pages of headings,
// paragraphs and code lines in Times, Helvetica, Courier and an embedded
// TrueType font, with bold and italic words, kerned and unkerned lines,
// accented letters, backslashes and braces. Ragged right, no word spacing.
MinimalPdf TextDocumentPdf();
