// Non-rational 2D B-spline (NURBS without weights) curves: evaluation and
// adaptive sampling into points.
#pragma once

#include <vector>

#include "kit/od_base.h"

// Knots of a B-spline, in non-decreasing order, with the tolerance below
// which two parameters count as equal.
class OdGeKnotVector {
 public:
  static constexpr double kDefaultTolerance = 1e-9;

  explicit OdGeKnotVector(double tolerance = kDefaultTolerance) : tolerance_(tolerance) {}

  void append(double knot) { knots_.push_back(knot); }
  int length() const { return static_cast<int>(knots_.size()); }
  double operator[](int index) const { return knots_[static_cast<size_t>(index)]; }
  double tolerance() const { return tolerance_; }

 private:
  std::vector<double> knots_;
  double tolerance_;
};

class OdGeNurbCurve2d {
 public:
  // Needs length(knots) == number of control points + degree + 1 and
  // degree >= 1; throws OdError(eInvalidInput) otherwise.
  OdGeNurbCurve2d(int degree, const OdGeKnotVector& knots, const OdGePoint2dArray& ctrlPts,
                  bool isPeriodic = false);

  int degree() const { return degree_; }
  bool isPeriodic() const { return periodic_; }

  // The parameter range: the knot at index degree to the knot at index
  // number-of-control-points.
  double startParam() const;
  double endParam() const;

  OdGePoint2d evalPoint(double param) const;

  // Replaces `points` (and `*params`, when given) with samples of the
  // curve from `fromParam` to just below `toParam`, in increasing
  // parameter order, first and last included. A span is split at its
  // parameter midpoint until its chord is shorter than approxEps / 4 or
  // its inner points lie within approxEps / 4 of the chord's line, into at
  // most 2^16 spans; a span with an infinite or NaN point is not split.
  void getSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint2dArray& points,
                       OdGeDoubleArray* params = nullptr) const;

 private:
  class Sampler;

  int degree_;
  OdGeKnotVector knots_;
  OdGePoint2dArray controlPoints_;
  bool periodic_;
  bool unitBezier_;
};
