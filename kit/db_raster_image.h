// Raster images: the picture definition (IMAGEDEF), the reactor that ties
// an image to it (IMAGEDEF_REACTOR), the image entity (IMAGE) and the
// drawing's image display settings (RASTERVARIABLES).
#pragma once

#include <vector>

#include "kit/db_object.h"

class OdDbRasterImageDef : public OdDbObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbRasterImageDef)

  void setSourceFileName(const OdString& path) { sourceFileName_ = path; }
  const OdString& sourceFileName() const { return sourceFileName_; }
  // Finds the file through the database's host services and reads the
  // picture's size in pixels; eOk when it could be read.
  OdResult load(bool modifyDatabase = true);
  bool isLoaded() const { return loaded_; }
  OdGeVector2d size() const { return size_; }

  // The "ACAD_IMAGE_DICT" entry of the named-object dictionary.
  static OdDbObjectId createImageDictionary(OdDbDatabase* database);
  static OdDbObjectId imageDictionary(OdDbDatabase* database);

  DwgObjectType dwgType() const override;
  void dwgOutFields(DwgObjectWriter& out) const override;
  // The reactor of each image that shows this picture.
  void addReactor(OdDbObject* reactor) { reactors_.emplace_back(reactor); }
  size_t numReactors() const override;
  const OdDbObject* reactorAt(size_t index) const override;

 private:
  OdString sourceFileName_;
  OdGeVector2d size_;
  bool loaded_ = false;
  std::vector<OdDbObjectPtr> reactors_;
};
using OdDbRasterImageDefPtr = OdSmartPtr<OdDbRasterImageDef>;

class OdDbRasterImageDefReactor : public OdDbObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbRasterImageDefReactor)
  DwgObjectType dwgType() const override;
  void dwgOutFields(DwgObjectWriter& out) const override;
};

class OdDbRasterImage : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDbRasterImage)
  ~OdDbRasterImage() override;

  enum ClipBoundaryType { kInvalid = 0, kRect = 1, kPoly = 2 };
  enum ImageDisplayOpt { kShow = 1, kShowUnAligned = 2, kClip = 4, kTransparent = 8 };

  void setImageDefId(OdDbObjectId imageDefId);
  OdDbObjectId imageDefId() const { return imageDefId_; }
  // The picture spans u along its width and v along its height from origin.
  bool setOrientation(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v);
  void getOrientation(OdGePoint3d& origin, OdGeVector3d& u, OdGeVector3d& v) const;
  void setClipBoundary(ClipBoundaryType type, const OdGePoint2dArray& points);
  ClipBoundaryType clipBoundaryType() const { return clipType_; }
  const OdGePoint2dArray& clipBoundary() const { return clipPoints_; }
  void setDisplayOpt(ImageDisplayOpt option, bool on);
  bool isSetDisplayOpt(ImageDisplayOpt option) const { return (displayOptions_ & option) != 0; }
  OdDbObjectId reactorId() const { return OdDbObjectId(reactor_); }

  DwgObjectType dwgType() const override;
  void dwgOutFields(DwgObjectWriter& out) const override;
  void addToExtents(OdGeExtents3d& extents) const override;
  size_t numOwnedObjects() const override { return reactor_ ? 1 : 0; }
  OdDbObject* ownedObject(size_t) const override { return reactor_; }

 private:
  OdGeVector2d pictureSize() const;

  OdDbObjectId imageDefId_;
  OdDbRasterImageDefReactor* reactor_ = nullptr;
  OdGePoint3d origin_;
  OdGeVector3d u_{1, 0, 0};
  OdGeVector3d v_{0, 1, 0};
  ClipBoundaryType clipType_ = kRect;
  OdGePoint2dArray clipPoints_;
  uint16_t displayOptions_ = kShow | kShowUnAligned;
};
using OdDbRasterImagePtr = OdSmartPtr<OdDbRasterImage>;

class OdDbRasterVariables : public OdDbObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbRasterVariables)
  DwgObjectType dwgType() const override;
  void dwgOutFields(DwgObjectWriter& out) const override;
};
