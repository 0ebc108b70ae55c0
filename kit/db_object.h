// Database objects, their ids and the entity base class.
#pragma once

#include <algorithm>
#include <cstdint>

#include "kit/dwg_object_type.h"
#include "kit/od_base.h"
#include "kit/od_error.h"
#include "kit/rx_object.h"

class OdDbDatabase;
class OdDbObject;
class DwgObjectWriter;
struct OdGeExtents3d;

// An entity that an object keeps in its own storage and that the drawing
// file carries as an object of its own: its type, colour and the handles of
// the entities linked before and after it (0 for none).
struct DwgHeldEntity {
  DwgObjectType type;
  uint16_t colorIndex;
  uint64_t previous;
  uint64_t next;
};

using OdDbObjectPtr = OdSmartPtr<OdDbObject>;

// Names one object of a database; null until the object is database-resident.
class OdDbObjectId {
 public:
  static const OdDbObjectId kNull;

  OdDbObjectId() = default;
  explicit OdDbObjectId(OdDbObject* object) : object_(object) {}

  bool isNull() const { return object_ == nullptr; }
  uint64_t handle() const;
  OdDbDatabase* database() const;

  // The object itself, with one reference held by the returned pointer;
  // null for the null id.
  OdDbObjectPtr openObject(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const;

  bool operator==(const OdDbObjectId& other) const = default;

 private:
  OdDbObject* object_ = nullptr;
};

class OdDbObject : public OdRxObject {
 public:
  ODRX_DECLARE_CAST(OdDbObject)

  OdDbObjectId objectId() const;
  OdDbDatabase* database() const { return database_; }
  OdDbObjectId ownerId() const { return OdDbObjectId(owner_); }
  const OdDbObject* owner() const { return owner_; }
  uint64_t handle() const { return handle_; }
  bool isDatabaseResident() const { return database_ != nullptr; }

  // What the drawing file calls this object, and its own fields there.
  virtual DwgObjectType dwgType() const = 0;
  virtual void dwgOutFields(DwgObjectWriter& out) const = 0;

  // The objects told of this one's changes: by default the dictionary that
  // owns it.
  virtual size_t numReactors() const;
  virtual const OdDbObject* reactorAt(size_t index) const;
  virtual bool isDictionary() const { return false; }

  // Objects that this one owns and that are written as objects of their
  // own, right after it (an image's reactor).
  virtual size_t numOwnedObjects() const { return 0; }
  virtual OdDbObject* ownedObject(size_t) const { return nullptr; }

  // Entities held in this object's own storage (a polyline's vertices and
  // sequence end): their handles follow this object's, and they are written
  // right after it, in this order; the count is fixed once the object is in
  // a database.
  virtual uint32_t numHeldEntities() const { return 0; }
  virtual DwgHeldEntity heldEntity(uint32_t) const { return {}; }
  virtual void dwgOutHeldFields(DwgObjectWriter&, uint32_t) const {}

  // The database calls this when it takes the object in: it gets its
  // handle, its database and its owner.
  void attachTo(OdDbDatabase* database, uint32_t handle, OdDbObject* owner);

 protected:
  OdDbObject() = default;

 private:
  uint32_t handle_ = 0;
  OdDbDatabase* database_ = nullptr;
  OdDbObject* owner_ = nullptr;
};

class OdDbEntity : public OdDbObject {
 public:
  ODRX_DECLARE_CAST(OdDbEntity)

  static constexpr uint16_t kByBlock = 0;
  static constexpr uint16_t kByLayer = 256;

  void setColorIndex(uint16_t index, bool doSubents = true);
  uint16_t colorIndex() const { return colorIndex_; }

  // Grows the extents by this entity's geometry.
  virtual void addToExtents(OdGeExtents3d& extents) const = 0;

 protected:
  OdDbEntity() = default;
  // The entities that take the colour with this one (a polyline's vertices).
  virtual void setSubentColorIndex(uint16_t) {}

 private:
  uint16_t colorIndex_ = kByLayer;
};

using OdDbEntityPtr = OdSmartPtr<OdDbEntity>;

// A box that grows to take points; empty until the first point.
struct OdGeExtents3d {
  OdGePoint3d min{1e20, 1e20, 1e20};
  OdGePoint3d max{-1e20, -1e20, -1e20};
  bool isValid() const { return min.x <= max.x; }
  void addPoint(const OdGePoint3d& p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
  }
};
