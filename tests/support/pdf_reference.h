// What programs other than ours see on a PDF's pages, for tests to hold the
// drawing against: an independent PDF reader (pdfminer, through Debian's
// Python) and the PDF library's own rendering (pdftoppm). Coordinates are
// those of the page as a viewer shows it: rotation applied, the lower-left
// corner of the crop box at (0, 0), y up, one unit a point. The drawing uses
// them for page 1 and puts each later page lower (DropInDrawing).
#pragma once

#include <string>
#include <vector>

namespace pdf_reference {

struct Segment {
    double x0, y0, x1, y1;
};

// Where an image's unit square lands: the image of (0, 0), and of its x and
// y edges.
struct ImageFrame {
    double x, y, ux, uy, vx, vy;
};

// A glyph the page shows.
struct Glyph {
    double x = 0, y = 0;    // origin on the baseline, text rise included
    double dx = 1, dy = 0;  // unit vector of the baseline
    double height = 0;      // font size through the text and current matrices
    std::u32string text;    // empty when the font maps the glyph to no text
};

struct ReferencePage {
    double width = 0, height = 0;  // the crop box as shown
    double pageHeight = 0;         // the media box's height as shown
    std::vector<Segment> segments; // every straight stroked segment
    std::vector<ImageFrame> images;
    std::vector<Glyph> glyphs;
    std::string order;             // one letter each, as the page shows them:
                                   // 's' segment, 'i' image, 'g' glyph
};

// The pages as pdfminer reads them; empty when it could not read the file.
std::vector<ReferencePage> ReadWithPdfminer(const std::string& pdfPath);

// How much lower than the page as shown the drawing puts page `number` of
// `pages` (counted from 1): each page stands a tenth of its own height below
// the one before, so the drop is 1.1 times the height of each page after the
// first, up to this one.
double DropInDrawing(const std::vector<ReferencePage>& pages, int number);

// One page rendered by the PDF library at 72 dpi in grey (or in colour),
// its crop box as a viewer shows it.
struct RenderedPage {
    int width = 0, height = 0;
    std::vector<unsigned char> grey;  // rows from the top; empty in colour
    std::vector<unsigned char> rgb;   // rows from the top, in colour only
    // The grey of the pixel under (x, y); white outside the page.
    int at(double x, double y) const;
    // Red, green and blue of the pixel under (x, y) in colour; white
    // outside the page.
    std::vector<int> colourAt(double x, double y) const;
};

// `page` counted from 1; an empty page when the rendering failed. The
// picture file is written beside the PDF.
RenderedPage RenderWithPoppler(const std::string& pdfPath, int page, bool inColour = false);

}  // namespace pdf_reference
