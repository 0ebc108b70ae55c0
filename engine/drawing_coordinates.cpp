#include "engine/drawing_coordinates.h"

#include "engine/conversion_state.h"

#include <GfxState.h>

#include <algorithm>

double GetPageOffset(const GfxState* state)
{
    if (g_nCurrentPage <= 1)
        return 0;
    return state->getPageHeight() * (g_nCurrentPage - 1) * 1.1;
}

DrawingMapping::DrawingMapping() : DrawingMapping(g_pCurState) {}

DrawingMapping::DrawingMapping(const GfxState* state) : offset_(GetPageOffset(state))
{
    const double* ctm = state->getCTM();
    std::copy(ctm, ctm + 6, m_);
}
