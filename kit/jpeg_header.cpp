#include "kit/jpeg_header.h"

#include <cstdio>
#include <memory>

namespace {

using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

bool readByte(std::FILE* file, uint8_t& byte) {
  const int c = std::fgetc(file);
  if (c == EOF) return false;
  byte = static_cast<uint8_t>(c);
  return true;
}

bool readBigEndian16(std::FILE* file, uint16_t& value) {
  uint8_t high, low;
  if (!readByte(file, high) || !readByte(file, low)) return false;
  value = static_cast<uint16_t>(high << 8 | low);
  return true;
}

// Start-of-frame markers: C0 to CF but for C4 (Huffman tables), C8
// (reserved) and CC (arithmetic coding conditions).
bool isStartOfFrame(uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that stand alone, without a length: TEM, RST0 to RST7, SOI.
bool hasNoLength(uint8_t marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8); }

}  // namespace

bool readJpegPixelSize(const std::string& path, JpegPixelSize& size) {
  File file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return false;
  uint8_t first, second;
  if (!readByte(file.get(), first) || !readByte(file.get(), second) || first != 0xFF || second != 0xD8) return false;
  for (;;) {
    uint8_t byte;
    if (!readByte(file.get(), byte)) return false;
    if (byte != 0xFF) return false;
    uint8_t marker = 0xFF;
    while (marker == 0xFF)  // fill bytes
      if (!readByte(file.get(), marker)) return false;
    if (marker == 0xD9 || marker == 0xDA) return false;  // end of image, or scan data before any frame
    if (hasNoLength(marker)) continue;
    uint16_t length;
    if (!readBigEndian16(file.get(), length) || length < 2) return false;
    if (isStartOfFrame(marker)) {
      uint8_t precision;
      uint16_t height, width;
      if (length < 7 || !readByte(file.get(), precision) || !readBigEndian16(file.get(), height) ||
          !readBigEndian16(file.get(), width))
        return false;
      if (width == 0 || height == 0) return false;
      size = {width, height};
      return true;
    }
    if (std::fseek(file.get(), length - 2, SEEK_CUR) != 0) return false;
  }
}
