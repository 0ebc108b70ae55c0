// Reads a JPEG file's picture size from its frame header.
#pragma once

#include <cstdint>
#include <string>

struct JpegPixelSize {
  uint32_t width = 0;
  uint32_t height = 0;
};

// The size from the first start-of-frame marker; false when the file cannot
// be read, is no JPEG, or ends before a frame header with a non-zero size.
bool readJpegPixelSize(const std::string& path, JpegPixelSize& size);
