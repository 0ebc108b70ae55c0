// LINE entities from straight path segments and rectangles, in the stroke
// colour. Coordinates are PDF user space of the callback in progress.
#pragma once

#include "kit/kit.h"

#include <span>

// One LINE from (x1, y1) to (x2, y2).
void AddLine(double x1, double y1, double x2, double y2);

// Four LINEs counter-clockwise from the lower-left corner (x, y).
void AddRectangle(double x, double y, double w, double h);

// The LINE from the first to the second of two points in drawing
// coordinates.
OdDbEntityPtr MakeLine(std::span<const OdGePoint2d> ends);
