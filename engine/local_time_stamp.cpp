/*
 * Formats the current local time as fourteen digits, or gives an empty string on failure.
 */
#include "engine/local_time_stamp.h"

#include <ctime>

std::string LocalTimeStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char stamp[32];
    if (!localtime_r(&now, &local) || std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local) == 0)
        return {};
    return stamp;
}
