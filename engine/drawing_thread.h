// The drawing thread of a conversion. The device captures, while the library
// calls it, what an entity needs from the graphics state (its points mapped
// into the drawing, its colour) and hands that in through AppendToModelSpace
// (model_space_append.h); this thread makes the entities and appends them
// to model space, in the order they were handed in. The library's thread
// thus does little more than write PostScript. Where the system gives no
// thread, the conversion's own thread does the same work as it hands over.
#pragma once

#include "engine/conversion_state.h"
#include "engine/model_space_append.h"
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

// Entities to make, in order, handed over a batch at a time, so that neither
// a lock nor an allocation is paid per entity.
class DrawingThread {
public:
    // Starts the thread, if the system gives one; while this object lives,
    // AppendToModelSpace hands its entities to it (ActiveDrawingThread).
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
    // Work that appends entities itself (with append() below), run after
    // what was added before it; handed over at once, so that it starts
    // while the conversion goes on.
    void add(std::unique_ptr<ModelSpaceTask> task);

    // Hands over what has been added: the thread starts on it, or, without
    // a thread, it is drawn here and now.
    void handOver();
    // Returns once every entity added has been appended (or dropped after an
    // error); raises the first error met drawing them, if any.
    void drain();

    // Whether an error has been met drawing; later entities are dropped and
    // handOver or drain raises it.
    bool failed() const { return m_failed.load(std::memory_order_relaxed); }
    // Raises that error; only once failed() says there is one.
    void rethrowError();
    // Whether the work runs on a thread of its own.
    bool hasThread() const { return m_thread.joinable(); }

    // Gives back the address space kept for the PDF library, which ends
    // the process where it cannot allocate: once making the drawing has run
    // out of memory, the library still reaches its next check for an abort.
    void releaseLibraryReserve();

    // What every entity handed in comes to, on this thread or, with none
    // active, at once: the colour index nearest to `color` unless it is
    // black, then the append to model space of g_pCurrentDb. An entity with
    // a coordinate that is not finite is dropped.
    static void append(OdDbEntityPtr entity, const RgbColor& color);

private:
    struct Command {
        MakeEntity make; // null: a finished entity, entities[first], or a task
        RgbColor color;
        std::uint32_t first;
        std::uint32_t count;
        bool task = false; // tasks[first]
    };
    struct Batch {
        std::vector<Command> commands;
        std::vector<OdGePoint2d> points;
        std::vector<OdDbEntityPtr> entities;
        std::vector<std::unique_ptr<ModelSpaceTask>> tasks;
    };

    void addedOne();
    void run();
    // Draws the batch unless an error came before, keeps its error, and
    // empties it for reuse.
    void drawOrDrop(Batch& batch);
    void draw(Batch& batch);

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
    std::unique_ptr<char[]> m_libraryReserve;
    DrawingThread* m_previous;
    std::thread m_thread;
};

// The drawing thread of the conversion in progress; null outside one.
DrawingThread* ActiveDrawingThread();
