// The MTEXT entity: multiline text laid out from its contents.
#pragma once

#include <optional>

#include "kit/db_object.h"

class OdDbMText : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDbMText)

  // Which point of the text's box the location is: the top left corner, or
  // the bottom left one, where the first line stands on its baseline.
  enum AttachmentPoint { kTopLeft = 1, kBottomLeft = 7 };

  void setContents(const OdString& contents);
  const OdString& contents() const { return contents_; }
  void setLocation(const OdGePoint3d& location) { location_ = location; }
  OdGePoint3d location() const { return location_; }
  void setTextHeight(double height);
  double textHeight() const { return textHeight_; }
  void setAttachment(AttachmentPoint attachment) { attachment_ = attachment; }
  AttachmentPoint attachment() const { return attachment_; }
  // The direction of the text's lines in the drawing plane, a unit vector.
  void setDirection(const OdGeVector3d& direction) { direction_ = direction; }
  OdGeVector3d direction() const { return direction_; }
  void setTextStyle(OdDbObjectId style) { textStyle_ = style; }
  OdDbObjectId textStyle() const { return textStyle_; }

  // The width and height that the laid-out characters take.
  double actualWidth() const;
  double actualHeight() const { return textHeight_; }

  DwgObjectType dwgType() const override;
  void dwgOutFields(DwgObjectWriter& out) const override;
  void addToExtents(OdGeExtents3d& extents) const override;

 private:
  OdString contents_;
  OdGePoint3d location_;
  double textHeight_ = 0.2;
  AttachmentPoint attachment_ = kTopLeft;
  OdGeVector3d direction_{1, 0, 0};
  mutable std::optional<double> actualWidth_;
  OdDbObjectId textStyle_;
};
using OdDbMTextPtr = OdSmartPtr<OdDbMText>;
