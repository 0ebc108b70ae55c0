#include "kit/ge_nurb_curve2d.h"
#include "kit/od_error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// A cubic Bezier segment as the engine builds it: degree 3, knots
// 0 0 0 0 1 1 1 1, four control points.
OdGeNurbCurve2d CubicBezier(const OdGePoint2dArray& ctrl) {
    OdGeKnotVector knots(1e-9);
    for (int i = 0; i < 8; ++i)
        knots.append(i < 4 ? 0.0 : 1.0);
    return OdGeNurbCurve2d(3, knots, ctrl);
}

OdGePoint2d BezierPoint(const OdGePoint2dArray& q, double t) {
    const double s = 1 - t;
    const double b0 = s * s * s, b1 = 3 * t * s * s, b2 = 3 * t * t * s, b3 = t * t * t;
    return {b0 * q[0].x + b1 * q[1].x + b2 * q[2].x + b3 * q[3].x,
            b0 * q[0].y + b1 * q[1].y + b2 * q[2].y + b3 * q[3].y};
}

OdGePoint2dArray QuarterCircle(double r) {
    return {{r, 0}, {r, 0.5523 * r}, {0.5523 * r, r}, {0, r}};
}

struct SampleCase {
    std::string name;
    OdGePoint2dArray ctrl;
    size_t expectedCount;
};

class SampleCount : public testing::TestWithParam<SampleCase> {};

// Sampling as the engine asks for it: whole range, tolerance (end - start) / 8.
TEST_P(SampleCount, GivesExpectedSamplesFromStartToJustBeforeEnd) {
    const SampleCase& c = GetParam();
    const OdGeNurbCurve2d curve = CubicBezier(c.ctrl);
    ASSERT_EQ(curve.startParam(), 0.0);
    ASSERT_EQ(curve.endParam(), 1.0);

    OdGePoint2dArray points;
    OdGeDoubleArray params;
    curve.getSamplePoints(0.0, 1.0, 0.125, points, &params);

    ASSERT_EQ(points.size(), c.expectedCount);
    ASSERT_EQ(params.size(), points.size());
    EXPECT_EQ(params.front(), 0.0);
    EXPECT_EQ(params.back(), 1.0 - 1e-9);
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0) {
            EXPECT_LT(params[i - 1], params[i]);
        }
        const OdGePoint2d expected = BezierPoint(c.ctrl, params[i]);
        EXPECT_NEAR(points[i].x, expected.x, 1e-9 * (1 + std::fabs(expected.x)));
        EXPECT_NEAR(points[i].y, expected.y, 1e-9 * (1 + std::fabs(expected.y)));
    }
}

void PrintTo(const SampleCase& c, std::ostream* out) { *out << c.name; }

INSTANTIATE_TEST_SUITE_P(
    CubicBezier, SampleCount,
    testing::Values(
        SampleCase{"QuarterCircleR1", QuarterCircle(1), 5},
        SampleCase{"QuarterCircleR10", QuarterCircle(10), 17},
        SampleCase{"QuarterCircleR100", QuarterCircle(100), 41},
        SampleCase{"QuarterCircleR1000", QuarterCircle(1000), 129},
        SampleCase{"QuarterCircleR1e8", QuarterCircle(1e8), 32885},
        SampleCase{"ControlPointsOnChord", {{0, 0}, {10, 0}, {20, 0}, {30, 0}}, 2},
        // A closed loop drawn as one segment: the ends are within the working
        // tolerance, so only the two ends are sampled.
        SampleCase{"EndNearStart", {{0, 0}, {100, 100}, {-100, 100}, {0.03, 0}}, 2},
        SampleCase{"AllPointsEqual", {{5, 7}, {5, 7}, {5, 7}, {5, 7}}, 2}),
    [](const testing::TestParamInfo<SampleCase>& info) { return info.param.name; });

TEST(NurbCurve2dSampling, StraightSegmentEndsJustBeforeItsLastKnot) {
    OdGePoint2dArray points;
    CubicBezier({{0, 0}, {10, 0}, {20, 0}, {30, 0}}).getSamplePoints(0.0, 1.0, 0.125, points);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].x, 0.0);
    EXPECT_EQ(points[0].y, 0.0);
    EXPECT_NEAR(points[1].x, 30 - 3e-8, 1e-12);
    EXPECT_EQ(points[1].y, 0.0);
}

