// Drawings written by the kit, read back by the independent readers.
#include <gtest/gtest.h>

#include <cstring>

#include "dwg_readers.h"
#include "kit/kit.h"
#include "scratch_dir.h"

namespace {

using namespace dwg_readers;

class DrawingTest : public ::testing::Test {
 protected:
  OdDbBlockTableRecordPtr modelSpace() {
    return OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite));
  }
  void append(const OdDbEntityPtr& entity, uint16_t colour = OdDbEntity::kByLayer) {
    if (colour != OdDbEntity::kByLayer) entity->setColorIndex(colour, true);
    modelSpace()->appendOdDbEntity(entity.get());
  }
  OdDbLinePtr line(OdGePoint3d start, OdGePoint3d end) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(start);
    line->setEndPoint(end);
    return line;
  }
  std::string write(const std::string& name) {
    const std::string path = scratch.file(name);
    OdWrFileBuf stream(path);
    db->writeFile(&stream, OdDb::kDwg, OdDb::vAC15, false, 16);
    stream.close();
    return path;
  }

  ScratchDir scratch;
  ExHostAppServices services;
  OdDbDatabasePtr db = services.createDatabase(true, OdDb::kEnglish);
};

TEST_F(DrawingTest, EmptyDrawingShowsTheActiveViewportAsSet) {
  auto viewports = OdDbViewportTable::cast(db->getViewportTableId().openObject());
  auto active = OdDbViewportTableRecord::cast(viewports->getAt("*Active").openObject(OdDb::kForWrite));
  active->setCenterPoint({306, 396});
  active->setHeight(792);
  active->setWidth(612);

  const ReadBack back = ReadWithAllReaders(write("empty.dwg"));
  ASSERT_TRUE(AllAccept(back));
  EXPECT_TRUE(AllSee(back, {}));
  EXPECT_TRUE(AllShowViewport(back, {306, 396}, 792, 612));
}

TEST_F(DrawingTest, LinesKeepTheirPointsAndColours) {
  append(line({0, 0, 0}, {100, 50, 0}));
  append(line({100, 50, 0}, {100, 50, 0}), 1);   // zero length, red
  append(line({-20.5, 7.25, 0}, {3, -4, 0}), 5);
  append(line({1e6, 2e6, 0}, {-1e6, 0.001, 0}), 254);

  const ReadBack back = ReadWithAllReaders(write("lines.dwg"));
  ASSERT_TRUE(AllAccept(back));
  EXPECT_TRUE(AllSee(back, {Line({0, 0}, {100, 50}), Line({100, 50}, {100, 50}, 1),
                            Line({-20.5, 7.25}, {3, -4}, 5), Line({1e6, 2e6}, {-1e6, 0.001}, 254)}));
}

// Creation and update dates sit in the header variables; nothing else of
// the file may change from one write to the next.
TEST_F(DrawingTest, WritingTwiceGivesTheSameBytesOutsideTheHeaderVariables) {
  append(line({0, 0, 0}, {1, 1, 0}), 3);
  OdMemoryStreamBuf first, second;
  db->writeFile(&first, OdDb::kDwg, OdDb::vAC15);
  db->writeFile(&second, OdDb::kDwg, OdDb::vAC15);
  ASSERT_EQ(first.data().size(), second.data().size());

  uint32_t address, size;  // the header variables' locator: record 0 of the file header
  std::memcpy(&address, first.data().data() + 0x1A, 4);
  std::memcpy(&size, first.data().data() + 0x1E, 4);
  ASSERT_LE(address + size, first.data().size());
  for (size_t i = 0; i < first.data().size(); ++i) {
    if (i >= address && i < address + size) continue;
    ASSERT_EQ(first.data()[i], second.data()[i]) << "at byte " << i;
  }
}

}  // namespace
