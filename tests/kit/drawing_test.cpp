// Drawings written by the kit, read back by the independent readers.
#include <gtest/gtest.h>

#include <fstream>

#include "drawing_dates.h"
#include "dwg_readers.h"
#include "kit/kit.h"
#include "scratch_dir.h"

namespace {

using namespace dwg_readers;

// The start of a JPEG file: start of image, an application segment, and a
// baseline frame header with the picture's size.
void WriteJpegHeader(const std::string& path, uint16_t width, uint16_t height) {
  // The frame header stores the height before the width, each high byte first, so a 64 by 32
  // picture gets height bytes 0 and 32, then width bytes 0 and 64. The application segment's
  // length counts its own two bytes plus the two letters after it.
  const unsigned char bytes[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 'J', 'F', 0xFF, 0xC0, 0x00, 0x0B, 0x08,
                                 static_cast<unsigned char>(height >> 8), static_cast<unsigned char>(height),
                                 static_cast<unsigned char>(width >> 8), static_cast<unsigned char>(width),
                                 0x01, 0x01, 0x11, 0x00, 0xFF, 0xD9};
  // The unnamed stream is closed when this statement ends, so the whole header is on disk before
  // the path is handed to an image definition.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// Each test gets a fresh database and scratch directory. Entities go straight into model space,
// and the drawing is written to a file that every reader then opens.
class DrawingTest : public ::testing::Test {
 protected:
  // Model space is opened for write anew on each call, so each append goes through its own open.
  OdDbBlockTableRecordPtr modelSpace() {
    return OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite));
  }
  // When the default is passed, the entity keeps whatever colour it already has. Any other index
  // is set before the entity enters model space.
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
  // A solid fill inside one loop of lines through the corners.
  OdDbHatchPtr solidHatch(const std::vector<OdGePoint2d>& corners) {
    OdDbHatchPtr hatch = OdDbHatch::createObject();
    hatch->setNormal({0, 0, 1});
    hatch->setElevation(0);
    hatch->setAssociative(false);
    hatch->setPattern(OdDbHatch::kPreDefined, "SOLID");
    hatch->setHatchStyle(OdDbHatch::kNormal);
    OdDbHatch::EdgeArray edges;
    // The modulo closes the loop: with four corners the last edge runs from corner 3 back to
    // corner 0. An empty list leaves a loop with no edges.
    for (size_t i = 0; i < corners.size(); ++i)
      edges.push_back(new OdGeLineSeg2d(corners[i], corners[(i + 1) % corners.size()]));
    hatch->appendLoop(0, edges);
    // The hatch is evaluated only after the loop is in, so the fill is computed from the edges
    // just appended.
    hatch->evaluateHatch();
    return hatch;
  }
  // The drawing is written as an R2000 DWG into the scratch directory. The stream is closed before
  // the path is returned, so readers see the whole file.
  std::string write(const std::string& name) {
    const std::string path = scratch.file(name);
    OdWrFileBuf stream(path);
    db->writeFile(&stream, OdDb::kDwg, OdDb::vAC15, false, 16);
    stream.close();
    return path;
  }

  // These members are built in declaration order, and db comes from services, so services must be
  // declared first and outlives db.
  ScratchDir scratch;
  ExHostAppServices services;
  OdDbDatabasePtr db = services.createDatabase(true, OdDb::kEnglish);
};

TEST_F(DrawingTest, EmptyDrawingShowsTheActiveViewportAsSet) {
  auto viewports = OdDbViewportTable::cast(db->getViewportTableId().openObject());
  auto active = OdDbViewportTableRecord::cast(viewports->getAt("*Active").openObject(OdDb::kForWrite));
  // The centre is half the width and height (612 / 2 = 306 and 792 / 2 = 396), so the view spans x
  // 0 to 612 and y 0 to 792. Readers must report exactly these values and no entities.
  active->setCenterPoint({306, 396});
  active->setHeight(792);
  active->setWidth(612);

  const ReadBack back = ReadWithAllReaders(write("empty.dwg"));
  ASSERT_TRUE(AllAccept(back));
  EXPECT_TRUE(AllSee(back, {}));
  EXPECT_TRUE(AllShowViewport(back, {306, 396}, 792, 612));
}

