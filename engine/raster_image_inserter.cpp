/*
 * Turns a picture file into a raster image entity. InsertPageImage makes one CustomApplication per
 * image, whose AttachImage runs definition, entity, finish and placement in turn. The definition
 * goes into the drawing's image dictionary, which is created when absent, and the entity is
 * appended through DrawingThread before it is oriented. PlaceImageOfState gives the placement by
 * mapping the image's unit square to drawing coordinates.
 */
#include "engine/raster_image_inserter.h"

#include "engine/conversion_state.h"
#include "engine/drawing_coordinates.h"
#include "engine/drawing_thread.h"
#include "engine/path_functions.h"

#include <GfxState.h>

#include <cmath>

double ImagePlacement::pixelsWide() const
{
    return std::hypot(u.x, u.y);
}

double ImagePlacement::pixelsHigh() const
{
    return std::hypot(v.x, v.y);
}

ImagePlacement PlaceImageOfState(const GfxState* state)
{
    const DrawingMapping mapping(state);
    // Three corners of the unit square are mapped; u and v are their differences from the origin,
    // so rotation and shear carry over.
    const OdGePoint2d origin = mapping.map2d(0, 0);
    const OdGePoint2d right = mapping.map2d(1, 0);
    const OdGePoint2d top = mapping.map2d(0, 1);
    return {OdGePoint3d{origin.x, origin.y, 0}, OdGeVector3d{right.x - origin.x, right.y - origin.y, 0},
            OdGeVector3d{top.x - origin.x, top.y - origin.y, 0}};
}

bool CustomApplication::AttachImage(OdDbObjectId& entityId, OdString name, OdString path,
                                    const ImagePlacement& placement)
{
    OdDbObjectId definitionId;
    if (!CreateImageDefinition(definitionId, name, path))
        return false;
    if (!CreateImageEntity(entityId, definitionId))
        return false;
    std::intptr_t finished = 0;
    if (!FinishImage(finished, definitionId, entityId))
        return false;
    // Its result is not checked: once the entity exists, AttachImage returns true.
    PlaceImage(entityId, placement);
    return true;
}

bool CustomApplication::PlaceImage(OdDbObjectId entityId, const ImagePlacement& placement)
{
    // A missing object or one that is not a raster image gives false before anything changes.
    OdDbRasterImagePtr image = OdDbRasterImage::cast(entityId.openObject(OdDb::kForWrite));
    if (image.isNull())
        return false;

    // The rectangle (0, 0) to the pixel size, by its two corners, as the kit
    // takes a rectangular boundary: the whole picture.
    const OdGePoint2dArray clip{{0, 0}, {placement.pixelsWide(), placement.pixelsHigh()}};
    image->setClipBoundary(OdDbRasterImage::kRect, clip);
    // Its result is returned only after the display flags are set, so a refused orientation still
    // leaves the image shown and clipped.
    const bool placed = image->setOrientation(placement.origin, placement.u, placement.v);
    image->setDisplayOpt(OdDbRasterImage::kShow, true);
    image->setDisplayOpt(OdDbRasterImage::kClip, true);
    return placed;
}

bool CustomApplication::CreateImageEntity(OdDbObjectId& entityId, OdDbObjectId definitionId)
{
    OdDbRasterImagePtr image = OdDbRasterImage::createObject();
    image->setImageDefId(definitionId);
    // Appended here and now, by whichever thread appends: the id is known
    // once the image is in model space.
    DrawingThread::append(image, m_fill);
    entityId = image->objectId();
    return true;
}

bool CustomApplication::CreateImageDefinition(OdDbObjectId& definitionId, OdString name, OdString path)
{
    // The drawing is the one held in g_pCurrentDb.
    OdDbDatabase* database = g_pCurrentDb.get();
    OdDbObjectId dictionaryId = OdDbRasterImageDef::imageDictionary(database);
    if (dictionaryId.isNull())
        dictionaryId = OdDbRasterImageDef::createImageDictionary(database);
    if (dictionaryId.isNull())
        return false;

    OdDbDictionaryPtr dictionary = OdDbDictionary::cast(dictionaryId.openObject(OdDb::kForWrite));
    if (dictionary.isNull())
        return false;
    // An earlier definition of that name loses its entry but stays in the
    // drawing, with any image that refers to it.
    if (dictionary->has(name)) {
        dictionary->remove(name);
        // If the entry survives remove, the name cannot be used again and the definition is not
        // made.
        if (dictionary->has(name))
            return false;
    }

    OdDbRasterImageDefPtr definition = OdDbRasterImageDef::createObject();
    definition->setSourceFileName(path);
    // setAt gives the id before loading, so definitionId is set even when the load fails and false
    // is returned.
    definitionId = dictionary->setAt(name, definition.get());
    return definition->load(true) == eOk;
}

bool CustomApplication::FinishImage(std::intptr_t& /*result*/, OdDbObjectId /*definitionId*/,
                                    OdDbObjectId /*entityId*/)
{
    return true;
}

void InsertPageImage(const OdString& jpegPath, const ImagePlacement& placement, const RgbColor& fill)
{
    const OdString name = GetPathTitle(jpegPath);
    CustomApplication application(fill);
    OdDbObjectId entityId;
    // A false result is dropped; a definition or entity made before the failing step stays in the
    // drawing.
    application.AttachImage(entityId, name, jpegPath, placement);
}
