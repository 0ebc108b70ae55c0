// Picture sizes from JPEG frame headers, and files that have none.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "kit/jpeg_header.h"
#include "kit/kit.h"
#include "scratch_dir.h"

namespace {

using Bytes = std::vector<unsigned char>;

const Bytes kStart = {0xFF, 0xD8};
const Bytes kApplication = {0xFF, 0xE0, 0x00, 0x06, 'J', 'F', 'I', 'F'};
const Bytes kBaselineFrame64x32 = {0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x20, 0x00, 0x40, 0x01, 0x01, 0x11, 0x00};
const Bytes kProgressiveFrame3x5 = {0xFF, 0xC2, 0x00, 0x0B, 0x08, 0x00, 0x05, 0x00, 0x03, 0x01, 0x01, 0x11, 0x00};
const Bytes kHuffmanTable = {0xFF, 0xC4, 0x00, 0x03, 0x00};
const Bytes kScan = {0xFF, 0xDA, 0x00, 0x02};

// Segments are concatenated in the order given, so each case reads as the file's layout from its
// first marker to its last.
Bytes join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

struct Case {
  const char* name;
  Bytes bytes;
  bool readable;
  // Width and height default to 0 and are compared only for cases marked readable.
  uint32_t width = 0, height = 0;
};

class JpegHeaderTest : public ::testing::TestWithParam<Case> {
 protected:
  ScratchDir scratch;
};

TEST_P(JpegHeaderTest, ReadsTheFrameSizeOrRefuses) {
  const Case& c = GetParam();
  const std::string path = scratch.file("picture.jpg");
  // Every case writes the same file name in its own scratch directory. The temporary stream is
  // closed before the reader opens the file.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(c.bytes.data()), c.bytes.size());
  JpegPixelSize size;
  // The reader's answer must match readable exactly. On refusal the size is not looked at.
  ASSERT_EQ(readJpegPixelSize(path, size), c.readable);
  if (c.readable) {
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
  }
}

// This lets gtest print a failing case by its name instead of its bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// A baseline or progressive frame yields the size even after a table or fill bytes. Any of these
// is refused: a scan before any frame, a segment length under two or past the end, a cut frame, a
// zero width, or a missing start marker. The lambda names each test after its case, so names must
// stay unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Files, JpegHeaderTest,
    ::testing::Values(
        Case{"Baseline", join({kStart, kApplication, kBaselineFrame64x32}), true, 64, 32},
        Case{"ProgressiveAfterTables", join({kStart, kHuffmanTable, kProgressiveFrame3x5}), true, 3, 5},
        Case{"FillBytesBeforeMarker", join({kStart, {0xFF, 0xFF}, kBaselineFrame64x32}), true, 64, 32},
        Case{"HuffmanTableIsNoFrame", join({kStart, kHuffmanTable}), false},
        Case{"ScanBeforeAnyFrame", join({kStart, kScan, kBaselineFrame64x32}), false},
        Case{"Empty", {}, false},
        Case{"NotAJpeg", {'G', 'I', 'F', '8', '9', 'a'}, false},
        Case{"GarbageAfterStart", join({kStart, {0x12, 0x34, 0x56}}), false},
        Case{"SegmentLongerThanTheFile", join({kStart, {0xFF, 0xE1, 0xFF, 0xFF, 0x00}}), false},
        Case{"SegmentLengthBelowTwo", join({kStart, {0xFF, 0xE1, 0x00, 0x01}, kBaselineFrame64x32}), false},
        Case{"FrameCutShort", join({kStart, {0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00}}), false},
        Case{"ZeroWidth", join({kStart, {0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x20, 0x00, 0x00}}), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RasterImageDefTest, AMissingPictureIsNotLoaded) {
  ScratchDir scratch;
  ExHostAppServices services;
  OdDbDatabasePtr db = services.createDatabase();
  OdDbDictionaryPtr dictionary =
      OdDbDictionary::cast(OdDbRasterImageDef::createImageDictionary(db.get()).openObject(OdDb::kForWrite));
  OdDbRasterImageDefPtr def = OdDbRasterImageDef::createObject();
  def->setSourceFileName(scratch.file("missing.jpg"));
  dictionary->setAt("missing", def.get());
  // The definition names a file that was never written. Load must fail and leave the definition
  // unloaded.
  EXPECT_NE(def->load(true), eOk);
  EXPECT_FALSE(def->isLoaded());
}

}  // namespace
