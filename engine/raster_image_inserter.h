// Puts a picture file into the current drawing: a raster image definition
// in the image dictionary and, once the picture is loaded, a raster image
// entity in model space at the image's place on the page.
#pragma once

#include "kit/kit.h"

#include <cstdint>

// The steps of one insertion. Keeps no state; one instance per image.
class CustomApplication {
public:
    virtual ~CustomApplication() = default;

    // Definition, entity, finish, placement, in this order; stops with false
    // at the first of the first three that fails.
    virtual bool AttachImage(OdDbObjectId& entityId, OdString name, OdString path, double x, double y, double w,
                             double h);
    // Places the entity's lower-left corner at (x, y), spanning w along x and
    // h along y, clipped to the rectangle of w by h pixels, shown.
    virtual bool PlaceImage(OdDbObjectId entityId, double x, double y, double w, double h);
    // A new image entity bound to the definition, in model space.
    virtual bool CreateImageEntity(OdDbObjectId& entityId, OdDbObjectId definitionId);
    // A new definition of the picture at `path` under `name` in the image
    // dictionary; true when the kit loaded the picture.
    virtual bool CreateImageDefinition(OdDbObjectId& definitionId, OdString name, OdString path);
    virtual bool FinishImage(std::intptr_t& result, OdDbObjectId definitionId, OdDbObjectId entityId);
};

// Inserts the picture at `jpegPath`, named after its file title, at the
// place and size the captured graphics state's matrix gives. Kit errors
// propagate.
void InsertPageImage(const OdString& jpegPath);
