// Solid hatches from filled subpaths, in the fill colour.
#pragma once

#include "kit/kit.h"

#include <span>

class GfxSubpath;

// One SOLID hatch whose single loop runs through every point of the subpath
// and back to its first; nothing for an empty subpath, nor for the page's
// background: a straight subpath of four sides, closed or not, that covers
// the whole page as a viewer shows it, within 0.01 of its edges.
void AddFilledSubpath(const GfxSubpath* subpath);

// The SOLID hatch whose single loop runs through `points`, in drawing
// coordinates, and back to the first.
OdDbEntityPtr MakeSolidHatch(std::span<const OdGePoint2d> points);
