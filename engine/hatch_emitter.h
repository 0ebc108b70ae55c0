// Solid hatches from filled subpaths, in the fill colour.
#pragma once

class GfxSubpath;

// One SOLID hatch whose single loop runs through every point of the subpath
// and back to its first; nothing for an empty subpath, nor for a five-point
// subpath whose first edge is at least as wide and whose second edge is at
// least as tall as the page's crop box (the page background).
void AddFilledSubpath(const GfxSubpath* subpath);
