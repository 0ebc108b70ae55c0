// The one way by which the entities the engine makes reach the drawing:
// coloured from the captured stroke or fill colour and appended to model
// space of the current database, in the order they are handed in. During a
// conversion they are made and appended on its drawing thread
// (drawing_thread.h); outside one, at once.
#pragma once

#include "engine/conversion_state.h"
#include "kit/kit.h"

#include <memory>
#include <span>

// Makes the entity of points in drawing coordinates.
using MakeEntity = OdDbEntityPtr (*)(std::span<const OdGePoint2d> points);

// Appends `entity` with the colour index nearest to the captured stroke
// colour (useStroke) or fill colour, none when that colour is black. While
// a ModelSpaceAppendPause lives, the entity is dropped instead. An entity
// with a coordinate that is not finite is dropped. Kit errors propagate, at
// once or, from the drawing thread, at a later hand-over.
void AppendToModelSpace(OdDbEntityPtr entity, bool useStroke);
// The same for the entity `make` makes of `points`, made where it is
// appended.
void AppendToModelSpace(MakeEntity make, std::span<const OdGePoint2d> points, bool useStroke);

// Work that puts entities into the drawing itself, through
// DrawingThread::append, with what it captured when it was made: it may run
// on the drawing thread, where the conversion's captured state changes
// under it.
class ModelSpaceTask {
public:
    virtual ~ModelSpaceTask() = default;
    virtual void run() = 0;
};

// Runs `task` after every entity handed in before it and before any handed
// in after it: on the drawing thread, which starts on it at once, or, with
// none active, here and now; dropped while a ModelSpaceAppendPause lives.
// Errors propagate as the entities' do.
void AppendTaskToModelSpace(std::unique_ptr<ModelSpaceTask> task);

// Raises the first error met appending so far, if any, without waiting.
void RaiseModelSpaceAppendError();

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

// How many entities have been appended since the process started;
// measuring tools report it per file, once the conversion is over.
unsigned long AppendedEntityCount();
