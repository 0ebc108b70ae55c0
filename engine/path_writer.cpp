/*
 * Turns one painted PDF path into entities. A single axis-parallel rectangle is stroked as four
 * lines. Otherwise each subpath becomes one hatch when filling, or a chain of lines and Bezier
 * splines when stroking. g_bFilling chooses between filling and stroking.
 */
#include "engine/path_writer.h"

#include "engine/conversion_state.h"
#include "engine/hatch_emitter.h"
#include "engine/line_emitter.h"
#include "engine/spline_emitter.h"

#include <GfxState.h>

#include <cmath>

namespace {

struct Rectangle {
    double x, y, w, h;
};

// The library's own rectangle test: one closed five-point subpath whose
// edges are axis-parallel, starting vertically or horizontally.
bool FindRectangle(const GfxPath* path, Rectangle& rect)
{
    if (path->getNumSubpaths() != 1)
        return false;
    const GfxSubpath* sub = path->getSubpath(0);
    if (sub->getNumPoints() != 5 || sub->getX(4) != sub->getX(0) || sub->getY(4) != sub->getY(0))
        return false;
    const double x0 = sub->getX(0), y0 = sub->getY(0);
    const double x1 = sub->getX(1), y1 = sub->getY(1);
    const double x2 = sub->getX(2), y2 = sub->getY(2);
    const double x3 = sub->getX(3), y3 = sub->getY(3);
    // Vertical first edge: (0,0), (0,2), (3,2), (3,0), (0,0) gives x 0, y 0, w 3, h 2.
    if (x0 == x1 && x2 == x3 && y0 == y3 && y1 == y2) {
        rect = {x0 < x2 ? x0 : x2, y0 < y1 ? y0 : y1, std::fabs(x2 - x0), std::fabs(y1 - y0)};
        return true;
    }
    // Horizontal first edge: the same corners traversed the other way round.
    if (x0 == x3 && x1 == x2 && y0 == y1 && y2 == y3) {
        rect = {x0 < x1 ? x0 : x1, y0 < y2 ? y0 : y2, std::fabs(x1 - x0), std::fabs(y2 - y0)};
        return true;
    }
    return false;
}

// One entity per segment, in point order.
void WriteSegments(const GfxSubpath* sub)
{
    const int count = sub->getNumPoints();
    double x = sub->getX(0);
    double y = sub->getY(0);
    int j = 1;
    while (j < count) {
        // A curve point starts two control points and an end point; when fewer than three points
        // remain, a straight line is drawn to that point instead.
        if (sub->getCurve(j) && j + 2 < count) {
            AddBezier(x, y, sub->getX(j), sub->getY(j), sub->getX(j + 1), sub->getY(j + 1), sub->getX(j + 2),
                      sub->getY(j + 2));
            x = sub->getX(j + 2);
            y = sub->getY(j + 2);
            j += 3;
        } else {
            AddLine(x, y, sub->getX(j), sub->getY(j));
            x = sub->getX(j);
            y = sub->getY(j);
            j += 1;
        }
    }
}

} // namespace

void WritePathEntities(const GfxPath* path)
{
    Rectangle rect;
    if (FindRectangle(path, rect)) {
        // When filled, a rectangle gets the same hatch as any other subpath; only its stroke
        // differs.
        if (g_bFilling)
            AddFilledSubpath(path->getSubpath(0));
        else
            AddRectangle(rect.x, rect.y, rect.w, rect.h);
        return;
    }
    for (int i = 0; i < path->getNumSubpaths(); ++i) {
        const GfxSubpath* sub = path->getSubpath(i);
        if (g_bFilling)
            AddFilledSubpath(sub);
        else
            WriteSegments(sub);
    }
}
