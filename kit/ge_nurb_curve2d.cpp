#include "kit/ge_nurb_curve2d.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "kit/od_error.h"

namespace {

// The de Boor points of one evaluation stay on the stack up to this degree.
constexpr int kStackDegree = 15;

// De Boor's recurrence on the p + 1 points of one knot span; `alpha(j, r)`
// gives the blend of level r at index j. The result is left in d[p].
template <class Alpha>
inline void Blend(OdGePoint2d* d, int p, Alpha alpha) {
  for (int r = 1; r <= p; ++r) {
    for (int j = p; j >= r; --j) {
      const double a = alpha(j, r);
      d[j].x = (1.0 - a) * d[j - 1].x + a * d[j].x;
      d[j].y = (1.0 - a) * d[j - 1].y + a * d[j].y;
    }
  }
}

// True for the knots 0 (degree + 1 times), then 1 (degree + 1 times): a
// single Bezier segment over [0, 1].
bool IsUnitBezier(const OdGeKnotVector& knots, int degree, size_t controlCount) {
  if (controlCount != static_cast<size_t>(degree) + 1) return false;
  for (int i = 0; i < knots.length(); ++i)
    if (std::bit_cast<uint64_t>(knots[i]) != std::bit_cast<uint64_t>(i <= degree ? 0.0 : 1.0)) return false;
  return true;
}

// The de Boor recurrence of a single cubic Bezier segment, every blend
// being t: the same operations in the same order as the general one.
inline OdGePoint2d CubicBezierPoint(const OdGePoint2d* q, double t) {
  const double s = 1.0 - t;
  auto blend = [s, t](const OdGePoint2d& a, const OdGePoint2d& b) {
    return OdGePoint2d{s * a.x + t * b.x, s * a.y + t * b.y};
  };
  const OdGePoint2d a1 = blend(q[0], q[1]), b1 = blend(q[1], q[2]), c1 = blend(q[2], q[3]);
  const OdGePoint2d b2 = blend(a1, b1), c2 = blend(b1, c1);
  return blend(b2, c2);
}

}  // namespace

OdGeNurbCurve2d::OdGeNurbCurve2d(int degree, const OdGeKnotVector& knots,
                                 const OdGePoint2dArray& ctrlPts, bool isPeriodic)
    : degree_(degree), knots_(knots), controlPoints_(ctrlPts), periodic_(isPeriodic) {
  const int count = static_cast<int>(ctrlPts.size());
  if (degree < 1 || count <= degree || knots.length() != count + degree + 1)
    throw OdError(eInvalidInput);
  unitBezier_ = IsUnitBezier(knots_, degree_, controlPoints_.size());
}

double OdGeNurbCurve2d::startParam() const { return knots_[degree_]; }

double OdGeNurbCurve2d::endParam() const { return knots_[static_cast<int>(controlPoints_.size())]; }

// De Boor's algorithm on the knot span that holds `param` (the first or last
// span when `param` lies outside the range).
OdGePoint2d OdGeNurbCurve2d::evalPoint(double param) const {
  if (unitBezier_ && degree_ == 3) return CubicBezierPoint(controlPoints_.data(), param);
  const int p = degree_;
  const int last = static_cast<int>(controlPoints_.size()) - 1;
  int span = p;
  while (span < last && knots_[span + 1] <= param) ++span;

  OdGePoint2d stack[kStackDegree + 1];
  std::vector<OdGePoint2d> heap;
  OdGePoint2d* d = stack;
  if (p > kStackDegree) {
    heap.resize(static_cast<size_t>(p) + 1);
    d = heap.data();
  }
  std::copy(controlPoints_.begin() + (span - p), controlPoints_.begin() + (span + 1), d);
  // In a single Bezier segment every blend is (param - 0) / (1 - 0), which is
  // param itself.
  if (unitBezier_) {
    Blend(d, p, [param](int, int) { return param; });
  } else {
    Blend(d, p, [&](int j, int r) {
      const double lo = knots_[j + span - p];
      const double hi = knots_[j + 1 + span - r];
      return hi > lo ? (param - lo) / (hi - lo) : 0.0;
    });
  }
  return d[p];
}

