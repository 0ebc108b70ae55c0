/*
 * Implements two write streams: one writes a file through C stdio, the other writes a byte vector
 * with a cursor. File operations other than open and close throw when no file is open. A failed
 * write, seek or close reports eFileWriteError with the path.
 */
#include "kit/stream_buf.h"

#include <cstring>

#include "kit/od_error.h"

namespace {
constexpr size_t kFileBufferSize = 8192;
}

OdWrFileBuf::~OdWrFileBuf() {
  if (file_) std::fclose(file_);
}

void OdWrFileBuf::open(const OdString& path) {
  // Reopening closes the previous file first, so open can throw a write error before it tries the
  // new path.
  if (file_) close();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) throw OdError_CantOpenFile(path);
  std::setvbuf(file_, nullptr, _IOFBF, kFileBufferSize);
  path_ = path;
}

void OdWrFileBuf::close() {
  if (!file_) return;
  // file_ is cleared before the throw, so a later close or the destructor never closes the same
  // FILE twice.
  const bool failed = std::fclose(file_) != 0;
  file_ = nullptr;
  if (failed) throw OdError_FileException(eFileWriteError, "File write error " + path_);
}

void OdWrFileBuf::requireOpen() const {
  if (!file_) throw OdError_FileException(eFileWriteError, "File write error: no file is open");
}

void OdWrFileBuf::putBytes(const void* bytes, size_t count) {
  requireOpen();
  if (std::fwrite(bytes, 1, count, file_) != count) throw OdError_FileException(eFileWriteError, "File write error " + path_);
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
  // Bytes inside existing data are overwritten, and bytes past the end grow the vector. For
  // example, with size 10 and position 8, four bytes make the size 12.
  if (position_ + count > data_.size()) data_.resize(position_ + count);
  std::memcpy(data_.data() + position_, bytes, count);
  position_ += count;
}

void OdMemoryStreamBuf::seek(uint64_t position) {
  // Seeking to exactly the size is allowed, since that is the append position; any position beyond
  // it throws eInvalidInput.
  if (position > data_.size()) throw OdError(eInvalidInput);
  position_ = static_cast<size_t>(position);
}
