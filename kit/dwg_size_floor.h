// The fewest bytes an object takes in a drawing file, held entities and
// object map entries included, counted field by field as the object writer
// writes them. The database adds these up as objects come in, so that a
// drawing too large for the file's 32-bit addresses fails as soon as its
// objects alone pass them, not once the whole file has been written.
#pragma once

#include <cstdint>

class OdDbDatabase;
class OdDbObject;

// The largest size of a drawing file, and the error of a drawing that
// outgrows it.
constexpr uint64_t kDwgFileSizeLimit = UINT32_MAX;
[[noreturn]] void throwDrawingTooLarge();

// For an object that has its handle.
uint64_t dwgBytesAtLeast(const OdDbObject& object, const OdDbDatabase& db);
