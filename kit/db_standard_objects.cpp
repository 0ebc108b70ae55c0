#include "kit/db_standard_objects.h"

#include <numbers>

#include "kit/db_database.h"
#include "kit/dwg_object_type.h"
#include "kit/dwg_object_writer.h"

DwgObjectType OdDbMlineStyle::dwgType() const { return DwgType::kMlineStyle; }

// Two lines half a unit either side of the centre, by layer, open ends.
void OdDbMlineStyle::dwgOutFields(DwgObjectWriter& out) const {
  constexpr int16_t kLinetypeByLayer = 32767;
  DwgBitStream& data = out.data();
  data.writeTV(name_);
  data.writeTV("");  // description
  data.writeBS(0);   // flags
  data.writeCMC(OdDbEntity::kByLayer);
  data.writeBD(std::numbers::pi / 2);
  data.writeBD(std::numbers::pi / 2);
  data.writeRC(2);
  for (double offset : {0.5, -0.5}) {
    data.writeBD(offset);
    data.writeCMC(OdDbEntity::kByLayer);
    data.writeBS(kLinetypeByLayer);
  }
}

DwgObjectType OdDbPlaceHolder::dwgType() const { return dwgClassType(DwgClass::kPlaceHolder); }

void OdDbPlaceHolder::dwgOutFields(DwgObjectWriter&) const {}

DwgObjectType OdDbLayout::dwgType() const { return dwgClassType(DwgClass::kLayout); }

// Plot settings of a layout that was never set up for a plotter, then the
// layout: its tab, limits, UCS and extents.
void OdDbLayout::dwgOutFields(DwgObjectWriter& out) const {
  constexpr uint16_t kModelPlotFlags = 1712;
  constexpr uint16_t kPaperPlotFlags = 688;
  constexpr uint16_t kPaperUnitsInches = 0;
  constexpr uint16_t kPlotDisplay = 0;
  constexpr uint16_t kPlotLayout = 5;
  constexpr uint16_t kScaleToFit = 0;
  constexpr uint16_t kScaleOneToOne = 16;
  DwgBitStream& data = out.data();
  data.writeTV("");  // page setup name
  data.writeTV(isModelLayout() ? "none_device" : "None");  // no plotter
  data.writeBS(isModelLayout() ? kModelPlotFlags : kPaperPlotFlags);
  for (int i = 0; i < 4; ++i) data.writeBD(0.0);  // margins
  data.writeBD(0.0);  // paper width
  data.writeBD(0.0);  // paper height
  data.writeTV("");   // canonical media name
  data.write2BD({0, 0});  // plot origin
  data.writeBS(kPaperUnitsInches);
  data.writeBS(0);  // no rotation
  data.writeBS(isModelLayout() ? kPlotDisplay : kPlotLayout);
  data.write2BD({0, 0});  // window lower left
  data.write2BD({0, 0});  // window upper right
  data.writeTV("");       // plot view name
  data.writeBD(1.0);      // paper units
  data.writeBD(1.0);      // drawing units
  data.writeTV("");       // plot style sheet
  data.writeBS(isModelLayout() ? kScaleToFit : kScaleOneToOne);
  data.writeBD(1.0);      // scale factor
  data.write2BD({0, 0});  // paper image origin

  data.writeTV(name_);
  data.writeBS(static_cast<uint16_t>(tabOrder_));
  data.writeBS(1);  // linetype scale follows the viewport
  data.write3BD(OdGePoint3d{});          // insertion base
  data.write2RD({0, 0});                 // limits
  data.write2RD({12, 9});
  data.write3BD(OdGePoint3d{});          // UCS origin
  data.write3BD(OdGeVector3d{1, 0, 0});  // UCS x axis
  data.write3BD(OdGeVector3d{0, 1, 0});  // UCS y axis
  data.writeBD(0.0);                     // elevation
  data.writeBS(0);                       // not an orthographic UCS
  data.write3BD(OdGePoint3d{1e20, 1e20, 1e20});     // extents of an empty layout
  data.write3BD(OdGePoint3d{-1e20, -1e20, -1e20});
  out.handle(DwgRef::kSoftPointer, blockRecordId_);
  out.handle(DwgRef::kSoftPointer, isModelLayout() ? database()->getActiveViewportId() : OdDbObjectId());
  out.handle(DwgRef::kHardPointer, nullptr);  // base UCS
  out.handle(DwgRef::kHardPointer, nullptr);  // named UCS
  // One null reference more: some readers take a layout's references for a
  // table record's, with an external-reference handle among them, and read
  // one past the named UCS. Readers that know the layout stop before it.
  out.handle(DwgRef::kSoftPointer, nullptr);
}
