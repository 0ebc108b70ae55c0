#include "kit/db_polyline2d.h"

#include "kit/db_database.h"
#include "kit/dwg_object_type.h"
#include "kit/dwg_object_writer.h"

namespace {

constexpr uint8_t kSplineFitVertex = 8;
constexpr uint8_t kSplineControlVertex = 16;
constexpr uint8_t kCurveFitVertex = 1;

constexpr uint16_t kCurveFitPolyline = 2;
constexpr uint16_t kSplineFitPolyline = 4;

constexpr size_t kFirstVertexRoom = 16;

}  // namespace

void OdDb2dVertex::setVertexType(OdDb::Vertex2dType type) {
  flags_ &= static_cast<uint8_t>(~(kCurveFitVertex | kSplineFitVertex | kSplineControlVertex));
  switch (type) {
    case OdDb::k2dVertex: break;
    case OdDb::k2dSplineCtlVertex: flags_ |= kSplineControlVertex; break;
    case OdDb::k2dSplineFitVertex: flags_ |= kSplineFitVertex; break;
    case OdDb::k2dCurveFitVertex: flags_ |= kCurveFitVertex; break;
  }
}

OdDb::Vertex2dType OdDb2dVertex::vertexType() const {
  if (flags_ & kSplineControlVertex) return OdDb::k2dSplineCtlVertex;
  if (flags_ & kSplineFitVertex) return OdDb::k2dSplineFitVertex;
  if (flags_ & kCurveFitVertex) return OdDb::k2dCurveFitVertex;
  return OdDb::k2dVertex;
}

DwgObjectType OdDb2dVertex::dwgType() const { return DwgType::kVertex2d; }

void OdDb2dVertex::dwgOutFields(DwgObjectWriter& out) const {
  DwgBitStream& data = out.data();
  data.writeRC(flags_);
  data.write3BD(position_);
  data.writeBD(0.0);  // start width
  data.writeBD(0.0);  // end width
  data.writeBD(0.0);  // bulge
  data.writeBD(0.0);  // tangent direction
}

void OdDb2dVertex::addToExtents(OdGeExtents3d& extents) const { extents.addPoint(position_); }

DwgObjectType OdDbSequenceEnd::dwgType() const { return DwgType::kSeqEnd; }

void OdDbSequenceEnd::dwgOutFields(DwgObjectWriter&) const {}

OdDb2dPolyline::OdDb2dPolyline() : seqend_(new OdDbSequenceEnd) { seqend_->addRef(); }

// Vertices and the sequence end that reached a database belong to it;
// the others go with the polyline.
OdDb2dPolyline::~OdDb2dPolyline() {
  for (OdDb2dVertex* vertex : vertices_) vertex->release();
  seqend_->release();
}

OdDbObjectId OdDb2dPolyline::appendVertex(OdDb2dVertex* vertex) {
  if (!vertex) throw OdError(eNullObjectPointer);
  vertex->addRef();
  // A spline polyline has a dozen vertices or more: skip the smallest steps.
  if (vertices_.empty()) vertices_.reserve(kFirstVertexRoom);
  vertices_.push_back(vertex);
  vertex->setColorIndex(colorIndex(), false);
  if (database()) database()->addObject(vertex, this);
  return vertex->objectId();
}

uint16_t OdDb2dPolyline::flags() const {
  switch (polyType_) {
    case OdDb::k2dFitCurvePoly: return kCurveFitPolyline;
    case OdDb::k2dQuadSplinePoly:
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

OdDbObject* OdDb2dPolyline::ownedObject(size_t index) const {
  return index < vertices_.size() ? static_cast<OdDbObject*>(vertices_[index]) : seqend_;
}

void OdDb2dPolyline::setSubentColorIndex(uint16_t index) {
  for (OdDb2dVertex* vertex : vertices_) vertex->setColorIndex(index, false);
  seqend_->setColorIndex(index, false);
}

DwgObjectType OdDb2dPolyline::dwgType() const { return DwgType::kPolyline2d; }

void OdDb2dPolyline::dwgOutFields(DwgObjectWriter& out) const {
  DwgBitStream& data = out.data();
  data.writeBS(flags());
  data.writeBS(curveType());
  data.writeBD(0.0);  // start width
  data.writeBD(0.0);  // end width
  data.writeBT(0.0);
  data.writeBD(0.0);  // elevation
  data.writeBE(OdGeVector3d{0, 0, 1});
  out.handle(DwgRef::kSoftPointer, vertices_.empty() ? nullptr : vertices_.front());
  out.handle(DwgRef::kSoftPointer, vertices_.empty() ? nullptr : vertices_.back());
  out.handle(DwgRef::kHardOwner, seqend_);
}

void OdDb2dPolyline::addToExtents(OdGeExtents3d& extents) const {
  for (const OdDb2dVertex* vertex : vertices_) extents.addPoint(vertex->position());
}
