/*
 * Turns the output of outside programs into page data. The Python script's text lines become pages
 * of segments, images and glyphs. pdftoppm's single-page picture file becomes a grid of pixels.
 * Both functions give empty results on any failure.
 */
#include "pdf_reference.h"

#include "file_bytes.h"
#include "run_program.h"

#include <cmath>
#include <sstream>

namespace pdf_reference {

namespace {

// Unicode code points written as hexadecimal numbers joined by "+", or "-"
// for none.
std::u32string CodePoints(const std::string& hexCodes)
{
    // For example "41+301" gives U+0041 then U+0301; a code that is not hexadecimal makes
    // std::stoul throw.
    std::u32string text;
    if (hexCodes == "-")
        return text;
    std::istringstream codes(hexCodes);
    std::string code;
    while (std::getline(codes, code, '+'))
        text += static_cast<char32_t>(std::stoul(code, nullptr, 16));
    return text;
}

}  // namespace

std::vector<ReferencePage> ReadWithPdfminer(const std::string& pdfPath)
{
    const auto output = dwg_readers::RunProgram({"/usr/bin/python3", QUORVANE_PDF_REFERENCE_SCRIPT, pdfPath});
    std::vector<ReferencePage> pages;
    if (output.exitStatus != 0)
        return pages;
    std::istringstream lines(output.out);
    std::string kind;
    // Each line starts with a keyword; items after a page line belong to that page and add their
    // letter to its order, keeping the sequence the script reports.
    while (lines >> kind) {
        if (kind == "page") {
            ReferencePage page;
            lines >> page.width >> page.height >> page.pageHeight;
            pages.push_back(page);
        } else if (kind == "segment" && !pages.empty()) {
            Segment s{};
            lines >> s.x0 >> s.y0 >> s.x1 >> s.y1;
            pages.back().segments.push_back(s);
            pages.back().order += 's';
        } else if (kind == "image" && !pages.empty()) {
            ImageFrame f{};
            lines >> f.x >> f.y >> f.ux >> f.uy >> f.vx >> f.vy;
            pages.back().images.push_back(f);
            pages.back().order += 'i';
        } else if (kind == "glyph" && !pages.empty()) {
            Glyph g;
            std::string codes;
            lines >> g.x >> g.y >> g.dx >> g.dy >> g.height >> codes;
            g.text = CodePoints(codes);
            pages.back().glyphs.push_back(g);
            pages.back().order += 'g';
        } else {
            // An unknown keyword, or an item before any page, discards every page read so far.
            return {};
        }
    }
    return pages;
}

double DropInDrawing(const std::vector<ReferencePage>& pages, int number)
{
    double drop = 0;
    // Page n adds its own height: with heights 792, 600 and 500, page 2 drops 660 and page 3 drops
    // 1210. `number` must not exceed pages.size().
    for (int n = 2; n <= number; ++n)
        drop += 1.1 * pages[n - 1].pageHeight;
    return drop;
}

int RenderedPage::at(double x, double y) const
{
    const int column = static_cast<int>(std::floor(x));
    // Rows run from the top while y runs up: on a page 792 high, y 0.5 falls in row 791 and y 792
    // in row 0, while y 0 is off the page and reads white.
    const int row = static_cast<int>(std::floor(height - y));
    if (column < 0 || row < 0 || column >= width || row >= height)
        return 255;
    return grey[static_cast<size_t>(row) * width + column];
}

std::vector<int> RenderedPage::colourAt(double x, double y) const
{
    const int column = static_cast<int>(std::floor(x));
    const int row = static_cast<int>(std::floor(height - y));
    if (column < 0 || row < 0 || column >= width || row >= height)
        return {255, 255, 255};
    // Three bytes per pixel, red first.
    const size_t at = (static_cast<size_t>(row) * width + column) * 3;
    return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

RenderedPage RenderWithPoppler(const std::string& pdfPath, int page, bool inColour)
{
    const std::string prefix = pdfPath + ".page" + std::to_string(page);
    const std::string number = std::to_string(page);
    RenderedPage rendered;
    // At 72 dpi one pixel is one point, matching the reference coordinates; -singlefile names the
    // file prefix plus .pgm or .ppm, with no page number added.
    std::vector<std::string> command = {"pdftoppm", "-r", "72", "-cropbox", "-f", number, "-l", number, "-singlefile"};
    if (!inColour)
        command.push_back("-gray");
    command.insert(command.end(), {pdfPath, prefix});
    if (dwg_readers::RunProgram(command).exitStatus != 0)
        return rendered;
    // A binary PGM ("P5") or PPM ("P6"): magic, width, height, maximum 255,
    // one whitespace, rows.
    const std::string bytes = ReadFile(prefix + (inColour ? ".ppm" : ".pgm"));
    std::istringstream header(bytes);
    std::string magic;
    int maximum = 0;
    header >> magic >> rendered.width >> rendered.height >> maximum;
    const size_t size = static_cast<size_t>(rendered.width) * rendered.height * (inColour ? 3 : 1);
    // Reading the maximum stops at the whitespace after it; adding 1 skips that one byte to reach
    // the first pixel.
    const auto start = static_cast<size_t>(header.tellg()) + 1;
    if (magic != (inColour ? "P6" : "P5") || maximum != 255 || bytes.size() < start + size)
        return RenderedPage{};
    (inColour ? rendered.rgb : rendered.grey)
        .assign(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                bytes.begin() + static_cast<std::ptrdiff_t>(start + size));
    return rendered;
}

}  // namespace pdf_reference
