// Writes a database as a DWG "AC1015" (R2000) file: the file header with
// its section locators, the auxiliary header, the header variables, the
// classes, the objects, the object map, the second header and the
// measurement.
#pragma once

class OdDbDatabase;
class OdStreamBuf;

void writeDwgFile(const OdDbDatabase& database, OdStreamBuf& stream);
