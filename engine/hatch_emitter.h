// Solid hatches from filled subpaths, in the fill colour.
#pragma once

#include "kit/kit.h"

#include <span>

class GfxSubpath;

// One SOLID hatch whose single loop runs through every point of the subpath
// and back to its first; nothing for an empty subpath, nor for a five-point
// subpath whose first edge is at least as wide and whose second edge is at
// least as tall as the page's crop box (the page background).
void AddFilledSubpath(const GfxSubpath* subpath);

// The SOLID hatch whose single loop runs through `points`, in drawing
// coordinates, and back to the first.
OdDbEntityPtr MakeSolidHatch(std::span<const OdGePoint2d> points);
