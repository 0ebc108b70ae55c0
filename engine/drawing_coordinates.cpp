#include "engine/drawing_coordinates.h"

#include "engine/conversion_state.h"

#include <GfxState.h>

#include <algorithm>

namespace {

ShownPage g_shownPage;

} // namespace

double GetPageOffset(const GfxState* state)
{
    if (g_nCurrentPage <= 1)
        return 0;
    return state->getPageHeight() * (g_nCurrentPage - 1) * 1.1;
}

const ShownPage& CurrentShownPage()
{
    return g_shownPage;
}

void RecordShownPage(const GfxState* state)
{
    double xs[4];
    double ys[4];
    state->transform(g_ptPageMin.x, g_ptPageMin.y, &xs[0], &ys[0]);
    state->transform(g_ptPageMax.x, g_ptPageMin.y, &xs[1], &ys[1]);
    state->transform(g_ptPageMax.x, g_ptPageMax.y, &xs[2], &ys[2]);
    state->transform(g_ptPageMin.x, g_ptPageMax.y, &xs[3], &ys[3]);
    const auto [left, right] = std::minmax_element(xs, xs + 4);
    const auto [bottom, top] = std::minmax_element(ys, ys + 4);
    const double offset = GetPageOffset(state);
    g_shownPage.deviceOrigin = OdGePoint2d{*left, *bottom};
    g_shownPage.lowerLeft = OdGePoint2d{0, -offset};
    g_shownPage.upperRight = OdGePoint2d{*right - *left, *top - *bottom - offset};
}

void ResetShownPage()
{
    g_shownPage = ShownPage{};
}

DrawingMapping::DrawingMapping() : DrawingMapping(g_pCurState) {}

DrawingMapping::DrawingMapping(const GfxState* state)
{
    const double* ctm = state->getCTM();
    std::copy(ctm, ctm + 6, m_);
    m_[4] -= g_shownPage.deviceOrigin.x;
    m_[5] -= g_shownPage.deviceOrigin.y + GetPageOffset(state);
}