namespace {

bool IsFinite(const OdGePoint2d& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// A square far from overflow and underflow, where products keep their
// relative precision.
bool IsModerate(double square) { return square > 1e-250 && square < 1e250; }

// Decides the comparison of a distance with a positive tolerance from their
// squares when they lie clearly apart: the rounding of the squares, and that
// of std::hypot in the exact comparison, are far inside the margin.
enum class Verdict { kWithin, kBeyond, kUnsure };

Verdict CompareSquares(double distanceSquared, double toleranceSquared) {
  constexpr double kMargin = 1e-9;
  if (!IsModerate(distanceSquared) || !IsModerate(toleranceSquared)) return Verdict::kUnsure;
  if (distanceSquared < toleranceSquared * (1 - kMargin)) return Verdict::kWithin;
  if (distanceSquared > toleranceSquared * (1 + kMargin)) return Verdict::kBeyond;
  return Verdict::kUnsure;
}

// Whether hypot(dx, dy) <= tolerance.
bool WithinDistance(double dx, double dy, double tolerance) {
  if (tolerance > 0) {
    const Verdict verdict = CompareSquares(dx * dx + dy * dy, tolerance * tolerance);
    if (verdict != Verdict::kUnsure) return verdict == Verdict::kWithin;
  }
  return std::hypot(dx, dy) <= tolerance;
}

// Whether the distance of `p` from the infinite line through `a` and `b`,
// |cross| / hypot(dx, dy), is at most `tolerance`.
bool WithinDistanceFromLine(const OdGePoint2d& p, const OdGePoint2d& a, const OdGePoint2d& b,
                            double tolerance) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double cross = std::fabs(dx * (p.y - a.y) - dy * (p.x - a.x));
  const double chordSquared = dx * dx + dy * dy;
  const double toleranceSquared = tolerance * tolerance;
  if (tolerance > 0 && IsModerate(chordSquared) && IsModerate(toleranceSquared)) {
    const Verdict verdict = CompareSquares(cross * cross, toleranceSquared * chordSquared);
    if (verdict != Verdict::kUnsure) return verdict == Verdict::kWithin;
  }
  return cross / std::hypot(dx, dy) <= tolerance;
}

}  // namespace

class OdGeNurbCurve2d::Sampler {
 public:
  Sampler(const OdGeNurbCurve2d& curve, double tolerance, OdGePoint2dArray& points,
          OdGeDoubleArray* params)
      : curve_(curve), cubic_(curve.unitBezier_ && curve.degree_ == 3), tolerance_(tolerance), points_(points),
        params_(params) {}

  void add(double t, const OdGePoint2d& point) {
    points_.push_back(point);
    if (params_) params_->push_back(t);
  }

  // pa and pb are the curve's points at a and b.
  void refine(double a, double b, const OdGePoint2d& pa, const OdGePoint2d& pb, int depth) {
    if (depth > kMaxDepth) return;
    const double d = b - a;
    const double m = a + d * 0.5;
    const OdGePoint2d pm = point(m);
    // Infinite or NaN points fail every test below; nothing finite lies
    // between them, so the span is left whole.
    if (!IsFinite(pa) || !IsFinite(pb) || !IsFinite(pm)) return;
    if (WithinDistance(pb.x - pa.x, pb.y - pa.y, tolerance_)) return;
    if (std::fabs(a - b) <= curve_.knots_.tolerance()) return;
    if (WithinDistanceFromLine(pm, pa, pb, tolerance_) &&
        WithinDistanceFromLine(point(a + d * 0.25), pa, pb, tolerance_) &&
        WithinDistanceFromLine(point(a + d * 0.75), pa, pb, tolerance_))
      return;
    refine(a, m, pa, pm, depth + 1);
    add(m, pm);
    refine(m, b, pm, pb, depth + 1);
  }

 private:
  // The engine's cubic segments are evaluated here, without a call.
  OdGePoint2d point(double t) const {
    return cubic_ ? CubicBezierPoint(curve_.controlPoints_.data(), t) : curve_.evalPoint(t);
  }

  // At most 2^16 spans, 65537 samples, per curve. Only a curve larger than
  // about 1e8 drawing units needs more to meet the tolerance; without this
  // bound such a curve (a huge matrix in a PDF) takes minutes and gigabytes.
  static constexpr int kMaxDepth = 15;

  const OdGeNurbCurve2d& curve_;
  const bool cubic_;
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
  const OdGePoint2d first = evalPoint(a0);
  const OdGePoint2d last = evalPoint(b0);
  sampler.add(a0, first);
  sampler.refine(a0, b0, first, last, 0);
  sampler.add(b0, last);
}
