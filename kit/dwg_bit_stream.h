// Bit-level output of the drawing file: the compressed number codes, raw
// values, handles and strings that objects and header variables are made of.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "kit/od_base.h"

class DwgBitStream {
 public:
  // A stream that keeps no bits, only their count: what the same writes to
  // a stream of bytes would come to.
  struct CountOnly {};

  DwgBitStream() = default;
  explicit DwgBitStream(CountOnly) : countOnly_(true) {}

  void writeBit(bool bit) { writeBits(bit ? 1 : 0, 1); }
  // Most significant first; any count from 0 to 64.
  void writeBits(uint64_t value, int count) {
    if (count <= 0) return;
    if (count > kMaxRun) {
      writeRun(value >> 32, count - 32);
      writeRun(value & 0xFFFFFFFFu, 32);
    } else {
      writeRun(value, count);
    }
  }
  void writeB(bool value) { writeBit(value); }
  void writeBB(uint8_t value) { writeRun(value & 3u, 2); }
  void writeRC(uint8_t value) { writeRun(value, 8); }
  // Raw values go least significant byte first: their bytes swapped, as one
  // run of bits.
  void writeRS(uint16_t value) { writeRun(__builtin_bswap16(value), 16); }
  void writeRL(uint32_t value) { writeRun(__builtin_bswap32(value), 32); }
  void writeRD(double value) { writeBits(__builtin_bswap64(std::bit_cast<uint64_t>(value)), 64); }
  // The two-bit code and what follows it go out as one run.
  void writeBS(uint16_t value) {
    if (value == 0)
      writeRun(2, 2);
    else if (value == 256)
      writeRun(3, 2);
    else if (value < 256)
      writeRun(uint64_t{1} << 8 | value, 10);
    else
      writeRun(__builtin_bswap16(value), 18);  // code 0
  }
  void writeBL(uint32_t value) {
    if (value == 0)
      writeRun(2, 2);
    else if (value < 256)
      writeRun(uint64_t{1} << 8 | value, 10);
    else
      writeRun(__builtin_bswap32(value), 34);  // code 0
  }
  // The shortcuts for 0 and 1 only for those bits: a -0 is written whole.
  void writeBD(double value) {
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    if (bits == kZeroBits) {
      writeRun(2, 2);
    } else if (bits == kOneBits) {
      writeRun(1, 2);
    } else {
      const uint64_t raw = __builtin_bswap64(bits);
      writeRun(raw >> 32, 34);  // code 0
      writeRun(raw & 0xFFFFFFFFu, 32);
    }
  }
  // A double compared with a default: the default costs two bits, and a
  // value that shares the default's top four or two bytes (its sign,
  // exponent and leading digits) replaces only the other bytes.
  void writeDD(double value, double defaultValue);
  void write2RD(const OdGePoint2d& point);
  void write2BD(const OdGePoint2d& point);
  void write3BD(const OdGePoint3d& point) {
    writeBD(point.x);
    writeBD(point.y);
    writeBD(point.z);
  }
  void write3BD(const OdGeVector3d& vector) {
    writeBD(vector.x);
    writeBD(vector.y);
    writeBD(vector.z);
  }
  // Extrusion and thickness, with their one-bit shortcuts for (0,0,1) and 0.
  void writeBE(const OdGeVector3d& normal);
  void writeBT(double thickness);
  void writeTV(const std::string& text);
  void writeCMC(uint16_t colorIndex) { writeBS(colorIndex); }
  // A handle: its code in the high nibble of the first byte, its length in
  // the low nibble, then its bytes, most significant first.
  void writeH(uint8_t code, uint64_t handle) {
    const int length = (static_cast<int>(std::bit_width(handle)) + 7) / 8;
    const uint64_t first = static_cast<uint64_t>(code << 4 | length);
    if (length <= 6)
      writeRun(first << (8 * length) | handle, 8 + 8 * length);
    else
      writeLongHandle(first, handle, length);
  }

  // A soft reference from the object `referrer` to `target` (0 for none),
  // as the target's distance from the referrer where that is shorter than
  // the target itself. The distance forms carry no kind of reference: they
  // stand for soft pointers and soft owners only, whose `code` they drop.
  void writeSoftH(uint8_t code, uint64_t target, uint64_t referrer) {
    const SoftHandle form = softHandleOf(code, target, referrer);
    writeH(form.code, form.value);
  }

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
  static constexpr uint64_t kZeroBits = 0;
  static constexpr uint64_t kOneBits = std::bit_cast<uint64_t>(1.0);

  // The reference codes of a target one after or one before the referrer,
  // and of one a distance after or before it.
  static constexpr uint8_t kNextHandle = 6;
  static constexpr uint8_t kPreviousHandle = 8;
  static constexpr uint8_t kHandleAfter = 0xA;
  static constexpr uint8_t kHandleBefore = 0xC;

  // The bits writeH writes for a handle.
  static constexpr int bitsOfH(uint64_t handle) { return 8 + 8 * ((static_cast<int>(std::bit_width(handle)) + 7) / 8); }

  struct SoftHandle {
    uint8_t code;
    uint64_t value;
  };
  static constexpr SoftHandle softHandleOf(uint8_t code, uint64_t target, uint64_t referrer) {
    if (target == 0 || target == referrer) return {code, target};
    if (target == referrer + 1) return {kNextHandle, 0};
    if (target == referrer - 1) return {kPreviousHandle, 0};
    const bool after = target > referrer;
    const uint64_t distance = after ? target - referrer : referrer - target;
    if (bitsOfH(distance) >= bitsOfH(target)) return {code, target};
    return {after ? kHandleAfter : kHandleBefore, distance};
  }

  // The longest run merged in one step: it and the used bits of the
  // current byte fit in one 64-bit word.
  static constexpr int kMaxRun = 56;

  // Lines the bits up under the free bits of the current byte and the
  // bytes that follow, most significant first, and merges eight bytes in at
  // once; the bytes past the end are zero and stay so. count <= kMaxRun.
  void writeRun(uint64_t value, int count) {
    if (countOnly_) {
      bitSize_ += static_cast<uint64_t>(count);
      return;
    }
    if (bitSize_ / 8 + kSlack > bytes_.size()) grow();
    uint8_t* out = bytes_.data() + bitSize_ / 8;
    const int used = static_cast<int>(bitSize_ % 8);
    const uint64_t window = (value & ((uint64_t{1} << count) - 1)) << (64 - used - count);
    uint64_t word;
    std::memcpy(&word, out, sizeof word);
    word = __builtin_bswap64(__builtin_bswap64(word) | window);
    std::memcpy(out, &word, sizeof word);
    bitSize_ += static_cast<uint64_t>(count);
  }
  void writeLongHandle(uint64_t first, uint64_t handle, int length);
  // Makes room for at least kSlack more bytes; the room is kept zero.
  void grow();

  // Zero bytes kept past the current byte: one run's word, and a word to
  // read whole when this stream is appended to another.
  static constexpr size_t kSlack = 16;

  std::vector<uint8_t> bytes_;  // zero beyond the bits written
  uint64_t bitSize_ = 0;
  bool countOnly_ = false;
};

// Modular numbers of the object map and object sizes, as bytes.
void appendModularChar(std::vector<uint8_t>& out, int64_t value);
void appendModularShort(std::vector<uint8_t>& out, uint32_t value);

// The 16-bit checksum of the drawing file (reflected polynomial 0xA001).
uint16_t dwgCrc16(uint16_t seed, const uint8_t* bytes, size_t count);
