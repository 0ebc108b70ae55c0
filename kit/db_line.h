// The LINE entity.
#pragma once

#include "kit/db_object.h"

// Keeps only its two end points; thickness and extrusion are not stored but written as constants.
class OdDbLine : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDbLine)

  void setStartPoint(const OdGePoint3d& point) { start_ = point; }
  void setEndPoint(const OdGePoint3d& point) { end_ = point; }
  OdGePoint3d startPoint() const { return start_; }
  OdGePoint3d endPoint() const { return end_; }

  // Written and measured from the two end points alone.
  DwgObjectType dwgType() const override;
  void dwgOutFields(DwgObjectWriter& out) const override;
  void addToExtents(OdGeExtents3d& extents) const override;

 private:
  OdGePoint3d start_;
  OdGePoint3d end_;
};
using OdDbLinePtr = OdSmartPtr<OdDbLine>;
