// The database's object model: opening by id, casts, model space, tables.
#include <gtest/gtest.h>

#include <cstring>

#include "kit/kit.h"

namespace {

// Each test gets a fresh database in English units from its own host services.
class DatabaseTest : public ::testing::Test {
 protected:
  ExHostAppServices services;
  OdDbDatabasePtr db = services.createDatabase(true, OdDb::kEnglish);
};

TEST_F(DatabaseTest, FailedCastIsNullAndTheCallersErrorCarriesCode39) {
  OdDbObjectPtr table = db->getBlockTableId().openObject(OdDb::kForRead);
  // A cast to the wrong class gives null rather than throwing, and a cast to the right class keeps
  // the object.
  EXPECT_TRUE(OdDbViewportTable::cast(table).isNull());
  EXPECT_FALSE(OdDbBlockTable::cast(table).isNull());

  // Opening the null id gives a null pointer, and casting that stays null.
  EXPECT_TRUE(OdDbObjectId::kNull.openObject().isNull());
  EXPECT_TRUE(OdDbBlockTable::cast(OdDbObjectId::kNull.openObject()).isNull());

  // eNotThatKindOfClass carries code 39 and its own description.
  const OdError error(eNotThatKindOfClass);
  EXPECT_EQ(error.code(), 39);
  EXPECT_EQ(error.description(), "Not that kind of class");
}

TEST_F(DatabaseTest, ModelSpaceKeepsAppendedEntitiesInOrderWithSequentialHandles) {
  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(db->getBlockTableId().openObject());
  OdDbBlockTableRecordPtr modelSpace =
      OdDbBlockTableRecord::cast(blocks->getModelSpaceId().openObject(OdDb::kForWrite));
  ASSERT_FALSE(modelSpace.isNull());

  OdDbLinePtr first = OdDbLine::createObject();
  OdDbLinePtr second = OdDbLine::createObject();
  // An object has no id until it is appended to an owner.
  EXPECT_TRUE(first->objectId().isNull());
  const OdDbObjectId firstId = modelSpace->appendOdDbEntity(first.get());
  const OdDbObjectId secondId = modelSpace->appendOdDbEntity(second.get());

  EXPECT_EQ(modelSpace->entityIds(), (std::vector<OdDbObjectId>{firstId, secondId}));
  // Handles are handed out in the order of appending, so the second line's handle is one past the
  // first's.
  EXPECT_EQ(secondId.handle(), firstId.handle() + 1);
  EXPECT_EQ(first->database(), db.get());
  EXPECT_EQ(first->ownerId(), modelSpace->objectId());

  // The caller's reference stays valid after its own is dropped by model space's holder.
  first.release();
  // Opening by id still gives the line, with its colour still by layer.
  EXPECT_EQ(OdDbLine::cast(firstId.openObject())->colorIndex(), OdDbEntity::kByLayer);
}

// A polyline holds its vertices: they keep type and position bit for bit,
// take the handles after the polyline's (the sequence end the next one),
// and are complete once the polyline is in the database.
TEST_F(DatabaseTest, PolylineVerticesTakeTheHandlesAfterThePolyline) {
  OdDbBlockTableRecordPtr modelSpace = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite));
  OdDb2dPolylinePtr polyline = OdDb2dPolyline::createObject();
  const std::pair<OdGePoint3d, OdDb::Vertex2dType> vertices[] = {
      {{1.5, -2.25, 0}, OdDb::k2dSplineCtlVertex}, {{3, 4, -0.0}, OdDb::k2dSplineFitVertex},
      {{5, 6, 7}, OdDb::k2dVertex}};
  for (const auto& [position, type] : vertices) {
    OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
    vertex->setVertexType(type);
    vertex->setPosition(position);
    polyline->appendVertex(vertex.get());
  }
  const uint64_t polylineHandle = modelSpace->appendOdDbEntity(polyline.get()).handle();
  const uint64_t nextHandle = modelSpace->appendOdDbEntity(OdDbLine::createObject().get()).handle();
  // With three vertices, the polyline takes h, its vertices h + 1 to h + 3 and the sequence end h
  // + 4, so the line after it gets h + 5.
  EXPECT_EQ(nextHandle, polylineHandle + 1 + std::size(vertices) + 1);
  EXPECT_EQ(db->objectAt(polylineHandle), polyline.get());
  // Even so, objectAt gives no object for the first vertex's handle.
  EXPECT_EQ(db->objectAt(polylineHandle + 1), nullptr);

  ASSERT_EQ(polyline->vertices().size(), std::size(vertices));
  for (size_t i = 0; i < std::size(vertices); ++i) {
    const OdGePoint3d position = polyline->vertices()[i].position();
    // memcmp rather than ==, so the -0.0 height must keep its sign.
    EXPECT_EQ(std::memcmp(&position, &vertices[i].first, sizeof position), 0) << i;
    EXPECT_EQ(polyline->vertices()[i].vertexType(), vertices[i].second) << i;
  }
  // Once the polyline is in the database, appending another vertex throws.
  EXPECT_THROW(polyline->appendVertex(OdDb2dVertex::createObject().get()), OdError);
}

