// The colour palette the checks compare GDAL's resolved colours against, and
// how reports write a point. Shared by the files of this library only.
#pragma once

#include <string>

#include "dwg_readers.h"

namespace dwg_readers {

// "(x, y)" with ten significant digits.
std::string Xy(const Point& p);

// "#RRGGBB" of a colour index 0..255 in the standard palette, taken from
// libredwg at run time; empty when it cannot be had.
std::string PaletteRgb(int colorIndex);

}  // namespace dwg_readers
