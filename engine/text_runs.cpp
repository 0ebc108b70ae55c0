#include "engine/text_runs.h"

#include "engine/drawing_coordinates.h"
#include "engine/model_space_append.h"
#include "engine/unicode_classes.h"
#include "kit/code_page_1252.h"

#include <GfxFont.h>
#include <GfxState.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A font name without the tag of six capital letters and "+" with which a
// PDF marks a font it holds only part of.
std::string WithoutSubsetTag(const std::string& fontName)
{
    constexpr size_t kTagLength = 6;
    if (fontName.size() <= kTagLength || fontName[kTagLength] != '+' ||
        !std::all_of(fontName.begin(), fontName.begin() + kTagLength, [](char c) { return c >= 'A' && c <= 'Z'; }))
        return fontName;
    return fontName.substr(kTagLength + 1);
}

void RemoveAll(std::string& text, const std::string& part)
{
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

void AppendUnicodeUnit(std::string& out, char16_t unit)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += "\\U+";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += kHex[(unit >> shift) & 0xF];
}

// The text as MTEXT contents show it literally.
std::string EncodeText(const std::u32string& text)
{
    std::string encoded;
    for (char32_t character : text) {
        const char32_t c = ShownCharacter(character);
        if (c == 0)
            continue;
        if (c == '\\' || c == '{' || c == '}') {
            encoded += '\\';
            encoded += static_cast<char>(c);
        } else if (const std::optional<unsigned char> code = ToCodePage1252(c)) {
            encoded += static_cast<char>(*code);
        } else if (c > 0xFFFF) {
            AppendUnicodeUnit(encoded, static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            AppendUnicodeUnit(encoded, static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            AppendUnicodeUnit(encoded, static_cast<char16_t>(c));
        }
    }
    return encoded;
}

// The unit vector of the baseline in the drawing: the text space's x axis
// through the text matrix and the drawing coordinate rule. A baseline the
// matrices squash to nothing runs along x.
OdGeVector3d BaselineDirection(const GfxState* state, const DrawingMapping& mapping, const OdGePoint2d& origin,
                               double x, double y)
{
    double dx = 0, dy = 0;
    state->textTransformDelta(1, 0, &dx, &dy);
    const OdGePoint2d along = mapping.map2d(x + dx, y + dy);
    const double ux = along.x - origin.x, uy = along.y - origin.y;
    const double length = std::hypot(ux, uy);
    if (!(length > 0) || !std::isfinite(length))
        return {1, 0, 0};
    return {ux / length, uy / length, 0};
}

// The power of ten nearest to a length; 0 for a length that is not a finite
// number above 0.
double NearestPowerOfTen(double length)
{
    if (!(length > 0) || !std::isfinite(length))
        return 0;
    return std::pow(10.0, std::round(std::log10(length)));
}

// How much larger or smaller a Type 3 font's glyphs are than its font size
// says. Every other font draws its glyphs one font size high; a Type 3 font
// draws them through its own font matrix, and programs write that matrix
// two ways: most so that its glyphs again span about one unit of text
// space, but some with a matrix a power of ten smaller and a font size as
// much larger. The factor is that power of ten, where the font's box and
// its glyphs' advances, both through the font matrix, agree on it: the box
// spans about one em, and glyphs advance about half an em on average. Where
// they disagree, or the font gives neither, the font size stands.
double Type3GlyphScale(const Gfx8BitFont& font)
{
    const double* box = font.getFontBBox();
    const double* matrix = font.getFontMatrix();
    const double boxScale = NearestPowerOfTen(std::fabs(box[3] - box[1]) * std::hypot(matrix[2], matrix[3]));
    double advances = 0;
    int glyphs = 0;
    for (int code = 0; code < 256; ++code) {
        // In text space: the library takes the widths through the matrix.
        const double advance = std::fabs(font.getWidth(static_cast<unsigned char>(code)));
        if (advance > 0 && std::isfinite(advance)) {
            advances += advance;
            ++glyphs;
        }
    }
    const double advanceScale = glyphs > 0 ? NearestPowerOfTen(2 * advances / glyphs) : 0;
    return boxScale != 0 && boxScale == advanceScale ? boxScale : 1;
}

// The MTEXT height: the font size through the text matrix and the current
// matrix, and for a Type 3 font through its glyph scale.
double TextHeight(const GfxState* state)
{
    const GfxFont* font = state->getFont().get();
    const double size = state->getTransformedFontSize();
    if (font == nullptr || font->getType() != fontType3)
        return size;
    return size * Type3GlyphScale(*static_cast<const Gfx8BitFont*>(font));
}

} // namespace

char32_t ShownCharacter(char32_t character)
{
    const bool control = character < 0x20 || (character >= 0x7F && character < 0xA0);
    const bool surrogate = character >= 0xD800 && character < 0xE000;
    if (control || surrogate || character > 0x10FFFF || IsUnicodeFormat(character))
        return 0;
    return IsUnicodeSeparator(character) ? U' ' : character;
}

std::string MTextContents(const std::string& fontName, const std::u32string& text)
{
    std::string family = WithoutSubsetTag(fontName);
    const bool bold = family.find(" Bold") != std::string::npos;
    const bool italic = family.find(" Italic") != std::string::npos;
    RemoveAll(family, " Bold");
    RemoveAll(family, " Italic");
    std::erase_if(family, [](char c) { return c == ';' || c == '|' || c == '\\' || c == '{' || c == '}'; });
    return "{\\f" + family + "|b" + (bold ? "1" : "0") + "|i" + (italic ? "1" : "0") + ";" + EncodeText(text) + "}";
}

void AddTextRun(const std::u32string& text, GfxState* state)
{
    const double height = TextHeight(state);
    if (!(height > 0) || !std::isfinite(height))
        return;
    double riseX = 0, riseY = 0;
    state->textTransformDelta(0, state->getRise(), &riseX, &riseY);
    const double x = state->getCurX() + riseX;
    const double y = state->getCurY() + riseY;
    const DrawingMapping mapping(state);
    const OdGePoint2d origin = mapping.map2d(x, y);

    const GfxFont* font = state->getFont().get();
    const std::string fontName = font != nullptr && font->getName() ? *font->getName() : std::string();
    OdDbMTextPtr mtext = OdDbMText::createObject();
    mtext->setContents(MTextContents(fontName, text));
    mtext->setLocation(OdGePoint3d{origin.x, origin.y, 0});
    mtext->setTextHeight(height);
    mtext->setAttachment(OdDbMText::kBottomLeft);
    mtext->setDirection(BaselineDirection(state, mapping, origin, x, y));
    const bool strokedOnly = (state->getRender() & 3) == 1;
    // Handed over as the one reference to it: the drawing thread may take
    // it at once.
    OdDbEntityPtr entity = mtext;
    mtext.release();
    AppendToModelSpace(std::move(entity), strokedOnly);
}
