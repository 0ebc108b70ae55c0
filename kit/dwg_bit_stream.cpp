#include "kit/dwg_bit_stream.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

void DwgBitStream::writeBit(bool bit) { writeBits(bit ? 1 : 0, 1); }

uint8_t* DwgBitStream::reserveBits(int count) {
  const size_t needed = (bitSize_ + count + 7) / 8 + 8;
  if (needed > bytes_.size()) bytes_.resize(std::max(needed, 2 * bytes_.size()));
  return bytes_.data() + bitSize_ / 8;
}

// Lines the bits up under the free bits of the current byte and the bytes
// that follow, most significant first, and merges the eight bytes in at
// once; the bytes past the end are zero and stay so.
void DwgBitStream::writeBits(uint64_t value, int count) {
  if (count > 56) {
    writeBits(value >> 32, count - 32);
    writeBits(value & 0xFFFFFFFFu, 32);
    return;
  }
  uint8_t* out = reserveBits(count);
  const int used = static_cast<int>(bitSize_ % 8);
  const uint64_t window = (value & ((uint64_t{1} << count) - 1)) << (64 - used - count);
  uint64_t bytes;
  std::memcpy(&bytes, out, sizeof bytes);
  bytes = __builtin_bswap64(__builtin_bswap64(bytes) | window);
  std::memcpy(out, &bytes, sizeof bytes);
  bitSize_ += count;
}

// Raw values go least significant byte first: their bytes swapped, as one
// run of bits.
void DwgBitStream::writeRS(uint16_t value) { writeBits(__builtin_bswap16(value), 16); }

void DwgBitStream::writeRL(uint32_t value) { writeBits(__builtin_bswap32(value), 32); }

void DwgBitStream::writeRD(double value) { writeBits(__builtin_bswap64(std::bit_cast<uint64_t>(value)), 64); }

void DwgBitStream::writeBS(uint16_t value) {
  if (value == 0) {
    writeBB(2);
  } else if (value == 256) {
    writeBB(3);
  } else if (value < 256) {
    writeBB(1);
    writeRC(static_cast<uint8_t>(value));
  } else {
    writeBB(0);
    writeRS(value);
  }
}

void DwgBitStream::writeBL(uint32_t value) {
  if (value == 0) {
    writeBB(2);
  } else if (value < 256) {
    writeBB(1);
    writeRC(static_cast<uint8_t>(value));
  } else {
    writeBB(0);
    writeRL(value);
  }
}

void DwgBitStream::writeBD(double value) {
  if (value == 0.0) {
    writeBB(2);
  } else if (value == 1.0) {
    writeBB(1);
  } else {
    writeBB(0);
    writeRD(value);
  }
}

void DwgBitStream::writeDD(double value, double defaultValue) {
  if (std::memcmp(&value, &defaultValue, sizeof value) == 0) {
    writeBB(0);
  } else {
    writeBB(3);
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

void DwgBitStream::write3BD(const OdGePoint3d& point) {
  writeBD(point.x);
  writeBD(point.y);
  writeBD(point.z);
}

void DwgBitStream::write3BD(const OdGeVector3d& vector) {
  writeBD(vector.x);
  writeBD(vector.y);
  writeBD(vector.z);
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

void DwgBitStream::writeH(uint8_t code, uint64_t handle) {
  int length = 0;
  while (length < 8 && (handle >> (8 * length)) != 0) ++length;
  writeRC(static_cast<uint8_t>(code << 4 | length));
  for (int i = length - 1; i >= 0; --i) writeRC(static_cast<uint8_t>(handle >> (8 * i)));
}

void DwgBitStream::alignToByte() { bitSize_ = 8 * byteSize(); }

void DwgBitStream::append(const DwgBitStream& other) {
  const uint64_t whole = other.bitSize_ / 8;
  for (uint64_t i = 0; i < whole; ++i) writeRC(other.bytes_[i]);
  if (const int rest = static_cast<int>(other.bitSize_ % 8)) writeBits(other.bytes_[whole] >> (8 - rest), rest);
}

void DwgBitStream::clear() {
  std::fill_n(bytes_.begin(), std::min(bytes_.size(), byteSize()), 0);
  bitSize_ = 0;
}

void DwgBitStream::patchRL(uint64_t bitPosition, uint32_t value) {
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
