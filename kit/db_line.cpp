/*
 * A line's end points are written in the file's compact form, and its extents grow by both end
 * points.
 */
#include "kit/db_line.h"

#include "kit/dwg_object_type.h"
#include "kit/dwg_object_writer.h"

DwgObjectType OdDbLine::dwgType() const { return DwgType::kLine; }

void OdDbLine::dwgOutFields(DwgObjectWriter& out) const {
  DwgBitStream& data = out.data();
  // Only when both z values are exactly zero are they left out of the file.
  const bool flat = start_.z == 0.0 && end_.z == 0.0;
  data.writeB(flat);
  data.writeRD(start_.x);
  // Each end coordinate is written against the start's as its default, so every pair is written
  // start first.
  data.writeDD(end_.x, start_.x);
  data.writeRD(start_.y);
  data.writeDD(end_.y, start_.y);
  if (!flat) {
    data.writeRD(start_.z);
    data.writeDD(end_.z, start_.z);
  }
  // Thickness 0 and extrusion (0,0,1) are written as constants.
  data.writeBT(0.0);
  data.writeBE(OdGeVector3d{0, 0, 1});
}

void OdDbLine::addToExtents(OdGeExtents3d& extents) const {
  extents.addPoint(start_);
  extents.addPoint(end_);
}
