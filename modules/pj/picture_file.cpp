#include "picture_file.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kDescriptorFolder[] = "/proc/self/fd/";

// The descriptor that `path` names as "/proc/self/fd/N", or -1.
int NamedDescriptor(const std::string& path)
{
    const std::string folder = kDescriptorFolder;
    if (path.compare(0, folder.size(), folder) != 0)
        return -1;
    const std::string number = path.substr(folder.size());
    if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::atoi(number.c_str());
}

bool IsSameRegularFile(const struct stat& a, const struct stat& b)
{
    return S_ISREG(a.st_mode) && S_ISREG(b.st_mode) && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

int OpenPictureFile(const std::string& path)
{
    const int held = NamedDescriptor(path);
    if (held < 0)
        return open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);

    // Only a regular file is opened through the link (nothing that could
    // block), and what was opened must be that file.
    struct stat original;
    if (fstat(held, &original) != 0 || !S_ISREG(original.st_mode))
        return -1;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat opened;
    if (fd >= 0 && (fstat(fd, &opened) != 0 || !IsSameRegularFile(original, opened))) {
        close(fd);
        return -1;
    }
    return fd;
}
