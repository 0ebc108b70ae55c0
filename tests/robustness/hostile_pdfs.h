// Broken and hostile PDF files, derived from a few small valid fixtures:
// truncations, flipped bytes, broken cross-reference tables and stream
// lengths, wrong filters, recursive forms, patterns and glyphs, lying image
// dictionaries, degenerate pages and matrices, NaN and infinite operands,
// missing fonts and odd encryption.
#pragma once

#include <string>
#include <vector>

struct HostilePdf {
    std::string name;   // unique, usable as a file title
    std::string bytes;
    bool slow = false;  // takes seconds to convert, though not a hang
};

// A valid one-page file with a line, a curve, a fill and a text.
std::string ValidDrawingPdf();

// A valid one-page file that shows a 2 x 2 RGB image.
std::string ValidImagePdf();

// The whole corpus. Encrypted variants are made with the qpdf tool, so this
// throws std::runtime_error when qpdf cannot be run.
std::vector<HostilePdf> MakeHostileCorpus();