// A huge or degenerate matrix in a PDF gives such curves. Splitting them to
// the knot tolerance would take minutes and gigabytes for one curve.
TEST(NurbCurve2dSampling, StaysBoundedForNonFiniteAndAstronomicalCurves) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    OdGePoint2dArray points;
    CubicBezier({{0, 0}, {inf, 0}, {20, 0}, {30, 0}}).getSamplePoints(0.0, 1.0, 0.125, points);
    EXPECT_EQ(points.size(), 2u);
    CubicBezier({{nan, nan}, {nan, nan}, {nan, nan}, {nan, nan}})
        .getSamplePoints(0.0, 1.0, 0.125, points);
    EXPECT_EQ(points.size(), 2u);

    // Up to about 1e8 drawing units a curve meets the tolerance (the table
    // has radius 1e8); beyond, it gets at most 2^16 spans.
    OdGeDoubleArray params;
    CubicBezier(QuarterCircle(1e10)).getSamplePoints(0.0, 1.0, 0.125, points, &params);
    ASSERT_EQ(points.size(), 65537u);
    for (size_t i = 1; i < params.size(); ++i) {
        ASSERT_LT(params[i - 1], params[i]);
    }
}

TEST(NurbCurve2dSampling, ReplacesWhatTheListsHeld) {
    OdGePoint2dArray points{{1, 1}, {2, 2}, {3, 3}};
    OdGeDoubleArray params{9, 9};
    CubicBezier({{5, 7}, {5, 7}, {5, 7}, {5, 7}}).getSamplePoints(0.0, 1.0, 0.125, points, &params);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].x, 5.0);
    EXPECT_EQ(points[1].y, 7.0);
    EXPECT_EQ(params.size(), 2u);
}

TEST(NurbCurve2dEval, MatchesTheBezierFormula) {
    const std::vector<OdGePoint2dArray> segments = {
        QuarterCircle(100),
        {{-3, 2}, {40, -17}, {0.5, 90}, {12, 12}},
        {{0, 0}, {0, 0}, {1e6, 1e6}, {1e6, 1e6}},
    };
    for (const OdGePoint2dArray& q : segments) {
        const OdGeNurbCurve2d curve = CubicBezier(q);
        for (double t : {0.0, 0.1, 0.25, 0.5, 0.6180339, 0.9, 1.0 - 1e-9, 1.0}) {
            const OdGePoint2d got = curve.evalPoint(t);
            const OdGePoint2d expected = BezierPoint(q, t);
            EXPECT_NEAR(got.x, expected.x, 1e-9 * (1 + std::fabs(expected.x))) << "t=" << t;
            EXPECT_NEAR(got.y, expected.y, 1e-9 * (1 + std::fabs(expected.y))) << "t=" << t;
        }
    }
}

// A first knot of -0 takes the general de Boor path, yet every blend there is
// still exactly t: the Bezier segment's own path must give the same bits,
// both for single points and for the samples.
TEST(NurbCurve2dEval, BezierSegmentGivesTheBitsOfTheGeneralRecurrence) {
    const OdGePoint2dArray q = {{-3.25, 2}, {40.1, -17}, {0.5, 90.3}, {12, 12.7}};
    OdGeKnotVector general(1e-9);
    for (double k : {-0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0})
        general.append(k);
    const OdGeNurbCurve2d generalCurve(3, general, q);
    const OdGeNurbCurve2d bezier = CubicBezier(q);
    for (double t : {0.0, 1e-7, 0.1, 0.3333333, 0.5, 0.7071067, 0.9, 1.0 - 1e-9}) {
        const OdGePoint2d a = bezier.evalPoint(t);
        const OdGePoint2d b = generalCurve.evalPoint(t);
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "t=" << t;
    }
    OdGePoint2dArray fromBezier, fromGeneral;
    bezier.getSamplePoints(0.0, 1.0, 0.125, fromBezier);
    generalCurve.getSamplePoints(0.0, 1.0, 0.125, fromGeneral);
    ASSERT_EQ(fromBezier.size(), fromGeneral.size());
    EXPECT_EQ(std::memcmp(fromBezier.data(), fromGeneral.data(), fromBezier.size() * sizeof(OdGePoint2d)), 0);
}

TEST(NurbCurve2dEval, RejectsKnotCountThatDoesNotFitTheControlPoints) {
    OdGeKnotVector knots;
    for (double k : {0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0})
        knots.append(k);
    EXPECT_THROW(OdGeNurbCurve2d(3, knots, QuarterCircle(1)), OdError);
}

}  // namespace