// Values set on the *Active viewport record read back the same through a fresh open.
TEST_F(DatabaseTest, ActiveViewportKeepsCentreHeightAndWidth) {
  OdDbViewportTablePtr viewports = OdDbViewportTable::cast(db->getViewportTableId().openObject());
  OdDbViewportTableRecordPtr active =
      OdDbViewportTableRecord::cast(viewports->getAt("*Active").openObject(OdDb::kForWrite));
  ASSERT_FALSE(active.isNull());
  active->setCenterPoint({50, 60});
  active->setHeight(100);
  active->setWidth(80);

  auto reopened = OdDbViewportTableRecord::cast(viewports->getAt("*Active").openObject());
  EXPECT_EQ(reopened->centerPoint().x, 50);
  EXPECT_EQ(reopened->centerPoint().y, 60);
  EXPECT_EQ(reopened->height(), 100);
  EXPECT_EQ(reopened->width(), 80);
}

TEST_F(DatabaseTest, NamedObjectsDictionaryEntriesCanBeReplacedAndRemoved) {
  OdDbDictionaryPtr named = OdDbDictionary::cast(db->getNamedObjectsDictionaryId().openObject(OdDb::kForWrite));
  // A new database already holds these standard entries.
  for (const char* name : {"ACAD_GROUP", "ACAD_MLINESTYLE", "ACAD_LAYOUT", "ACAD_PLOTSETTINGS", "ACAD_PLOTSTYLENAME"})
    EXPECT_TRUE(named->has(name)) << name;

  const OdDbObjectId first = named->setAt("MINE", OdDbDictionary::createObject().get());
  // setAt under a name already taken puts in the new object and returns that object's own id.
  const OdDbObjectId second = named->setAt("MINE", OdDbDictionary::createObject().get());
  EXPECT_NE(first, second);
  EXPECT_EQ(named->getAt("MINE"), second);
  EXPECT_TRUE(named->remove("MINE"));
  EXPECT_FALSE(named->has("MINE"));
  // Removing a name that is already gone returns false.
  EXPECT_FALSE(named->remove("MINE"));
  EXPECT_FALSE(first.openObject().isNull());  // the object stays in the drawing
}

TEST_F(DatabaseTest, OnlyDwgAc1015IsWritten) {
  OdMemoryStreamBuf stream;
  // DXF output and any version other than AC1015 throw; a DWG AC1015 write starts with the version
  // string.
  EXPECT_THROW(db->writeFile(&stream, OdDb::kDxf, OdDb::vAC15), OdError);
  EXPECT_THROW(db->writeFile(&stream, OdDb::kDwg, OdDb::vAC14), OdError);
  db->writeFile(&stream, OdDb::kDwg, OdDb::vAC15, false, 16);
  ASSERT_GE(stream.data().size(), 6u);
  EXPECT_EQ(std::string(stream.data().begin(), stream.data().begin() + 6), "AC1015");
}

}  // namespace
