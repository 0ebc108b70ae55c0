// The short forms the writer picks for references and doubles, and drawings
// full of them read back by the independent readers with the values put in.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "dwg_readers.h"
#include "kit/dwg_bit_stream.h"
#include "kit/kit.h"
#include "scratch_dir.h"

namespace {

using namespace dwg_readers;

// GDAL gives coordinates to 15 significant digits; the others give them whole.
constexpr double kGdalTolerance = 1e-9;

::testing::AssertionResult AllSeeExactly(const ReadBack& back, const std::vector<Expected>& expected) {
  for (const ReaderReport& report : back.reports) {
    ::testing::AssertionResult seen = Sees(report, expected, report.reader == kGdal ? kGdalTolerance : 0.0);
    if (!seen) return seen;
  }
  return ::testing::AssertionSuccess();
}

TEST(CompactForms, SoftReferenceTakesTheShortestForm) {
  struct Case {
    uint64_t referrer, target;
    uint8_t firstByte;  // the code in the high nibble, the length in the low
    int bits;
  };
  const Case cases[] = {
      {0x50, 0, 0x40, 8},                    // none stays none
      {0x50, 0x51, 0x60, 8},                 // the next handle
      {0x50, 0x4F, 0x80, 8},                 // the previous handle
      {0x1000, 0x1000 + 0xFF, 0xA1, 16},     // a byte after, in place of two
      {0x1000, 0x1000 + 0x100, 0x42, 24},    // two bytes after: no shorter
      {0x10000, 0x10000 - 0xFF, 0xC1, 16},   // a byte before, in place of two
      {0x1FFFF, 0x10000, 0xC2, 24},          // two bytes before, in place of three
      {0x10000, 0xFF00, 0x42, 24},           // as long as the target: absolute
      {0x1000000, 0xFFFF01, 0xC1, 16},       // across a length boundary
      {0x200, 0x10, 0x41, 16},               // a low target stays absolute
      {0x50, 0x50, 0x41, 16},                // the object itself
  };
  for (const Case& c : cases) {
    DwgBitStream stream;
    stream.writeSoftH(4, c.target, c.referrer);
    EXPECT_EQ(stream.bytes()[0], c.firstByte) << std::hex << c.referrer << " -> " << c.target;
    EXPECT_EQ(stream.bitSize(), static_cast<uint64_t>(c.bits)) << std::hex << c.referrer << " -> " << c.target;
  }
}

// The bits of a double written against a default, the exact 0 and 1 of a
// bit double among them.
TEST(CompactForms, DoublesTakeTheShortestFormThatKeepsEveryBit) {
  struct Case {
    double value, defaultValue;
    int bits;
  };
  const Case cases[] = {
      {12.5, 12.5, 2},                               // the default
      {std::nextafter(12.5, 13.0), 12.5, 34},        // four low bytes differ
      {12.75, 12.5, 50},                             // six low bytes differ
      {100.0, 12.5, 66},                             // another exponent
      {-12.5, 12.5, 66},                             // another sign
      {0.0, -0.0, 66},                               // equal, but not bit for bit
      {-0.0, -0.0, 2},
  };
  for (const Case& c : cases) {
    DwgBitStream stream;
    stream.writeDD(c.value, c.defaultValue);
    EXPECT_EQ(stream.bitSize(), static_cast<uint64_t>(c.bits)) << c.value << " against " << c.defaultValue;
  }
  for (double value : {0.0, 1.0, -0.0, -1.0, 0.5}) {
    DwgBitStream stream;
    stream.writeBD(value);
    const bool shortcut = std::signbit(value) == false && (value == 0.0 || value == 1.0);
    EXPECT_EQ(stream.bitSize(), shortcut ? 2u : 66u) << value;
  }
}

class CompactDrawingTest : public ::testing::Test {
 protected:
  OdDbBlockTableRecordPtr modelSpace() {
    return OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite));
  }
  void appendLine(OdGePoint3d start, OdGePoint3d end) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(start);
    line->setEndPoint(end);
    modelSpace()->appendOdDbEntity(line.get());
    expected.push_back(Line({start.x, start.y}, {end.x, end.y}));
  }
  std::string write(const std::string& name) {
    const std::string path = scratch.file(name);
    OdWrFileBuf stream(path);
    db->writeFile(&stream, OdDb::kDwg, OdDb::vAC15, false, 16);
    stream.close();
    EXPECT_LE(db->fileBytesAtLeast(), std::filesystem::file_size(path));
    return path;
  }

  ScratchDir scratch;
  ExHostAppServices services;
  OdDbDatabasePtr db = services.createDatabase(true, OdDb::kEnglish);
  std::vector<Expected> expected;
};

