/*
 * A 2D polyline keeps its vertices in one byte block (xy pairs, then one flag byte each) and keeps
 * z values only once some vertex is off z = 0. The handles of the vertices and of the sequence end
 * are not stored but computed as handle()+1 to handle()+count+1, which is why appendVertex is
 * refused once the polyline is resident. For the file, the polyline writes its own fields with
 * first, last and sequence end handles, then each held entity through heldEntity and
 * dwgOutHeldFields.
 */
#include "kit/db_polyline2d.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "kit/dwg_object_type.h"
#include "kit/dwg_object_writer.h"

namespace {

constexpr uint8_t kSplineFitVertex = 8;
constexpr uint8_t kSplineControlVertex = 16;
constexpr uint8_t kCurveFitVertex = 1;

constexpr uint16_t kCurveFitPolyline = 2;
constexpr uint16_t kSplineFitPolyline = 4;

constexpr size_t kFirstVertexRoom = 16;

// With several bits set, spline control wins over spline fit, and spline fit over curve fit; for
// example, flags 9 give a spline fit vertex.
OdDb::Vertex2dType vertexTypeOf(uint8_t flags) {
  if (flags & kSplineControlVertex) return OdDb::k2dSplineCtlVertex;
  if (flags & kSplineFitVertex) return OdDb::k2dSplineFitVertex;
  if (flags & kCurveFitVertex) return OdDb::k2dCurveFitVertex;
  return OdDb::k2dVertex;
}

}  // namespace

void OdDb2dVertex::setVertexType(OdDb::Vertex2dType type) {
  // Only the three type bits are cleared; any other flag bits stay.
  flags_ &= static_cast<uint8_t>(~(kCurveFitVertex | kSplineFitVertex | kSplineControlVertex));
  switch (type) {
    case OdDb::k2dVertex: break;
    case OdDb::k2dSplineCtlVertex: flags_ |= kSplineControlVertex; break;
    case OdDb::k2dSplineFitVertex: flags_ |= kSplineFitVertex; break;
    case OdDb::k2dCurveFitVertex: flags_ |= kCurveFitVertex; break;
  }
}

OdDb::Vertex2dType OdDb2dVertex::vertexType() const { return vertexTypeOf(flags_); }

DwgObjectType OdDb2dVertex::dwgType() const { return DwgType::kVertex2d; }

void OdDb2dVertex::dwgOutFields(DwgObjectWriter& out) const { writeFields(out.data(), flags_, position_); }

void OdDb2dVertex::writeFields(DwgBitStream& data, uint8_t flags, const OdGePoint3d& position) {
  data.writeRC(flags);
  data.write3BD(position);
  data.writeBD(0.0);  // start width
  data.writeBD(0.0);  // end width
  data.writeBD(0.0);  // bulge
  data.writeBD(0.0);  // tangent direction
}

void OdDb2dVertex::addToExtents(OdGeExtents3d& extents) const { extents.addPoint(position_); }

OdDb::Vertex2dType OdDb2dPolyline::Vertex::vertexType() const { return vertexTypeOf(flags()); }

void OdDb2dPolyline::reserveVertices(size_t count) {
  // Capacity never shrinks.
  if (count <= vertexCapacity_) return;
  // Capacity is kept in 32 bits.
  if (count > UINT32_MAX) throw OdError(eOutOfMemory);
  auto data = std::make_unique_for_overwrite<std::byte[]>((sizeof(OdGePoint2d) + 1) * count);
  if (vertexCount_ > 0) {
    std::memcpy(data.get(), vertexXy(), sizeof(OdGePoint2d) * vertexCount_);
    // The flags must move because their offset depends on capacity; growing from 16 to 32 moves
    // them from 16 to 32 points' worth of bytes.
    std::memcpy(data.get() + sizeof(OdGePoint2d) * count, vertexFlags(), vertexCount_);
  }
  vertexData_ = std::move(data);
  vertexCapacity_ = static_cast<uint32_t>(count);
}

