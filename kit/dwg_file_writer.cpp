/*
 * Writes a database to a stream as a series of sections. FileOutput counts every byte itself, so
 * each section's start and size can be recorded in a locator. writeDwgFile first puts a file
 * header with zeroed locators, then the auxiliary header, an empty preview, the framed header
 * variables and classes, the objects and the object map built from their recorded offsets, the
 * second header and the measurement. When all sections are placed, it seeks back and overwrites
 * the file header with the real locators and preview address. That overwrite works only because
 * the header's length does not depend on those values.
 */
#include "kit/dwg_file_writer.h"

#include <array>
#include <cstring>
#include <vector>

#include "kit/db_database.h"
#include "kit/db_symbol_tables.h"
#include "kit/dwg_bit_stream.h"
#include "kit/dwg_header_variables.h"
#include "kit/dwg_object_batches.h"
#include "kit/dwg_object_type.h"
#include "kit/dwg_object_writer.h"
#include "kit/dwg_size_floor.h"
#include "kit/od_error.h"
#include "kit/stream_buf.h"

namespace {

using Sentinel = std::array<uint8_t, 16>;
// Each pair of these 16-byte sentinels brackets one section and is written verbatim through
// FileOutput::put(const Sentinel&); this one follows the file header's checksum.
constexpr Sentinel kHeaderEnd{0x95, 0xA0, 0x4E, 0x28, 0x99, 0x82, 0x1A, 0xE5,
                              0x5E, 0x41, 0xE0, 0x5F, 0x9D, 0x3A, 0x4D, 0x00};
constexpr Sentinel kPreviewBegin{0x1F, 0x25, 0x6D, 0x07, 0xD4, 0x36, 0x28, 0x28,
                                 0x9D, 0x57, 0xCA, 0x3F, 0x9D, 0x44, 0x10, 0x2B};
constexpr Sentinel kPreviewEnd{0xE0, 0xDA, 0x92, 0xF8, 0x2B, 0xC9, 0xD7, 0xD7,
                               0x62, 0xA8, 0x35, 0xC0, 0x62, 0xBB, 0xEF, 0xD4};
constexpr Sentinel kVariablesBegin{0xCF, 0x7B, 0x1F, 0x23, 0xFD, 0xDE, 0x38, 0xA9,
                                   0x5F, 0x7C, 0x68, 0xB8, 0x4E, 0x6D, 0x33, 0x5F};
constexpr Sentinel kVariablesEnd{0x30, 0x84, 0xE0, 0xDC, 0x02, 0x21, 0xC7, 0x56,
                                 0xA0, 0x83, 0x97, 0x47, 0xB1, 0x92, 0xCC, 0xA0};
constexpr Sentinel kClassesBegin{0x8D, 0xA1, 0xC4, 0xB8, 0xC4, 0xA9, 0xF8, 0xC5,
                                 0xC0, 0xDC, 0xF4, 0x5F, 0xE7, 0xCF, 0xB6, 0x8A};
constexpr Sentinel kClassesEnd{0x72, 0x5E, 0x3B, 0x47, 0x3B, 0x56, 0x07, 0x3A,
                               0x3F, 0x23, 0x0B, 0xA0, 0x18, 0x30, 0x49, 0x75};
constexpr Sentinel kSecondHeaderBegin{0xD4, 0x7B, 0x21, 0xCE, 0x28, 0x93, 0x9F, 0xBF,
                                      0x53, 0x24, 0x40, 0x09, 0x12, 0x3C, 0xAA, 0x01};
constexpr Sentinel kSecondHeaderEnd{0x2B, 0x84, 0xDE, 0x31, 0xD7, 0x6C, 0x60, 0x40,
                                    0xAC, 0xDB, 0xBF, 0xF6, 0xED, 0xC3, 0x55, 0xFE};

// fileHeader writes only the six characters and drops the terminator; the second header pads them
// with zeros to 11 bytes.
constexpr char kVersion[] = "AC1015";
constexpr uint8_t kMaintenanceRelease = 0x0F;
constexpr uint8_t kWriterVersion = 0x1F;
constexpr uint8_t kWriterMaintenance = 0x08;
constexpr uint16_t kCodepageAnsi1252 = 30;
// Every checksum in the file, the file header's, the framed sections', the object map pages' and
// the second header's, starts from this seed.
constexpr uint16_t kCrcSeed = 0xC0C1;
// classesData writes one of these two ids for each class, depending on whether the class describes
// an entity.
constexpr uint16_t kEntityClassId = 0x1F2;
constexpr uint16_t kObjectClassId = 0x1F3;
// The object map is cut into pages of at most this many bytes, the page's
// size included, its checksum not.
constexpr size_t kObjectMapPageLimit = 2030;

// Sections the file header locates: header variables, classes, object map,
// an unused one, the measurement and the auxiliary header.
enum Locator { kHeaderVariables, kClasses, kObjectMap, kUnused, kMeasurement, kAuxHeader, kLocatorCount };

// The address is counted from where the stream stood when writing began, not from the stream's own
// origin; both fields stay 0 until the section is placed.
struct SectionLocator {
  uint32_t address = 0;
  uint32_t size = 0;
};

// Counts what goes to the stream, so that no position has to be asked for.
class FileOutput {
 public:
  // start_ keeps the stream's position at construction, so rewriteAt can turn file-relative
  // positions back into stream positions.
  explicit FileOutput(OdStreamBuf& stream) : stream_(stream), start_(stream.tell()) {}
  // Addresses in the file are 32-bit: a drawing that outgrows them fails.
  void put(const void* bytes, size_t count) {
    // The check comes before putBytes, so a throw leaves position_ equal to what the stream
    // actually received.
    if (position_ + count > kDwgFileSizeLimit) throwDrawingTooLarge();
    stream_.putBytes(bytes, count);
    position_ += count;
  }
  void put(const std::vector<uint8_t>& bytes) { put(bytes.data(), bytes.size()); }
  void put(const Sentinel& sentinel) { put(sentinel.data(), sentinel.size()); }
  // Little-endian, as in appendRL: 0x0DCA goes out as CA 0D 00 00.
  void putRL(uint32_t value) {
    const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                              static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    put(bytes, 4);
  }
  uint32_t position() const { return static_cast<uint32_t>(position_); }
  // It neither counts the bytes nor checks the limit. position_ stays true only when it overwrites
  // bytes already written, as the final file header does over its placeholder of equal length;
  // afterwards it seeks back to the end so later puts keep appending.
  void rewriteAt(uint32_t position, const std::vector<uint8_t>& bytes) {
    stream_.seek(start_ + position);
    stream_.putBytes(bytes.data(), bytes.size());
    stream_.seek(start_ + position_);
  }

