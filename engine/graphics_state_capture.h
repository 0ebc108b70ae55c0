// Publishes the graphics state of the drawing callback in progress, and its
// fill and stroke colours as 0..255 components, to the entity emitters.
#pragma once

class GfxState;

// Sets g_pCurState to `state` and g_rgbFill, g_rgbStroke to its colours.
void CaptureGraphicsState(GfxState* state);

// A colour component of the PDF library (65536 stands for 1.0) as 0..255,
// truncated: 65536 gives 255, 32768 gives 127, 258 gives 1.
int ColorComponentTo255(int component);
