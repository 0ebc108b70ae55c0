// The read-back harness itself: the three readers accept what AutoCAD wrote
// and report its entities as AutoCAD lists them, the checks catch a drawing
// that differs from what was put in, and broken files fail.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "dwg_readers.h"
#include "run_program.h"
#include "scratch_dir.h"

namespace dwg_readers {
namespace {

std::string Fixture(const std::string& name) { return std::string(QUORVANE_READERS_FIXTURES) + "/" + name; }

std::string Unpacked(const std::string& gzName) {
    ProgramOutput run = RunProgram({"gzip", "-dc", Fixture(gzName)});
    if (run.exitStatus != 0) throw std::runtime_error("cannot unpack " + gzName + ": " + run.err);
    return run.out;
}

std::string WriteFile(const ScratchDir& dir, const std::string& name, const std::string& bytes) {
    std::string path = dir.file(name);
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// AutoCAD's own listing of the two drawings (ActiveX properties, six
// significant digits) is the truth the readers are held to.
constexpr double kListingTolerance = 1e-4;
const Point kLineStart{21.6078, 2.81192};
const Point kLineEnd{11.0307, 16.6375};
const Point kMTextInsertion{7.33298, 14.1158};
const char* const kMTextContents =
    "This a multiline text to check if libredwg is able to read this in the current file format version";

class AutoCadDrawing : public ::testing::Test {
protected:
    ScratchDir dir;
    ReadBack Read(const std::string& gzName) { return ReadWithAllReaders(WriteFile(dir, "drawing.dwg", Unpacked(gzName))); }
};

TEST_F(AutoCadDrawing, EveryReaderAcceptsItAndSeesTheLine) {
    ReadBack back = Read("autocad_r2000_line.dwg.gz");
    ASSERT_TRUE(AllAccept(back));
    EXPECT_TRUE(AllSee(back, {Line(kLineStart, kLineEnd, kByLayer)}, kListingTolerance));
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
    const char* what;
    std::vector<Expected> expected;
};

class WrongExpectations : public AutoCadDrawing, public ::testing::WithParamInterface<WrongExpectation> {};

TEST_P(WrongExpectations, FailForEveryReader) {
    static const ReadBack back = Read("autocad_r2000_line.dwg.gz");
    ASSERT_TRUE(AllAccept(back));
    for (const ReaderReport& report : back.reports)
        EXPECT_FALSE(Sees(report, GetParam().expected, kListingTolerance)) << report.reader;
    EXPECT_FALSE(AllSee(back, GetParam().expected, kListingTolerance));
}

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
        for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// ---- files no reader may accept ------------------------------------------

struct BrokenFile {
    const char* name;
    std::string bytes;
};

std::vector<BrokenFile> BrokenFiles() {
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
        ReadBack back = ReadWithAllReaders(WriteFile(dir, std::string(broken.name) + ".dwg", broken.bytes));
        EXPECT_FALSE(AllAccept(back)) << broken.name;
        for (const ReaderReport& report : back.reports) {
            EXPECT_FALSE(report.ok) << broken.name << " " << report.reader;
            EXPECT_FALSE(report.error.empty()) << broken.name << " " << report.reader;
        }
    }
}

TEST(BrokenDrawings, AMissingFileIsRejected) {
    ScratchDir dir;
    EXPECT_FALSE(AllReadersAccept(dir.file("absent.dwg")));
}

// The section locator of an R2000 file: a record count at 0x15, then
// records of a number byte, a 4-byte offset and a 4-byte size. Section 0 is
// the header variables, which end in a CRC and a 16-byte sentinel.
size_t HeaderVariablesCrcOffset(const std::string& dwg) {
    auto readLong = [&](size_t at) {
        uint32_t v = 0;
        std::memcpy(&v, dwg.data() + at, 4);
        return v;
    };
    const size_t firstRecord = 0x19;
    EXPECT_EQ(static_cast<unsigned char>(dwg[firstRecord]), 0u);
    return readLong(firstRecord + 1) + readLong(firstRecord + 5) - 16 - 2;
}

// Not every reader checks every CRC: the drawing still fails when only some
// of them reject it, and the reports say which.
TEST(BrokenDrawings, AWrongHeaderCrcFailsTheDrawing) {
    ScratchDir dir;
    std::string dwg = Unpacked("autocad_r2000_line.dwg.gz");
    dwg[HeaderVariablesCrcOffset(dwg)] ^= 0xFF;
    ReadBack back = ReadWithAllReaders(WriteFile(dir, "bad_crc.dwg", dwg));
    ::testing::AssertionResult accepted = AllAccept(back);
    EXPECT_FALSE(accepted);
    for (const char* reader : {kGdal, kLibreDwg}) {
        EXPECT_FALSE(back.report(reader).ok) << reader;
        EXPECT_NE(back.report(reader).error.find("CRC"), std::string::npos) << back.report(reader).error;
        EXPECT_NE(std::string(accepted.message()).find(std::string(reader) + " rejects it"), std::string::npos);
    }
}

}  // namespace
}  // namespace dwg_readers
