#include "engine/hatch_emitter.h"

#include "engine/drawing_coordinates.h"
#include "engine/model_space_append.h"

#include <GfxState.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// How far off a page edge or a closing point may be and still count: the
// rounding of the programs that write PDFs.
constexpr double kCoverTolerance = 0.01;

bool IsNear(const OdGePoint2d& a, const OdGePoint2d& b)
{
    return std::fabs(a.x - b.x) <= kCoverTolerance && std::fabs(a.y - b.y) <= kCoverTolerance;
}

double Cross(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// The corners of a straight subpath, as drawn: repeated points and the
// closing point left out.
std::vector<OdGePoint2d> Corners(const std::vector<OdGePoint2d>& points)
{
    std::vector<OdGePoint2d> corners;
    for (const OdGePoint2d& point : points) {
        if (corners.empty() || !IsNear(corners.back(), point))
            corners.push_back(point);
    }
    if (corners.size() > 1 && IsNear(corners.back(), corners.front()))
        corners.pop_back();
    return corners;
}

// A straight closed subpath of four sides, convex, that covers the whole
// page as a viewer shows it: larger than the page, mirrored or turned alike.
bool IsPageBackground(const GfxSubpath* subpath, const std::vector<OdGePoint2d>& points)
{
    // Four corners, each perhaps given twice, and the closing point.
    if (points.size() < 4 || points.size() > 9)
        return false;
    for (int i = 0; i < subpath->getNumPoints(); ++i) {
        if (subpath->getCurve(i))
            return false;
    }
    const std::vector<OdGePoint2d> corners = Corners(points);
    if (corners.size() != 4)
        return false;
    // Every turn the same way: +1 counter-clockwise, -1 clockwise.
    double turn = 0;
    for (size_t i = 0; i < 4; ++i) {
        const double cross = Cross(corners[i], corners[(i + 1) % 4], corners[(i + 2) % 4]);
        if (cross == 0 || (turn != 0 && (cross > 0) != (turn > 0)))
            return false;
        turn = cross > 0 ? 1 : -1;
    }
    const ShownPage& page = CurrentShownPage();
    const OdGePoint2d pageCorners[] = {page.lowerLeft, {page.upperRight.x, page.lowerLeft.y}, page.upperRight,
                                       {page.lowerLeft.x, page.upperRight.y}};
    for (size_t i = 0; i < 4; ++i) {
        const OdGePoint2d& a = corners[i];
        const OdGePoint2d& b = corners[(i + 1) % 4];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        for (const OdGePoint2d& corner : pageCorners) {
            // How far the page's corner lies inside this side.
            if (turn * Cross(a, b, corner) / length < -kCoverTolerance)
                return false;
        }
    }
    return true;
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
    if (!IsPageBackground(subpath, points))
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
