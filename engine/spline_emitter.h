// Spline 2D polylines from cubic Bezier segments, in the stroke colour.
#pragma once

#include "kit/kit.h"

#include <span>

// One cubic spline-fit POLYLINE_2D for the segment from (x0, y0) through the
// control points (x1, y1), (x2, y2) to (x3, y3), in user space of the
// callback in progress (see MakeSplinePolyline).
void AddBezier(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3);

// The polyline of the segment whose four points, in drawing coordinates,
// are given: those points as spline frame control vertices, then points
// sampled along the curve as fit vertices.
OdDbEntityPtr MakeSplinePolyline(std::span<const OdGePoint2d> controls);
