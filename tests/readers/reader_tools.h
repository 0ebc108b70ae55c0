// Where the readers live, and the colour palette the checks compare GDAL's
// resolved colours against. Shared by the files of this library only.
#pragma once

#include <string>

namespace dwg_readers {

// "#RRGGBB" of a colour index 0..255 in the standard palette, taken from
// libredwg at run time; empty when it cannot be had.
std::string PaletteRgb(int colorIndex);

}  // namespace dwg_readers
