// The drawing device's text callback: after the library has written the
// string as PostScript, the string's text, as the library maps its codes to
// Unicode, becomes an MTEXT.
#include "engine/drawing_output_dev.h"

#include "engine/graphics_state_capture.h"
#include "engine/text_runs.h"

#include <GfxFont.h>
#include <GfxState.h>

#include <string>

namespace {

// The Unicode text of the codes of `s`: each code gives the characters the
// font's ToUnicode map, or else its encoding, gives it, as an MTEXT shows
// them (ShownCharacter); a code they give none is left out.
std::u32string ShownText(const GfxFont* font, const GooString* s)
{
    std::u32string text;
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
        for (int i = 0; i < uLen; ++i) {
            if (const char32_t shown = ShownCharacter(u[i]))
                text += shown;
        }
        p += n;
        len -= n;
    }
    return text;
}

} // namespace

void DrawingOutputDev::drawString(GfxState* state, const GooString* s)
{
    contained([&] {
        const GfxFont* font = state->getFont().get();
        std::u32string text;
        if (state->getRender() != 3 && font != nullptr)
            text = ShownText(font, s);
        PSOutputDev::drawString(state, s);
        if (text.empty())
            return;
        CaptureGraphicsState(state);
        AddTextRun(text, state);
    });
}
