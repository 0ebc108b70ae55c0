#include "engine/text_runs.h"

#include "engine/conversion_state.h"
#include "engine/drawing_coordinates.h"
#include "engine/model_space_append.h"

#include <GfxFont.h>
#include <GfxState.h>

#include <cmath>

double g_dLastTextEndX = 0;
double g_dLastTextY = 0;

namespace {

constexpr double kPositionTolerance = 1e-8;

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void RemoveAll(std::string& text, const std::string& part)
{
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

// The text as MTEXT contents show it literally.
std::string EscapeFormatting(const std::string& text)
{
    std::string escaped;
    for (char c : text) {
        if (c == '\\' || c == '{' || c == '}')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

} // namespace

std::string TextOfPostScriptString(const std::string& psString, bool isCidFont)
{
    std::string text;
    if (isCidFont && psString.size() >= 2) {
        for (size_t i = 0; i + 1 < psString.size(); i += 2)
            text += static_cast<char>((static_cast<unsigned char>(psString[i + 1]) + 29) % 256);
        size_t start = 0;
        while (start < text.size() && IsWhiteSpace(text[start]))
            ++start;
        text.erase(0, start);
    } else {
        text = psString;
    }
    return text.substr(0, text.find('\0'));
}

std::string MTextContents(const std::string& fontName, const std::string& text)
{
    const bool bold = fontName.find(" Bold") != std::string::npos;
    const bool italic = fontName.find(" Italic") != std::string::npos;
    std::string family = fontName;
    RemoveAll(family, " Bold");
    RemoveAll(family, " Italic");
    std::erase_if(family, [](char c) { return c == ';' || c == '|' || c == '\\' || c == '{' || c == '}'; });
    return "{\\f" + family + "|b" + (bold ? "1" : "0") + "|i" + (italic ? "1" : "0") + ";" + EscapeFormatting(text) +
           "}";
}

void AddTextRun(const char* text, GfxState* state)
{
    const GfxFont* font = state->getFont().get();
    const double* ctm = state->getCTM();
    const double offset = GetPageOffset(state);
    double x = std::fabs(ctm[4]) >= kPositionTolerance ? ctm[4] : state->getCurX();
    const double y = (std::fabs(ctm[5]) >= kPositionTolerance ? ctm[5] : state->getCurY()) - offset;
    if (font == g_pLastTextFont && std::fabs(y - g_dLastTextY) < kPositionTolerance)
        x = g_dLastTextEndX;

    const std::string fontName = font != nullptr && font->getName() ? *font->getName() : std::string();
    OdDbMTextPtr mtext = OdDbMText::createObject();
    mtext->setContents(MTextContents(fontName, text));
    mtext->setLocation(OdGePoint3d{x, y, 0});
    mtext->setTextHeight(state->getTransformedFontSize());
    AppendToModelSpace(mtext, true);

    g_pLastTextFont = font;
    g_dLastTextEndX = x + mtext->actualWidth();
    g_dLastTextY = y;
}
