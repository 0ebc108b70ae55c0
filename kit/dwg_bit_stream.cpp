#include "kit/dwg_bit_stream.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

void DwgBitStream::grow() {
  bytes_.resize(std::max(bytes_.size() + kSlack, 2 * bytes_.size()));
}

void DwgBitStream::writeDD(double value, double defaultValue) {
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  const uint64_t shared = bits ^ std::bit_cast<uint64_t>(defaultValue);
  // The bytes go least significant first: the four low ones as a raw long,
  // and for a six-byte patch the fifth and sixth ahead of them.
  const uint64_t lowFour = __builtin_bswap32(static_cast<uint32_t>(bits));
  if (shared == 0) {
    writeRun(0, 2);
  } else if (shared >> 32 == 0) {
    writeRun(uint64_t{1} << 32 | lowFour, 34);
  } else if (shared >> 48 == 0) {
    const uint64_t fifthSixth = __builtin_bswap16(static_cast<uint16_t>(bits >> 32));
    writeRun(uint64_t{2} << 48 | fifthSixth << 32 | lowFour, 50);
  } else {
    writeRun(3, 2);
    writeRD(value);
  }
}

void DwgBitStream::write2RD(const OdGePoint2d& point) {
  writeRD(point.x);
  writeRD(point.y);
}

void DwgBitStream::write2BD(const OdGePoint2d& point) {
  writeBD(point.x);
  writeBD(point.y);
}

void DwgBitStream::writeBE(const OdGeVector3d& normal) {
  const bool isDefault = normal.x == 0.0 && normal.y == 0.0 && normal.z == 1.0;
  writeB(isDefault);
  if (!isDefault) write3BD(normal);
}

void DwgBitStream::writeBT(double thickness) {
  writeB(thickness == 0.0);
  if (thickness != 0.0) writeBD(thickness);
}

void DwgBitStream::writeTV(const std::string& text) {
  const size_t length = text.size() < 0xFFFF ? text.size() : 0xFFFF;
  writeBS(static_cast<uint16_t>(length));
  for (size_t i = 0; i < length; ++i) writeRC(static_cast<uint8_t>(text[i]));
}

void DwgBitStream::writeLongHandle(uint64_t first, uint64_t handle, int length) {
  writeRun(first, 8);
  writeRun(handle >> 32, 8 * length - 32);
  writeRun(handle & 0xFFFFFFFFu, 32);
}

void DwgBitStream::alignToByte() { bitSize_ = 8 * byteSize(); }

// Seven bytes of the other stream at a time, read as one big-endian word;
// its zero bytes past the end make the last word safe to read.
void DwgBitStream::append(const DwgBitStream& other) {
  if (countOnly_) {
    bitSize_ += other.bitSize_;
    return;
  }
  const uint8_t* in = other.bytes_.data();
  for (uint64_t remaining = other.bitSize_; remaining > 0; in += 7) {
    const int count = remaining < kMaxRun ? static_cast<int>(remaining) : kMaxRun;
    uint64_t word;
    std::memcpy(&word, in, sizeof word);
    writeRun(__builtin_bswap64(word) >> (64 - count), count);
    remaining -= static_cast<uint64_t>(count);
  }
}

void DwgBitStream::clear() {
  if (bitSize_ > 0 && !countOnly_) std::memset(bytes_.data(), 0, byteSize());
  bitSize_ = 0;
}

void DwgBitStream::patchRL(uint64_t bitPosition, uint32_t value) {
  if (countOnly_) return;
  // Raw values are stored least significant byte first; each byte may
  // straddle two bytes of the stream.
  for (int k = 0; k < 4; ++k, bitPosition += 8) {
    const size_t i = bitPosition / 8;
    const int shift = static_cast<int>(bitPosition % 8);
    const uint16_t mask = static_cast<uint16_t>(0xFF00u >> shift);
    const uint16_t bits = static_cast<uint16_t>(((value >> (8 * k)) & 0xFFu) << (8 - shift));
    bytes_[i] = static_cast<uint8_t>((bytes_[i] & ~(mask >> 8)) | (bits >> 8));
    bytes_[i + 1] = static_cast<uint8_t>((bytes_[i + 1] & ~(mask & 0xFF)) | (bits & 0xFF));
  }
}

void appendModularChar(std::vector<uint8_t>& out, int64_t value) {
  const bool negative = value < 0;
  uint64_t magnitude = negative ? static_cast<uint64_t>(-value) : static_cast<uint64_t>(value);
  // Seven bits a byte, least significant first; the last byte keeps six
  // bits for the number and one for its sign.
  while (magnitude >= 0x40) {
    out.push_back(static_cast<uint8_t>(0x80 | (magnitude & 0x7F)));
    magnitude >>= 7;
  }
  out.push_back(static_cast<uint8_t>(magnitude | (negative ? 0x40 : 0)));
}

void appendModularShort(std::vector<uint8_t>& out, uint32_t value) {
  // Fifteen bits a little-endian word; the high bit says another follows.
  while (value >= 0x8000) {
    const uint16_t word = static_cast<uint16_t>(0x8000 | (value & 0x7FFF));
    out.push_back(static_cast<uint8_t>(word));
    out.push_back(static_cast<uint8_t>(word >> 8));
    value >>= 15;
  }
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

namespace {

// Table k gives the checksum change of a byte followed by k zero bytes, so
// that four bytes are taken at a time.
using CrcTables = std::array<std::array<uint16_t, 256>, 4>;

CrcTables makeCrcTables() {
  CrcTables tables{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    uint16_t crc = static_cast<uint16_t>(byte);
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
    tables[0][byte] = crc;
  }
  for (size_t k = 1; k < tables.size(); ++k)
    for (unsigned byte = 0; byte < 256; ++byte) {
      const uint16_t previous = tables[k - 1][byte];
      tables[k][byte] = static_cast<uint16_t>((previous >> 8) ^ tables[0][previous & 0xFF]);
    }
  return tables;
}

}  // namespace

uint16_t dwgCrc16(uint16_t seed, const uint8_t* bytes, size_t count) {
  static const CrcTables tables = makeCrcTables();
  uint16_t crc = seed;
  size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    const uint16_t first = static_cast<uint16_t>(crc ^ (bytes[i] | bytes[i + 1] << 8));
    crc = static_cast<uint16_t>(tables[3][first & 0xFF] ^ tables[2][first >> 8] ^ tables[1][bytes[i + 2]] ^
                                tables[0][bytes[i + 3]]);
  }
  for (; i < count; ++i) crc = static_cast<uint16_t>((crc >> 8) ^ tables[0][(crc ^ bytes[i]) & 0xFF]);
  return crc;
}
