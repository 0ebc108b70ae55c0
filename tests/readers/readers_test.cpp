// The read-back harness itself: the three readers accept what AutoCAD wrote
// and report its entities as AutoCAD lists them, the checks catch a drawing
// that differs from what was put in, and broken files fail.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "dwg_readers.h"
#include "file_bytes.h"
#include "run_program.h"
#include "scratch_dir.h"

namespace dwg_readers {
namespace {

std::string Fixture(const std::string& name) { return std::string(QUORVANE_READERS_FIXTURES) + "/" + name; }

// The fixture is decompressed to stdout and returned as bytes. A failure throws, so the test
// errors instead of reading an empty drawing.
std::string Unpacked(const std::string& gzName) {
    ProgramOutput run = RunProgram({"gzip", "-dc", Fixture(gzName)});
    if (run.exitStatus != 0) throw std::runtime_error("cannot unpack " + gzName + ": " + run.err);
    return run.out;
}

// AutoCAD's own listing of the two drawings (ActiveX properties, six
// significant digits) is the truth the readers are held to.
constexpr double kListingTolerance = 1e-4;
// The listing rounds to six significant digits, so 21.6078 may be off by up to 5e-5, which is
// inside the 1e-4 tolerance.
const Point kLineStart{21.6078, 2.81192};
const Point kLineEnd{11.0307, 16.6375};
const Point kMTextInsertion{7.33298, 14.1158};
const char* const kMTextContents =
    "This a multiline text to check if libredwg is able to read this in the current file format version";

// Each test gets its own scratch directory, and Read always writes to drawing.dwg inside it.
class AutoCadDrawing : public ::testing::Test {
protected:
    ScratchDir dir;
    ReadBack Read(const std::string& gzName) { return ReadWithAllReaders(WriteFile(dir, "drawing.dwg", Unpacked(gzName))); }
};

TEST_F(AutoCadDrawing, EveryReaderAcceptsItAndSeesTheLine) {
    ReadBack back = Read("autocad_r2000_line.dwg.gz");
    ASSERT_TRUE(AllAccept(back));
    EXPECT_TRUE(AllSee(back, {Line(kLineStart, kLineEnd, kByLayer)}, kListingTolerance));
    // GDAL is left out because its parser fills no handle and takes the layer name from ogrinfo's
    // layer heading.
    for (const char* reader : {kLibreDwg, kLibDxfrw}) {
        ASSERT_EQ(back.report(reader).entities.size(), 1u) << reader;
        EXPECT_EQ(back.report(reader).entities[0].handle, "1CA") << reader;
        EXPECT_EQ(back.report(reader).entities[0].layer, "0") << reader;
    }
    // AutoCAD lists no view; the two readers that report it must agree.
    const Viewport& view = *back.report(kLibreDwg).viewport;
    EXPECT_TRUE(AllShowViewport(back, view.center, view.height, view.width));
    EXPECT_GT(view.height, 0);
    EXPECT_GT(view.width, view.height);
}

TEST_F(AutoCadDrawing, EveryReaderSeesTheMTextContentsAndPlace) {
    ReadBack back = Read("autocad_r2000_text.dwg.gz");
    ASSERT_TRUE(AllAccept(back));
    EXPECT_TRUE(AllSee(back, {MText(kMTextInsertion, kMTextContents, kByLayer)}, kListingTolerance));
    // Height and width come only from these two readers, since the GDAL parser sets neither.
    for (const char* reader : {kLibreDwg, kLibDxfrw}) {
        std::vector<Entity> texts = OfType(back.report(reader), "MTEXT");
        ASSERT_EQ(texts.size(), 1u) << reader;
        EXPECT_NEAR(texts[0].height, 0.2, kListingTolerance) << reader;
        EXPECT_NEAR(texts[0].width, 13.0319, kListingTolerance) << reader;
    }
}

// Each expectation differs from the drawing in one way; every reader's check
// must fail on it.
struct WrongExpectation {
    // The name shown for the case in test output.
    const char* what;
    std::vector<Expected> expected;
};

class WrongExpectations : public AutoCadDrawing, public ::testing::WithParamInterface<WrongExpectation> {};

TEST_P(WrongExpectations, FailForEveryReader) {
    // Static, so the drawing is unpacked and read only once and shared by every parameter of the
    // suite.
    static const ReadBack back = Read("autocad_r2000_line.dwg.gz");
    ASSERT_TRUE(AllAccept(back));
    // Each reader must fail on its own; a failing combined check alone could hide a reader that
    // wrongly accepts.
    for (const ReaderReport& report : back.reports)
        EXPECT_FALSE(Sees(report, GetParam().expected, kListingTolerance)) << report.reader;
    EXPECT_FALSE(AllSee(back, GetParam().expected, kListingTolerance));
}

void PrintTo(const WrongExpectation& c, std::ostream* out) { *out << c.what; }

// "end point moved" shifts y by 0.01, a hundred times the tolerance. "ends swapped" fails because
// points are compared in order, and "an empty drawing" fails on the line that is left unmatched.
INSTANTIATE_TEST_SUITE_P(
    LineDrawing, WrongExpectations,
    ::testing::Values(WrongExpectation{"end point moved", {Line(kLineStart, {11.0307, 16.6475}, kByLayer)}},
                      WrongExpectation{"ends swapped", {Line(kLineEnd, kLineStart, kByLayer)}},
                      WrongExpectation{"red instead of by layer", {Line(kLineStart, kLineEnd, 1)}},
                      WrongExpectation{"by block instead of by layer", {Line(kLineStart, kLineEnd, kByBlock)}},
                      WrongExpectation{"text where the line is", {MText(kLineStart, "x", kByLayer)}},
                      WrongExpectation{"a second line missing",
                                       {Line(kLineStart, kLineEnd, kByLayer), Line({0, 0}, {1, 1}, kByLayer)}},
                      WrongExpectation{"an empty drawing", {}}),
    [](const ::testing::TestParamInfo<WrongExpectation>& info) {
        std::string name;
        // Characters that are not alphanumeric become underscores, so "end point moved" gives the
        // test name end_point_moved.
        for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// ---- the rules of the comparison, on reports made up for them -------------

Entity PolylineSeen(std::vector<Point> vertices, int color) {
    // Vertex flags are always 0, and points stay empty, so KeyPoints uses the vertices.
    Entity e;
    e.type = "POLYLINE_2D";
    e.color = color;
    for (const Point& p : vertices) e.vertices.push_back({p, 0});
    return e;
}

Entity HatchSeen(const std::string& pattern, bool solid, const std::vector<Point>& corners) {
    Entity e;
    e.type = "HATCH";
    // The colour is fixed at 5 to match SolidHatch(kSquare, 5) in the cases below.
    e.color = 5;
    e.pattern = pattern;
    e.solid = solid;
    HatchLoop loop;
    for (size_t i = 0; i < corners.size(); ++i)
        loop.edges.push_back({"LINE", corners[i], corners[(i + 1) % corners.size()]});
    e.loops.push_back(loop);
    return e;
}

Entity GdalLineSeen(const std::string& rgb) {
    // Only rgb is set, because GDAL colours are judged by RGB and the index is left at its
    // default.
    Entity e;
    e.type = "LINE";
    e.rgb = rgb;
    e.start = {0, 0};
    e.end = {1, 1};
    return e;
}

// What GDAL lists for an entity it cannot draw.
Entity GdalUnknownSeen() {
    Entity e;
    e.type = "UNKNOWN";
    return e;
}

struct ComparisonCase {
    const char* what;
    const char* reader;
    Entity seen;
    Expected expected;
    // The verdict Sees must give for the case.
    bool holds;
};

const std::vector<Point> kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

class ComparisonRules : public ::testing::TestWithParam<ComparisonCase> {};

// Each report holds just the one seen entity, marked ok, and is checked with Sees' default
// tolerance.
TEST_P(ComparisonRules, DecideAsDocumented) {
    ReaderReport report;
    report.reader = GetParam().reader;
    report.ok = true;
    report.entities = {GetParam().seen};
    EXPECT_EQ(static_cast<bool>(Sees(report, {GetParam().expected})), GetParam().holds);
}

void PrintTo(const ComparisonCase& c, std::ostream* out) { *out << c.what; }

INSTANTIATE_TEST_SUITE_P(
    Readers, ComparisonRules,
    ::testing::Values(
        ComparisonCase{"polyline_vertices_in_order", kLibreDwg, PolylineSeen(kSquare, 3), Polyline2D(kSquare, 3), true},
        ComparisonCase{"polyline_vertex_moved", kLibreDwg, PolylineSeen({{0, 0}, {10, 0}, {10, 10}, {0, 9}}, 3),
                       Polyline2D(kSquare, 3), false},
        ComparisonCase{"polyline_vertex_missing", kLibDxfrw, PolylineSeen({{0, 0}, {10, 0}, {10, 10}}, 3),
                       Polyline2D(kSquare, 3), false},
        ComparisonCase{"libdxfrw_dropped_vertices", kLibDxfrw, PolylineSeen({}, 3), Polyline2D(kSquare, 3), true},
        ComparisonCase{"libdxfrw_dropped_vertices_wrong_colour", kLibDxfrw, PolylineSeen({}, 4),
                       Polyline2D(kSquare, 3), false},
        ComparisonCase{"libredwg_without_vertices", kLibreDwg, PolylineSeen({}, 3), Polyline2D(kSquare, 3), false},
        ComparisonCase{"solid_hatch", kLibreDwg, HatchSeen("SOLID", true, kSquare), SolidHatch(kSquare, 5), true},
        ComparisonCase{"hatch_not_solid", kLibDxfrw, HatchSeen("SOLID", false, kSquare), SolidHatch(kSquare, 5),
                       false},
        ComparisonCase{"hatch_other_pattern", kLibreDwg, HatchSeen("ANSI31", true, kSquare), SolidHatch(kSquare, 5),
                       false},
        ComparisonCase{"gdal_by_layer_is_white", kGdal, GdalLineSeen("#FFFFFF"), Line({0, 0}, {1, 1}, kByLayer), true},
        ComparisonCase{"gdal_red", kGdal, GdalLineSeen("#FF0000"), Line({0, 0}, {1, 1}, 1), true},
        ComparisonCase{"gdal_red_not_by_layer", kGdal, GdalLineSeen("#FF0000"), Line({0, 0}, {1, 1}, kByLayer),
                       false},
        ComparisonCase{"gdal_held_to_its_types_only", kGdal, GdalUnknownSeen(), SolidHatch(kSquare, 5),
                       true}),
    [](const ::testing::TestParamInfo<ComparisonCase>& info) { return std::string(info.param.what); });

// ---- files no reader may accept ------------------------------------------

struct BrokenFile {
    const char* name;
    std::string bytes;
};

std::vector<BrokenFile> BrokenFiles() {
    // The cut_short case keeps the first quarter of a real drawing, and version_then_zeros starts
    // with the right version string but has nothing valid after it.
    std::string line = Unpacked("autocad_r2000_line.dwg.gz");
    return {
        {"empty", ""},
        {"text", "not a drawing at all\n"},
        {"version_then_zeros", "AC1015" + std::string(30000, '\0')},
        {"cut_short", line.substr(0, line.size() / 4)},
    };
}

TEST(BrokenDrawings, EveryReaderRejectsThem) {
    ScratchDir dir;
    for (const BrokenFile& broken : BrokenFiles()) {
        // Each case gets its own file name, so every file stays separate in the shared scratch
        // directory.
        ReadBack back = ReadWithAllReaders(WriteFile(dir, std::string(broken.name) + ".dwg", broken.bytes));
        EXPECT_FALSE(AllAccept(back)) << broken.name;
        for (const ReaderReport& report : back.reports) {
            EXPECT_FALSE(report.ok) << broken.name << " " << report.reader;
            // A rejection must also give a reason.
            EXPECT_FALSE(report.error.empty()) << broken.name << " " << report.reader;
        }
    }
}

TEST(BrokenDrawings, AMissingFileIsRejected) {
    ScratchDir dir;
    // The path is never written, so the file does not exist.
    EXPECT_FALSE(AllReadersAccept(dir.file("absent.dwg")));
}

// The section locator of an R2000 file: a record count at 0x15, then
// records of a number byte, a 4-byte offset and a 4-byte size. Section 0 is
// the header variables, which end in a CRC and a 16-byte sentinel.
size_t HeaderVariablesCrcOffset(const std::string& dwg) {
    // Reads four bytes at the given offset in host byte order.
    auto readLong = [&](size_t at) {
        uint32_t v = 0;
        std::memcpy(&v, dwg.data() + at, 4);
        return v;
    };
    // 0x15 plus four bytes for the count gives 0x19.
    const size_t firstRecord = 0x19;
    // The first record must be section 0, the header variables.
    EXPECT_EQ(static_cast<unsigned char>(dwg[firstRecord]), 0u);
    // The section's offset plus its size is its end. Stepping back over the 16-byte sentinel and
    // the 2-byte CRC gives the CRC's first byte; for example, offset 0x61 and size 0x100 give
    // 0x14F.
    return readLong(firstRecord + 1) + readLong(firstRecord + 5) - 16 - 2;
}

// Not every reader checks every CRC: the drawing still fails when only some
// of them reject it, and the reports say which.
TEST(BrokenDrawings, AWrongHeaderCrcFailsTheDrawing) {
    ScratchDir dir;
    std::string dwg = Unpacked("autocad_r2000_line.dwg.gz");
    // Flipping every bit of the CRC's first byte leaves the header variables intact but the stored
    // CRC wrong.
    dwg[HeaderVariablesCrcOffset(dwg)] ^= 0xFF;
    ReadBack back = ReadWithAllReaders(WriteFile(dir, "bad_crc.dwg", dwg));
    ::testing::AssertionResult accepted = AllAccept(back);
    EXPECT_FALSE(accepted);
    // Only GDAL and libredwg are required to reject the file and name the CRC; libdxfrw is not
    // checked.
    for (const char* reader : {kGdal, kLibreDwg}) {
        EXPECT_FALSE(back.report(reader).ok) << reader;
        EXPECT_NE(back.report(reader).error.find("CRC"), std::string::npos) << back.report(reader).error;
        // AllAccept writes "<reader> rejects it" for a reader that is not ok, so its message must
        // name both rejecting readers.
        EXPECT_NE(std::string(accepted.message()).find(std::string(reader) + " rejects it"), std::string::npos);
    }
}

}  // namespace
}  // namespace dwg_readers
