// The fewest bytes an object takes in a drawing file, held entities and
// object map entries included, counted by the object writer itself as it
// goes through the writes of the object without keeping the bytes. The
// database adds these up as objects come in, so that a drawing too large
// for the file's 32-bit addresses fails as soon as its objects alone pass
// them, not once the whole file has been written.
#pragma once

#include <cstdint>

class DwgObjectWriter;
class OdDbObject;

// The largest size of a drawing file, and the error of a drawing that
// outgrows it.
constexpr uint64_t kDwgFileSizeLimit = UINT32_MAX;
[[noreturn]] void throwDrawingTooLarge();

// For an object that has its handle, counted with a writer that counts.
uint64_t dwgBytesAtLeast(const OdDbObject& object, DwgObjectWriter& counter);
