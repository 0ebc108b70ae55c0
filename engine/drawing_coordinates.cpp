#include "engine/drawing_coordinates.h"

#include "engine/conversion_state.h"

#include <GfxState.h>

#include <cmath>

void GetDrawingScale(const GfxState* state, double& sx, double& sy)
{
    const double* ctm = state->getCTM();
    const int rotate = state->getRotate();
    if (rotate == 90 || rotate == 270) {
        sx = ctm[2];
        sy = std::fabs(ctm[1]);
    } else {
        sx = ctm[0];
        sy = std::fabs(ctm[3]);
    }
}

double GetPageOffset(const GfxState* state)
{
    if (g_nCurrentPage <= 1)
        return 0;
    return state->getPageHeight() * (g_nCurrentPage - 1) * 1.1;
}

DrawingMapping::DrawingMapping()
{
    offset_ = GetPageOffset(g_pCurState);
    GetDrawingScale(g_pCurState, sx_, sy_);
}
