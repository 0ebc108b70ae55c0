#include "kit/stream_buf.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>

#include "kit/od_error.h"

namespace {

constexpr size_t kFileBufferSize = 8192;
constexpr size_t kCopyPieceSize = 1 << 20;

// Reads what `count` bytes from `offset` of `fd` hold, piece by piece.
template <class Put>
bool readPieces(int fd, uint64_t offset, uint64_t count, Put put) {
  std::vector<uint8_t> piece(static_cast<size_t>(std::min<uint64_t>(count, kCopyPieceSize)));
  while (count > 0) {
    const ssize_t got = ::pread(fd, piece.data(), std::min<uint64_t>(count, piece.size()), static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    if (!put(piece.data(), static_cast<size_t>(got))) return false;
    offset += static_cast<uint64_t>(got);
    count -= static_cast<uint64_t>(got);
  }
  return true;
}

}  // namespace

void OdStreamBuf::putBytesFrom(int fd, uint64_t offset, uint64_t count) {
  const bool read = readPieces(fd, offset, count, [this](const uint8_t* bytes, size_t size) {
    putBytes(bytes, size);
    return true;
  });
  if (!read) throw OdError_FileException(eFileWriteError, "File write error: the spooled objects cannot be read");
}

// The buffer goes out first; the bytes are then copied at the file's
// position by the kernel (or read and written where it cannot copy between
// the two files), and the stream moves past them.
bool copyIntoFile(std::FILE* file, int fd, uint64_t offset, uint64_t count) {
  if (std::fflush(file) != 0) return false;
  const off_t start = ::ftello(file);
  if (start < 0) return false;
  const int out = ::fileno(file);
  off_t in = static_cast<off_t>(offset);
  off_t at = start;
  uint64_t left = count;
  while (left > 0) {
    const ssize_t copied = ::copy_file_range(fd, &in, out, &at, left, 0);
    if (copied < 0 && errno == EINTR) continue;
    if (copied <= 0) break;
    left -= static_cast<uint64_t>(copied);
  }
  const bool written = left == 0 || readPieces(fd, static_cast<uint64_t>(in), left, [&](const uint8_t* bytes, size_t size) {
    for (size_t done = 0; done < size;) {
      const ssize_t put = ::pwrite(out, bytes + done, size - done, at);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) return false;
      done += static_cast<size_t>(put);
      at += put;
    }
    return true;
  });
  return written && ::fseeko(file, at, SEEK_SET) == 0;
}

OdWrFileBuf::~OdWrFileBuf() {
  if (file_) std::fclose(file_);
}

void OdWrFileBuf::open(const OdString& path) {
  if (file_) close();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) throw OdError_CantOpenFile(path);
  std::setvbuf(file_, nullptr, _IOFBF, kFileBufferSize);
  path_ = path;
}

void OdWrFileBuf::close() {
  if (!file_) return;
  const bool failed = std::fclose(file_) != 0;
  file_ = nullptr;
  if (failed) throw OdError_FileException(eFileWriteError, "File write error " + path_);
}

void OdWrFileBuf::requireOpen() const {
  if (!file_) throw OdError_FileException(eFileWriteError, "File write error: no file is open");
}

void OdWrFileBuf::throwWriteError() const { throw OdError_FileException(eFileWriteError, "File write error " + path_); }

void OdWrFileBuf::putBytes(const void* bytes, size_t count) {
  requireOpen();
  if (std::fwrite(bytes, 1, count, file_) != count) throwWriteError();
}

void OdWrFileBuf::putBytesFrom(int fd, uint64_t offset, uint64_t count) {
  requireOpen();
  if (!copyIntoFile(file_, fd, offset, count)) throwWriteError();
}

uint64_t OdWrFileBuf::tell() {
  requireOpen();
  return static_cast<uint64_t>(std::ftell(file_));
}

void OdWrFileBuf::seek(uint64_t position) {
  requireOpen();
  if (std::fseek(file_, static_cast<long>(position), SEEK_SET) != 0)
    throw OdError_FileException(eFileWriteError, "File write error " + path_);
}

void OdMemoryStreamBuf::putBytes(const void* bytes, size_t count) {
  if (position_ + count > data_.size()) data_.resize(position_ + count);
  std::memcpy(data_.data() + position_, bytes, count);
  position_ += count;
}

void OdMemoryStreamBuf::seek(uint64_t position) {
  if (position > data_.size()) throw OdError(eInvalidInput);
  position_ = static_cast<size_t>(position);
}
