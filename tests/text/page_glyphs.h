// Where an independent PDF reader (pdfminer) puts the glyphs of a PDF in the
// drawing, and the check that an MTEXT starts at one of them.
#pragma once

#include "dwg_readers.h"
#include "pdf_reference.h"

#include <string>
#include <vector>

// Every glyph of every page, moved as the drawing moves its page; a failure
// of the test when pdfminer cannot read the file.
std::vector<pdf_reference::Glyph> PageGlyphs(const std::string& pdfPath);

// The first character of an MTEXT's text as a reader reports the contents
// (UTF-8, "{\f...;text}"), its escapes read; 0 when the text is empty.
char32_t FirstCharacter(const std::string& contents);

// The MTEXT, as a reader saw it, starts where the page shows a glyph of its
// first character: its insertion point within `tolerance` of the glyph's
// origin, its height the glyph's transformed font size, its direction the
// glyph's baseline, and it stands on that baseline (bottom-left attached).
::testing::AssertionResult StartsAtAGlyph(const dwg_readers::Entity& mtext,
                                          const std::vector<pdf_reference::Glyph>& glyphs, double tolerance);
