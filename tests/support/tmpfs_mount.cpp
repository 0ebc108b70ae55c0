/*
 * Mounts a tmpfs on the folder, keeping the strerror text when mounting fails, and unmounts only
 * what it mounted.
 */
#include "tmpfs_mount.h"

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

TmpfsMount::TmpfsMount(const std::string& folder, std::size_t bytes) : folder_(folder)
{
    const std::string options = bytes > 0 ? "size=" + std::to_string(bytes) : "";
    mounted_ = mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
    error_ = mounted_ ? "" : std::strerror(errno);
}

TmpfsMount::~TmpfsMount()
{
    // MNT_DETACH unmounts even while files in it are still open.
    if (mounted_)
        umount2(folder_.c_str(), MNT_DETACH);
}

bool TmpfsMount::makeReadOnly()
{
    if (mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0)
        return true;
    error_ = std::strerror(errno);
    return false;
}
