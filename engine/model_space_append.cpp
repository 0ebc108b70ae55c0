/*
 * Routes entities and tasks to model space. While a pause lives, nothing passes. With a drawing
 * thread active, work is queued there in order; otherwise it is appended or run on the calling
 * thread. The useStroke flag picks between the captured stroke and fill colour.
 */
#include "engine/model_space_append.h"

#include "engine/drawing_thread.h"

#include <utility>

namespace {

bool g_appendPaused = false;

const RgbColor& CapturedColor(bool useStroke)
{
    return useStroke ? g_rgbStroke : g_rgbFill;
}

} // namespace

ModelSpaceAppendPause::ModelSpaceAppendPause() : wasPaused_(g_appendPaused)
{
    g_appendPaused = true;
}

ModelSpaceAppendPause::~ModelSpaceAppendPause()
{
    // Restoring the earlier value lets pauses nest, so ending an inner pause leaves the outer one
    // in force.
    g_appendPaused = wasPaused_;
}

bool IsModelSpaceAppendPaused()
{
    return g_appendPaused;
}

void AppendToModelSpace(OdDbEntityPtr entity, bool useStroke)
{
    if (IsModelSpaceAppendPaused())
        return;
    if (DrawingThread* thread = ActiveDrawingThread())
        thread->add(std::move(entity), CapturedColor(useStroke));
    else
        DrawingThread::append(std::move(entity), CapturedColor(useStroke));
}

void AppendToModelSpace(MakeEntity make, std::span<const OdGePoint2d> points, bool useStroke)
{
    if (IsModelSpaceAppendPaused())
        return;
    if (DrawingThread* thread = ActiveDrawingThread())
        thread->add(make, CapturedColor(useStroke), points);
    else
        DrawingThread::append(make(points), CapturedColor(useStroke));
}

void AppendTaskToModelSpace(std::unique_ptr<ModelSpaceTask> task)
{
    if (IsModelSpaceAppendPaused())
        return;
    if (DrawingThread* thread = ActiveDrawingThread())
        thread->add(std::move(task));
    else
        task->run();
}

void RaiseModelSpaceAppendError()
{
    DrawingThread* thread = ActiveDrawingThread();
    // Only a drawing thread that has failed rethrows; without one, errors were already raised at
    // once.
    if (thread && thread->failed())
        thread->rethrowError();
}
