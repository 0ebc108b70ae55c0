// The drawing device's image callbacks: each captures the graphics state
// before the library writes the image.
#include "engine/drawing_output_dev.h"

#include "engine/graphics_state_capture.h"

void DrawingOutputDev::drawImageMask(GfxState* state, Object* ref, Stream* str, int width, int height, bool invert,
                                     bool interpolate, bool inlineImg)
{
    CaptureGraphicsState(state);
    PSOutputDev::drawImageMask(state, ref, str, width, height, invert, interpolate, inlineImg);
}

void DrawingOutputDev::drawImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                                 GfxImageColorMap* colorMap, bool interpolate, const int* maskColors, bool inlineImg)
{
    CaptureGraphicsState(state);
    PSOutputDev::drawImage(state, ref, str, width, height, colorMap, interpolate, maskColors, inlineImg);
}

void DrawingOutputDev::drawMaskedImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                                       GfxImageColorMap* colorMap, bool interpolate, Stream* maskStr, int maskWidth,
                                       int maskHeight, bool maskInvert, bool maskInterpolate)
{
    CaptureGraphicsState(state);
    PSOutputDev::drawMaskedImage(state, ref, str, width, height, colorMap, interpolate, maskStr, maskWidth,
                                 maskHeight, maskInvert, maskInterpolate);
}
