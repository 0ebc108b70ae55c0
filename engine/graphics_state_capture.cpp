/*
 * Stores the current drawing state in shared globals, with its fill and stroke colours scaled from
 * the library's 65536-based components to 0..255.
 */
#include "engine/graphics_state_capture.h"

#include "engine/conversion_state.h"

#include <GfxState.h>

#include <cstdint>

// Nothing is clamped: 65536 gives 255, and -65536 gives -255.
int ColorComponentTo255(int component)
{
    // Wide arithmetic: a component far out of range must not overflow.
    return static_cast<int>(static_cast<std::int64_t>(component) * 255 / 65536);
}

namespace {

RgbColor ToRgbColor(const GfxRGB& rgb)
{
    RgbColor color;
    color.red = ColorComponentTo255(rgb.r);
    color.green = ColorComponentTo255(rgb.g);
    color.blue = ColorComponentTo255(rgb.b);
    return color;
}

} // namespace

void CaptureGraphicsState(GfxState* state)
{
    g_pCurState = state;
    GfxRGB fill;
    GfxRGB stroke;
    state->getFillRGB(&fill);
    state->getStrokeRGB(&stroke);
    g_rgbFill = ToRgbColor(fill);
    g_rgbStroke = ToRgbColor(stroke);
}
