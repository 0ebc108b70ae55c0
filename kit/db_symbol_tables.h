// Symbol tables (the table control objects) and their records.
#pragma once

#include <vector>

#include "kit/db_object.h"

// Forward declarations, so the header needs no definitions of these classes.
class OdDbSymbolTableRecord;
class OdDbBlockBegin;
class OdDbBlockEnd;

// Base of every table control object. It keeps its records in the order add took them and writes
// them as soft-owner handles.
class OdDbSymbolTable : public OdDbObject {
 public:
  ODRX_DECLARE_CAST(OdDbSymbolTable)

  OdDbObjectId getAt(const OdString& name) const;
  // Depends on getAt returning a null id when no record has exactly this name.
  bool has(const OdString& name) const { return !getAt(name).isNull(); }
  // Takes the record into the table and into the database.
  OdDbObjectId add(OdDbSymbolTableRecord* record);

  // Holds raw pointers in add order. Records reach this list only through add, after the database
  // has accepted them.
  const std::vector<OdDbSymbolTableRecord*>& records() const { return records_; }
  void dwgOutFields(DwgObjectWriter& out) const override;

 protected:
  // Protected, so only concrete tables are created.
  OdDbSymbolTable() = default;
  // Records the file lists apart from the others (model and paper space).
  virtual bool isListedRecord(const OdDbSymbolTableRecord*) const { return true; }
  // Writes whatever follows the listed records. The default writes nothing. The block and linetype
  // tables write their unlisted records here, and the dimension style table writes a zero count
  // byte.
  virtual void dwgOutTrailingHandles(DwgObjectWriter&) const {}

 private:
  std::vector<OdDbSymbolTableRecord*> records_;
};

// Base of every table entry. The name is what the table uses to find it and to reject duplicates.
class OdDbSymbolTableRecord : public OdDbObject {
 public:
  ODRX_DECLARE_CAST(OdDbSymbolTableRecord)

  const OdString& getName() const { return name_; }
  void setName(const OdString& name) { name_ = name; }

 protected:
  // Protected, so only concrete record kinds are created.
  OdDbSymbolTableRecord() = default;
  // Name and external-reference fields, common to every record.
  void dwgOutRecordName(DwgObjectWriter& out) const;

 private:
  OdString name_;
};

// Declares a table control class whose only content is its list of records.
#define KIT_DECLARE_TABLE(ClassName)           \
  class ClassName : public OdDbSymbolTable {   \
   public:                                     \
    ODRX_DECLARE_MEMBERS(ClassName)            \
    DwgObjectType dwgType() const override;    \
  };                                           \
  using ClassName##Ptr = OdSmartPtr<ClassName>;

// Each of these tables lists every record and writes nothing after the list.
KIT_DECLARE_TABLE(OdDbLayerTable)
KIT_DECLARE_TABLE(OdDbTextStyleTable)
KIT_DECLARE_TABLE(OdDbViewTable)
KIT_DECLARE_TABLE(OdDbUCSTable)
KIT_DECLARE_TABLE(OdDbViewportTable)
KIT_DECLARE_TABLE(OdDbRegAppTable)
KIT_DECLARE_TABLE(OdDbViewportEntityTable)

class OdDbBlockTable : public OdDbSymbolTable {
 public:
  ODRX_DECLARE_MEMBERS(OdDbBlockTable)
  OdDbObjectId getModelSpaceId() const;
  OdDbObjectId getPaperSpaceId() const;
  DwgObjectType dwgType() const override;

 protected:
  // Model and paper space are left out of the count and the list. They are written afterwards as
  // hard-owner handles, and both calls need the table to be in a database.
  bool isListedRecord(const OdDbSymbolTableRecord* record) const override;
  void dwgOutTrailingHandles(DwgObjectWriter& out) const override;
};
using OdDbBlockTablePtr = OdSmartPtr<OdDbBlockTable>;

class OdDbLinetypeTable : public OdDbSymbolTable {
 public:
  ODRX_DECLARE_MEMBERS(OdDbLinetypeTable)
  DwgObjectType dwgType() const override;

 protected:
  // The ByBlock and ByLayer linetypes are treated the same way, using ids taken from the database.
  bool isListedRecord(const OdDbSymbolTableRecord* record) const override;
  void dwgOutTrailingHandles(DwgObjectWriter& out) const override;
};
using OdDbLinetypeTablePtr = OdSmartPtr<OdDbLinetypeTable>;

class OdDbDimStyleTable : public OdDbSymbolTable {
 public:
  ODRX_DECLARE_MEMBERS(OdDbDimStyleTable)
  DwgObjectType dwgType() const override;

 protected:
  void dwgOutTrailingHandles(DwgObjectWriter& out) const override;
};
using OdDbDimStyleTablePtr = OdSmartPtr<OdDbDimStyleTable>;

// A block definition. It holds its entities in append order and refers to its begin and end
// markers and its layout.
class OdDbBlockTableRecord : public OdDbSymbolTableRecord {
 public:
  ODRX_DECLARE_MEMBERS(OdDbBlockTableRecord)
  ~OdDbBlockTableRecord() override;