// Colours as the engine gives them: black sets none, any other RGB value
// sets the nearest palette index.
TEST_F(DrawingTest, LinesKeepTheirPointsAndColours) {
  struct Case {
    OdGePoint3d start, end;
    OdAciRgb rgb;
  };
  // The first two cases sit on either side of the colour rule: pure black and nearly black. The
  // last two mix large, fractional and negative coordinates.
  const Case cases[] = {{{0, 0, 0}, {100, 50, 0}, {0, 0, 0}},
                        {{100, 50, 0}, {100, 50, 0}, {0, 0, 1}},  // zero length, nearly black
                        {{-20.5, 7.25, 0}, {3, -4, 0}, {128, 128, 128}},
                        {{1e6, 2e6, 0}, {-1e6, 0.001, 0}, {255, 0, 0}}};
  std::vector<Expected> expected;
  for (const Case& c : cases) {
    OdDbLinePtr entity = line(c.start, c.end);
    // Pure black keeps the by-layer colour on the entity and in the expectation. Every other RGB
    // value sets, and expects, the palette index that OdCmColor maps it to.
    int colour = kByLayer;
    if (c.rgb.red || c.rgb.green || c.rgb.blue) {
      OdCmColor rgb;
      rgb.setRGB(c.rgb.red, c.rgb.green, c.rgb.blue);
      colour = rgb.colorIndex();
      entity->setColorIndex(rgb.colorIndex(), true);
    }
    append(entity);
    expected.push_back(Line({c.start.x, c.start.y}, {c.end.x, c.end.y}, colour));
  }
  // Mid grey maps to 8 and pure red to 1. The near-black, zero-length case only has to land inside
  // the palette range of 1 to 255.
  EXPECT_EQ(expected[2].color, 8);
  EXPECT_EQ(expected[3].color, 1);
  EXPECT_GE(expected[1].color, 1);
  EXPECT_LE(expected[1].color, 255);

  const ReadBack back = ReadWithAllReaders(write("lines.dwg"));
  ASSERT_TRUE(AllAccept(back));
  EXPECT_TRUE(AllSee(back, expected));
}

// Enough objects for the object map to take several pages.
TEST_F(DrawingTest, ThousandsOfLinesAreAllFound) {
  std::vector<Expected> expected;
  for (int i = 0; i < 3000; ++i) {
    const double x = i * 0.5, y = -i * 1.25;
    // Colours cycle through 1 to 255, so no line is by layer; for example, i = 254 gives 255 and i
    // = 255 gives 1 again. Each line starts (0.5, -1.25) from the last.
    const uint16_t colour = static_cast<uint16_t>(1 + i % 255);
    append(line({x, y, 0}, {x + 7, y + 3, 0}), colour);
    expected.push_back(Line({x, y}, {x + 7, y + 3}, colour));
  }
  const ReadBack back = ReadWithAllReaders(write("many.dwg"));
  ASSERT_TRUE(AllAccept(back));
  EXPECT_TRUE(AllSee(back, expected));
}

TEST_F(DrawingTest, CubicSplinePolylineKeepsItsControlAndFitVertices) {
  OdDb2dPolylinePtr polyline = OdDb2dPolyline::createObject();
  polyline->setPolyType(OdDb::k2dCubicSplinePoly);
  // Four control vertices come first, then three fit vertices. The flag checks below expect 16 on
  // the first four and 8 on the rest, in this same order.
  const std::vector<std::pair<OdGePoint3d, OdDb::Vertex2dType>> vertices = {
      {{0, 0, 0}, OdDb::k2dSplineCtlVertex},   {{10, 20, 0}, OdDb::k2dSplineCtlVertex},
      {{30, 20, 0}, OdDb::k2dSplineCtlVertex}, {{40, 0, 0}, OdDb::k2dSplineCtlVertex},
      {{0, 0, 0}, OdDb::k2dSplineFitVertex},   {{20, 15, 0}, OdDb::k2dSplineFitVertex},
      {{40, 0, 0}, OdDb::k2dSplineFitVertex}};
  for (const auto& [position, type] : vertices) {
    OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
    vertex->setVertexType(type);
    vertex->setPosition(position);
    polyline->appendVertex(vertex.get());
  }
  append(polyline, 3);
  append(line({0, 0, 0}, {5, 5, 0}));  // what follows the polyline's sequence end

  const ReadBack back = ReadWithAllReaders(write("polyline.dwg"));
  ASSERT_TRUE(AllAccept(back));
  std::vector<Point> points = {{0, 0}, {10, 20}, {30, 20}, {40, 0}, {0, 0}, {20, 15}, {40, 0}};
  // GDAL and libdxfrw must report all seven vertices in order, including the fit set's repeated
  // first and last points.
  EXPECT_TRUE(Sees(back.report(kGdal), {Polyline2D(points, 3), Line({0, 0}, {5, 5})}));
  EXPECT_TRUE(Sees(back.report(kLibDxfrw), {Polyline2D(points, 3), Line({0, 0}, {5, 5})}));
  // LibreDWG walks an R2000 polyline's vertices from the first up to, but
  // not including, the one its last-vertex reference names.
  const std::vector<Point> allButLast(points.begin(), points.end() - 1);
  EXPECT_TRUE(Sees(back.report(kLibreDwg), {Polyline2D(allButLast, 3), Line({0, 0}, {5, 5})}));
  for (const ReaderReport& report : back.reports) {
    // GDAL is left out of the flag checks. The other readers must see polyline flags masked with 6
    // equal to 4, curve type 6, and per-vertex flags that follow the order above.
    if (report.reader == kGdal) continue;
    for (const Entity& seen : OfType(report, "POLYLINE_2D")) {
      EXPECT_EQ(seen.flags & 6, 4) << report.reader;
      EXPECT_EQ(seen.curveType, 6) << report.reader;
      for (size_t i = 0; i < seen.vertices.size(); ++i)
        EXPECT_EQ(seen.vertices[i].flags, i < 4 ? 16 : 8) << report.reader << " vertex " << i;
    }
  }
}

