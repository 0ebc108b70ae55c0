// The least size the database counts for a drawing while it is filled: never
// more than the file written, and close to it for a drawing of curves, so
// that a drawing too large for the file is refused early and one that fits
// never is.
#include <gtest/gtest.h>

#include <filesystem>

#include "kit/dwg_object_writer.h"
#include "kit/kit.h"
#include "scratch_dir.h"

namespace {

// A counting writer goes through the writes of the writer that writes the
// file: the sizes it gives are those of the bytes, for every kind of object
// and each form of its fields, links and references.
TEST(SizeFloor, CountedSizesAreTheSizesWritten) {
  ExHostAppServices services;
  OdDbDatabasePtr db = services.createDatabase(true, OdDb::kEnglish);
  OdDbBlockTableRecordPtr modelSpace = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite));
  for (int i = 0; i < 40; ++i) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint({i * 1e5, i == 3 ? 1.0 : -2.5 * i, 0});
    line->setEndPoint({i * 1e5 + (i % 2 ? 1e-9 : 3e4), 0, i == 5 ? 7.0 : 0.0});
    line->setColorIndex(static_cast<uint16_t>(i * 37 % 258));
    modelSpace->appendOdDbEntity(line.get());
    OdDb2dPolylinePtr polyline = OdDb2dPolyline::createObject();
    for (int v = 0; v < 3 + i % 4; ++v) {
      OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
      vertex->setPosition({v == 0 ? 0.0 : i + v * 0.1, v == 1 ? 1.0 : -i * 1e3, 0});
      polyline->appendVertex(vertex.get());
    }
    modelSpace->appendOdDbEntity(polyline.get());
  }
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  hatch->appendLoop(0, {new OdGeLineSeg2d({0, 0}, {5, 0}), new OdGeLineSeg2d({5, 0}, {0, 5})});
  modelSpace->appendOdDbEntity(hatch.get());
  OdDbMTextPtr text = OdDbMText::createObject();
  text->setContents("Text");
  modelSpace->appendOdDbEntity(text.get());

  DwgObjectWriter writer(*db);
  DwgObjectWriter counter(*db, DwgBitStream::CountOnly{});
  for (const OdDbObject* object : db->objects()) {
    const uint64_t handle = object->handle();
    for (const DwgEntityLinks links : {DwgEntityLinks{handle - 1, handle + 1}, DwgEntityLinks{0, handle + 300},
                                       DwgEntityLinks{handle - 70000, 0}}) {
      EXPECT_EQ(counter.encodedSize(*object, links, true), writer.encode(*object, links).size()) << handle;
    }
    for (uint32_t i = 0; i < object->numHeldEntities(); ++i)
      EXPECT_EQ(counter.encodedHeldSize(*object, i), writer.encodeHeld(*object, i).size()) << handle << " " << i;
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
