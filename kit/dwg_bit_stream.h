// Bit-level output of the drawing file: the compressed number codes, raw
// values, handles and strings that objects and header variables are made of.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "kit/od_base.h"

class DwgBitStream {
 public:
  void writeBit(bool bit);
  void writeBits(uint64_t value, int count);  // most significant first
  void writeB(bool value) { writeBit(value); }
  void writeBB(uint8_t value) { writeBits(value, 2); }
  void writeRC(uint8_t value) { writeBits(value, 8); }
  void writeRS(uint16_t value);
  void writeRL(uint32_t value);
  void writeRD(double value);
  void writeBS(uint16_t value);
  void writeBL(uint32_t value);
  void writeBD(double value);
  // A double compared with a default: the default costs two bits.
  void writeDD(double value, double defaultValue);
  void write2RD(const OdGePoint2d& point);
  void write2BD(const OdGePoint2d& point);
  void write3BD(const OdGePoint3d& point);
  void write3BD(const OdGeVector3d& vector);
  // Extrusion and thickness, with their one-bit shortcuts for (0,0,1) and 0.
  void writeBE(const OdGeVector3d& normal);
  void writeBT(double thickness);
  void writeTV(const std::string& text);
  void writeCMC(uint16_t colorIndex) { writeBS(colorIndex); }
  // A handle: its code in the high nibble of the first byte, its length in
  // the low nibble, then its bytes, most significant first.
  void writeH(uint8_t code, uint64_t handle);

  // Pads the last byte with zero bits.
  void alignToByte();

  void append(const DwgBitStream& other);
  uint64_t bitSize() const { return bitSize_; }
  size_t byteSize() const { return (bitSize_ + 7) / 8; }
  // The bytes written, the last one padded with zero bits.
  std::span<const uint8_t> bytes() const { return {bytes_.data(), byteSize()}; }
  void clear();
  // Overwrites 32 bits at a bit position already written.
  void patchRL(uint64_t bitPosition, uint32_t value);

 private:
  // Makes room for that many more bits; the room is kept zero.
  uint8_t* reserveBits(int count);

  std::vector<uint8_t> bytes_;  // zero beyond the bits written
  uint64_t bitSize_ = 0;
};

// Modular numbers of the object map and object sizes, as bytes.
void appendModularChar(std::vector<uint8_t>& out, int64_t value);
void appendModularShort(std::vector<uint8_t>& out, uint32_t value);

// The 16-bit checksum of the drawing file (reflected polynomial 0xA001).
uint16_t dwgCrc16(uint16_t seed, const uint8_t* bytes, size_t count);
