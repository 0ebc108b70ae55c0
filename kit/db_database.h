// The drawing database: every object by handle, the standard tables and
// dictionaries, and the DWG writer's entry.
#pragma once

#include <ctime>
#include <memory>
#include <span>
#include <vector>

#include "kit/db_object.h"
#include "kit/host_services.h"

class DwgObjectWriter;
class OdStreamBuf;
class OdDbBlockTableRecord;

class OdDbDatabase : public OdDbObject {
 public:
  ODRX_DECLARE_CAST(OdDbDatabase)
  ~OdDbDatabase() override;

  OdDbHostAppServices* appServices() const { return appServices_; }
  OdDb::MeasurementValue getMEASUREMENT() const { return measurement_; }

  OdDbObjectId getBlockTableId() const { return ids_.blockTable; }
  OdDbObjectId getLayerTableId() const { return ids_.layerTable; }
  OdDbObjectId getTextStyleTableId() const { return ids_.textStyleTable; }
  OdDbObjectId getLinetypeTableId() const { return ids_.linetypeTable; }
  OdDbObjectId getViewTableId() const { return ids_.viewTable; }
  OdDbObjectId getUCSTableId() const { return ids_.ucsTable; }
  OdDbObjectId getViewportTableId() const { return ids_.viewportTable; }
  OdDbObjectId getRegAppTableId() const { return ids_.regAppTable; }
  OdDbObjectId getDimStyleTableId() const { return ids_.dimStyleTable; }
  OdDbObjectId getViewportEntityTableId() const { return ids_.viewportEntityTable; }
  OdDbObjectId getNamedObjectsDictionaryId() const { return ids_.namedObjects; }
  OdDbObjectId getGroupDictionaryId() const { return ids_.groupDictionary; }
  OdDbObjectId getMLStyleDictionaryId() const { return ids_.mlineStyleDictionary; }
  OdDbObjectId getLayoutDictionaryId() const { return ids_.layoutDictionary; }
  OdDbObjectId getPlotSettingsDictionaryId() const { return ids_.plotSettingsDictionary; }
  OdDbObjectId getPlotStyleNameDictionaryId() const { return ids_.plotStyleNameDictionary; }
  OdDbObjectId getModelSpaceId() const { return ids_.modelSpace; }
  OdDbObjectId getPaperSpaceId() const { return ids_.paperSpace; }
  OdDbObjectId getLayerZeroId() const { return ids_.layerZero; }
  OdDbObjectId getLinetypeByBlockId() const { return ids_.linetypeByBlock; }
  OdDbObjectId getLinetypeByLayerId() const { return ids_.linetypeByLayer; }
  OdDbObjectId getLinetypeContinuousId() const { return ids_.linetypeContinuous; }
  OdDbObjectId getTextStyleStandardId() const { return ids_.textStyleStandard; }
  OdDbObjectId getDimStyleStandardId() const { return ids_.dimStyleStandard; }
  OdDbObjectId getMLineStyleStandardId() const { return ids_.mlineStyleStandard; }
  OdDbObjectId getPlotStyleNormalId() const { return ids_.plotStyleNormal; }
  OdDbObjectId getActiveViewportId() const { return ids_.activeViewport; }
  OdDbObjectId getRegAppAcadId() const { return ids_.regAppAcad; }
  OdDbObjectId getModelLayoutId() const { return ids_.modelLayout; }
  OdDbObjectId getPaperLayoutId() const { return ids_.paperLayout; }

  // Writes the database as a drawing file; only DWG "AC1015" is written.
  void writeFile(OdStreamBuf* stream, OdDb::SaveType type, OdDb::DwgVersion version, bool saveThumbnailImage = false,
                 int dxfPrecision = 16);

  // Takes the object in: it gets the next handle and this database, the
  // entities it holds the handles after it, and the objects it owns follow.
  // The database holds one reference.
  OdDbObjectId addObject(OdDbObject* object, OdDbObject* owner);
  // The object of a handle, or null (also for a held entity's handle).
  OdDbObject* objectAt(uint64_t handle) const;
  // Every object in the order of their handles.
  std::span<OdDbObject* const> objects() const { return objects_; }
  // One past the last handle given out.
  uint64_t handseed() const { return handseed_; }
  // The fewest bytes the objects taken in take in the drawing file; an
  // object that would take it past the largest file is refused with the
  // error of a drawing too large.
  uint64_t fileBytesAtLeast() const { return fileBytesAtLeast_; }

  // Creation and last update times (local), set when the database is made
  // and when it is written.
  std::time_t creationTime() const { return created_; }

  DwgObjectType dwgType() const override;
  void dwgOutFields(DwgObjectWriter& out) const override;

 private:
  friend class OdDbHostAppServices;
  OdDbDatabase(OdDbHostAppServices* services, OdDb::MeasurementValue measurement);
  void createStandardContents();

  struct StandardIds {
    OdDbObjectId blockTable, layerTable, textStyleTable, linetypeTable, viewTable, ucsTable, viewportTable,
        regAppTable, dimStyleTable, viewportEntityTable;
    OdDbObjectId namedObjects, groupDictionary, mlineStyleDictionary, layoutDictionary, plotSettingsDictionary,
        plotStyleNameDictionary;
    OdDbObjectId modelSpace, paperSpace, layerZero, linetypeByBlock, linetypeByLayer, linetypeContinuous,
        textStyleStandard, dimStyleStandard, mlineStyleStandard, plotStyleNormal, activeViewport, regAppAcad,
        modelLayout, paperLayout;
  };

  OdDbHostAppServices* appServices_;
  OdDb::MeasurementValue measurement_;
  std::time_t created_;
  std::vector<OdDbObject*> objects_;
  uint64_t handseed_ = 1;
  uint64_t fileBytesAtLeast_ = 0;
  // Counts what objects taken in will take in the file.
  std::unique_ptr<DwgObjectWriter> sizeCounter_;
  StandardIds ids_;
};
