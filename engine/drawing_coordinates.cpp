#include "engine/drawing_coordinates.h"

#include "engine/conversion_state.h"

#include <GfxState.h>

#include <algorithm>

namespace {

ShownPage g_shownPage;

// The pages started so far in this file, as they stack up. The offset is
// kept as that of the last page of another height plus a run of pages of
// one height, so that pages of one height are exactly (n - 1) x height x 1.1
// down.
struct PageStack {
    bool started = false;
    double runStart = 0;
    double runHeight = 0;
    int runPages = 0;
    double offset = 0;
};

PageStack g_pageStack;

} // namespace

void StackPage(const GfxState* state)
{
    const double height = state->getPageHeight();
    PageStack& stack = g_pageStack;
    if (!stack.started) {
        stack = PageStack{true, 0, height, 0, 0};
        return;
    }
    if (height != stack.runHeight)
        stack = PageStack{true, stack.offset, height, 0, stack.offset};
    ++stack.runPages;
    stack.offset = stack.runStart + height * stack.runPages * 1.1;
}

double GetPageOffset()
{
    return g_pageStack.offset;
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
    const double offset = GetPageOffset();
    g_shownPage.deviceOrigin = OdGePoint2d{*left, *bottom};
    g_shownPage.lowerLeft = OdGePoint2d{0, -offset};
    g_shownPage.upperRight = OdGePoint2d{*right - *left, *top - *bottom - offset};
}

void ResetShownPage()
{
    g_shownPage = ShownPage{};
    g_pageStack = PageStack{};
}

DrawingMapping::DrawingMapping() : DrawingMapping(g_pCurState) {}

DrawingMapping::DrawingMapping(const GfxState* state)
{
    const double* ctm = state->getCTM();
    std::copy(ctm, ctm + 6, m_);
    m_[4] -= g_shownPage.deviceOrigin.x;
    m_[5] -= g_shownPage.deviceOrigin.y + GetPageOffset();
}
