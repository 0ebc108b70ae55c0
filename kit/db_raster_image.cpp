/*
 * Handles raster images in a drawing: a definition that finds a picture file through the host
 * services and reads its pixel size, a reactor for each image, the image entity placed by an
 * origin and two edge vectors, and the drawing's display settings. Each of these writes its fields
 * to a DWG bit stream. setImageDefId links an image to a definition by creating the image's single
 * reactor and adding it to the definition. The definition then reports those of its reactors that
 * are in the database, after the base class's own. Until load succeeds the definition's size is
 * zero, and the image is written as a 1 by 1 pixel picture.
 */
#include "kit/db_raster_image.h"

#include <cmath>

#include "kit/db_database.h"
#include "kit/db_dictionary.h"
#include "kit/dwg_object_type.h"
#include "kit/dwg_object_writer.h"
#include "kit/jpeg_header.h"

namespace {
constexpr const char* kImageDictionaryName = "ACAD_IMAGE_DICT";
constexpr const char* kImageVariablesName = "ACAD_IMAGE_VARS";
// Version number that each object class here writes as its first field.
constexpr uint32_t kImageClassVersion = 0;
constexpr uint32_t kReactorClassVersion = 2;

// Throws eNullObjectPointer for a null database, and opens the named-object dictionary for write.
OdDbDictionaryPtr namedObjects(OdDbDatabase* database) {
  if (!database) throw OdError(eNullObjectPointer);
  return OdDbDictionary::cast(database->getNamedObjectsDictionaryId().openObject(OdDb::kForWrite));
}
}  // namespace

// Definition.

OdResult OdDbRasterImageDef::load(bool) {
  // The bool argument is ignored. With no database or no host services, found stays empty and the
  // result is eFileNotFound.
  OdDbDatabase* db = database();
  const OdString found = db && db->appServices()
                             ? db->appServices()->findFile(sourceFileName_, db, OdDbHostAppServices::kEmbeddedImageFile)
                             : OdString();
  JpegPixelSize pixels;
  // A file that is found but has no readable JPEG size gives eInvalidFileFormat. Either failure
  // clears loaded_ and keeps the previous size_.
  if (found.empty() || !readJpegPixelSize(found, pixels)) {
    loaded_ = false;
    return found.empty() ? eFileNotFound : eInvalidFileFormat;
  }
  // The size is in pixels: a 640 by 480 JPEG gives (640, 480).
  size_ = {static_cast<double>(pixels.width), static_cast<double>(pixels.height)};
  loaded_ = true;
  return eOk;
}

OdDbObjectId OdDbRasterImageDef::imageDictionary(OdDbDatabase* database) {
  return namedObjects(database)->getAt(kImageDictionaryName);
}

// The image dictionary comes with the drawing's image display settings.
OdDbObjectId OdDbRasterImageDef::createImageDictionary(OdDbDatabase* database) {
  OdDbDictionaryPtr named = namedObjects(database);
  OdDbObjectId id = named->getAt(kImageDictionaryName);
  // An existing dictionary is returned as it is, and the variables entry is not checked on this
  // path.
  if (!id.isNull()) return id;
  id = named->setAt(kImageDictionaryName, OdDbDictionary::createObject().get());
  // The display settings entry is added only if it is missing, so calling this again never
  // replaces it.
  if (!named->has(kImageVariablesName))
    named->setAt(kImageVariablesName, OdDbRasterVariables::createObject().get());
  return id;
}

// Reactors of images that never reached the database are left out.
size_t OdDbRasterImageDef::numReactors() const {
  // The base class reactors come first and the resident ones of reactors_ after them, the same
  // order reactorAt indexes.
  size_t count = OdDbObject::numReactors();
  for (const OdDbObjectPtr& reactor : reactors_)
    if (reactor->isDatabaseResident()) ++count;
  return count;
}

const OdDbObject* OdDbRasterImageDef::reactorAt(size_t index) const {
  const size_t fromOwner = OdDbObject::numReactors();
  if (index < fromOwner) return OdDbObject::reactorAt(index);
  index -= fromOwner;
  for (const OdDbObjectPtr& reactor : reactors_)
    if (reactor->isDatabaseResident() && index-- == 0) return reactor.get();
  // An index at or past numReactors() yields nullptr.
  return nullptr;
}

DwgObjectType OdDbRasterImageDef::dwgType() const { return dwgClassType(DwgClass::kImageDef); }

void OdDbRasterImageDef::dwgOutFields(DwgObjectWriter& out) const {
  constexpr uint8_t kNoResolutionUnits = 0;
  DwgBitStream& data = out.data();
  data.writeBL(kImageClassVersion);
  data.write2RD({size_.x, size_.y});
  data.writeTV(sourceFileName_);
  // This is the flag from the last load call, false if load never ran.
  data.writeB(loaded_);
  data.writeRC(kNoResolutionUnits);
  data.write2RD({1.0, 1.0});  // size of a pixel in drawing units
}

// Reactor.

DwgObjectType OdDbRasterImageDefReactor::dwgType() const { return dwgClassType(DwgClass::kImageDefReactor); }

void OdDbRasterImageDefReactor::dwgOutFields(DwgObjectWriter& out) const { out.data().writeBL(kReactorClassVersion); }

// Image.

OdDbRasterImage::~OdDbRasterImage() {
  // Drops the reference taken when setImageDefId created the reactor.
  if (reactor_) reactor_->release();
}

