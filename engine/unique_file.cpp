#include "engine/unique_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Names tried before giving up; far more than files started in one second.
constexpr int kMaxAttempts = 10000;

// True when nothing of that name exists, not even a dangling link.
bool IsFree(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) != 0 && errno == ENOENT;
}

} // namespace

int CreateUniqueFile(const std::string& stem, const std::string& suffix, mode_t mode, std::string& path,
                     const std::string& companionSuffix)
{
    path.clear();
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        const std::string name = attempt == 0 ? stem : stem + "_" + std::to_string(attempt);
        const std::string candidate = name + suffix;
        const int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno != EEXIST)
                return -1;
            continue;
        }
        // Checked once the file is ours: whoever made the companion of this
        // name held the file before and has let it go.
        if (!companionSuffix.empty() && !IsFree(name + companionSuffix)) {
            close(fd);
            unlink(candidate.c_str());
            continue;
        }
        path = candidate;
        return fd;
    }
    errno = EEXIST;
    return -1;
}

FileDescriptor::~FileDescriptor()
{
    if (fd_ >= 0)
        close(fd_);
}

int FileDescriptor::release()
{
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

RemovedUnlessKept::~RemovedUnlessKept()
{
    if (!path_.empty())
        unlink(path_.c_str());
}
