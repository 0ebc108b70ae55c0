// The entities of one painted path: a rectangle becomes four lines, a filled
// path one solid hatch per subpath, any other path one line per straight
// segment and one spline polyline per Bezier segment.
#pragma once

class GfxPath;

// Emits the entities of `path`: hatches while g_bFilling is 1, lines and
// spline polylines otherwise. Reads the state captured for the callback.
void WritePathEntities(const GfxPath* path);