  // Model space owns the entity from here on; it gets its handle now.
  OdDbObjectId appendOdDbEntity(OdDbEntity* entity);
  // Returns a new vector of ids, in the same order as entities().
  std::vector<OdDbObjectId> entityIds() const;
  const std::vector<OdDbEntity*>& entities() const { return entities_; }

  // Both markers are written as hard-owner handles, and either is written as a null reference
  // while unset.
  void setBlockEnds(OdDbBlockBegin* begin, OdDbBlockEnd* end) { blockBegin_ = begin; blockEnd_ = end; }
  OdDbObjectId layoutId() const { return layoutId_; }
  void setLayoutId(OdDbObjectId id) { layoutId_ = id; }

  DwgObjectType dwgType() const override;
  void dwgOutFields(DwgObjectWriter& out) const override;

 private:
  // The first and last entries are written as the block's first and last entity references, and
  // both are null when the block is empty.
  std::vector<OdDbEntity*> entities_;
  OdDbBlockBegin* blockBegin_ = nullptr;
  OdDbBlockEnd* blockEnd_ = nullptr;
  OdDbObjectId layoutId_;
};
using OdDbBlockTableRecordPtr = OdSmartPtr<OdDbBlockTableRecord>;

class OdDbLayerTableRecord : public OdDbSymbolTableRecord {
 public:
  ODRX_DECLARE_MEMBERS(OdDbLayerTableRecord)
  void setColorIndex(uint16_t index) { colorIndex_ = index; }
  uint16_t colorIndex() const { return colorIndex_; }
  void setLinetypeObjectId(OdDbObjectId id) { linetypeId_ = id; }
  OdDbObjectId linetypeObjectId() const { return linetypeId_; }
  void setPlotStyleNameId(OdDbObjectId id) { plotStyleNameId_ = id; }

  DwgObjectType dwgType() const override;
  void dwgOutFields(DwgObjectWriter& out) const override;

 private:
  // Color index 7 unless setColorIndex is called. It is written as the layer's color.
  uint16_t colorIndex_ = 7;
  OdDbObjectId linetypeId_;
  OdDbObjectId plotStyleNameId_;
};
using OdDbLayerTableRecordPtr = OdSmartPtr<OdDbLayerTableRecord>;

class OdDbLinetypeTableRecord : public OdDbSymbolTableRecord {
 public:
  ODRX_DECLARE_MEMBERS(OdDbLinetypeTableRecord)
  void setComments(const OdString& text) { comments_ = text; }
  const OdString& comments() const { return comments_; }

  DwgObjectType dwgType() const override;
  void dwgOutFields(DwgObjectWriter& out) const override;

 private:
  OdString comments_;
};
using OdDbLinetypeTableRecordPtr = OdSmartPtr<OdDbLinetypeTableRecord>;

class OdDbTextStyleTableRecord : public OdDbSymbolTableRecord {
 public:
  ODRX_DECLARE_MEMBERS(OdDbTextStyleTableRecord)
  void setFileName(const OdString& name) { fileName_ = name; }
  const OdString& fileName() const { return fileName_; }

  DwgObjectType dwgType() const override;
  void dwgOutFields(DwgObjectWriter& out) const override;

 private:
  // Font file name written for the style unless setFileName changes it.
  OdString fileName_ = "txt";
};
using OdDbTextStyleTableRecordPtr = OdSmartPtr<OdDbTextStyleTableRecord>;

class OdDbDimStyleTableRecord : public OdDbSymbolTableRecord {
 public:
  ODRX_DECLARE_MEMBERS(OdDbDimStyleTableRecord)
  void setDimtxsty(OdDbObjectId textStyle) { textStyleId_ = textStyle; }

  DwgObjectType dwgType() const override;
  void dwgOutFields(DwgObjectWriter& out) const override;

 private:
  OdDbObjectId textStyleId_;
};
using OdDbDimStyleTableRecordPtr = OdSmartPtr<OdDbDimStyleTableRecord>;

class OdDbRegAppTableRecord : public OdDbSymbolTableRecord {
 public:
  ODRX_DECLARE_MEMBERS(OdDbRegAppTableRecord)
  DwgObjectType dwgType() const override;
  void dwgOutFields(DwgObjectWriter& out) const override;
};
using OdDbRegAppTableRecordPtr = OdSmartPtr<OdDbRegAppTableRecord>;

class OdDbViewportTableRecord : public OdDbSymbolTableRecord {
 public:
  ODRX_DECLARE_MEMBERS(OdDbViewportTableRecord)
  void setCenterPoint(const OdGePoint2d& center) { center_ = center; }
  void setHeight(double height) { height_ = height; }
  void setWidth(double width) { width_ = width; }
  OdGePoint2d centerPoint() const { return center_; }
  double height() const { return height_; }
  double width() const { return width_; }

  DwgObjectType dwgType() const override;
  void dwgOutFields(DwgObjectWriter& out) const override;

 private:
  // The center is half the default width and height, so the view spans (0,0) to (12.5134, 9).
  OdGePoint2d center_{6.2567, 4.5};
  double height_ = 9.0;
  double width_ = 12.5134;
};
using OdDbViewportTableRecordPtr = OdSmartPtr<OdDbViewportTableRecord>;

using OdDbSymbolTablePtr = OdSmartPtr<OdDbSymbolTable>;
