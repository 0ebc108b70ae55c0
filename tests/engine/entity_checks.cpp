/*
 * Gtest predicates that check an emitted entity against expected geometry and colour index, or
 * look for a line among many entities. Each predicate first casts the entity to the expected kind.
 * It then compares x and y within a fixed 1e-9, and z must be exactly 0. The colour index is
 * checked last. A failure message prints the coordinates to 17 digits, so near misses can still be
 * told apart.
 */
#include "entity_checks.h"

#include <cmath>
#include <sstream>

namespace {

// This is an absolute bound on each coordinate, so even at x ≈ 1000 only 1e-9 of difference is
// allowed.
constexpr double kTolerance = 1e-9;

bool Near(double a, double b)
{
    return std::fabs(a - b) <= kTolerance;
}

bool Near(const OdGePoint2d& a, const OdGePoint2d& b)
{
    return Near(a.x, b.x) && Near(a.y, b.y);
}

std::string Text(const OdGePoint2d& p)
{
    std::ostringstream out;
    // Seventeen significant digits are enough to tell any two different doubles apart.
    out.precision(17);
    out << "(" << p.x << ", " << p.y << ")";
    return out.str();
}

testing::AssertionResult CheckColor(const OdDbEntity* entity, int color)
{
    if (entity->colorIndex() != color)
        return testing::AssertionFailure() << "colour index " << entity->colorIndex() << ", expected " << color;
    return testing::AssertionSuccess();
}

} // namespace

testing::AssertionResult IsLine(const OdDbEntity* entity, double x1, double y1, double x2, double y2, int color)
{
    const OdDbLinePtr line = OdDbLine::cast(entity);
    if (line.isNull())
        return testing::AssertionFailure() << "not a LINE";
    const OdGePoint3d start = line->startPoint();
    const OdGePoint3d end = line->endPoint();
    // z is compared exactly, so a point off the plane fails however small its z.
    if (!Near({start.x, start.y}, {x1, y1}) || !Near({end.x, end.y}, {x2, y2}) || start.z != 0 || end.z != 0)
        return testing::AssertionFailure() << "LINE " << Text({start.x, start.y}) << "-" << Text({end.x, end.y})
                                           << ", expected " << Text({x1, y1}) << "-" << Text({x2, y2});
    return CheckColor(entity, color);
}

testing::AssertionResult IsSolidHatch(const OdDbEntity* entity, const std::vector<OdGePoint2d>& corners, int color)
{
    const OdDbHatchPtr hatch = OdDbHatch::cast(entity);
    if (hatch.isNull())
        return testing::AssertionFailure() << "not a HATCH";
    // A pattern, associativity, another style, a second loop or another loop type each make the
    // check fail.
    if (!hatch->isSolidFill() || hatch->patternType() != OdDbHatch::kPreDefined || hatch->associative() ||
        hatch->hatchStyle() != OdDbHatch::kNormal || hatch->numLoops() != 1 || hatch->loopAt(0).type != 0)
        return testing::AssertionFailure() << "not a plain SOLID hatch of one loop";
    const auto& edges = hatch->loopAt(0).edges;
    if (edges.size() != corners.size())
        return testing::AssertionFailure() << edges.size() << " edges, expected " << corners.size();
    for (size_t i = 0; i < edges.size(); ++i) {
        const auto* segment = dynamic_cast<const OdGeLineSeg2d*>(edges[i].get());
        const OdGePoint2d& from = corners[i];
        // The index wraps around, so n corners expect n edges and the last edge closes the loop.
        // For example, {(10, 10), (20, 10)} expects (10, 10)–(20, 10) and then (20, 10)–(10, 10).
        const OdGePoint2d& to = corners[(i + 1) % corners.size()];
        if (segment == nullptr || !Near(segment->startPoint(), from) || !Near(segment->endPoint(), to))
            return testing::AssertionFailure() << "edge " << i << " is not " << Text(from) << "-" << Text(to);
    }
    return CheckColor(entity, color);
}

testing::AssertionResult IsSplinePolyline(const OdDbEntity* entity, const std::vector<OdGePoint2d>& controls,
                                          const std::vector<OdGePoint2d>& fits, int color)
{
    const OdDb2dPolylinePtr polyline = OdDb2dPolyline::cast(entity);
    if (polyline.isNull())
        return testing::AssertionFailure() << "not a POLYLINE_2D";
    if (polyline->polyType() != OdDb::k2dCubicSplinePoly || polyline->flags() != 4 || polyline->curveType() != 6)
        return testing::AssertionFailure() << "not a cubic spline-fit polyline";
    const auto vertices = polyline->vertices();
    if (vertices.size() != controls.size() + fits.size())
        return testing::AssertionFailure() << vertices.size() << " vertices, expected "
                                           << controls.size() + fits.size();
    for (size_t i = 0; i < vertices.size(); ++i) {
        // All control vertices come first and then the fit vertices. With 4 controls and 2 fits,
        // vertices 0 to 3 need flags 16 and match the controls, and vertices 4 and 5 need flags 8
        // and match the fits.
        const bool control = i < controls.size();
        const OdGePoint2d& expected = control ? controls[i] : fits[i - controls.size()];
        const OdGePoint3d position = vertices[i].position();
        if (vertices[i].flags() != (control ? 16 : 8) || !Near({position.x, position.y}, expected) ||
            position.z != 0)
            return testing::AssertionFailure() << "vertex " << i << " at " << Text({position.x, position.y})
                                               << " flags " << int(vertices[i].flags()) << ", expected "
                                               << Text(expected);
    }
    return CheckColor(entity, color);
}

testing::AssertionResult HasLineBetween(const std::vector<OdDbEntity*>& entities, OdGePoint2d from, OdGePoint2d to,
                                        double tolerance)
{
    // The caller's tolerance applies to each axis separately, instead of the fixed 1e-9.
    const auto near = [tolerance](const OdGePoint3d& a, const OdGePoint2d& b) {
        return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
    };
    for (const OdDbEntity* entity : entities) {
        const OdDbLinePtr line = OdDbLine::cast(entity);
        if (line.isNull())
            continue;
        const OdGePoint3d start = line->startPoint();
        const OdGePoint3d end = line->endPoint();
        // The line may run either way between the two points.
        if ((near(start, from) && near(end, to)) || (near(start, to) && near(end, from)))
            return testing::AssertionSuccess();
    }
    // Entities other than lines are skipped, so this fails only after every line has been checked.
    return testing::AssertionFailure() << "no LINE between " << Text(from) << " and " << Text(to);
}
