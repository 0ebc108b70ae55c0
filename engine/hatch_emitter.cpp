#include "engine/hatch_emitter.h"

#include "engine/conversion_state.h"
#include "engine/drawing_coordinates.h"
#include "engine/model_space_append.h"

#include <GfxState.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A rectangle drawn as "re" draws it, at least as large as the crop box.
bool IsPageBackground(const std::vector<OdGePoint2d>& points)
{
    if (points.size() != 5)
        return false;
    const double width = std::fabs(points[1].x - points[0].x);
    const double height = std::fabs(points[2].y - points[1].y);
    return width >= std::fabs(g_ptPageMin.x - g_ptPageMax.x) && height >= std::fabs(g_ptPageMin.y - g_ptPageMax.y);
}

} // namespace

void AddFilledSubpath(const GfxSubpath* subpath)
{
    const int count = subpath->getNumPoints();
    if (count == 0)
        return;
    const DrawingMapping mapping;
    std::vector<OdGePoint2d> points;
    for (int i = 0; i < count; ++i)
        points.push_back(mapping.map2d(subpath->getX(i), subpath->getY(i)));

    OdDbHatchPtr hatch = OdDbHatch::createObject();
    hatch->setNormal(OdGeVector3d{0, 0, 1});
    hatch->setElevation(0.0);
    hatch->setAssociative(false);
    hatch->setPattern(OdDbHatch::kPreDefined, "SOLID");
    hatch->setHatchStyle(OdDbHatch::kNormal);

    // The hatch takes the edges over once the loop is appended.
    std::vector<std::unique_ptr<OdGeCurve2d>> edges;
    for (int i = 0; i < count; ++i)
        edges.push_back(std::make_unique<OdGeLineSeg2d>(points[i], points[(i + 1) % count]));
    OdDbHatch::EdgeArray loop;
    loop.reserve(edges.size());
    for (auto& edge : edges)
        loop.push_back(edge.release());
    hatch->appendLoop(0, loop);

    if (IsPageBackground(points))
        return;
    hatch->evaluateHatch();
    AppendToModelSpace(hatch, false);
}
