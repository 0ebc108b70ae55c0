/*
 * Creates a temporary file with no name in the temporary folder and appends bytes to it with
 * positioned writes, keeping the running size as the next write offset.
 */
#include "kit/dwg_entity_spool.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

std::string temporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder && *folder ? folder : "/tmp";
}

int openUnlinked(const std::string& folder) {
#ifdef O_TMPFILE
  // O_TMPFILE opens a file with no name in the folder, so nothing has to be unlinked afterwards.
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
#endif
  // File systems without unnamed files: a named one, unlinked at once.
  std::string path = folder + "/quorvane-spool-XXXXXX";
  const int named = ::mkostemp(path.data(), O_CLOEXEC);
  if (named >= 0) ::unlink(path.c_str());
  return named;
}

}  // namespace

std::unique_ptr<DwgEntitySpool> DwgEntitySpool::create() {
  const int fd = openUnlinked(temporaryFolder());
  if (fd < 0) return nullptr;
  return std::unique_ptr<DwgEntitySpool>(new DwgEntitySpool(fd));
}

DwgEntitySpool::~DwgEntitySpool() { ::close(fd_); }

bool DwgEntitySpool::append(const uint8_t* bytes, size_t count) {
  while (count > 0) {
    const ssize_t written = ::pwrite(fd_, bytes, count, static_cast<off_t>(size_));
    // An interrupted write is retried; a zero or failed write ends with false, and a short write
    // continues from where it stopped.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    count -= static_cast<size_t>(written);
    size_ += static_cast<uint64_t>(written);
  }
  return true;
}