TEST_F(DrawingTest, SolidHatchKeepsItsLoopOfLines) {
  // The corners go round the 50 by 30 rectangle from (10, 10). Colour 1 is set explicitly, so
  // readers must report it rather than by layer.
  append(solidHatch({{10, 10}, {60, 10}, {60, 40}, {10, 40}}), 1);
  append(line({0, 0, 0}, {5, 5, 0}));  // GDAL lists what follows a hatch only when it knows its type

  const ReadBack back = ReadWithAllReaders(write("hatch.dwg"));
  ASSERT_TRUE(AllAccept(back));
  EXPECT_TRUE(AllSee(back, {SolidHatch({{10, 10}, {60, 10}, {60, 40}, {10, 40}}, 1), Line({0, 0}, {5, 5})}));
  // Every reader that lists the hatch must see it solid, with the SOLID pattern and exactly one
  // loop whose flags are 0. The size assertion is fatal, so loops[0] is never read from an empty
  // list.
  for (const ReaderReport& report : back.reports)
    for (const Entity& seen : OfType(report, "HATCH")) {
      EXPECT_TRUE(seen.solid) << report.reader;
      EXPECT_EQ(seen.pattern, "SOLID") << report.reader;
      ASSERT_EQ(seen.loops.size(), 1u) << report.reader;
      EXPECT_EQ(seen.loops[0].flags, 0) << report.reader;
    }
}

// From 32 KB up an object's size takes four bytes in front of it.
TEST_F(DrawingTest, HatchOfThousandsOfEdgesIsReadWhole) {
  std::vector<OdGePoint2d> corners;
  std::vector<Point> expected;
  for (int i = 0; i < 1500; ++i) {
    // The corners zigzag between y 0 and 3 every half unit; for example, i = 3 gives (1.5, 3). The
    // last of the 1500 edges closes from (749.5, 3) back to (0, 0).
    corners.push_back({i * 0.5, (i % 2) * 3.0});
    expected.push_back({i * 0.5, (i % 2) * 3.0});
  }
  append(solidHatch(corners), 3);
  append(line({0, 0, 0}, {5, 5, 0}));

  const ReadBack back = ReadWithAllReaders(write("big-hatch.dwg"));
  ASSERT_TRUE(AllAccept(back));
  // GDAL ends its model-space list at an entity this large (see the readers' README).
  for (const char* reader : {kLibreDwg, kLibDxfrw})
    EXPECT_TRUE(Sees(back.report(reader), {SolidHatch(expected, 3), Line({0, 0}, {5, 5})})) << reader;
}

