#include "kit/ge_nurb_curve2d.h"

#include <cmath>

#include "kit/od_error.h"

OdGeNurbCurve2d::OdGeNurbCurve2d(int degree, const OdGeKnotVector& knots,
                                 const OdGePoint2dArray& ctrlPts, bool isPeriodic)
    : degree_(degree), knots_(knots), controlPoints_(ctrlPts), periodic_(isPeriodic) {
  const int count = static_cast<int>(ctrlPts.size());
  if (degree < 1 || count <= degree || knots.length() != count + degree + 1)
    throw OdError(eInvalidInput);
}

double OdGeNurbCurve2d::startParam() const { return knots_[degree_]; }

double OdGeNurbCurve2d::endParam() const { return knots_[static_cast<int>(controlPoints_.size())]; }

// De Boor's algorithm on the knot span that holds `param` (the first or last
// span when `param` lies outside the range).
OdGePoint2d OdGeNurbCurve2d::evalPoint(double param) const {
  const int p = degree_;
  const int last = static_cast<int>(controlPoints_.size()) - 1;
  int span = p;
  while (span < last && knots_[span + 1] <= param) ++span;

  OdGePoint2dArray d(controlPoints_.begin() + (span - p), controlPoints_.begin() + (span + 1));
  for (int r = 1; r <= p; ++r) {
    for (int j = p; j >= r; --j) {
      const double lo = knots_[j + span - p];
      const double hi = knots_[j + 1 + span - r];
      const double alpha = hi > lo ? (param - lo) / (hi - lo) : 0.0;
      d[j].x = (1.0 - alpha) * d[j - 1].x + alpha * d[j].x;
      d[j].y = (1.0 - alpha) * d[j - 1].y + alpha * d[j].y;
    }
  }
  return d[p];
}

namespace {

bool IsFinite(const OdGePoint2d& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

double Distance(const OdGePoint2d& a, const OdGePoint2d& b) {
  return std::hypot(b.x - a.x, b.y - a.y);
}

// Distance of `p` from the infinite line through `a` and `b` (a != b).
double DistanceFromLine(const OdGePoint2d& p, const OdGePoint2d& a, const OdGePoint2d& b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  return std::fabs(dx * (p.y - a.y) - dy * (p.x - a.x)) / std::hypot(dx, dy);
}

}  // namespace

class OdGeNurbCurve2d::Sampler {
 public:
  Sampler(const OdGeNurbCurve2d& curve, double tolerance, OdGePoint2dArray& points,
          OdGeDoubleArray* params)
      : curve_(curve), tolerance_(tolerance), points_(points), params_(params) {}

  void add(double t) { add(t, curve_.evalPoint(t)); }

  void refine(double a, double b, int depth) {
    if (depth > kMaxDepth) return;
    const double d = b - a;
    const double m = a + d * 0.5;
    const OdGePoint2d pa = curve_.evalPoint(a);
    const OdGePoint2d pb = curve_.evalPoint(b);
    const OdGePoint2d pm = curve_.evalPoint(m);
    // Infinite or NaN points fail every test below; nothing finite lies
    // between them, so the span is left whole.
    if (!IsFinite(pa) || !IsFinite(pb) || !IsFinite(pm)) return;
    if (Distance(pa, pb) <= tolerance_) return;
    if (std::fabs(a - b) <= curve_.knots_.tolerance()) return;
    if (DistanceFromLine(pm, pa, pb) <= tolerance_ &&
        DistanceFromLine(curve_.evalPoint(a + d * 0.25), pa, pb) <= tolerance_ &&
        DistanceFromLine(curve_.evalPoint(a + d * 0.75), pa, pb) <= tolerance_)
      return;
    refine(a, m, depth + 1);
    add(m, pm);
    refine(m, b, depth + 1);
  }

 private:
  // At most 2^16 spans, 65537 samples, per curve. Only a curve larger than
  // about 1e8 drawing units needs more to meet the tolerance; without this
  // bound such a curve (a huge matrix in a PDF) takes minutes and gigabytes.
  static constexpr int kMaxDepth = 15;

  void add(double t, const OdGePoint2d& point) {
    points_.push_back(point);
    if (params_) params_->push_back(t);
  }

  const OdGeNurbCurve2d& curve_;
  const double tolerance_;
  OdGePoint2dArray& points_;
  OdGeDoubleArray* params_;
};

void OdGeNurbCurve2d::getSamplePoints(double fromParam, double toParam, double approxEps,
                                      OdGePoint2dArray& points, OdGeDoubleArray* params) const {
  points.clear();
  if (params) params->clear();
  // The last knot itself is never evaluated.
  const double a0 = fromParam;
  const double b0 = toParam - knots_.tolerance();
  Sampler sampler(*this, approxEps / 4.0, points, params);
  sampler.add(a0);
  sampler.refine(a0, b0, 0);
  sampler.add(b0);
}
