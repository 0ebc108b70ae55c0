// The one way by which entities reach the drawing: coloured from the
// captured stroke or fill colour, appended to model space of the current
// database; during a conversion on its drawing thread (drawing_thread.h).
#pragma once

#include "engine/conversion_state.h"
#include "kit/kit.h"

// Gives `entity` the colour index nearest to the captured stroke colour
// (useStroke) or fill colour, unless that colour is black, and appends it
// to model space of g_pCurrentDb. Kit errors propagate. While a
// ModelSpaceAppendPause lives, the entity is dropped instead.
void AppendToModelSpace(OdDbEntityPtr entity, bool useStroke);

// The same with the colour given, and no pause: the drawing thread's append
// of an entity handed over. An entity with a coordinate that is not finite
// is dropped.
void AppendToModelSpace(OdDbEntityPtr entity, const RgbColor& color);

// For the life of the object nothing reaches model space: the library runs
// the glyph procedures of Type 3 fonts while it sets up the document's
// resources, to define the glyphs, not to draw them.
class ModelSpaceAppendPause {
public:
    ModelSpaceAppendPause();
    ~ModelSpaceAppendPause();
    ModelSpaceAppendPause(const ModelSpaceAppendPause&) = delete;
    ModelSpaceAppendPause& operator=(const ModelSpaceAppendPause&) = delete;

private:
    bool wasPaused_;
};

// True while a ModelSpaceAppendPause lives.
bool IsModelSpaceAppendPaused();

// How many entities AppendToModelSpace has appended since the process
// started; measuring tools report it per file, once the conversion is over.
unsigned long AppendedEntityCount();
