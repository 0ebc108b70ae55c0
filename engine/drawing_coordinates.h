// Where a point of a PDF page lands in model space: pages are stacked
// downwards, each 1.1 page heights below the one before, at the scale of the
// current matrix's diagonal and without its translation.
#pragma once

#include "kit/kit.h"

class GfxState;

// The scale factors of the drawing coordinates: ctm[0] and |ctm[3]|, or
// ctm[2] and |ctm[1]| on pages rotated by 90 or 270 degrees.
void GetDrawingScale(const GfxState* state, double& sx, double& sy);

// How far page g_nCurrentPage lies below page 1: (page - 1) page heights
// times 1.1; 0 on page 1.
double GetPageOffset(const GfxState* state);

// The drawing-coordinate rule for the callback in progress (g_pCurState).
class DrawingMapping {
public:
    DrawingMapping();
    OdGePoint3d map(double x, double y) const { return OdGePoint3d{sx_ * x, sy_ * y - offset_, 0}; }
    OdGePoint2d map2d(double x, double y) const { return OdGePoint2d{sx_ * x, sy_ * y - offset_}; }

private:
    double sx_ = 1;
    double sy_ = 1;
    double offset_ = 0;
};
