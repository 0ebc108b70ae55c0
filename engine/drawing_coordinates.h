// Where a point of a PDF page lands in model space: through the whole
// current matrix, as a viewer shows the page (its rotation applied, the
// lower-left corner of page 1's crop box as shown at (0, 0)), with pages
// stacked downwards, each a tenth of its own height below the one before.
#pragma once

#include "kit/kit.h"

class GfxState;

// Puts the page starting in `state` below the page before it: the page
// offset grows by 1.1 times this page's height (the media box's height as
// shown); the first page of a file stays at 0.
void StackPage(const GfxState* state);

// How far the page being interpreted lies below page 1: the sum, over the
// pages after the first up to this one, of 1.1 times each page's height.
double GetPageOffset();

// The page being interpreted as a viewer shows it: its crop box in the
// library's device space (rotation applied; the library puts the media
// box's shown lower-left corner at the device origin), and the same box in
// drawing coordinates, where its lower-left corner is (0, -page offset).
struct ShownPage {
    OdGePoint2d deviceOrigin{0, 0};
    OdGePoint2d lowerLeft{0, 0};
    OdGePoint2d upperRight{100, 100};
};

const ShownPage& CurrentShownPage();

// Takes the crop box recorded for the page (g_ptPageMin, g_ptPageMax)
// through the matrix of `state`, the page's own as the page starts.
void RecordShownPage(const GfxState* state);

// No page shown yet: the device origin is the drawing's, the box is the
// crop box's reset value, and the next page started is the file's first.
void ResetShownPage();

// The drawing-coordinate rule for one graphics state (by default the one of
// the callback in progress, g_pCurState): a user-space point goes through
// the current matrix, from the shown page's lower-left corner, and down by
// the page offset.
class DrawingMapping {
public:
    DrawingMapping();
    explicit DrawingMapping(const GfxState* state);
    OdGePoint2d map2d(double x, double y) const
    {
        return OdGePoint2d{m_[0] * x + m_[2] * y + m_[4], m_[1] * x + m_[3] * y + m_[5]};
    }
    OdGePoint3d map(double x, double y) const
    {
        const OdGePoint2d p = map2d(x, y);
        return OdGePoint3d{p.x, p.y, 0};
    }

private:
    // The current matrix with the shift to the shown page and the page offset
    // folded into its translation.
    double m_[6] = {1, 0, 0, 1, 0, 0};
};
