// PDFs that other programs write, converted and read back: every straight
// stroked segment that an independent PDF reader finds is a LINE where the
// page, as a viewer shows it, puts it.
#include "dwg_readers.h"
#include "engine/pdf_to_dwg.h"
#include "engine_test_support.h"
#include "pdf_reference.h"
#include "run_program.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace dwg_readers;

bool HasLineBetween(const std::vector<Entity>& lines, Point from, Point to, double tolerance)
{
    const auto near = [tolerance](const Point& a, const Point& b) {
        return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
    };
    for (const Entity& line : lines) {
        if ((near(line.start, from) && near(line.end, to)) || (near(line.start, to) && near(line.end, from)))
            return true;
    }
    return false;
}

// A graph laid out by graphviz: boxes, a diamond, a skewed pentagon, a
// parallelogram, arrowheads and a label, flowing left to right.
const char* const kGraph = "digraph G { rankdir=LR; node [shape=box]; a -> b -> c; a -> d [label=\"x\"]; "
                           "d [shape=diamond]; e [shape=polygon, sides=5, skew=0.4]; d -> e; c -> e; "
                           "f [shape=parallelogram]; e -> f; }";

} // namespace

// The graph on page 1, and again on page 2 turned a quarter by /Rotate, as
// CAD programs write landscape sheets.
TEST(OtherPrograms, GraphvizPagesUprightAndTurnedKeepEverySegment)
{
    ScratchDir dir;
    const std::string dot = WriteFile(dir, "graph.dot", kGraph);
    const std::string graph = dir.file("graph.pdf");
    const std::string twice = dir.file("twice.pdf");
    const std::string pdf = dir.file("sheets.pdf");
    ASSERT_EQ(RunProgram({"dot", "-Tpdf", dot, "-o", graph}).exitStatus, 0);
    ASSERT_TRUE(RunQpdf({"--empty", "--pages", graph, graph, "--", twice}));
    ASSERT_TRUE(RunQpdf({twice, "--rotate=+90:2", "--", pdf}));

    const std::string dwg = dir.file("sheets.dwg");
    {
        const TemporaryFolder temporary(dir.path().string());
        ASSERT_EQ(ConvertPdfToDwg(pdf.c_str(), dwg.c_str()), 1);
    }

    const auto pages = pdf_reference::ReadWithPdfminer(pdf);
    ASSERT_EQ(pages.size(), 2u);
    const ReadBack back = ReadWithAllReaders(dwg);
    ASSERT_TRUE(AllAccept(back));
    for (const ReaderReport& report : back.reports) {
        SCOPED_TRACE(report.reader);
        const std::vector<Entity> lines = OfType(report, "LINE");
        for (size_t n = 1; n <= pages.size(); ++n) {
            SCOPED_TRACE(n);
            const pdf_reference::ReferencePage& page = pages[n - 1];
            ASSERT_GT(page.segments.size(), 50u);
            const double offset = pdf_reference::DropInDrawing(pages, static_cast<int>(n));
            for (const pdf_reference::Segment& s : page.segments)
                EXPECT_TRUE(HasLineBetween(lines, {s.x0, s.y0 - offset}, {s.x1, s.y1 - offset}, 0.01))
                    << "(" << s.x0 << ", " << s.y0 << ") to (" << s.x1 << ", " << s.y1 << ")";
        }
    }
}
