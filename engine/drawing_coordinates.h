// Where a point of a PDF page lands in model space: through the whole
// current matrix, as a viewer shows the page (its rotation applied), with
// pages stacked downwards, each 1.1 page heights below the one before.
#pragma once

#include "kit/kit.h"

class GfxState;

// How far page g_nCurrentPage lies below page 1: (page - 1) page heights
// times 1.1; 0 on page 1.
double GetPageOffset(const GfxState* state);

// The drawing-coordinate rule for one graphics state (by default the one of
// the callback in progress, g_pCurState): a user-space point goes through
// the current matrix and down by the page offset.
class DrawingMapping {
public:
    DrawingMapping();
    explicit DrawingMapping(const GfxState* state);
    OdGePoint2d map2d(double x, double y) const
    {
        return OdGePoint2d{m_[0] * x + m_[2] * y + m_[4], m_[1] * x + m_[3] * y + m_[5] - offset_};
    }
    OdGePoint3d map(double x, double y) const
    {
        const OdGePoint2d p = map2d(x, y);
        return OdGePoint3d{p.x, p.y, 0};
    }

private:
    double m_[6] = {1, 0, 0, 1, 0, 0};
    double offset_ = 0;
};
