#include "engine/text_runs.h"

#include "engine/drawing_coordinates.h"
#include "engine/model_space_append.h"
#include "kit/code_page_1252.h"

#include <GfxFont.h>
#include <GfxState.h>

#include <cmath>
#include <utility>

namespace {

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
    for (char32_t c : text) {
        if (!IsShowableCharacter(c))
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

} // namespace

bool IsShowableCharacter(char32_t character)
{
    const bool control = character < 0x20 || (character >= 0x7F && character < 0xA0);
    const bool surrogate = character >= 0xD800 && character < 0xE000;
    return !control && !surrogate && character <= 0x10FFFF;
}

std::string MTextContents(const std::string& fontName, const std::u32string& text)
{
    const bool bold = fontName.find(" Bold") != std::string::npos;
    const bool italic = fontName.find(" Italic") != std::string::npos;
    std::string family = fontName;
    RemoveAll(family, " Bold");
    RemoveAll(family, " Italic");
    std::erase_if(family, [](char c) { return c == ';' || c == '|' || c == '\\' || c == '{' || c == '}'; });
    return "{\\f" + family + "|b" + (bold ? "1" : "0") + "|i" + (italic ? "1" : "0") + ";" + EncodeText(text) + "}";
}

void AddTextRun(const std::u32string& text, GfxState* state)
{
    const double height = state->getTransformedFontSize();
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
