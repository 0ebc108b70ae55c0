/*
 * An id wraps a raw object pointer, and its handle and database are read through that object. An
 * object has a non-null id only once a database has attached it.
 */
#include "kit/db_object.h"

#include "kit/db_database.h"

const OdDbObjectId OdDbObjectId::kNull;

// The null id gives handle 0.
uint64_t OdDbObjectId::handle() const { return object_ ? object_->handle() : 0; }

OdDbDatabase* OdDbObjectId::database() const { return object_ ? object_->database() : nullptr; }

// The mode and the erased flag are ignored: the same object comes back.
OdDbObjectPtr OdDbObjectId::openObject(OdDb::OpenMode, bool) const { return OdDbObjectPtr(object_); }

OdDbObjectId OdDbObject::objectId() const {
  // The const_cast is needed because an id holds a non-const pointer.
  return database_ ? OdDbObjectId(const_cast<OdDbObject*>(this)) : OdDbObjectId();
}

// The owner counts as a reactor only when it is a dictionary.
size_t OdDbObject::numReactors() const { return owner_ && owner_->isDictionary() ? 1 : 0; }

const OdDbObject* OdDbObject::reactorAt(size_t index) const { return index == 0 ? owner_ : nullptr; }

void OdDbObject::attachTo(OdDbDatabase* database, uint32_t handle, OdDbObject* owner) {
  database_ = database;
  handle_ = handle;
  owner_ = owner;
}

void OdDbEntity::setColorIndex(uint16_t index, bool doSubents) {
  // Indices 0 (by block) to 256 (by layer) are accepted; 257 and up throw before anything changes.
  if (index > kByLayer) throw OdError(eInvalidInput);
  colorIndex_ = index;
  // The index also goes to subentities such as a polyline's vertices and sequence end.
  if (doSubents) setSubentColorIndex(index);
}
