// An unlinked temporary file that holds encoded objects until the drawing
// is written: it has no name, so it goes with the descriptor, whatever ends
// the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class DwgEntitySpool {
 public:
  // A spool in $TMPDIR, or /tmp; null when no file can be made there.
  static std::unique_ptr<DwgEntitySpool> create();
  ~DwgEntitySpool();
  DwgEntitySpool(const DwgEntitySpool&) = delete;
  DwgEntitySpool& operator=(const DwgEntitySpool&) = delete;

  // Adds the bytes at the end; false when they cannot be written (a full
  // disk), and the spool is then of no use.
  bool append(const uint8_t* bytes, size_t count);
  int descriptor() const { return fd_; }
  uint64_t size() const { return size_; }

 private:
  explicit DwgEntitySpool(int fd) : fd_(fd) {}

  int fd_;
  uint64_t size_ = 0;
};