 private:
  OdStreamBuf& stream_;
  uint64_t start_;
  uint64_t position_ = 0;
};

// Low byte first: 0x1234 appends 34 12.
void appendRS(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void appendRL(std::vector<uint8_t>& out, uint32_t value) {
  appendRS(out, static_cast<uint16_t>(value));
  appendRS(out, static_cast<uint16_t>(value >> 16));
}

// The length is the same whatever the arguments: 25 bytes of fixed fields, 6 × 9 for the locators,
// 2 of checksum and 16 of sentinel, 97 in all. This is what lets writeDwgFile write it first with
// zeros and overwrite it in place.
std::vector<uint8_t> fileHeader(uint32_t previewAddress, const std::array<SectionLocator, kLocatorCount>& locators) {
  std::vector<uint8_t> out;
  out.reserve(0x60);
  out.insert(out.end(), std::begin(kVersion), std::end(kVersion) - 1);
  out.insert(out.end(), 5, 0);
  out.push_back(kMaintenanceRelease);
  out.push_back(1);
  appendRL(out, previewAddress);
  out.push_back(kWriterVersion);
  out.push_back(kWriterMaintenance);
  appendRS(out, kCodepageAnsi1252);
  appendRL(out, kLocatorCount);
  for (uint8_t i = 0; i < kLocatorCount; ++i) {
    out.push_back(i);
    appendRL(out, locators[i].address);
    appendRL(out, locators[i].size);
  }
  // The checksum covers every byte before it, not the sentinel after it.
  appendRS(out, dwgCrc16(kCrcSeed, out.data(), out.size()));
  out.insert(out.end(), kHeaderEnd.begin(), kHeaderEnd.end());
  return out;
}

// A section of data between two sentinels: its size, the data, and the
// checksum of both.
SectionLocator writeFramedSection(FileOutput& file, const Sentinel& begin, const DwgBitStream& data,
                                  const Sentinel& end) {
  // The address is that of the begin sentinel, and the size spans both sentinels. Data of n bytes
  // takes 16 + 4 + n + 2 + 16, so 100 bytes of data give a size of 138.
  SectionLocator locator{file.position(), 0};
  std::vector<uint8_t> body;
  // Callers align the stream to a byte first, so byteSize and bytes() cover every bit written.
  appendRL(body, static_cast<uint32_t>(data.byteSize()));
  body.insert(body.end(), data.bytes().begin(), data.bytes().end());
  // The checksum covers the size field as well as the data.
  appendRS(body, dwgCrc16(kCrcSeed, body.data(), body.size()));
  file.put(begin);
  file.put(body);
  file.put(end);
  locator.size = file.position() - locator.address;
  return locator;
}

// The auxiliary header repeats the writer's version, the dates and the
// handle seed of the header variables, and counts this as the drawing's
// first save. The release codes and the constants between them are those
// AutoCAD writes in its R2000 files.
SectionLocator writeAuxHeader(FileOutput& file, const OdDbDatabase& db, const DwgSaveInfo& saveInfo) {
  constexpr uint32_t kSaves = 1;
  constexpr uint16_t kReleaseCode = 22;
  constexpr uint16_t kReleaseMaintenance = 46;
  std::vector<uint8_t> out{0xFF, 0x77, 0x01};
  appendRS(out, kWriterVersion);
  appendRS(out, kWriterMaintenance);
  appendRL(out, kSaves);
  appendRL(out, UINT32_MAX);
  appendRS(out, kSaves);
  appendRS(out, 0);  // saves beyond 0x7FFF
  appendRL(out, 0);
  for (int i = 0; i < 2; ++i) {
    appendRS(out, kReleaseCode);
    appendRS(out, kReleaseMaintenance);
  }
  for (uint16_t value : {4, 1381, 262, 7601, 0, 1}) appendRS(out, value);
  for (uint32_t value : {0u, 0u, 0u, 0x01010100u, 0x00010001u}) appendRL(out, value);
  // The creation time and then the time of this save, each as a Julian day and the milliseconds
  // into it.
  for (std::time_t time : {saveInfo.created, saveInfo.updated}) {
    const DwgDate date = dwgDate(time);
    appendRL(out, date.day);
    appendRL(out, date.milliseconds);
  }
  // A handle seed at or above INT32_MAX is written as UINT32_MAX instead of being cut down.
  appendRL(out, db.handseed() < INT32_MAX ? static_cast<uint32_t>(db.handseed()) : UINT32_MAX);
  appendRL(out, 0);  // no educational plot stamp
  appendRS(out, 0);
  appendRS(out, kSaves);
  for (int i = 0; i < 3; ++i) appendRL(out, 0);
  appendRL(out, kSaves);
  for (int i = 0; i < 4; ++i) appendRL(out, 0);
  // Unlike the framed sections, no sentinels surround it, so the size is the byte count alone; the
  // address is taken before the put.
  const SectionLocator locator{file.position(), static_cast<uint32_t>(out.size())};
  file.put(out);
  return locator;
}

// It writes 37 bytes: two sentinels, the size and a zero count. The returned address goes into the
// file header itself, not into a locator.
uint32_t writeEmptyPreview(FileOutput& file) {
  const uint32_t address = file.position();
  file.put(kPreviewBegin);
  file.putRL(1);  // the size of what follows: the picture count
  const uint8_t noPictures = 0;
  file.put(&noPictures, 1);
  file.put(kPreviewEnd);
  return address;
}

// Class numbers run from 500 up in the order of dwgClassDefs, so that order fixes the number each
// class is given.
DwgBitStream classesData() {
  DwgBitStream data;
  uint16_t number = 500;
  for (const DwgClassDef& def : dwgClassDefs()) {
    data.writeBS(number++);
    data.writeBS(def.proxyFlags);
    data.writeTV(def.appName);
    data.writeTV(def.cppName);
    data.writeTV(def.dxfName);
    data.writeB(false);  // never a zombie
    data.writeBS(def.isEntity ? kEntityClassId : kObjectClassId);
  }
  return data;
}

// Writes every object, entities in their owner's order with the links to
// their neighbours, and records where each handle's object starts.
class ObjectsWriter {
 public:
  // There is one slot per handle below the handle seed. Position 0 holds the file header, so no
  // object starts there, and an offset of 0 marks a handle with nothing written; writeObjectMap
  // skips those.
  ObjectsWriter(const OdDbDatabase& db, FileOutput& file) : db_(db), file_(file), offsets_(db.handseed(), 0) {}

  // First the whole write order is built depth-first from the objects no owner writes. Then it is
  // encoded run by run, and each piece's offset is the file position plus the sizes of the pieces
  // before it. A run put at 5000 with pieces of 40 and 60 bytes gives offsets 5000 and 5040.
  void writeAll() {
    order_.reserve(db_.objects().size());
    for (const OdDbObject* object : db_.objects())
      if (!isWrittenByOwner(*object)) write(*object, {});
    encodeObjectsInOrder(db_, order_, [&](std::span<const uint8_t> bytes, std::span<const DwgEncodedPiece> pieces) {
      uint64_t position = file_.position();
      for (const DwgEncodedPiece& piece : pieces) {
        offsets_[piece.handle] = static_cast<uint32_t>(position);
        position += piece.size;
      }
      file_.put(bytes.data(), bytes.size());
    });
  }
  const std::vector<uint32_t>& offsets() const { return offsets_; }

 private:
  // Entities of a block record and objects owned by an entity come with
  // their owner.
  static bool isWrittenByOwner(const OdDbObject& object) {
    // Block and end-block markers of a block record are left out, so they are written as objects
    // of their own.
    const OdDbObject* owner = object.owner();
    if (!owner) return false;
    const DwgObjectType ownerType = owner->dwgType();
    if (ownerType.isEntity) return true;
    const DwgObjectType type = object.dwgType();
    return ownerType.number == DwgType::kBlockHeader.number && type.isEntity &&
           type.number != DwgType::kBlock.number && type.number != DwgType::kEndBlock.number;
  }

  // Puts the object in the write order, with what its owner writes after it.
  void write(const OdDbObject& object, const DwgEntityLinks& links) {
    // The neighbour handles are narrowed to 32 bits to fit DwgObjectToWrite.
    order_.push_back({&object, static_cast<uint32_t>(links.previous), static_cast<uint32_t>(links.next)});
    // A block record's entities follow it directly, each linked to its neighbours, before anything
    // else it owns.
    if (object.dwgType().number == DwgType::kBlockHeader.number)
      writeList(static_cast<const OdDbBlockTableRecord&>(object).entities());
    for (size_t i = 0; i < object.numOwnedObjects(); ++i) write(*object.ownedObject(i), {});
  }

  template <class List>
  void writeList(const List& entities) {
    // For entities A, B and C, B gets A's handle as previous and C's as next, A gets 0 as previous
    // and C gets 0 as next.
    for (size_t i = 0; i < entities.size(); ++i)
      write(*entities[i], {i > 0 ? entities[i - 1]->handle() : 0,
                           i + 1 < entities.size() ? entities[i + 1]->handle() : 0});
  }

  const OdDbDatabase& db_;
  FileOutput& file_;
  std::vector<DwgObjectToWrite> order_;
  std::vector<uint32_t> offsets_;
};

// Pages of handle and offset steps, each page with its size first and its
// checksum (most significant byte first) last; an empty page ends the map.
SectionLocator writeObjectMap(FileOutput& file, const std::vector<uint32_t>& offsets) {
  SectionLocator locator{file.position(), 0};
  std::vector<uint8_t> page;
  auto closePage = [&] {
    // The size is written high byte first. It counts its own two bytes and the entries, not the
    // checksum appended next.
    page[0] = static_cast<uint8_t>(page.size() >> 8);
    page[1] = static_cast<uint8_t>(page.size());
    const uint16_t crc = dwgCrc16(kCrcSeed, page.data(), page.size());
    page.push_back(static_cast<uint8_t>(crc >> 8));
    page.push_back(static_cast<uint8_t>(crc));
    file.put(page);
  };
  // Each page starts counting from handle 0 at offset 0 again.
  page.assign(2, 0);
  uint64_t lastHandle = 0;
  int64_t lastOffset = 0;
  std::vector<uint8_t> entry;
  // Each entry holds the handle step and the offset step. The offset step is signed, so an object
  // placed before the previous handle's object gives a negative step.
  auto encodeEntry = [&](uint64_t handle) {
    entry.clear();
    appendModularChar(entry, static_cast<int64_t>(handle - lastHandle));
    appendModularChar(entry, static_cast<int64_t>(offsets[handle]) - lastOffset);
  };
  for (uint64_t handle = 1; handle < offsets.size(); ++handle) {
    if (offsets[handle] == 0) continue;
    encodeEntry(handle);
    // An entry that would push the page past the limit closes the page. The entry is then encoded
    // again against handle 0 and offset 0: after handle 299 at 89950, handle 300 at 90000 encodes
    // as steps 1 and 50, but as 300 and 90000 at the top of a new page.
    if (page.size() + entry.size() > kObjectMapPageLimit) {
      closePage();
      page.assign(2, 0);
      lastHandle = 0;
      lastOffset = 0;
      encodeEntry(handle);
    }
    page.insert(page.end(), entry.begin(), entry.end());
    lastHandle = handle;
    lastOffset = offsets[handle];
  }
  // A page holding only its size field is not written here, so the only empty page is the
  // terminating one.
  if (page.size() > 2) closePage();
  page.assign(2, 0);
  // The terminating page is 4 bytes: a size of 2 and its checksum.
  closePage();
  locator.size = file.position() - locator.address;
  return locator;
}

void writeSecondHeader(FileOutput& file, const OdDbDatabase& db,
                       const std::array<SectionLocator, kLocatorCount>& locators) {
  // The second header starts with its own address, since no locator records it.
  const uint32_t address = file.position();
  DwgBitStream data;
  data.writeBL(address);
  char version[11] = {};
  std::memcpy(version, kVersion, 6);
  for (char c : version) data.writeRC(static_cast<uint8_t>(c));
  data.writeRC(kMaintenanceRelease);
  data.writeRC(1);
  // The writer version goes in the low byte and the maintenance release in the high byte.
  data.writeBS(static_cast<uint16_t>(kWriterMaintenance << 8 | kWriterVersion));
  data.writeRS(kCodepageAnsi1252);
  data.writeBS(kLocatorCount);
  for (uint8_t i = 0; i < kLocatorCount; ++i) {
    data.writeRC(i);
    data.writeBL(locators[i].address);
    data.writeBL(locators[i].size);
  }
  // Slot 0 holds the handle seed, so its entry is left empty and db.handseed() is read instead.
  const OdDbObjectId handles[] = {OdDbObjectId(),  // the handle seed, written apart
                                  db.getBlockTableId(),    db.getLayerTableId(),    db.getTextStyleTableId(),
                                  db.getLinetypeTableId(), db.getViewTableId(),     db.getUCSTableId(),
                                  db.getViewportTableId(), db.getRegAppTableId(),   db.getDimStyleTableId(),
                                  db.getViewportEntityTableId(), db.getNamedObjectsDictionaryId(),
                                  db.getMLStyleDictionaryId(), db.getGroupDictionaryId()};
  data.writeBS(std::size(handles));
  for (uint8_t i = 0; i < std::size(handles); ++i) {
    const uint64_t handle = i == 0 ? db.handseed() : handles[i].handle();
    uint8_t length = 0;
    while (length < 8 && (handle >> (8 * length)) != 0) ++length;
    data.writeRC(length);
    data.writeRC(i);
    for (int b = length - 1; b >= 0; --b) data.writeRC(static_cast<uint8_t>(handle >> (8 * b)));
  }
  data.alignToByte();

  std::vector<uint8_t> body;
  appendRL(body, static_cast<uint32_t>(data.byteSize()));
  body.insert(body.end(), data.bytes().begin(), data.bytes().end());
  appendRS(body, dwgCrc16(kCrcSeed, body.data(), body.size()));
  // These 8 zero bytes come after the checksum, so the checksum does not cover them.
  body.insert(body.end(), 8, 0);  // unused
  file.put(kSecondHeaderBegin);
  file.put(body);
  file.put(kSecondHeaderEnd);
}

// With no model space entities the extents stay default-constructed, and writeDwgHeaderVariables
// checks that case with isValid.
OdGeExtents3d modelSpaceExtents(const OdDbDatabase& db) {
  OdGeExtents3d extents;
  const auto* modelSpace = dynamic_cast<const OdDbBlockTableRecord*>(db.objectAt(db.getModelSpaceId().handle()));
  for (const OdDbEntity* entity : modelSpace->entities()) entity->addToExtents(extents);
  return extents;
}

}  // namespace

void writeDwgFile(const OdDbDatabase& db, OdStreamBuf& stream) {
  FileOutput file(stream);
  std::array<SectionLocator, kLocatorCount> locators{};
  file.put(fileHeader(0, locators));  // rewritten once the sections are placed
  // The update time is the moment of this save; the creation time comes from the database.
  const DwgSaveInfo saveInfo{db.creationTime(), std::time(nullptr)};
  locators[kAuxHeader] = writeAuxHeader(file, db, saveInfo);
  const uint32_t previewAddress = writeEmptyPreview(file);

  DwgBitStream variables;
  writeDwgHeaderVariables(db, modelSpaceExtents(db), saveInfo, variables);
  variables.alignToByte();
  locators[kHeaderVariables] = writeFramedSection(file, kVariablesBegin, variables, kVariablesEnd);

  DwgBitStream classes = classesData();
  classes.alignToByte();
  locators[kClasses] = writeFramedSection(file, kClassesBegin, classes, kClassesEnd);
  // These 4 bytes sit between the classes' end sentinel and the first object, and no locator
  // covers them.
  file.putRL(0x0DCA);  // filler before the objects

  ObjectsWriter objects(db, file);
  // The offsets exist only once every object has been written, so the object map has to come
  // after.
  objects.writeAll();
  locators[kObjectMap] = writeObjectMap(file, objects.offsets());
  // It follows the object map so that it can carry that section's locator.
  writeSecondHeader(file, db, locators);

  // The measurement: an empty template description, then English or metric.
  locators[kMeasurement] = {file.position(), 4};
  // Two 16-bit values, matching the size of 4 recorded above.
  std::vector<uint8_t> measurement;
  appendRS(measurement, 0);
  appendRS(measurement, static_cast<uint16_t>(db.getMEASUREMENT()));
  file.put(measurement);

  // The header is rebuilt with the final locators and preview address over its placeholder of
  // equal length.
  file.rewriteAt(0, fileHeader(previewAddress, locators));
}
