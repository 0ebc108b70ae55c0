// Objects are encoded on several threads when the drawing is written and
// put out in order: what is written must be what the readers read back,
// entities changed after later appends included, and no thread may outlive
// a write, whether it ends, fails in the stream or fails on a thread.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <thread>

#include "drawing_dates.h"
#include "dwg_readers.h"
#include "kit/kit.h"
#include "kit/dwg_object_writer.h"
#include "scratch_dir.h"

namespace {

using namespace dwg_readers;
namespace fs = std::filesystem;

size_t ThreadCount() {
  size_t count = 0;
  for ([[maybe_unused]] const auto& task : fs::directory_iterator("/proc/self/task")) ++count;
  return count;
}

// The threads of the process before the writer starts any: one started and
// joined first, so that a sanitizer's helper, started with the first
// thread, counts.
size_t ThreadsAtRest() {
  std::thread([] {}).join();
  return ThreadCount();
}

class ParallelEncodingTest : public ::testing::Test {
 protected:
  OdDbBlockTableRecordPtr modelSpace(OdDbDatabase& db) {
    return OdDbBlockTableRecord::cast(db.getModelSpaceId().openObject(OdDb::kForWrite));
  }
  OdDbObjectId appendLine(OdDbDatabase& db, OdGePoint3d start, OdGePoint3d end, uint16_t colour) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(start);
    line->setEndPoint(end);
    line->setColorIndex(colour);
    return modelSpace(db)->appendOdDbEntity(line.get());
  }
  OdDbObjectId appendPolyline(OdDbDatabase& db, const std::vector<Point>& points) {
    OdDb2dPolylinePtr polyline = OdDb2dPolyline::createObject();
    for (const Point& p : points) {
      OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
      vertex->setPosition({p.x, p.y, 0});
      polyline->appendVertex(vertex.get());
    }
    return modelSpace(db)->appendOdDbEntity(polyline.get());
  }

  // Rounds of a polyline and a line, a hatch now and then and a text in
  // the middle: several batches of objects. Once all are in, an early line
  // and polyline change, and a line opened for write changes colour; a line
  // ends the drawing. Returns what the readers must see.
  std::vector<Expected> fill(OdDbDatabase& db, int rounds) {
    std::vector<Expected> expected;
    // Ids and places in `expected` of the lines and polylines.
    std::vector<std::pair<OdDbObjectId, size_t>> lines, polylines;
    for (int i = 0; i < rounds; ++i) {
      std::vector<Point> points;
      for (int v = 0; v < 8; ++v) points.push_back({i + v * 0.25, (v % 3) * 2.0 - i});
      polylines.push_back({appendPolyline(db, points), expected.size()});
      expected.push_back(Polyline2D(points));
      lines.push_back({appendLine(db, {i * 1.0, 0, 0}, {i + 4.0, 3, 0}, static_cast<uint16_t>(1 + i % 255)),
                       expected.size()});
      expected.push_back(Line({i * 1.0, 0}, {i + 4.0, 3}, 1 + i % 255));
      if (i % 250 == 0) {
        OdDbHatchPtr hatch = OdDbHatch::createObject();
        const std::vector<Point> corners = {{i * 1.0, 0}, {i + 5.0, 0}, {i + 5.0, 5}};
        OdDbHatch::EdgeArray edges;
        for (size_t c = 0; c < corners.size(); ++c) {
          const Point& a = corners[c];
          const Point& b = corners[(c + 1) % corners.size()];
          edges.push_back(new OdGeLineSeg2d({a.x, a.y}, {b.x, b.y}));
        }
        hatch->appendLoop(0, edges);
        hatch->setColorIndex(4);
        modelSpace(db)->appendOdDbEntity(hatch.get());
        expected.push_back(SolidHatch(corners, 4));
      }
      if (i == rounds / 2) {
        OdDbMTextPtr text = OdDbMText::createObject();
        text->setContents("{\\fArial|b0|i0;Middle}");
        text->setLocation({10, 20, 0});
        text->setTextHeight(5);
        modelSpace(db)->appendOdDbEntity(text.get());
        expected.push_back(MText({10, 20}, "{\\fArial|b0|i0;Middle}"));
      }
    }
    OdDbLinePtr moved = OdDbLine::cast(lines[5].first.openObject(OdDb::kForRead));
    moved->setEndPoint({-50, -60, 0});
    expected[lines[5].second] = Line({5, 0}, {-50, -60}, 6);
    OdDb2dPolylinePtr recoloured = OdDb2dPolyline::cast(polylines[7].first.openObject(OdDb::kForRead));
    recoloured->setColorIndex(2);
    expected[polylines[7].second].color = 2;
    OdDbEntityPtr opened = OdDbEntity::cast(lines[9].first.openObject(OdDb::kForWrite));
    opened->setColorIndex(200);
    expected[lines[9].second].color = 200;
    appendLine(db, {0, 0, 0}, {-1, -1, 0}, 3);
    expected.push_back(Line({0, 0}, {-1, -1}, 3));
    return expected;
  }

