#include "kit/db_mtext.h"

#include <cmath>

#include "kit/db_database.h"
#include "kit/dwg_object_type.h"
#include "kit/dwg_object_writer.h"
#include "kit/text_layout.h"

void OdDbMText::setContents(const OdString& contents) {
  contents_ = contents;
  actualWidth_.reset();
}

void OdDbMText::setTextHeight(double height) {
  // Text needs a height above zero. A NaN or infinite height is kept: the
  // caller judges such an entity before it reaches a drawing, as the
  // engine's append does.
  if (height <= 0) throw OdError(eInvalidInput);
  textHeight_ = height;
  actualWidth_.reset();
}

double OdDbMText::actualWidth() const {
  if (!actualWidth_) actualWidth_ = MeasureMTextWidth(contents_, textHeight_);
  return *actualWidth_;
}

DwgObjectType OdDbMText::dwgType() const { return DwgType::kMText; }

void OdDbMText::dwgOutFields(DwgObjectWriter& out) const {
  constexpr uint16_t kLeftToRight = 1;
  constexpr uint16_t kLineSpacingAtLeast = 1;
  DwgBitStream& data = out.data();
  data.write3BD(location_);
  data.write3BD(OdGeVector3d{0, 0, 1});
  data.write3BD(direction());
  data.writeBD(0.0);  // no reference width: the text does not wrap
  data.writeBD(textHeight_);
  data.writeBS(attachment());
  data.writeBS(kLeftToRight);
  data.writeBD(actualHeight());
  data.writeBD(actualWidth());
  data.writeTV(contents_);
  data.writeBS(kLineSpacingAtLeast);
  data.writeBD(1.0);  // line spacing factor
  data.writeB(false);
  out.handle(DwgRef::kHardPointer, textStyle_.isNull() && database() ? database()->getTextStyleStandardId()
                                                                     : textStyle_);
}

void OdDbMText::addToExtents(OdGeExtents3d& extents) const {
  // The box of the laid-out text: along the direction from the location, up
  // from it (bottom attachment) or down (top attachment).
  const double width = actualWidth();
  const double height = attachment_ == kBottomLeft ? actualHeight() : -actualHeight();
  const OdGeVector3d up{-direction_.y, direction_.x, 0};
  for (double along : {0.0, width})
    for (double across : {0.0, height})
      extents.addPoint({location_.x + along * direction_.x + across * up.x,
                        location_.y + along * direction_.y + across * up.y, location_.z});
}