void OdDbRasterImage::setImageDefId(OdDbObjectId imageDefId) {
  imageDefId_ = imageDefId;
  // A null id clears the link but keeps any reactor that already exists.
  if (imageDefId.isNull()) return;
  // The reactor is created once and reused on later calls. addRef keeps it alive until the
  // destructor.
  if (!reactor_) {
    reactor_ = new OdDbRasterImageDefReactor;
    reactor_->addRef();
  }
  // imageDefId_ has already been stored when this throws.
  auto def = OdDbRasterImageDef::cast(imageDefId.openObject());
  if (!def) throw OdError(eNotThatKindOfClass);
  def->addReactor(reactor_);
  // The reactor enters the database, owned by this image, only when the image is itself resident.
  // Until then the definition's reactor count skips it.
  if (database() && !reactor_->isDatabaseResident()) database()->addObject(reactor_, this);
}

bool OdDbRasterImage::setOrientation(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v) {
  // A zero cross product means u and v are parallel or one of them is zero. For example, u=(2,0,0)
  // and v=(4,0,0) are rejected. Nothing is changed on any rejection.
  const double cross[3] = {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
  if (cross[0] == 0 && cross[1] == 0 && cross[2] == 0) return false;
  for (double value : {origin.x, origin.y, origin.z, u.x, u.y, u.z, v.x, v.y, v.z})
    if (!std::isfinite(value)) return false;
  origin_ = origin;
  u_ = u;
  v_ = v;
  return true;
}

void OdDbRasterImage::getOrientation(OdGePoint3d& origin, OdGeVector3d& u, OdGeVector3d& v) const {
  origin = origin_;
  u = u_;
  v = v_;
}

void OdDbRasterImage::setClipBoundary(ClipBoundaryType type, const OdGePoint2dArray& points) {
  // A rectangle needs exactly 2 points and a polygon 3 or more. kInvalid is always rejected, and
  // the old boundary is kept.
  if ((type == kRect && points.size() != 2) || (type == kPoly && points.size() < 3) || type == kInvalid)
    throw OdError(eInvalidInput);
  clipType_ = type;
  clipPoints_ = points;
}

void OdDbRasterImage::setDisplayOpt(ImageDisplayOpt option, bool on) {
  // option is a single bit. With options 3, turning kClip on gives 7, and turning kShow off gives
  // 2.
  displayOptions_ = static_cast<uint16_t>(on ? displayOptions_ | option : displayOptions_ & ~option);
}

OdGeVector2d OdDbRasterImage::pictureSize() const {
  const OdDbObjectPtr def = imageDefId_.openObject();
  const auto* imageDef = dynamic_cast<const OdDbRasterImageDef*>(def.get());
  const OdGeVector2d size = imageDef ? imageDef->size() : OdGeVector2d{};
  // A missing or unloaded definition, or any non-positive dimension, gives 1 by 1, which keeps the
  // divisions below finite.
  return size.x > 0 && size.y > 0 ? size : OdGeVector2d{1, 1};
}

DwgObjectType OdDbRasterImage::dwgType() const { return dwgClassType(DwgClass::kImage); }

// The file holds the edge vectors of one pixel, and the clip boundary in
// pixel coordinates, whose picture spans -0.5 to size - 0.5.
void OdDbRasterImage::dwgOutFields(DwgObjectWriter& out) const {
  constexpr uint8_t kBrightness = 50, kContrast = 50, kFade = 0;
  const OdGeVector2d pixels = pictureSize();
  DwgBitStream& data = out.data();
  data.writeBL(kImageClassVersion);
  data.write3BD(origin_);
  // u spans the whole width, so dividing by the pixel width gives one pixel's edge. For example,
  // u=(10,0,0) over 640 pixels gives (0.015625,0,0).
  data.write3BD(OdGeVector3d{u_.x / pixels.x, u_.y / pixels.x, u_.z / pixels.x});
  data.write3BD(OdGeVector3d{v_.x / pixels.y, v_.y / pixels.y, v_.z / pixels.y});
  data.write2RD({pixels.x, pixels.y});
  data.writeBS(displayOptions_);
  data.writeB(isSetDisplayOpt(kClip));
  data.writeRC(kBrightness);
  data.writeRC(kContrast);
  data.writeRC(kFade);
  OdGePoint2dArray boundary = clipPoints_;
  // No clip points means the whole picture. For 640 by 480 that is (-0.5,-0.5) to (639.5,479.5).
  if (boundary.empty()) boundary = {{-0.5, -0.5}, {pixels.x - 0.5, pixels.y - 0.5}};
  data.writeBS(static_cast<uint16_t>(clipType_));
  // A rectangle writes no count, because its two corner points are implied.
  if (clipType_ != kRect) data.writeBL(static_cast<uint32_t>(boundary.size()));
  for (const OdGePoint2d& point : boundary) data.write2RD(point);
  out.handle(DwgRef::kHardPointer, imageDefId_);
  // This is written as a null reference when no definition was ever set.
  out.handle(DwgRef::kHardOwner, reactor_);
}

void OdDbRasterImage::addToExtents(OdGeExtents3d& extents) const {
  // Adds the four corners of the parallelogram spanned by u and v.
  extents.addPoint(origin_);
  extents.addPoint({origin_.x + u_.x, origin_.y + u_.y, origin_.z + u_.z});
  extents.addPoint({origin_.x + v_.x, origin_.y + v_.y, origin_.z + v_.z});
  extents.addPoint({origin_.x + u_.x + v_.x, origin_.y + u_.y + v_.y, origin_.z + u_.z + v_.z});
}

// Display settings.

DwgObjectType OdDbRasterVariables::dwgType() const { return dwgClassType(DwgClass::kRasterVariables); }

void OdDbRasterVariables::dwgOutFields(DwgObjectWriter& out) const {
  DwgBitStream& data = out.data();
  data.writeBL(kImageClassVersion);
  data.writeBS(1);  // image frames shown
  data.writeBS(1);  // high quality
  data.writeBS(0);  // no units
}
