// The drawing device's text callback. The library writes each string as
// PostScript; the string it writes is rebuilt here, by the rules its font
// set-up left for that font, and its text becomes an MTEXT.
#include "engine/drawing_output_dev.h"

#include "engine/graphics_state_capture.h"
#include "engine/text_runs.h"

#include <GfxFont.h>
#include <GfxState.h>
#include <PDFDoc.h>
#include <fofi/FoFiTrueType.h>
#include <goo/gmem.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// What the library's set-up of one font means for the strings written in it.
struct FontTextRules {
    // A CID font the library found no font for: it writes none of its text.
    bool writesText = true;
    // 8-bit TrueType fonts: the library leaves out codes without a glyph
    // (a negative entry); empty when the font has no such map.
    std::vector<int> codeToGID;
    // CID TrueType fonts written as Type 0 fonts (level 2): codes above the
    // last glyph written are left out; 0 when there is no limit.
    int maxValidGlyph = 0;
};

void DiscardOutput(void*, const char*, size_t) {}

bool IsCidTrueType(GfxFontType type)
{
    return type == fontCIDType2 || type == fontCIDType2OT;
}

bool IsTrueType(GfxFontType type)
{
    return type == fontTrueType || type == fontTrueTypeOT;
}

// Whether the library's set-up finds a font to write a CID font's text in.
bool CidFontFound(const std::optional<GfxFontLoc>& loc)
{
    if (!loc)
        return false;
    switch (loc->locType) {
    case gfxFontLocEmbedded:
        return loc->fontType == fontCIDType0C || loc->fontType == fontCIDType0COT || IsCidTrueType(loc->fontType);
    case gfxFontLocExternal:
        return IsCidTrueType(loc->fontType);
    case gfxFontLocResident:
        return true;
    }
    return false;
}

// The last glyph that the library's Type 0 conversion of a CID TrueType font
// writes, or -1 when it writes none.
int LastWrittenGlyph(GfxCIDFont* font, const GfxFontLoc& loc, XRef* xref)
{
    int maxValidGlyph = -1;
    if (loc.locType == gfxFontLocEmbedded) {
        const std::optional<std::vector<unsigned char>> data = font->readEmbFontFile(xref);
        if (!data)
            return -1;
        if (std::unique_ptr<FoFiTrueType> trueType = FoFiTrueType::make(data->data(), data->size()))
            trueType->convertToType0("F", font->getCIDToGID(), font->getCIDToGIDLen(), true, &maxValidGlyph,
                                     DiscardOutput, nullptr);
        return maxValidGlyph;
    }
    std::unique_ptr<FoFiTrueType> trueType = FoFiTrueType::load(loc.path.c_str());
    if (!trueType || trueType->getEmbeddingRights() < 1 || trueType->isOpenTypeCFF())
        return -1;
    int* codeToGID = nullptr;
    int codeToGIDLen = 0;
    if (font->getCIDToGID()) {
        codeToGIDLen = font->getCIDToGIDLen();
        if (codeToGIDLen > 0) {
            codeToGID = static_cast<int*>(gmallocn(codeToGIDLen, sizeof(int)));
            std::copy_n(font->getCIDToGID(), codeToGIDLen, codeToGID);
        }
    } else {
        codeToGID = font->getCodeToGIDMap(trueType.get(), &codeToGIDLen);
    }
    trueType->convertToType0("F", codeToGID, codeToGIDLen, true, &maxValidGlyph, DiscardOutput, nullptr);
    gfree(codeToGID);
    return maxValidGlyph;
}

std::vector<int> CodeToGlyphMap(Gfx8BitFont* font, const GfxFontLoc& loc, XRef* xref)
{
    std::optional<std::vector<unsigned char>> data;
    std::unique_ptr<FoFiTrueType> trueType;
    if (loc.locType == gfxFontLocEmbedded) {
        data = font->readEmbFontFile(xref);
        if (data)
            trueType = FoFiTrueType::make(data->data(), data->size());
    } else {
        trueType = FoFiTrueType::load(loc.path.c_str());
    }
    if (!trueType)
        return {};
    int* map = font->getCodeToGIDMap(trueType.get());
    std::vector<int> codeToGID(map, map + 256);
    gfree(map);
    return codeToGID;
}

} // namespace

