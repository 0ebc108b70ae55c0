// The header variables section's data: settings, handles of the standard
// objects, extents and dates, in the order the file holds them.
#pragma once

#include <ctime>

#include "kit/dwg_bit_stream.h"

class OdDbDatabase;
struct OdGeExtents3d;

struct DwgSaveInfo {
  std::time_t created = 0;
  std::time_t updated = 0;
};

void writeDwgHeaderVariables(const OdDbDatabase& database, const OdGeExtents3d& modelExtents,
                             const DwgSaveInfo& saveInfo, DwgBitStream& out);
