// The least size the database counts for a drawing while it is filled: never
// more than the file written, and close to it for a drawing of curves, so
// that a drawing too large for the file is refused early and one that fits
// never is.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "kit/dwg_bit_stream.h"
#include "kit/kit.h"
#include "scratch_dir.h"

namespace {

TEST(SizeFloor, BitCountsAreWhatTheStreamWrites) {
  for (double value : {0.0, 1.0, -0.0, 0.5, -1.0, 1e300, std::nan("")}) {
    DwgBitStream stream;
    stream.writeBD(value);
    EXPECT_EQ(stream.bitSize(), DwgBitStream::bitsOfBD(value)) << value;
  }
  for (uint16_t value : {0, 1, 255, 256, 257, 65535}) {
    DwgBitStream stream;
    stream.writeBS(value);
    EXPECT_EQ(stream.bitSize(), DwgBitStream::bitsOfBS(value)) << value;
  }
  for (uint64_t handle : {0ull, 1ull, 255ull, 256ull, 0xFFFFFFull, 0x1000000ull, 0xFFFFFFFFFFull}) {
    DwgBitStream stream;
    stream.writeH(4, handle);
    EXPECT_EQ(stream.bitSize(), DwgBitStream::bitsOfH(handle)) << handle;
  }
}

TEST(SizeFloor, NeverAboveTheFileAndCloseToItForCurves) {
  ExHostAppServices services;
  OdDbDatabasePtr db = services.createDatabase(true, OdDb::kEnglish);
  OdDbBlockTableRecordPtr modelSpace = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite));
  // Coordinates of every size, the 0 and 1 that take two bits among them.
  for (int i = 0; i < 3000; ++i) {
    OdDb2dPolylinePtr polyline = OdDb2dPolyline::createObject();
    polyline->setPolyType(OdDb::k2dCubicSplinePoly);
    for (int v = 0; v < 20; ++v) {
      OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
      vertex->setVertexType(v < 4 ? OdDb::k2dSplineCtlVertex : OdDb::k2dSplineFitVertex);
      vertex->setPosition({v % 7 == 0 ? 0.0 : i * 0.37 + v, v % 5 == 0 ? 1.0 : -i * 1e3 - v, 0});
      polyline->appendVertex(vertex.get());
    }
    if (i % 3 == 0) polyline->setColorIndex(static_cast<uint16_t>(1 + i % 255), true);
    modelSpace->appendOdDbEntity(polyline.get());
    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint({i * 1.5, 2, 0});
    modelSpace->appendOdDbEntity(line.get());
  }
  ScratchDir scratch;
  const std::string path = scratch.file("curves.dwg");
  OdWrFileBuf stream(path);
  db->writeFile(&stream, OdDb::kDwg, OdDb::vAC15, false, 16);
  stream.close();
  const double fileSize = static_cast<double>(std::filesystem::file_size(path));
  EXPECT_LE(db->fileBytesAtLeast(), fileSize);
  EXPECT_GE(db->fileBytesAtLeast(), 0.9 * fileSize);
}

}  // namespace
