// The 2D polyline entity (POLYLINE_2D) and its vertices (VERTEX_2D).
//
// A polyline keeps its vertices as compact records of its own (position,
// flags), not as objects: a drawing of curves holds millions of them. The
// drawing file still carries each vertex, and the SEQEND that closes the
// list, as an entity of its own; their handles follow the polyline's.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "kit/db_object.h"
#include "kit/object_pool.h"

class DwgBitStream;

// A vertex being made: its type and position are copied into the polyline
// it is appended to.
class OdDb2dVertex : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDb2dVertex)
  // A vertex is made for every point of every curve: they reuse one
  // another's place.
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

  // The fields of a vertex in the drawing file.
  static void writeFields(DwgBitStream& data, uint8_t flags, const OdGePoint3d& position);

 private:
  uint8_t flags_ = 0;
  OdGePoint3d position_;
};
using OdDb2dVertexPtr = OdSmartPtr<OdDb2dVertex>;

class OdDb2dPolyline : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDb2dPolyline)
  static void* operator new(size_t size) { return PooledAllocation<OdDb2dPolyline>::allocate(size); }
  static void operator delete(void* object, size_t size) {
    PooledAllocation<OdDb2dPolyline>::deallocate(object, size);
  }

  // One vertex as the polyline holds it.
  class Vertex {
   public:
    Vertex(const OdDb2dPolyline& polyline, size_t index) : polyline_(&polyline), index_(index) {}
    OdGePoint3d position() const { return polyline_->vertexPosition(index_); }
    uint8_t flags() const { return polyline_->vertexFlags()[index_]; }
    OdDb::Vertex2dType vertexType() const;
    uint16_t colorIndex() const { return polyline_->vertexColor_; }

   private:
    const OdDb2dPolyline* polyline_;
    size_t index_;
  };

  // The vertices in order, as values.
  class VertexList {
   public:
    class Iterator {
     public:
      Iterator(const OdDb2dPolyline& polyline, size_t index) : polyline_(&polyline), index_(index) {}
      Vertex operator*() const { return Vertex(*polyline_, index_); }
      Iterator& operator++() {
        ++index_;
        return *this;
      }
      bool operator==(const Iterator& other) const { return index_ == other.index_; }

     private:
      const OdDb2dPolyline* polyline_;
      size_t index_;
    };

    explicit VertexList(const OdDb2dPolyline& polyline) : polyline_(polyline) {}
    size_t size() const { return polyline_.vertexCount_; }
    bool empty() const { return size() == 0; }
    Vertex operator[](size_t index) const { return Vertex(polyline_, index); }
    Iterator begin() const { return Iterator(polyline_, 0); }
    Iterator end() const { return Iterator(polyline_, size()); }

   private:
    const OdDb2dPolyline& polyline_;
  };

  void setPolyType(OdDb::Poly2dType type) { polyType_ = type; }
  OdDb::Poly2dType polyType() const { return polyType_; }
  // Room for this many vertices in all, taken at once.
  void reserveVertices(size_t count);
  // Copies the vertex's type and position; the vertex takes the polyline's
  // colour, and the vertices of a polyline share one colour. Vertices are
  // appended before the polyline goes into a database, whose handles for
  // them follow the polyline's. The id returned is null.
  OdDbObjectId appendVertex(const OdDb2dVertex* vertex);
  VertexList vertices() const { return VertexList(*this); }

  // The polyline flags (4 spline-fit) and curve type (6 cubic) of the file.
  uint16_t flags() const;
  uint16_t curveType() const;

  DwgObjectType dwgType() const override;
  void dwgOutFields(DwgObjectWriter& out) const override;
  void addToExtents(OdGeExtents3d& extents) const override;
  // The vertices, then the sequence end.
  uint32_t numHeldEntities() const override { return vertexCount_ + 1; }
  DwgHeldEntity heldEntity(uint32_t index) const override;
  void dwgOutHeldFields(DwgObjectWriter& out, uint32_t index) const override;

 protected:
  void setSubentColorIndex(uint16_t index) override;

 private:
  OdGePoint3d vertexPosition(size_t index) const;
  OdGePoint2d* vertexXy() const { return reinterpret_cast<OdGePoint2d*>(vertexData_.get()); }
  uint8_t* vertexFlags() const {
    return reinterpret_cast<uint8_t*>(vertexData_.get()) + sizeof(OdGePoint2d) * vertexCapacity_;
  }

  // One block for the vertices: room for vertexCapacity_ x and y pairs,
  // then as many flags.
  std::unique_ptr<std::byte[]> vertexData_;
  uint32_t vertexCount_ = 0;
  uint32_t vertexCapacity_ = 0;
  // Empty while every vertex lies at z = 0, as a 2D polyline's do.
  std::vector<double> vertexZ_;
  uint16_t vertexColor_ = kByLayer;
  uint16_t seqendColor_ = kByLayer;
  OdDb::Poly2dType polyType_ = OdDb::k2dSimplePoly;
};
using OdDb2dPolylinePtr = OdSmartPtr<OdDb2dPolyline>;
