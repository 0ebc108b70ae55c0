// Dictionaries: named entries that point at objects they own.
#pragma once

#include <utility>
#include <vector>

#include "kit/db_object.h"

class OdDbDictionary : public OdDbObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbDictionary)

  OdDbObjectId getAt(const OdString& name) const;
  bool has(const OdString& name) const { return !getAt(name).isNull(); }
  // Drops the entry; the object it named stays in the database.
  bool remove(const OdString& name);
  // Puts the object under the name (replacing an entry of that name) and
  // takes it into the database when it is not there yet.
  OdDbObjectId setAt(const OdString& name, OdDbObject* object);
  size_t numEntries() const { return entries_.size(); }
  // In the order they were set.
  const std::vector<std::pair<OdString, OdDbObject*>>& entries() const { return entries_; }
  bool isDictionary() const override { return true; }

  DwgObjectType dwgType() const override;
  void dwgOutFields(DwgObjectWriter& out) const override;

 protected:
  void dwgOutDictionaryFields(DwgObjectWriter& out) const;

 private:
  std::vector<std::pair<OdString, OdDbObject*>> entries_;
};
using OdDbDictionaryPtr = OdSmartPtr<OdDbDictionary>;

// A dictionary that names one of its entries as the default.
class OdDbDictionaryWithDefault : public OdDbDictionary {
 public:
  ODRX_DECLARE_MEMBERS(OdDbDictionaryWithDefault)
  void setDefaultId(OdDbObjectId id) { defaultId_ = id; }
  OdDbObjectId defaultId() const { return defaultId_; }

  DwgObjectType dwgType() const override;
  void dwgOutFields(DwgObjectWriter& out) const override;

 private:
  OdDbObjectId defaultId_;
};
