/*
 * Batches entity work from the conversion's thread and makes the entities on a worker thread, in
 * the order handed in. Each add() puts a Command in the filling batch that points by index into
 * that batch's points, finished entities or tasks. handOver queues the batch, blocking while
 * kBatchesWaiting are queued, and takes a spare one to fill next. run takes batches under m_mutex,
 * draws them unlocked and returns them to m_spare. The first drawing error is kept, sets m_failed
 * so later batches are only emptied, and frees the library reserve; handOver and drain raise it on
 * the conversion's thread.
 */
#include "engine/drawing_thread.h"

#include "engine/finite_entity_guard.h"
#include "engine/kit_open.h"

#include <new>
#include <system_error>
#include <utility>

namespace {

// A batch goes over once it holds this many entities or points; the
// conversion waits while this many batches wait for the drawing thread.
constexpr std::size_t kCommandsPerBatch = 256;
// Either limit hands a batch over, so one command may exceed it: a single path of 5000 points is
// handed over alone.
constexpr std::size_t kPointsPerBatch = 4096;
constexpr std::size_t kBatchesWaiting = 64;
// Never touched, so it takes address space but no memory.
constexpr std::size_t kLibraryReserveBytes = 16 << 20;

DrawingThread* g_activeDrawingThread = nullptr;
// Counts each entity that append() puts into model space; dropped entities are not counted.
unsigned long g_appendedEntities = 0;

} // namespace

DrawingThread* ActiveDrawingThread()
{
    return g_activeDrawingThread;
}

unsigned long AppendedEntityCount()
{
    return g_appendedEntities;
}

void DrawingThread::append(OdDbEntityPtr entity, const RgbColor& rgb)
{
    // Checked before colouring, so a dropped entity costs no table opens.
    if (!HasOnlyFiniteGeometry(entity.get()))
        return;
    // Black (0, 0, 0) leaves the entity's colour as made.
    if (rgb.red != 0 || rgb.green != 0 || rgb.blue != 0) {
        OdCmColor color;
        color.setRGB(static_cast<std::uint8_t>(rgb.red), static_cast<std::uint8_t>(rgb.green),
                     static_cast<std::uint8_t>(rgb.blue));
        entity->setColorIndex(color.colorIndex(), true);
    }
    const OdDbBlockTablePtr blockTable =
        OpenObjectAs<OdDbBlockTable>(g_pCurrentDb->getBlockTableId(), OdDb::kForRead);
    const OdDbBlockTableRecordPtr modelSpace =
        OpenObjectAs<OdDbBlockTableRecord>(blockTable->getModelSpaceId(), OdDb::kForWrite);
    modelSpace->appendOdDbEntity(entity.get());
    ++g_appendedEntities;
}

DrawingThread::DrawingThread()
    : m_filling(std::make_unique<Batch>()), m_libraryReserve(new (std::nothrow) char[kLibraryReserveBytes]),
      m_previous(g_activeDrawingThread)
{
    // Every batch comes back here: keeping one never needs memory.
    m_spare.reserve(kBatchesWaiting + 2);
    try {
        m_thread = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        // No thread now (a limit on processes, no memory for a stack): the
        // conversion's thread draws each batch as it hands it over.
    }
    g_activeDrawingThread = this;
}

DrawingThread::~DrawingThread()
{
    g_activeDrawingThread = m_previous;
    if (!hasThread())
        return;
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_workReady.notify_one();
    m_thread.join();
}

void DrawingThread::add(MakeEntity make, const RgbColor& color, std::span<const OdGePoint2d> points)
{
    Batch& batch = *m_filling;
    // The command records where its points start in batch.points and how many there are, so the
    // batch holds one shared point array.
    batch.commands.push_back(Command{make, color, static_cast<std::uint32_t>(batch.points.size()),
                                     static_cast<std::uint32_t>(points.size())});
    batch.points.insert(batch.points.end(), points.begin(), points.end());
    addedOne();
}

void DrawingThread::add(OdDbEntityPtr&& entity, const RgbColor& color)
{
    Batch& batch = *m_filling;
    // A null `make` with task false means `first` indexes batch.entities.
    batch.commands.push_back(Command{nullptr, color, static_cast<std::uint32_t>(batch.entities.size()), 0});
    batch.entities.push_back(std::move(entity));
    addedOne();
}

