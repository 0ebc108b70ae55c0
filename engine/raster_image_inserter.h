// Puts a picture file into the current drawing: a raster image definition
// in the image dictionary and, once the picture is loaded, a raster image
// entity in model space at the image's place on the page.
#pragma once

#include "engine/conversion_state.h"
#include "kit/kit.h"

#include <cstdint>

class GfxState;

// Where a picture lies in the drawing: its lower-left corner as the page
// shows it, u along its bottom row of pixels (left to right) and v along its
// left column (bottom to top). A mirrored picture has u and v the other way.
struct ImagePlacement {
    OdGePoint3d origin;
    OdGeVector3d u;
    OdGeVector3d v;

    // The picture's size in pixels, one a drawing unit: the lengths of its
    // sides.
    double pixelsWide() const;
    double pixelsHigh() const;
};

// The image's unit square through the matrix of `state` by the drawing
// coordinate rule: the picture's first row at the square's top.
ImagePlacement PlaceImageOfState(const GfxState* state);

// The steps of one insertion; one instance per image, which keeps the fill
// colour captured for it.
class CustomApplication {
public:
    explicit CustomApplication(const RgbColor& fill) : m_fill(fill) {}
    virtual ~CustomApplication() = default;

    // Definition, entity, finish, placement, in this order; stops with false
    // at the first of the first three that fails.
    virtual bool AttachImage(OdDbObjectId& entityId, OdString name, OdString path, const ImagePlacement& placement);
    // Places the entity as `placement` says, clipped to the rectangle of its
    // pixel size, shown.
    virtual bool PlaceImage(OdDbObjectId entityId, const ImagePlacement& placement);
    // A new image entity bound to the definition, in model space.
    virtual bool CreateImageEntity(OdDbObjectId& entityId, OdDbObjectId definitionId);
    // A new definition of the picture at `path` under `name` in the image
    // dictionary; true when the kit loaded the picture.
    virtual bool CreateImageDefinition(OdDbObjectId& definitionId, OdString name, OdString path);
    virtual bool FinishImage(std::intptr_t& result, OdDbObjectId definitionId, OdDbObjectId entityId);

private:
    RgbColor m_fill;
};

// Inserts the picture at `jpegPath`, named after its file title, at
// `placement`, the entity coloured from `fill`, the fill colour captured for
// the image. Kit errors propagate. Touches the drawing from this thread,
// which must be the one appending (model_space_append.h): the drawing
// thread running a task, or with none active, the conversion's.
void InsertPageImage(const OdString& jpegPath, const ImagePlacement& placement, const RgbColor& fill);