  std::vector<uint8_t> written(OdDbDatabase& db) {
    OdMemoryStreamBuf stream;
    db.writeFile(&stream, OdDb::kDwg, OdDb::vAC15);
    return stream.data();
  }

  ScratchDir scratch;
  ExHostAppServices services;
};

constexpr int kRounds = 1500;  // some 16,000 objects: four batches

TEST_F(ParallelEncodingTest, TheDrawingIsReadBackWithChangesMadeAfterLaterAppends) {
  OdDbDatabasePtr db = services.createDatabase(true, OdDb::kEnglish);
  const std::vector<Expected> expected = fill(*db, kRounds);
  const std::vector<uint8_t> bytes = written(*db);
  ExpectSameOutsideTheDates(bytes, written(*db));

  const std::string path = scratch.file("drawing.dwg");
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const ReadBack back = ReadWithAllReaders(path);
  ASSERT_TRUE(AllAccept(back));
  for (const ReaderReport& report : back.reports) {
    std::vector<Expected> seen = expected;
    // LibreDWG stops a polyline's vertices before the one its last-vertex
    // reference names.
    if (report.reader == kLibreDwg)
      for (Expected& entity : seen)
        if (entity.type == "POLYLINE_2D") entity.points.pop_back();
    EXPECT_TRUE(Sees(report, seen)) << report.reader;
  }
}

// A stream that takes this many bytes, then fails.
class FailingStream : public OdMemoryStreamBuf {
 public:
  explicit FailingStream(size_t room) : room_(room) {}
  void putBytes(const void* bytes, size_t count) override {
    if (tell() + count > room_) throw OdError_FileException(eFileWriteError, "File write error");
    OdMemoryStreamBuf::putBytes(bytes, count);
  }

 private:
  size_t room_;
};

TEST_F(ParallelEncodingTest, AFailedWriteLeavesNoThreadAndTheNextWriteIsWhole) {
  const size_t threadsBefore = ThreadsAtRest();
  OdDbDatabasePtr db = services.createDatabase(true, OdDb::kEnglish);
  fill(*db, kRounds);
  const std::vector<uint8_t> first = written(*db);
  EXPECT_EQ(ThreadCount(), threadsBefore);

  FailingStream failingInTheObjects(first.size() / 2);
  OdWrFileBuf full("/dev/full");
  for (OdStreamBuf* stream : std::initializer_list<OdStreamBuf*>{&failingInTheObjects, &full}) {
    EXPECT_THROW(
        {
          db->writeFile(stream, OdDb::kDwg, OdDb::vAC15);
          full.close();
        },
        OdError_FileException);
    EXPECT_EQ(ThreadCount(), threadsBefore);
  }
  ExpectSameOutsideTheDates(first, written(*db));
}

// A line whose encoding fails the way a thread out of memory does, once it
// is in the drawing.
class LineOutOfMemory : public OdDbLine {
 public:
  void dwgOutFields(DwgObjectWriter& out) const override {
    if (failing) throw std::bad_alloc();
    OdDbLine::dwgOutFields(out);
  }
  bool failing = false;
};

// The failure reaches the writing thread as it was thrown, from whichever
// thread encoded the line's batch, and no encoder thread is left behind;
// the database stays as it was, so a second write fails the same way.
TEST_F(ParallelEncodingTest, AFailureOnAnEncoderThreadFailsTheWriteAndLeavesNoThread) {
  const size_t threadsBefore = ThreadsAtRest();
  OdDbDatabasePtr db = services.createDatabase(true, OdDb::kEnglish);
  fill(*db, kRounds);
  OdSmartPtr<LineOutOfMemory> line = new LineOutOfMemory();
  modelSpace(*db)->appendOdDbEntity(line.get());
  line->failing = true;
  fill(*db, kRounds);
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_THROW(written(*db), std::bad_alloc);
    EXPECT_EQ(ThreadCount(), threadsBefore);
  }
}

}  // namespace