OdDbObjectId OdDb2dPolyline::appendVertex(const OdDb2dVertex* vertex) {
  if (!vertex) throw OdError(eNullObjectPointer);
  // The database has given out the handles after the polyline's.
  if (database()) throw OdError(eInvalidContext, "Vertices are appended before the polyline joins a database");
  // A spline polyline has a dozen vertices or more: skip the smallest steps.
  if (vertexCount_ == vertexCapacity_) reserveVertices(std::max<size_t>(kFirstVertexRoom, 2 * size_t{vertexCount_}));
  const OdGePoint3d position = vertex->position();
  vertexXy()[vertexCount_] = {position.x, position.y};
  vertexFlags()[vertexCount_] = vertex->flags();
  ++vertexCount_;
  // Kept bit for bit: a z of -0 is kept too.
  if (!vertexZ_.empty() || std::bit_cast<uint64_t>(position.z) != 0) {
    // The first nonzero z fills zeros for the earlier vertices; for example, a third vertex at z 5
    // gives 0, 0, 5, and from then on every vertex pushes its z.
    vertexZ_.resize(vertexCount_ - 1, 0.0);
    vertexZ_.push_back(position.z);
  }
  // Each append resets the vertex colour to the polyline's current colour.
  vertexColor_ = colorIndex();
  return {};
}

OdGePoint3d OdDb2dPolyline::vertexPosition(size_t index) const {
  const OdGePoint2d& xy = vertexXy()[index];
  // An empty z list means every vertex lies at z 0.
  return {xy.x, xy.y, vertexZ_.empty() ? 0.0 : vertexZ_[index]};
}

uint16_t OdDb2dPolyline::flags() const {
  switch (polyType_) {
    case OdDb::k2dFitCurvePoly: return kCurveFitPolyline;
    case OdDb::k2dQuadSplinePoly:
    // Both spline kinds share flag 4; curveType tells them apart (5 quadratic, 6 cubic).
    case OdDb::k2dCubicSplinePoly: return kSplineFitPolyline;
    default: return 0;
  }
}

uint16_t OdDb2dPolyline::curveType() const {
  switch (polyType_) {
    case OdDb::k2dQuadSplinePoly: return 5;
    case OdDb::k2dCubicSplinePoly: return 6;
    default: return 0;
  }
}

void OdDb2dPolyline::setSubentColorIndex(uint16_t index) {
  vertexColor_ = index;
  seqendColor_ = index;
}

DwgObjectType OdDb2dPolyline::dwgType() const { return DwgType::kPolyline2d; }

// The vertices link to each other, as AutoCAD writes them: the first has no
// previous, the last no next, and the sequence end links to nothing.
DwgHeldEntity OdDb2dPolyline::heldEntity(uint32_t index) const {
  const size_t count = vertexCount_;
  // Any index at or past the count is the sequence end.
  if (index >= count) return {DwgType::kSeqEnd, seqendColor_, 0, 0};
  // For handle 100 with three vertices: vertex 0 is 101 (previous 0, next 102), vertex 2 is 103
  // (previous 102, next 0), and the sequence end is 104.
  const uint64_t own = handle() + 1 + index;
  return {DwgType::kVertex2d, vertexColor_, index > 0 ? own - 1 : 0, index + 1 < count ? own + 1 : 0};
}

void OdDb2dPolyline::dwgOutHeldFields(DwgObjectWriter& out, uint32_t index) const {
  // The sequence end writes no fields here.
  if (index < vertexCount_) OdDb2dVertex::writeFields(out.data(), vertexFlags()[index], vertexPosition(index));
}

void OdDb2dPolyline::dwgOutFields(DwgObjectWriter& out) const {
  DwgBitStream& data = out.data();
  data.writeBS(flags());
  data.writeBS(curveType());
  data.writeBD(0.0);  // start width
  data.writeBD(0.0);  // end width
  data.writeBT(0.0);
  data.writeBD(0.0);  // elevation
  data.writeBE(OdGeVector3d{0, 0, 1});
  const uint64_t count = vertexCount_;
  // An empty polyline writes 0 for both first and last vertex, yet its sequence end is still
  // handle()+1; with handle 100 and three vertices, these are 101, 103 and 104.
  out.softHandleTo(DwgRef::kSoftPointer, count ? handle() + 1 : 0);      // first vertex
  out.softHandleTo(DwgRef::kSoftPointer, count ? handle() + count : 0);  // last vertex
  out.handleTo(DwgRef::kHardOwner, handle() + count + 1);            // sequence end
}

void OdDb2dPolyline::addToExtents(OdGeExtents3d& extents) const {
  for (size_t i = 0; i < vertexCount_; ++i) extents.addPoint(vertexPosition(i));
}
