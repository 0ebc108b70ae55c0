#include "engine/unique_file.h"

#include <cerrno>
#include <fcntl.h>

namespace {

// Names tried before giving up; far more than files started in one second.
constexpr int kMaxAttempts = 10000;

} // namespace

int CreateUniqueFile(const std::string& stem, const std::string& suffix, mode_t mode, std::string& path)
{
    path.clear();
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        const std::string candidate =
            attempt == 0 ? stem + suffix : stem + "_" + std::to_string(attempt) + suffix;
        const int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            path = candidate;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}
