/*
 * Brings pdfminer's glyphs into drawing coordinates and checks an MTEXT against them.
 * FirstCharacter decodes the first character after the formatting codes. StartsAtAGlyph then finds
 * the nearest glyph showing that character and tests position, height, direction and attachment in
 * turn. It reports the first check that differs.
 */
#include "page_glyphs.h"

#include <cmath>
#include <sstream>

namespace {

using dwg_readers::Entity;
using pdf_reference::Glyph;

constexpr int kBottomLeft = 7;
constexpr double kTightTolerance = 1e-6;

char32_t FirstUtf8Character(const std::string& text, size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte gives the length, and its mask keeps 5, 4 or 3 bits. For C3 A9 that is 0x03,
    // then (0x03 << 6) | 0x29 = U+00E9. A sequence cut short by the end of the text stops early.
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length && at + i < text.size(); ++i)
        c = (c << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    return c;
}

char32_t HexUnit(const std::string& text, size_t at)
{
    return static_cast<char32_t>(std::stoul(text.substr(at, 4), nullptr, 16));
}

}  // namespace

std::vector<Glyph> PageGlyphs(const std::string& pdfPath)
{
    const std::vector<pdf_reference::ReferencePage> pages = pdf_reference::ReadWithPdfminer(pdfPath);
    EXPECT_FALSE(pages.empty()) << "pdfminer cannot read " << pdfPath;
    std::vector<Glyph> glyphs;
    for (size_t n = 1; n <= pages.size(); ++n) {
        const double drop = pdf_reference::DropInDrawing(pages, static_cast<int>(n));
        for (Glyph glyph : pages[n - 1].glyphs) {
            // Later pages sit lower in the drawing, so each glyph's y drops by its page's offset;
            // page 1 stays put.
            glyph.y -= drop;
            glyphs.push_back(glyph);
        }
    }
    return glyphs;
}

char32_t FirstCharacter(const std::string& contents)
{
    // Without a ';', find gives npos and npos + 1 wraps to 0, so at == 0 means there are no font
    // codes.
    const size_t at = contents.find(';') + 1;
    if (at == 0 || at >= contents.size() || contents.compare(at, std::string::npos, "}") == 0)
        return 0;
    if (contents[at] != '\\')
        return FirstUtf8Character(contents, at);
    // A backslash not followed by U+ escapes the next character, so \} gives }.
    if (contents.compare(at + 1, 2, "U+") != 0)
        return static_cast<unsigned char>(contents[at + 1]);
    const char32_t unit = HexUnit(contents, at + 3);
    if (unit < 0xD800 || unit >= 0xDC00)
        return unit;
    // A high surrogate pairs with the low one in the next \U+ escape, seven characters on: D835
    // and DC65 give 0x10000 + (0x35 << 10) + 0x65 = U+1D465.
    return 0x10000 + ((unit - 0xD800) << 10) + (HexUnit(contents, at + 10) - 0xDC00);
}

::testing::AssertionResult StartsAtAGlyph(const Entity& mtext, const std::vector<Glyph>& glyphs, double tolerance)
{
    const char32_t first = FirstCharacter(mtext.text);
    const Glyph* nearest = nullptr;
    double nearestDistance = INFINITY;
    for (const Glyph& glyph : glyphs) {
        if (glyph.text.empty() || glyph.text.front() != first)
            continue;
        const double distance = std::hypot(glyph.x - mtext.insertion.x, glyph.y - mtext.insertion.y);
        if (distance < nearestDistance) {
            nearest = &glyph;
            nearestDistance = distance;
        }
    }
    std::ostringstream said;
    said << "MTEXT \"" << mtext.text << "\" at " << mtext.insertion.x << ", " << mtext.insertion.y;
    if (nearest == nullptr)
        return ::testing::AssertionFailure() << said.str() << ": the page shows no glyph of its first character";
    said << ", nearest glyph at " << nearest->x << ", " << nearest->y << " (" << nearestDistance << " away)";
    if (nearestDistance > tolerance)
        return ::testing::AssertionFailure() << said.str();
    // Height allows a relative error, 1.2e-5 for a height of 12; direction compares unit vectors
    // with an absolute one.
    if (std::fabs(mtext.height - nearest->height) > kTightTolerance * std::max(1.0, nearest->height))
        return ::testing::AssertionFailure() << said.str() << ": height " << mtext.height << ", the page's "
                                             << nearest->height;
    if (std::hypot(mtext.direction.x - nearest->dx, mtext.direction.y - nearest->dy) > kTightTolerance)
        return ::testing::AssertionFailure() << said.str() << ": direction " << mtext.direction.x << ", "
                                             << mtext.direction.y << ", the baseline's " << nearest->dx << ", "
                                             << nearest->dy;
    if (mtext.attachment != kBottomLeft)
        return ::testing::AssertionFailure() << said.str() << ": attachment " << mtext.attachment;
    return ::testing::AssertionSuccess();
}
