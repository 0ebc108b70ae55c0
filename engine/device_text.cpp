// The drawing device's text callback.
#include "engine/drawing_output_dev.h"

void DrawingOutputDev::drawString(GfxState* state, const GooString* s)
{
    PSOutputDev::drawString(state, s);
}
