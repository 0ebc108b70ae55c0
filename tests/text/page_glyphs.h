// Where an independent PDF reader (pdfminer, run by glyph_origins.py) puts
// the glyphs of a PDF, and the check that an MTEXT starts at one of them.
#pragma once

#include "dwg_readers.h"

#include <string>
#include <vector>

// One glyph in drawing coordinates: its page as a viewer shows it, moved
// down by the page offset (page n lies (n - 1) x 1.1 page heights lower).
struct PageGlyph {
    int page = 0;
    double x = 0, y = 0;    // origin on the baseline
    double dx = 1, dy = 0;  // unit vector of the baseline
    double height = 0;      // font size through the text and current matrices
    std::u32string text;    // empty when the font maps the glyph to no text
};

std::vector<PageGlyph> PageGlyphs(const std::string& pdfPath);

// The first character of an MTEXT's text as a reader reports the contents
// (UTF-8, "{\f...;text}"), its escapes read; 0 when the text is empty.
char32_t FirstCharacter(const std::string& contents);

// The MTEXT, as a reader saw it, starts where the page shows a glyph of its
// first character: its insertion point within `tolerance` of the glyph's
// origin, its height the glyph's transformed font size, its direction the
// glyph's baseline, and it stands on that baseline (bottom-left attached).
::testing::AssertionResult StartsAtAGlyph(const dwg_readers::Entity& mtext, const std::vector<PageGlyph>& glyphs,
                                          double tolerance);
