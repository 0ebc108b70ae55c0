// The drawing thread of a conversion: the device captures, while the library
// calls it, what an entity needs from the graphics state (its points mapped
// into the drawing, its colour) and hands that over; one thread of the
// conversion makes the entities and appends them to model space, in the
// order they were handed over. The library's thread thus does little more
// than write PostScript.
#pragma once

#include "engine/conversion_state.h"
#include "kit/kit.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

// Makes the entity of points in drawing coordinates.
using MakeEntity = OdDbEntityPtr (*)(std::span<const OdGePoint2d> points);

// Entities to make, in order, handed over a batch at a time, so that neither
// a lock nor an allocation is paid per entity.
class DrawingThread {
public:
    // Starts the thread; while this object lives, the emitters hand their
    // entities to it (ActiveDrawingThread).
    DrawingThread();
    // Drops what is still waiting (the conversion has failed if anything
    // is) and joins the thread.
    ~DrawingThread();
    DrawingThread(const DrawingThread&) = delete;
    DrawingThread& operator=(const DrawingThread&) = delete;

    // The entity `make` makes of `points`, coloured with `color`.
    void add(MakeEntity make, const RgbColor& color, std::span<const OdGePoint2d> points);
    // An entity made already, which nothing else holds.
    void add(OdDbEntityPtr&& entity, const RgbColor& color);

    // Hands over what has been added, lets the thread start on it.
    void handOver();
    // Returns once every entity added has been appended (or dropped after an
    // error); raises the first error the drawing thread met, if any.
    void drain();

    // Whether the drawing thread has met an error; later entities are
    // dropped and handOver or drain raises it.
    bool failed() const { return m_failed.load(std::memory_order_relaxed); }

private:
    struct Command {
        MakeEntity make; // null: a finished entity, entities[first]
        RgbColor color;
        std::uint32_t first;
        std::uint32_t count;
    };
    struct Batch {
        std::vector<Command> commands;
        std::vector<OdGePoint2d> points;
        std::vector<OdDbEntityPtr> entities;
    };

    void addedOne();
    void run();
    void draw(Batch& batch);
    void rethrowError();

    std::unique_ptr<Batch> m_filling;
    std::mutex m_mutex;
    std::condition_variable m_workReady;
    std::condition_variable m_workDone;
    std::deque<std::unique_ptr<Batch>> m_queue;
    std::vector<std::unique_ptr<Batch>> m_spare;
    bool m_busy = false;
    bool m_stopping = false;
    std::exception_ptr m_error;
    std::atomic<bool> m_failed{false};
    DrawingThread* m_previous;
    std::thread m_thread;
};

// The drawing thread of the conversion in progress; null outside one, where
// entities are made and appended at once.
DrawingThread* ActiveDrawingThread();

// The way every emitter puts an entity into the drawing: nothing while a
// ModelSpaceAppendPause lives; else handed to the active drawing thread,
// or made and appended at once when there is none.
void HandOverEntity(MakeEntity make, const RgbColor& color, std::span<const OdGePoint2d> points);
void HandOverEntity(OdDbEntityPtr&& entity, const RgbColor& color);
