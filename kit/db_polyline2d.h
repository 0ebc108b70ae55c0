// The 2D polyline entity (POLYLINE_2D), its vertices (VERTEX_2D) and the
// SEQEND that closes the vertex list.
#pragma once

#include <vector>

#include "kit/db_object.h"
#include "kit/object_pool.h"

class OdDb2dVertex : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDb2dVertex)
  // Vertices come by the million in a drawing of curves: they share blocks,
  // as do the polylines and their sequence ends.
  static void* operator new(size_t size) { return PooledAllocation<OdDb2dVertex>::allocate(size); }
  static void operator delete(void* object, size_t size) {
    PooledAllocation<OdDb2dVertex>::deallocate(object, size);
  }

  // Clears the fit and spline flags, then sets the one of the type.
  void setVertexType(OdDb::Vertex2dType type);
  OdDb::Vertex2dType vertexType() const;
  void setPosition(const OdGePoint3d& position) { position_ = position; }
  OdGePoint3d position() const { return position_; }
  // The vertex flags of the drawing file (8 fit, 16 spline frame control).
  uint8_t flags() const { return flags_; }

  DwgObjectType dwgType() const override;
  void dwgOutFields(DwgObjectWriter& out) const override;
  void addToExtents(OdGeExtents3d& extents) const override;

 private:
  // The flags first: they fill the gap after the entity's colour.
  uint8_t flags_ = 0;
  OdGePoint3d position_;
};
using OdDb2dVertexPtr = OdSmartPtr<OdDb2dVertex>;

class OdDbSequenceEnd : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDbSequenceEnd)
  static void* operator new(size_t size) { return PooledAllocation<OdDbSequenceEnd>::allocate(size); }
  static void operator delete(void* object, size_t size) {
    PooledAllocation<OdDbSequenceEnd>::deallocate(object, size);
  }
  DwgObjectType dwgType() const override;
  void dwgOutFields(DwgObjectWriter& out) const override;
  void addToExtents(OdGeExtents3d&) const override {}
};

class OdDb2dPolyline : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDb2dPolyline)
  static void* operator new(size_t size) { return PooledAllocation<OdDb2dPolyline>::allocate(size); }
  static void operator delete(void* object, size_t size) {
    PooledAllocation<OdDb2dPolyline>::deallocate(object, size);
  }
  OdDb2dPolyline();
  ~OdDb2dPolyline() override;

  void setPolyType(OdDb::Poly2dType type) { polyType_ = type; }
  OdDb::Poly2dType polyType() const { return polyType_; }
  // The polyline owns the vertex from here on.
  OdDbObjectId appendVertex(OdDb2dVertex* vertex);
  const std::vector<OdDb2dVertex*>& vertices() const { return vertices_; }
  OdDbSequenceEnd* sequenceEnd() const { return seqend_; }

  // The polyline flags (4 spline-fit) and curve type (6 cubic) of the file.
  uint16_t flags() const;
  uint16_t curveType() const;

  DwgObjectType dwgType() const override;
  void dwgOutFields(DwgObjectWriter& out) const override;
  void addToExtents(OdGeExtents3d& extents) const override;
  size_t numOwnedObjects() const override { return vertices_.size() + 1; }
  OdDbObject* ownedObject(size_t index) const override;

 protected:
  void setSubentColorIndex(uint16_t index) override;

 private:
  std::vector<OdDb2dVertex*> vertices_;
  OdDbSequenceEnd* seqend_;
  OdDb::Poly2dType polyType_ = OdDb::k2dSimplePoly;
};
using OdDb2dPolylinePtr = OdSmartPtr<OdDb2dPolyline>;