// Each end against its start: equal, four or six bytes patched, whole; zero
// of either sign, a lift off the plane, and neighbours a bit apart.
TEST_F(CompactDrawingTest, LineEndsAreReadBackBitForBit) {
  const double near = std::nextafter(1234.5678, 2e3);
  const OdGePoint3d cases[][2] = {
      {{10, 20, 0}, {10, 20, 0}},
      {{1234.5678, -0.001, 0}, {near, std::nextafter(-0.001, 0.0), 0}},
      {{100.25, 7.5, 0}, {100.75, 7.875, 0}},
      {{100.25, 7.5, 0}, {-3e3, 65536.125, 0}},
      {{0.0, -0.0, 0}, {-0.0, 0.0, 0}},
      {{1, 2, 3}, {1, 2, 3.5}},
      {{1, 2, -0.0}, {4, 5, 0.0}},
  };
  for (const auto& ends : cases) appendLine(ends[0], ends[1]);
  const ReadBack back = ReadWithAllReaders(write("line-ends.dwg"));
  ASSERT_TRUE(AllAccept(back));
  EXPECT_TRUE(AllSeeExactly(back, expected));
  // Heights, which the comparison of points leaves out; GDAL gives none.
  for (const ReaderReport& report : back.reports) {
    if (report.reader == kGdal) continue;
    for (const Entity& line : OfType(report, "LINE"))
      for (const auto& ends : cases)
        if (line.start.x == ends[0].x && line.start.y == ends[0].y && line.end.x == ends[1].x) {
          EXPECT_EQ(line.start.z, ends[0].z) << report.reader;
          EXPECT_EQ(line.end.z, ends[1].z) << report.reader;
        }
  }
}

// Polylines long enough that a vertex's owner lies more than a byte behind
// it, and enough objects that handles grow from one byte to three, with
// lines between them: every reference form in use, links implied or not.
TEST_F(CompactDrawingTest, PolylinesAndLinesAcrossHandleLengthsAreReadWhole) {
  constexpr int kPolylines = 230;
  constexpr int kVertices = 290;
  for (int p = 0; p < kPolylines; ++p) {
    OdDb2dPolylinePtr polyline = OdDb2dPolyline::createObject();
    std::vector<Point> points;
    for (int v = 0; v < kVertices; ++v) {
      const Point point{p * 10.0 + v * 0.03125, v % 2 ? -0.0 : v * 0.5 - p};
      OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
      vertex->setPosition({point.x, point.y, 0});
      polyline->appendVertex(vertex.get());
      points.push_back(point);
    }
    modelSpace()->appendOdDbEntity(polyline.get());
    expected.push_back(Polyline2D(points));
    appendLine({p * 1.0, 0, 0}, {p * 1.0 + 0.5, 1, 0});
    if (p % 7 == 0) appendLine({p * 2.0, 1, 0}, {p * 2.0, 2, 0});
  }
  ASSERT_GT(db->handseed(), 0x10000u);
  const ReadBack back = ReadWithAllReaders(write("across-lengths.dwg"));
  ASSERT_TRUE(AllAccept(back));
  // LibreDWG leaves out each polyline's last vertex; the others see it.
  for (const ReaderReport& report : back.reports) {
    std::vector<Expected> seen = expected;
    if (report.reader == kLibreDwg)
      for (Expected& e : seen)
        if (e.type == "POLYLINE_2D") e.points.pop_back();
    EXPECT_TRUE(Sees(report, seen, report.reader == kGdal ? kGdalTolerance : 0.0)) << report.reader;
  }
}

}  // namespace