void DrawingThread::add(std::unique_ptr<ModelSpaceTask> task)
{
    Batch& batch = *m_filling;
    batch.commands.push_back(Command{nullptr, RgbColor{}, static_cast<std::uint32_t>(batch.tasks.size()), 0, true});
    batch.tasks.push_back(std::move(task));
    handOver();
}

void DrawingThread::addedOne()
{
    if (m_filling->commands.size() >= kCommandsPerBatch || m_filling->points.size() >= kPointsPerBatch)
        handOver();
}

void DrawingThread::handOver()
{
    // Without a thread the batch is drawn and emptied here, so the check below returns early.
    if (!hasThread())
        drawOrDrop(*m_filling);
    if (m_filling->commands.empty()) {
        if (failed())
            rethrowError();
        return;
    }
    std::unique_lock lock(m_mutex);
    // Back pressure: the conversion blocks until the drawing thread has taken enough batches for
    // fewer than kBatchesWaiting to wait.
    m_workDone.wait(lock, [this] { return m_queue.size() < kBatchesWaiting; });
    m_queue.push_back(std::move(m_filling));
    if (!m_spare.empty()) {
        m_filling = std::move(m_spare.back());
        m_spare.pop_back();
    }
    lock.unlock();
    m_workReady.notify_one();
    // No spare came back yet, so a new batch is allocated, outside the lock.
    if (!m_filling)
        m_filling = std::make_unique<Batch>();
    if (failed())
        rethrowError();
}

void DrawingThread::drain()
{
    std::unique_lock lock(m_mutex);
    // Both conditions are needed: run pops a batch before drawing it, so an empty queue alone does
    // not mean the work is done.
    m_workDone.wait(lock, [this] { return m_queue.empty() && !m_busy; });
    lock.unlock();
    // The drawing thread waits for work: the batch being filled is drawn
    // here, which spares waking that thread and waiting for it.
    drawOrDrop(*m_filling);
    lock.lock();
    if (m_error)
        std::rethrow_exception(m_error);
}

void DrawingThread::rethrowError()
{
    const std::lock_guard lock(m_mutex);
    // Only called once failed() is true, so m_error holds an exception.
    std::rethrow_exception(m_error);
}

void DrawingThread::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_workReady.wait(lock, [this] { return !m_queue.empty() || m_stopping; });
        // Stopping is checked before the queue, so the destructor's stop leaves queued batches
        // undrawn.
        if (m_stopping)
            return; // what still waits belongs to a conversion that failed
        std::unique_ptr<Batch> batch = std::move(m_queue.front());
        m_queue.pop_front();
        // Tells drain that a popped batch is still being drawn outside the lock.
        m_busy = true;
        lock.unlock();
        drawOrDrop(*batch);
        lock.lock();
        m_busy = false;
        m_spare.push_back(std::move(batch));
        m_workDone.notify_all();
    }
}

void DrawingThread::drawOrDrop(Batch& batch)
{
    std::exception_ptr error;
    if (!failed()) {
        try {
            draw(batch);
        } catch (...) {
            error = std::current_exception();
        }
    }
    // Emptied whether drawn or not; clear keeps the vectors' capacity for the batch's reuse.
    batch.commands.clear();
    batch.points.clear();
    batch.entities.clear();
    batch.tasks.clear();
    if (error) {
        const std::lock_guard lock(m_mutex);
        m_error = error;
        m_failed.store(true, std::memory_order_relaxed);
        m_libraryReserve.reset();
    }
}

void DrawingThread::releaseLibraryReserve()
{
    const std::lock_guard lock(m_mutex);
    m_libraryReserve.reset();
}

void DrawingThread::draw(Batch& batch)
{
    for (const Command& command : batch.commands) {
        if (command.make)
            append(command.make(std::span(batch.points).subspan(command.first, command.count)), command.color);
        else if (command.task)
            std::exchange(batch.tasks[command.first], nullptr)->run();
        else
            append(std::move(batch.entities[command.first]), command.color);
    }
}
