// Byte streams the database is written to.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "kit/od_base.h"

class OdStreamBuf {
 public:
  virtual ~OdStreamBuf() = default;
  virtual void putBytes(const void* bytes, size_t count) = 0;
  virtual uint64_t tell() = 0;
  // Moves to an absolute position already written.
  virtual void seek(uint64_t position) = 0;
};

// A file opened for writing ("wb", fully buffered by 8192 bytes).
class OdWrFileBuf : public OdStreamBuf {
 public:
  OdWrFileBuf() = default;
  explicit OdWrFileBuf(const OdString& path) { open(path); }
  ~OdWrFileBuf() override;
  OdWrFileBuf(const OdWrFileBuf&) = delete;
  OdWrFileBuf& operator=(const OdWrFileBuf&) = delete;

  // Raises OdError_CantOpenFile when the file cannot be opened.
  void open(const OdString& path);
  // Raises OdError_FileException (eFileWriteError) when the buffered bytes
  // cannot be written out.
  void close();
  bool isOpen() const { return file_ != nullptr; }

  void putBytes(const void* bytes, size_t count) override;
  uint64_t tell() override;
  void seek(uint64_t position) override;

 private:
  void requireOpen() const;

  FILE* file_ = nullptr;
  OdString path_;
};

// Bytes kept in memory.
class OdMemoryStreamBuf : public OdStreamBuf {
 public:
  void putBytes(const void* bytes, size_t count) override;
  uint64_t tell() override { return position_; }
  void seek(uint64_t position) override;
  const std::vector<uint8_t>& data() const { return data_; }

 private:
  std::vector<uint8_t> data_;
  size_t position_ = 0;
};
