#include "engine/unique_file.h"

#include <algorithm>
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

// Where the last search for a name with a companion ended. Companions stay
// (pictures stay beside their PDF), so every name before that one is still
// taken, and the next search of the same stem starts there: a burst of
// pictures in one second costs one try each, not one per picture before it.
struct LastCompanionName {
    std::string stem;
    int attempt = 0;
};
thread_local LastCompanionName g_lastCompanionName;

} // namespace

int CreateUniqueFile(const std::string& stem, const std::string& suffix, mode_t mode, std::string& path,
                     const std::string& companionSuffix)
{
    path.clear();
    const bool withCompanion = !companionSuffix.empty();
    const int first = withCompanion && g_lastCompanionName.stem == stem ? g_lastCompanionName.attempt : 0;
    for (int attempt = first; attempt < kMaxAttempts; ++attempt) {
        const std::string name = attempt == 0 ? stem : stem + "_" + std::to_string(attempt);
        const std::string candidate = name + suffix;
        if (withCompanion && !IsFree(name + companionSuffix))
            continue;
        const int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno != EEXIST)
                return -1;
            continue;
        }
        // Checked once the file is ours: whoever made the companion of this
        // name held the file before and has let it go.
        if (withCompanion && !IsFree(name + companionSuffix)) {
            close(fd);
            unlink(candidate.c_str());
            continue;
        }
        if (withCompanion)
            g_lastCompanionName = {stem, attempt + 1};
        path = candidate;
        return fd;
    }
    errno = EEXIST;
    return -1;
}

std::string CutName(const std::string& name, std::size_t bytes)
{
    std::size_t length = std::min(name.size(), bytes);
    while (length > 0 && length < name.size() && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
        --length;
    return name.substr(0, length);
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
