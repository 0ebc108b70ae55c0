// Non-graphical objects that every drawing carries in its named-object
// dictionary: the Standard multiline style, the layouts and the plot style
// name placeholder.
#pragma once

#include "kit/db_object.h"

class OdDbMlineStyle : public OdDbObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbMlineStyle)
  void setName(const OdString& name) { name_ = name; }
  const OdString& name() const { return name_; }
  DwgObjectType dwgType() const override;
  void dwgOutFields(DwgObjectWriter& out) const override;

 private:
  OdString name_;
};

class OdDbPlaceHolder : public OdDbObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbPlaceHolder)
  DwgObjectType dwgType() const override;
  void dwgOutFields(DwgObjectWriter& out) const override;
};

// A layout with its plot settings; Model is bound to model space, the
// paper-space layout to paper space.
class OdDbLayout : public OdDbObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbLayout)
  void setLayoutName(const OdString& name) { name_ = name; }
  const OdString& getLayoutName() const { return name_; }
  void setTabOrder(int order) { tabOrder_ = order; }
  int getTabOrder() const { return tabOrder_; }
  void setBlockTableRecordId(OdDbObjectId id) { blockRecordId_ = id; }
  OdDbObjectId getBlockTableRecordId() const { return blockRecordId_; }
  bool isModelLayout() const { return tabOrder_ == 0; }

  DwgObjectType dwgType() const override;
  void dwgOutFields(DwgObjectWriter& out) const override;

 private:
  OdString name_;
  int tabOrder_ = 0;
  OdDbObjectId blockRecordId_;
};