// The rules of each font by its id, and the glyph limits by font name, as the
// library keeps them.
struct PostScriptTextFonts {
    std::map<Ref, FontTextRules> rulesByFont;
    std::map<std::string, int> maxValidGlyphByName;

    // Locates the font as the library's set-up did (once per font).
    const FontTextRules& rulesFor(GfxFont* font, XRef* xref, PSOutputDev* device)
    {
        auto found = rulesByFont.find(*font->getID());
        if (found != rulesByFont.end())
            return found->second;
        FontTextRules rules;
        std::optional<GfxFontLoc> loc;
        if (font->getType() != fontType3)
            loc = font->locateFont(xref, device);
        if (font->isCIDFont()) {
            rules.writesText = CidFontFound(loc);
            if (rules.writesText && loc->locType != gfxFontLocResident && IsCidTrueType(loc->fontType) &&
                font->getName()) {
                int& limit = maxValidGlyphByName[*font->getName()];
                limit = std::max(limit, LastWrittenGlyph(static_cast<GfxCIDFont*>(font), *loc, xref));
            }
        } else if (loc && loc->locType != gfxFontLocResident && IsTrueType(loc->fontType)) {
            rules.codeToGID = CodeToGlyphMap(static_cast<Gfx8BitFont*>(font), *loc, xref);
        }
        return rulesByFont.emplace(*font->getID(), std::move(rules)).first->second;
    }

    int maxValidGlyph(const GfxFont* font) const
    {
        if (!font->getName())
            return 0;
        auto found = maxValidGlyphByName.find(*font->getName());
        return found == maxValidGlyphByName.end() ? 0 : std::max(found->second, 0);
    }
};

namespace {

// The bytes of the PostScript string the library writes for `s`: one byte
// per code of an 8-bit font, two (high byte first) per code of a CID font,
// less the codes the font's rules leave out.
std::string PostScriptString(GfxFont* font, const GooString* s, const FontTextRules& rules, int maxValidGlyph)
{
    std::string bytes;
    const char* p = s->c_str();
    int len = s->getLength();
    while (len > 0) {
        CharCode code = 0;
        const Unicode* u = nullptr;
        int uLen = 0;
        double dx, dy, originX, originY;
        const int n = font->getNextChar(p, len, &code, &u, &uLen, &dx, &dy, &originX, &originY);
        if (n <= 0)
            break;
        if (font->isCIDFont()) {
            if (maxValidGlyph <= 0 || code <= static_cast<CharCode>(maxValidGlyph)) {
                bytes += static_cast<char>((code >> 8) & 0xff);
                bytes += static_cast<char>(code & 0xff);
            }
        } else if (rules.codeToGID.empty() || (code < rules.codeToGID.size() && rules.codeToGID[code] >= 0)) {
            bytes += static_cast<char>(code);
        }
        p += n;
        len -= n;
    }
    return bytes;
}

} // namespace

void DrawingOutputDev::drawString(GfxState* state, const GooString* s)
{
    contained([&] {
        GfxFont* font = state->getFont().get();
        std::string psString;
        if (state->getRender() != 3 && s->getLength() > 0 && font != nullptr) {
            if (!m_pTextFonts)
                m_pTextFonts = std::make_shared<PostScriptTextFonts>();
            const FontTextRules& rules = m_pTextFonts->rulesFor(font, m_pDoc->getXRef(), this);
            if (rules.writesText)
                psString = PostScriptString(font, s, rules, m_pTextFonts->maxValidGlyph(font));
        }
        PSOutputDev::drawString(state, s);
        if (psString.empty())
            return;
        const std::string text = TextOfPostScriptString(psString, font->isCIDFont());
        CaptureGraphicsState(state);
        AddTextRun(text.c_str(), state);
    });
}
