/*
 * Dictionary entries are kept as name and object pairs in the order they were set, and lookups,
 * removals and replacements scan that list by exact name. setAt brings an object that is not yet
 * resident into the dictionary's own database, with the dictionary as its owner, so the dictionary
 * must be resident first. When written, the entries are sorted by name for the file only, and the
 * stored order is left alone. The dictionary with a default writes the same fields, followed by
 * one hard pointer to its default.
 */
#include "kit/db_dictionary.h"

#include <algorithm>

#include "kit/db_database.h"
#include "kit/dwg_object_type.h"
#include "kit/dwg_object_writer.h"

// The first match is the only one, because setAt never adds a second entry under a name already
// present; the null id for a missing name is what has() tests.
OdDbObjectId OdDbDictionary::getAt(const OdString& name) const {
  for (const auto& [entryName, object] : entries_)
    if (entryName == name) return object->objectId();
  return OdDbObjectId();
}

bool OdDbDictionary::remove(const OdString& name) {
  const auto entry = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == name; });
  if (entry == entries_.end()) return false;
  // Erasing from the vector keeps the set order of the entries that remain.
  entries_.erase(entry);
  return true;
}

OdDbObjectId OdDbDictionary::setAt(const OdString& name, OdDbObject* object) {
  if (!object) throw OdError(eNullObjectPointer);
  if (!database()) throw OdError(eNotInDatabase);
  // The object gets its handle here, before the name lookup, so replacing an existing name still
  // adds the new object, and the replaced one stays in the database.
  if (!object->isDatabaseResident())
    database()->addObject(object, this);
  else if (object->database() != database())
    throw OdError(eInvalidInput, "Object belongs to another database");
  for (auto& entry : entries_)
    if (entry.first == name) {
      // The pointer is replaced in place, so the entry keeps its position in set order.
      entry.second = object;
      return object->objectId();
    }
  entries_.emplace_back(name, object);
  return object->objectId();
}

DwgObjectType OdDbDictionary::dwgType() const { return DwgType::kDictionary; }

void OdDbDictionary::dwgOutDictionaryFields(DwgObjectWriter& out) const {
  constexpr uint16_t kKeepExistingOnClone = 1;
  constexpr uint8_t kSoftOwner = 0;
  DwgBitStream& data = out.data();
  // The file keeps a dictionary's entries in name order.
  std::vector<const std::pair<OdString, OdDbObject*>*> sorted;
  for (const auto& entry : entries_) sorted.push_back(&entry);
  // Pointers are sorted, not copies, so entries_ keeps its set order; for example, entries set as
  // "Zeta" then "Alpha" are written Alpha first.
  std::sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
  // The count, the cloning flag and the owner byte come first, then each name is followed by its
  // object's soft-owner handle.
  data.writeBL(static_cast<uint32_t>(entries_.size()));
  data.writeBS(kKeepExistingOnClone);
  data.writeRC(kSoftOwner);
  for (const auto* entry : sorted) {
    data.writeTV(entry->first);
    out.handle(DwgRef::kSoftOwner, entry->second);
  }
}

void OdDbDictionary::dwgOutFields(DwgObjectWriter& out) const { dwgOutDictionaryFields(out); }

DwgObjectType OdDbDictionaryWithDefault::dwgType() const { return dwgClassType(DwgClass::kDictionaryWithDefault); }

void OdDbDictionaryWithDefault::dwgOutFields(DwgObjectWriter& out) const {
  dwgOutDictionaryFields(out);
  // The default goes after every entry, written as a hard pointer even when it is null.
  out.handle(DwgRef::kHardPointer, defaultId_);
}
