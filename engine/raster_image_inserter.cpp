#include "engine/raster_image_inserter.h"

#include "engine/conversion_state.h"
#include "engine/model_space_append.h"
#include "engine/path_functions.h"

#include <GfxState.h>

bool CustomApplication::AttachImage(OdDbObjectId& entityId, OdString name, OdString path, double x, double y,
                                    double w, double h)
{
    OdDbObjectId definitionId;
    if (!CreateImageDefinition(definitionId, name, path))
        return false;
    if (!CreateImageEntity(entityId, definitionId))
        return false;
    std::intptr_t finished = 0;
    if (!FinishImage(finished, definitionId, entityId))
        return false;
    PlaceImage(entityId, x, y, w, h);
    return true;
}

bool CustomApplication::PlaceImage(OdDbObjectId entityId, double x, double y, double w, double h)
{
    OdDbRasterImagePtr image = OdDbRasterImage::cast(entityId.openObject(OdDb::kForWrite));
    if (image.isNull())
        return false;

    OdGePoint3d origin;
    OdGeVector3d u;
    OdGeVector3d v;
    image->getOrientation(origin, u, v);
    origin.x = x;
    origin.y = y;
    u = OdGeVector3d{w, 0, 0};
    v = OdGeVector3d{0, h, 0};

    // The rectangle (0, 0) to (w, h) in pixels, by its two corners, as the kit
    // takes a rectangular boundary: the whole picture of w x h pixels.
    const OdGePoint2dArray clip{{0, 0}, {w, h}};
    image->setClipBoundary(OdDbRasterImage::kRect, clip);
    const bool placed = image->setOrientation(origin, u, v);
    image->setDisplayOpt(OdDbRasterImage::kShow, true);
    image->setDisplayOpt(OdDbRasterImage::kClip, true);
    return placed;
}

bool CustomApplication::CreateImageEntity(OdDbObjectId& entityId, OdDbObjectId definitionId)
{
    OdDbRasterImagePtr image = OdDbRasterImage::createObject();
    image->setImageDefId(definitionId);
    AppendToModelSpace(image, false);
    entityId = image->objectId();
    return true;
}

bool CustomApplication::CreateImageDefinition(OdDbObjectId& definitionId, OdString name, OdString path)
{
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
        if (dictionary->has(name))
            return false;
    }

    OdDbRasterImageDefPtr definition = OdDbRasterImageDef::createObject();
    definition->setSourceFileName(path);
    definitionId = dictionary->setAt(name, definition.get());
    return definition->load(true) == eOk;
}

bool CustomApplication::FinishImage(std::intptr_t& /*result*/, OdDbObjectId /*definitionId*/,
                                    OdDbObjectId /*entityId*/)
{
    return true;
}

void InsertPageImage(const OdString& jpegPath)
{
    const OdString name = GetPathTitle(jpegPath);
    const double* ctm = g_pCurState->getCTM();
    CustomApplication application;
    OdDbObjectId entityId;
    application.AttachImage(entityId, name, jpegPath, ctm[4], ctm[5], ctm[0], ctm[3]);
}
