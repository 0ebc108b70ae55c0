/*
 * Turns one cubic Bezier segment into a cubic-spline 2D polyline entity for model space. AddBezier
 * maps the four points into drawing coordinates and passes them to AppendToModelSpace, naming
 * MakeSplinePolyline as the maker. MakeSplinePolyline evaluates a clamped NURBS curve over the
 * points. It writes the four points as control vertices, followed by points sampled along the
 * curve as fit vertices.
 */
#include "engine/spline_emitter.h"

#include "engine/drawing_coordinates.h"
#include "engine/model_space_append.h"
#include "kit/ge_nurb_curve2d.h"

namespace {

// Cubic: four control points per segment, and kDegree + 1 = 4 knots clamped at each end.
constexpr int kDegree = 3;
constexpr double kKnotTolerance = 1e-9;
constexpr size_t kTypicalSampleCount = 64;

void AppendVertex(OdDb2dPolyline& polyline, OdDb::Vertex2dType type, const OdGePoint3d& position)
{
    OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
    vertex->setVertexType(type);
    vertex->setPosition(position);
    polyline.appendVertex(vertex.get());
}

} // namespace

void AddBezier(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3)
{
    const DrawingMapping mapping;
    const OdGePoint2d controls[] = {mapping.map2d(x0, y0), mapping.map2d(x1, y1), mapping.map2d(x2, y2),
                                    mapping.map2d(x3, y3)};
    AppendToModelSpace(MakeSplinePolyline, controls, true);
}

OdDbEntityPtr MakeSplinePolyline(std::span<const OdGePoint2d> controls)
{
    const OdGePoint2dArray controlPoints(controls.begin(), controls.end());
    // Clamped knots 0, 0, 0, 0, 1, 1, 1, 1: the curve is the Bezier segment.
    // The same for every segment's four points, so made once.
    static const OdGeKnotVector knots = [] {
        OdGeKnotVector clamped(kKnotTolerance);
        // Eight knots: i = 0..3 gives 0 and i = 4..7 gives 1.
        for (int i = 0; i < 2 * (kDegree + 1); ++i)
            clamped.append(i < kDegree + 1 ? 0.0 : 1.0);
        return clamped;
    }();
    // Eight for these knots, which sets the sampling step below.
    const int knotCount = knots.length();
    const OdGeNurbCurve2d curve(kDegree, knots, controlPoints);
    const double start = curve.startParam();
    const double end = curve.endParam();
    // Room for the samples of a typical curve at once rather than step by step.
    OdGePoint2dArray samples;
    samples.reserve(kTypicalSampleCount);
    // The step is the parameter range over the knot count: for a range of 0 to 1 that is 1/8 =
    // 0.125.
    curve.getSamplePoints(start, end, (end - start) / knotCount, samples);

    OdDb2dPolylinePtr polyline = OdDb2dPolyline::createObject();
    polyline->setPolyType(OdDb::k2dCubicSplinePoly);
    // Room for the four control vertices plus every sample, so appending does not regrow the
    // vertex list.
    polyline->reserveVertices(controls.size() + samples.size());
    for (const OdGePoint2d& point : controls)
        AppendVertex(*polyline, OdDb::k2dSplineCtlVertex, OdGePoint3d{point.x, point.y, 0});
    for (const OdGePoint2d& sample : samples)
        AppendVertex(*polyline, OdDb::k2dSplineFitVertex, OdGePoint3d{sample.x, sample.y, 0});
    return polyline;
}
