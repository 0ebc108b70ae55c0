// The header variables section's data: settings, handles of the standard
// objects, extents and dates, in the order the file holds them.
#pragma once

#include <cstdint>
#include <ctime>

#include "kit/dwg_bit_stream.h"

class OdDbDatabase;
struct OdGeExtents3d;

struct DwgSaveInfo {
  std::time_t created = 0;
  std::time_t updated = 0;
};

// A date as the file holds it: the Julian day of the local time and the
// milliseconds into that day.
struct DwgDate {
  uint32_t day = 0;
  uint32_t milliseconds = 0;
};
DwgDate dwgDate(std::time_t time);

void writeDwgHeaderVariables(const OdDbDatabase& database, const OdGeExtents3d& modelExtents,
                             const DwgSaveInfo& saveInfo, DwgBitStream& out);
