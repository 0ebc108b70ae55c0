#include "engine/hatch_emitter.h"

#include "engine/drawing_coordinates.h"
#include "engine/model_space_append.h"

#include <GfxState.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double kCoverTolerance = 1e-6;

bool IsAxisParallel(const OdGePoint2d& a, const OdGePoint2d& b)
{
    return std::fabs(a.x - b.x) <= kCoverTolerance || std::fabs(a.y - b.y) <= kCoverTolerance;
}

// A closed rectangle, as drawn on the page, that covers the whole page as a
// viewer shows it.
bool IsPageBackground(const std::vector<OdGePoint2d>& points)
{
    if (points.size() != 5 || std::fabs(points[4].x - points[0].x) > kCoverTolerance ||
        std::fabs(points[4].y - points[0].y) > kCoverTolerance)
        return false;
    double left = points[0].x, right = points[0].x, bottom = points[0].y, top = points[0].y;
    for (size_t i = 1; i < points.size(); ++i) {
        if (!IsAxisParallel(points[i - 1], points[i]))
            return false;
        left = std::min(left, points[i].x);
        right = std::max(right, points[i].x);
        bottom = std::min(bottom, points[i].y);
        top = std::max(top, points[i].y);
    }
    const ShownPage& page = CurrentShownPage();
    return left <= page.lowerLeft.x + kCoverTolerance && bottom <= page.lowerLeft.y + kCoverTolerance &&
           right >= page.upperRight.x - kCoverTolerance && top >= page.upperRight.y - kCoverTolerance;
}

} // namespace

void AddFilledSubpath(const GfxSubpath* subpath)
{
    const int count = subpath->getNumPoints();
    if (count == 0)
        return;
    const DrawingMapping mapping;
    std::vector<OdGePoint2d> points;
    points.reserve(count);
    for (int i = 0; i < count; ++i)
        points.push_back(mapping.map2d(subpath->getX(i), subpath->getY(i)));
    if (!IsPageBackground(points))
        AppendToModelSpace(MakeSolidHatch, points, false);
}

OdDbEntityPtr MakeSolidHatch(std::span<const OdGePoint2d> points)
{
    OdDbHatchPtr hatch = OdDbHatch::createObject();
    hatch->setNormal(OdGeVector3d{0, 0, 1});
    hatch->setElevation(0.0);
    hatch->setAssociative(false);
    hatch->setPattern(OdDbHatch::kPreDefined, "SOLID");
    hatch->setHatchStyle(OdDbHatch::kNormal);

    // The hatch takes the edges over once the loop is appended.
    const size_t count = points.size();
    std::vector<std::unique_ptr<OdGeCurve2d>> edges;
    for (size_t i = 0; i < count; ++i)
        edges.push_back(std::make_unique<OdGeLineSeg2d>(points[i], points[(i + 1) % count]));
    OdDbHatch::EdgeArray loop;
    loop.reserve(edges.size());
    for (auto& edge : edges)
        loop.push_back(edge.release());
    hatch->appendLoop(0, loop);
    hatch->evaluateHatch();
    return hatch;
}