TEST_F(DrawingTest, MTextKeepsContentsLocationAndHeight) {
  OdDbMTextPtr text = OdDbMText::createObject();
  text->setContents("{\\fArial|b0|i0;Hello}");
  text->setLocation({72, 700, 0});
  // A zero height must throw. The height that counts is the 12 set next.
  EXPECT_THROW(text->setTextHeight(0), OdError);  // text needs a height
  text->setTextHeight(12);
  append(text);
  // This is checked after the append: the laid-out width of the word must exceed the text height.
  EXPECT_GT(text->actualWidth(), 12);

  const ReadBack back = ReadWithAllReaders(write("mtext.dwg"));
  ASSERT_TRUE(AllAccept(back));
  // The contents must come back exactly, formatting codes included. The height check below skips
  // GDAL.
  EXPECT_TRUE(AllSee(back, {MText({72, 700}, "{\\fArial|b0|i0;Hello}")}));
  for (const ReaderReport& report : back.reports) {
    if (report.reader == kGdal) continue;
    for (const Entity& seen : OfType(report, "MTEXT")) EXPECT_DOUBLE_EQ(seen.height, 12) << report.reader;
  }
}

TEST_F(DrawingTest, RasterImageRefersToItsLoadedDefinition) {
  const std::string jpeg = scratch.file("picture.jpg");
  WriteJpegHeader(jpeg, 64, 32);

  OdDbObjectId dictionaryId = OdDbRasterImageDef::imageDictionary(db.get());
  // A new database has no image dictionary yet. createImageDictionary must make one, and
  // imageDictionary must then return that same id.
  ASSERT_TRUE(dictionaryId.isNull());
  dictionaryId = OdDbRasterImageDef::createImageDictionary(db.get());
  EXPECT_EQ(OdDbRasterImageDef::imageDictionary(db.get()), dictionaryId);
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(dictionaryId.openObject(OdDb::kForWrite));
  OdDbRasterImageDefPtr def = OdDbRasterImageDef::createObject();
  def->setSourceFileName(jpeg);
  // The definition goes into the dictionary under "picture" before it is loaded. Loading must then
  // take its size, 64 by 32 pixels, from the header written above.
  const OdDbObjectId defId = dictionary->setAt("picture", def.get());
  EXPECT_EQ(def->load(true), eOk);
  ASSERT_TRUE(def->isLoaded());
  EXPECT_EQ(def->size().x, 64);
  EXPECT_EQ(def->size().y, 32);

  OdDbRasterImagePtr image = OdDbRasterImage::createObject();
  image->setImageDefId(defId);
  // u spans 128 units across the 64 pixels and v spans 64 units across the 32, so each pixel is 2
  // by 2 units. The readers' u.x and v.y must show this.
  ASSERT_TRUE(image->setOrientation({10, 20, 0}, {128, 0, 0}, {0, 64, 0}));
  // The clip rectangle runs from -0.5 to 63.5 and from -0.5 to 31.5, which is 64 by 32 in pixel
  // units: the whole picture.
  image->setClipBoundary(OdDbRasterImage::kRect, {{-0.5, -0.5}, {63.5, 31.5}});
  image->setDisplayOpt(OdDbRasterImage::kShow, true);
  image->setDisplayOpt(OdDbRasterImage::kClip, true);
  append(image, 7);

  const ReadBack back = ReadWithAllReaders(write("image.dwg"));
  ASSERT_TRUE(AllAccept(back));
  EXPECT_TRUE(AllSee(back, {Image({10, 20}, 7)}));
  for (const ReaderReport& report : back.reports) {
    if (report.reader == kGdal) continue;
    for (const Entity& seen : OfType(report, "IMAGE")) {
      EXPECT_NEAR(seen.u.x, 2, kTolerance) << report.reader;  // one pixel's edge
      EXPECT_NEAR(seen.v.y, 2, kTolerance) << report.reader;
      EXPECT_EQ(seen.pixelsWide, 64) << report.reader;
      EXPECT_EQ(seen.pixelsHigh, 32) << report.reader;
    }
    // Each reader but GDAL must list exactly one image definition, naming the same JPEG path.
    ASSERT_EQ(report.imageDefs.size(), 1u) << report.reader;
    EXPECT_EQ(report.imageDefs[0].file, jpeg) << report.reader;
  }
}

// Creation and update dates sit in the header variables and in the
// auxiliary header; nothing else of the file may change from one write to
// the next.
TEST_F(DrawingTest, WritingTwiceGivesTheSameBytesOutsideTheDates) {
  append(line({0, 0, 0}, {1, 1, 0}), 3);
  OdMemoryStreamBuf first, second;
  // Both writes go to memory from the same database with nothing changed between them. Any byte
  // that differs outside the date fields fails the test.
  db->writeFile(&first, OdDb::kDwg, OdDb::vAC15);
  db->writeFile(&second, OdDb::kDwg, OdDb::vAC15);
  ExpectSameOutsideTheDates(first.data(), second.data());
}

}  // namespace
