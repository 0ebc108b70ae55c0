#include "kit/dwg_bit_stream.h"

#include <array>
#include <cstring>

void DwgBitStream::writeBit(bool bit) {
  const size_t byte = bitSize_ / 8;
  if (byte == bytes_.size()) bytes_.push_back(0);
  if (bit) bytes_[byte] |= static_cast<uint8_t>(0x80u >> (bitSize_ % 8));
  ++bitSize_;
}

void DwgBitStream::writeBits(uint64_t value, int count) {
  if (bitSize_ % 8 == 0 && count % 8 == 0) {
    for (int shift = count - 8; shift >= 0; shift -= 8) {
      bytes_.push_back(static_cast<uint8_t>(value >> shift));
      bitSize_ += 8;
    }
    return;
  }
  for (int bit = count - 1; bit >= 0; --bit) writeBit((value >> bit) & 1u);
}

void DwgBitStream::writeRS(uint16_t value) {
  writeRC(static_cast<uint8_t>(value));
  writeRC(static_cast<uint8_t>(value >> 8));
}

void DwgBitStream::writeRL(uint32_t value) {
  writeRS(static_cast<uint16_t>(value));
  writeRS(static_cast<uint16_t>(value >> 16));
}

void DwgBitStream::writeRD(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 8; ++i) writeRC(static_cast<uint8_t>(bits >> (8 * i)));
}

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

void DwgBitStream::writeBytes(const void* bytes, size_t count) {
  alignToByte();
  const auto* begin = static_cast<const uint8_t*>(bytes);
  bytes_.insert(bytes_.end(), begin, begin + count);
  bitSize_ += 8 * count;
}

void DwgBitStream::alignToByte() { bitSize_ = 8 * byteSize(); }

void DwgBitStream::append(const DwgBitStream& other) {
  if (bitSize_ % 8 == 0) {
    bytes_.insert(bytes_.end(), other.bytes_.begin(), other.bytes_.end());
    bitSize_ += other.bitSize_;
    return;
  }
  const uint64_t whole = other.bitSize_ / 8;
  for (uint64_t i = 0; i < whole; ++i) writeRC(other.bytes_[i]);
  for (uint64_t bit = whole * 8; bit < other.bitSize_; ++bit)
    writeBit(other.bytes_[bit / 8] & (0x80u >> (bit % 8)));
}

void DwgBitStream::clear() {
  bytes_.clear();
  bitSize_ = 0;
}

void DwgBitStream::patchRL(uint64_t bitPosition, uint32_t value) {
  // Raw values are stored least significant byte first, each byte's bits
  // most significant first.
  for (int i = 0; i < 32; ++i) {
    const uint64_t bit = bitPosition + 8 * (i / 8) + (7 - i % 8);
    const uint8_t mask = static_cast<uint8_t>(0x80u >> (bit % 8));
    if ((value >> i) & 1u)
      bytes_[bit / 8] |= mask;
    else
      bytes_[bit / 8] &= static_cast<uint8_t>(~mask);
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

std::array<uint16_t, 256> makeCrcTable() {
  std::array<uint16_t, 256> table{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    uint16_t crc = static_cast<uint16_t>(byte);
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
    table[byte] = crc;
  }
  return table;
}

}  // namespace

uint16_t dwgCrc16(uint16_t seed, const uint8_t* bytes, size_t count) {
  static const std::array<uint16_t, 256> table = makeCrcTable();
  uint16_t crc = seed;
  for (size_t i = 0; i < count; ++i) crc = static_cast<uint16_t>((crc >> 8) ^ table[(crc ^ bytes[i]) & 0xFF]);
  return crc;
}
