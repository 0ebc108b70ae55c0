#include "kit/dwg_file_writer.h"

#include "kit/od_error.h"

void writeDwgFile(const OdDbDatabase&, OdStreamBuf&) { throw OdError(eNotImplementedYet); }
