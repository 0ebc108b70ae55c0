// The BLOCK and ENDBLK entities that open and close every block record.
#pragma once

#include "kit/db_object.h"

class OdDbBlockBegin : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDbBlockBegin)
  DwgObjectType dwgType() const override;
  void dwgOutFields(DwgObjectWriter& out) const override;
  void addToExtents(OdGeExtents3d&) const override {}
};

class OdDbBlockEnd : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDbBlockEnd)
  DwgObjectType dwgType() const override;
  void dwgOutFields(DwgObjectWriter& out) const override;
  void addToExtents(OdGeExtents3d&) const override {}
};
