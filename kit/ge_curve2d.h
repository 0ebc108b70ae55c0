// 2D curves that bound hatches.
#pragma once

#include "kit/od_base.h"

// Its only member is a virtual destructor, so curves of any derived kind can be deleted through a
// base pointer.
class OdGeCurve2d {
 public:
  virtual ~OdGeCurve2d() = default;
};

class OdGeLineSeg2d : public OdGeCurve2d {
 public:
  OdGeLineSeg2d() = default;
  // Stores both points as given, with no check that they differ.
  OdGeLineSeg2d(const OdGePoint2d& start, const OdGePoint2d& end) : start_(start), end_(end) {}
  OdGePoint2d startPoint() const { return start_; }
  OdGePoint2d endPoint() const { return end_; }

 private:
  OdGePoint2d start_;
  OdGePoint2d end_;
};
