/*
 * A hatch owns its boundary loops' edges and builds both its file fields and its extents from
 * them. appendLoop admits only line segments, so dwgOutFields and addToExtents cast every edge to
 * a line without checking. Whether the hatch is solid is judged by the pattern name alone, and
 * evaluateHatch does nothing.
 */
#include "kit/db_hatch.h"

#include "kit/dwg_object_type.h"
#include "kit/dwg_object_writer.h"

void OdDbHatch::setPattern(HatchPatternType type, const OdString& name) {
  patternType_ = type;
  patternName_ = name;
}

void OdDbHatch::appendLoop(int loopType, const EdgeArray& edges) {
  Loop loop;
  loop.type = loopType;
  bool allLines = true;
  // Each edge goes into the local loop's unique_ptr before it is checked, so when the loop throws,
  // all of its edges are freed, including those already taken.
  for (OdGeCurve2d* edge : edges) {
    loop.edges.emplace_back(edge);
    if (!dynamic_cast<OdGeLineSeg2d*>(edge)) allLines = false;
  }
  // This throws before the push, so loops_ is unchanged when the loop is refused.
  if (!allLines) throw OdError(eNotImplementedYet, "Only line edges are supported in hatch loops");
  loops_.push_back(std::move(loop));
}

// A solid fill needs no pattern lines: the boundary is written as given.
void OdDbHatch::evaluateHatch() {}

DwgObjectType OdDbHatch::dwgType() const { return DwgType::kHatch; }

void OdDbHatch::dwgOutFields(DwgObjectWriter& out) const {
  constexpr uint8_t kLineEdge = 1;
  DwgBitStream& data = out.data();
  data.writeBD(elevation_);
  data.write3BD(normal_);
  data.writeTV(patternName_);
  // The solid flag comes from the name, so setPattern(kUserDefined, "SOLID") is still written as
  // solid.
  data.writeB(isSolidFill());
  data.writeB(associative_);
  data.writeBL(static_cast<uint32_t>(loops_.size()));
  for (const Loop& loop : loops_) {
    data.writeBL(static_cast<uint32_t>(loop.type));
    data.writeBL(static_cast<uint32_t>(loop.edges.size()));
    for (const auto& edge : loop.edges) {
      // This cast holds only because appendLoop refuses every edge that is not a line.
      const auto& line = static_cast<const OdGeLineSeg2d&>(*edge);
      // Each edge carries the line edge type, then its two end points as raw 2D doubles.
      data.writeRC(kLineEdge);
      data.write2RD(line.startPoint());
      data.write2RD(line.endPoint());
    }
    data.writeBL(0);  // no boundary objects
  }
  data.writeBS(static_cast<uint16_t>(hatchStyle_));
  data.writeBS(static_cast<uint16_t>(patternType_));
  // Only a patterned hatch gets angle, scale and a zero count of pattern lines.
  if (!isSolidFill()) {
    data.writeBD(0.0);  // pattern angle
    data.writeBD(1.0);  // pattern scale
    data.writeB(false);
    data.writeBS(0);    // no pattern lines
  }
  data.writeBL(0);  // no seed points
}

void OdDbHatch::addToExtents(OdGeExtents3d& extents) const {
  for (const Loop& loop : loops_)
    for (const auto& edge : loop.edges) {
      const auto& line = static_cast<const OdGeLineSeg2d&>(*edge);
      // Points are placed at z equal to the elevation; the normal is not used.
      extents.addPoint({line.startPoint().x, line.startPoint().y, elevation_});
      extents.addPoint({line.endPoint().x, line.endPoint().y, elevation_});
    }
}
