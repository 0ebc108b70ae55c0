/*
 * A count and a byte total shared under one mutex gate each PictureInFlight: its constructor
 * blocks until there is room, and its destructor gives back its share and wakes every waiter to
 * check again.
 */
#include "engine/pictures_in_flight.h"

#include <condition_variable>
#include <mutex>

namespace {

std::mutex g_mutex;
std::condition_variable g_released;
int g_pictures = 0;
std::uint64_t g_bytes = 0;

} // namespace

PictureInFlight::PictureInFlight(std::uint64_t ppmBytes) : bytes_(ppmBytes)
{
    std::unique_lock lock(g_mutex);
    g_released.wait(lock, [this] {
        return g_pictures == 0 || (g_pictures < kMaxPictures && g_bytes + bytes_ <= kMaxBytes);
    });
    ++g_pictures;
    g_bytes += bytes_;
}

PictureInFlight::~PictureInFlight()
{
    {
        const std::lock_guard lock(g_mutex);
        --g_pictures;
        g_bytes -= bytes_;
    }
    g_released.notify_all();
}
