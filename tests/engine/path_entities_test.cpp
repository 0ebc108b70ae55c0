// Paths of real pages become lines, spline polylines and solid hatches.
#include "dwg_readers.h"
#include "engine/pdf_to_dwg.h"
#include "engine_test_support.h"
#include "entity_checks.h"
#include "minimal_pdf.h"
#include "pdf_reference.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

class PathEntities : public testing::Test {
protected:
    // The entities of one page of 612 x 792 showing `content`.
    // Each call starts a new drawing; the entities live until the next call.
    std::vector<OdDbEntity*> Draw(const std::string& content, const std::string& resources = "<< >>")
    {
        return DrawPdf(OnePagePdf(content, resources));
    }

    std::vector<OdDbEntity*> DrawPdf(const std::string& pdf)
    {
        drawing_.reset();
        drawing_.emplace();
        EXPECT_EQ(InterpretPdf(dir_, pdf, *drawing_), 0);
        return drawing_->entities();
    }

    ScratchDir dir_;
    std::optional<TestDrawing> drawing_;
};

// The four lines of the rectangle (10, 20, 30, 40), counter-clockwise from
// its lower-left corner.
void ExpectRectangleLines(const std::vector<OdDbEntity*>& entities, size_t first = 0, int color = 256)
{
    ASSERT_GE(entities.size(), first + 4);
    EXPECT_TRUE(IsLine(entities[first], 10, 20, 40, 20, color));
    EXPECT_TRUE(IsLine(entities[first + 1], 40, 20, 40, 60, color));
    EXPECT_TRUE(IsLine(entities[first + 2], 40, 60, 10, 60, color));
    EXPECT_TRUE(IsLine(entities[first + 3], 10, 60, 10, 20, color));
}

const std::vector<OdGePoint2d> kRectangleLoop{{10, 20}, {40, 20}, {40, 60}, {10, 60}, {10, 20}};

// One page that draws the form /F1, of bounding box `bbox` and content
// `form`, by its own `content`.
std::string FormPagePdf(const std::string& bbox, const std::string& form, const std::string& content)
{
    MinimalPdf pdf;
    const int object = pdf.addStream("/Type /XObject /Subtype /Form /BBox [" + bbox + "]", form);
    PdfPage page;
    page.resources = "<< /XObject << /F1 " + ObjectRef(object) + " >> >>";
    page.content = content;
    pdf.addPage(page);
    return pdf.build();
}

// The one page of `pdfPath` as pdfminer reads it has `count` straight
// stroked segments, and each is one of the LINEs, where the page shows it.
void ExpectSegmentsAsLines(const std::vector<OdDbEntity*>& entities, const std::string& pdfPath, size_t count)
{
    const auto reference = pdf_reference::ReadWithPdfminer(pdfPath);
    ASSERT_EQ(reference.size(), 1u);
    ASSERT_EQ(reference[0].segments.size(), count);
    for (const pdf_reference::Segment& s : reference[0].segments)
        EXPECT_TRUE(HasLineBetween(entities, {s.x0, s.y0}, {s.x1, s.y1}, 0.01));
}

} // namespace

TEST_F(PathEntities, RectanglesBecomeFourLinesWhateverTheirStartAndWinding)
{
    for (const char* content : {"10 20 30 40 re S", "10 20 m 40 20 l 40 60 l 10 60 l h S",
                                "40 60 m 40 20 l 10 20 l 10 60 l h S", "10 20 30 40 re W n",
                                "10 20 30 40 re W* n"}) {
        const auto entities = Draw(content);
        EXPECT_EQ(entities.size(), 4u) << content;
        ExpectRectangleLines(entities);
    }
}

TEST_F(PathEntities, FilledThenStrokedRectangleGivesAHatchThenLines)
{
    const auto entities = Draw("10 20 30 40 re B");
    ASSERT_EQ(entities.size(), 5u);
    EXPECT_TRUE(IsSolidHatch(entities[0], kRectangleLoop));
    ExpectRectangleLines(entities, 1);
}

TEST_F(PathEntities, FormBoundingBoxIsDrawnBeforeItsContent)
{
    const auto entities = DrawPdf(FormPagePdf("10 20 40 60", "0 0 m 5 5 l S", "/F1 Do"));
    ASSERT_EQ(entities.size(), 5u);
    ExpectRectangleLines(entities);
    EXPECT_TRUE(IsLine(entities[4], 0, 0, 5, 5));
}

TEST_F(PathEntities, PathOfTwoRectanglesIsDrawnSubpathBySubpath)
{
    const auto stroked = Draw("10 20 30 40 re 100 100 10 10 re S");
    ASSERT_EQ(stroked.size(), 8u);
    EXPECT_TRUE(IsLine(stroked[0], 10, 20, 40, 20));
    EXPECT_TRUE(IsLine(stroked[3], 10, 60, 10, 20));
    EXPECT_TRUE(IsLine(stroked[4], 100, 100, 110, 100));
    EXPECT_TRUE(IsLine(stroked[7], 100, 110, 100, 100));

    // An outer and an inner subpath: two overlapping hatches, both fill rules.
    for (const char* fill : {"f", "f*"}) {
        const auto filled = Draw(std::string("10 20 30 40 re 15 25 5 5 re ") + fill);
        ASSERT_EQ(filled.size(), 2u) << fill;
        EXPECT_TRUE(IsSolidHatch(filled[0], kRectangleLoop));
        EXPECT_TRUE(IsSolidHatch(filled[1], {{15, 25}, {20, 25}, {20, 30}, {15, 30}, {15, 25}}));
    }
}

TEST_F(PathEntities, DegenerateAndOpenSubpaths)
{
    EXPECT_TRUE(Draw("50 50 m S").empty());
    EXPECT_TRUE(Draw("50 50 m h S").empty());
    {
        const auto onePoint = Draw("50 50 m h f");
        ASSERT_EQ(onePoint.size(), 1u);
        EXPECT_TRUE(IsSolidHatch(onePoint[0], {{50, 50}}));
    }
    {
        const auto open = Draw("0 0 m 100 0 l 100 100 l f 0 0 m 100 0 l 100 100 l S");
        ASSERT_EQ(open.size(), 3u);
        EXPECT_TRUE(IsSolidHatch(open[0], {{0, 0}, {100, 0}, {100, 100}}));
        EXPECT_TRUE(IsLine(open[1], 0, 0, 100, 0));
        EXPECT_TRUE(IsLine(open[2], 100, 0, 100, 100));
    }
}

TEST_F(PathEntities, BezierSegmentsStrokedAndFilled)
{
    const auto stroked = Draw("0 0 m 10 0 20 0 30 0 c 40 10 50 10 60 0 c S");
    ASSERT_EQ(stroked.size(), 2u);
    EXPECT_TRUE(IsSplinePolyline(stroked[0], {{0, 0}, {10, 0}, {20, 0}, {30, 0}}, {{0, 0}, {30 - 3e-8, 0}}));
    EXPECT_TRUE(OdDb2dPolyline::cast(stroked[1]).get() != nullptr);

    const auto filled = Draw("0 0 m 10 10 20 10 30 0 c f");
    ASSERT_EQ(filled.size(), 1u);
    EXPECT_TRUE(IsSolidHatch(filled[0], {{0, 0}, {10, 10}, {20, 10}, {30, 0}}));
}

TEST_F(PathEntities, OnlyAFilledRectangleCoveringThePageAsShownIsBackground)
{
    EXPECT_TRUE(Draw("0 0 612 792 re f").empty());
    EXPECT_TRUE(Draw("0.1 0 0 0.1 0 0 cm 0 0 6120 7920 re f").empty());
    EXPECT_TRUE(Draw("0 0 m 0 792 l 612 792 l 612 0 l h f").empty()) << "drawn upwards first";
    EXPECT_TRUE(Draw("-10 -10 700 900 re f").empty()) << "larger than the page";
    {
        const auto narrower = Draw("0 0 611 792 re f");
        ASSERT_EQ(narrower.size(), 1u);
        EXPECT_TRUE(IsSolidHatch(narrower[0], {{0, 0}, {611, 0}, {611, 792}, {0, 792}, {0, 0}}));
    }
    {
        const auto small = Draw("0.1 0 0 0.1 0 0 cm 0 0 612 792 re f");
        ASSERT_EQ(small.size(), 1u);
        EXPECT_TRUE(IsSolidHatch(small[0], {{0, 0}, {61.2, 0}, {61.2, 79.2}, {0, 79.2}, {0, 0}}));
    }
    EXPECT_EQ(Draw("100 0 612 792 re f").size(), 1u) << "page-sized, but beside the page";

    // A rotated page with a crop box: the fill that covers the crop box is
    // background, though it is narrower than the media box.
    MinimalPdf pdf;
    PdfPage page;
    page.cropBox = "50 60 550 700";
    page.rotate = 90;
    page.content = "50 60 500 640 re f";
    pdf.addPage(page);
    EXPECT_TRUE(DrawPdf(pdf.build()).empty());
}

// Fills on an A4 landscape sheet as plotters and other programs write them.
// Where the PDF library's rendering shows the fill on every pixel of the
// page, the fill is the page's background and gives no hatch.
TEST_F(PathEntities, AFillThatCoversThePageAsShownIsBackgroundHoweverDrawn)
{
    struct Case {
        const char* name;
        std::string fill;
        bool covers;
    };
    const Case cases[] = {
        {"flipped, twice the sheet", "q 0.75 0 0 -0.75 0 595.32 cm 0 0 m 2245.04 0 l 2245.04 1587.52 l 0 1587.52 l h f Q",
         true},
        {"closing point given", "q 0.75 0 0 -0.75 0 595.32 cm 0 0 m 0 1587.52 l 2245.04 1587.52 l 2245.04 0 l 0 0 l h f Q",
         true},
        {"closing point a little off", "-1 -1 m 843 -1 l 843 597 l -1 597 l -0.997 -1.002 l h f", true},
        {"closed by the fill alone", "-5 -5 m 900 -5 l 900 600 l -5 600 l f", true},
        {"short of the edges by rounding", "0.004 0.004 m 841.885 0.004 l 841.885 595.316 l 0.004 595.316 l h f", true},
        {"a turned square around the sheet", "420 -500 m 1400 300 l 420 1100 l -600 300 l h f", true},
        {"a column short", "0 0 840 595.32 re f", false},
        {"a diamond touching the edges", "420.945 0 m 841.89 297.66 l 420.945 595.32 l 0 297.66 l h f", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MinimalPdf pdf;
        PdfPage page;
        page.mediaBox = "0 0 841.89 595.32";
        page.content = "0.5 g " + c.fill + "\n";
        pdf.addPage(page);
        const std::string pdfPath = WriteFile(dir_, "sheet.pdf", pdf.build());
        const pdf_reference::RenderedPage rendered = pdf_reference::RenderWithPoppler(pdfPath, 1);
        ASSERT_FALSE(rendered.grey.empty());
        // Every pixel wholly on the page shows the fill.
        bool covered = true;
        for (int row = 0; row < 595; ++row) {
            for (int column = 0; column < 841; ++column)
                covered = covered && rendered.grey[static_cast<size_t>(row) * rendered.width + column] < 250;
        }
        ASSERT_EQ(covered, c.covers) << "as the PDF library renders the page";
        EXPECT_EQ(DrawPdf(pdf.build()).size(), c.covers ? 0u : 1u);
    }
}

// Each page as pdfminer reads it, and as the PDF library renders it: every
// straight stroked segment is a LINE where the page shows it, and every
// LINE lies on ink of the rendered page.
TEST_F(PathEntities, RotatedPagesAreDrawnAsAViewerShowsThem)
{
    for (int rotate : {0, 90, 180, 270}) {
        SCOPED_TRACE(rotate);
        MinimalPdf pdf;
        PdfPage page;
        page.cropBox = "50 60 550 700";
        page.rotate = rotate;
        // An F, a line under a skewed matrix, a line under a flipped one.
        page.content = "3 w 100 100 m 100 300 l 200 300 l S 100 200 m 160 200 l S "
                       "q 1 0 0.5 1 300 100 cm 0 0 m 50 80 l S Q q 1 0 0 -1 0 792 cm 400 100 m 480 100 l S Q";
        pdf.addPage(page);
        const std::string pdfPath = WriteFile(dir_, "rotated.pdf", pdf.build());
        const auto entities = DrawPdf(pdf.build());
        EXPECT_EQ(entities.size(), 5u);
        ExpectSegmentsAsLines(entities, pdfPath, 5);

        const pdf_reference::RenderedPage rendered = pdf_reference::RenderWithPoppler(pdfPath, 1);
        ASSERT_EQ(rendered.width, rotate % 180 == 0 ? 500 : 640);
        for (const OdDbEntity* entity : entities) {
            const OdDbLinePtr line = OdDbLine::cast(entity);
            ASSERT_FALSE(line.isNull());
            for (double t : {0.1, 0.5, 0.9}) {
                const double x = line->startPoint().x + t * (line->endPoint().x - line->startPoint().x);
                const double y = line->startPoint().y + t * (line->endPoint().y - line->startPoint().y);
                EXPECT_LT(rendered.at(x, y), 128) << "no ink at (" << x << ", " << y << ")";
            }
        }
    }
}

TEST_F(PathEntities, AFormDrawnTwiceLandsAtBothPlaces)
{
    // pdfminer loses a stream's last operator unless white space follows it.
    const std::string pdf =
        FormPagePdf("0 0 20 20", "0 0 m 10 10 l S\n", "q 1 0 0 1 100 100 cm /F1 Do Q q 1 0 0 1 300 500 cm /F1 Do Q");
    const auto entities = DrawPdf(pdf);
    ExpectSegmentsAsLines(entities, WriteFile(dir_, "forms.pdf", pdf), 2);
    // Each copy with its own bounding box.
    EXPECT_TRUE(HasLineBetween(entities, {100, 100}, {120, 100}, 1e-9));
    EXPECT_TRUE(HasLineBetween(entities, {300, 500}, {320, 500}, 1e-9));
}

TEST_F(PathEntities, AWhiteFillOverALineIsWhiteOnEveryBackground)
{
    const auto entities = Draw("0 0 m 200 200 l S 1 g 50 50 100 100 re f 0.98 g 60 60 10 10 re f");
    ASSERT_EQ(entities.size(), 3u);
    EXPECT_TRUE(IsLine(entities[0], 0, 0, 200, 200));
    EXPECT_TRUE(IsSolidHatch(entities[1], {{50, 50}, {150, 50}, {150, 150}, {50, 150}, {50, 50}}, 255));
    EXPECT_EQ(entities[2]->colorIndex(), 255);
}

TEST_F(PathEntities, ColoursBecomeTheNearestIndexButBlackKeepsTheKitsColour)
{
    const auto entities = Draw("0 0 0 RG 0 0 m 1 1 l S  0 0 1 RG 0 0 m 1 1 l S  1 0 0 RG 0 0 m 1 1 l S "
                               "0 0 0.004 RG 0 0 m 1 1 l S  0 1 0 rg 1 0 0 RG 0 0 5 5 re f");
    ASSERT_EQ(entities.size(), 5u);
    EXPECT_EQ(entities[0]->colorIndex(), 256);
    EXPECT_EQ(entities[1]->colorIndex(), 5);
    EXPECT_EQ(entities[2]->colorIndex(), 1);
    EXPECT_GE(entities[3]->colorIndex(), 1);
    EXPECT_LE(entities[3]->colorIndex(), 255);
    EXPECT_EQ(entities[4]->colorIndex(), 3); // the fill colour, not the stroke's
}

TEST_F(PathEntities, PatternColourCountsAsBlackAndThePatternCellAddsNothing)
{
    MinimalPdf pdf;
    const int pattern = pdf.addStream(
        "/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 5 5] /XStep 5 /YStep 5 "
        "/Resources << >>",
        "1 0 0 rg 0 0 2 2 re f");
    PdfPage page;
    page.resources = "<< /Pattern << /P1 " + std::to_string(pattern) + " 0 R >> >>";
    page.content = "/Pattern CS /P1 SCN 10 20 30 40 re S";
    pdf.addPage(page);

    const auto entities = DrawPdf(pdf.build());
    // The stroke of a pattern arrives as a clip to the stroked path; the
    // cell, drawn once in pattern space to define it, makes nothing.
    ASSERT_EQ(entities.size(), 4u);
    ExpectRectangleLines(entities, 0, 256);
}

// A rectangle filled with a tiling pattern of small squares, as plotting
// programs shade areas: everything drawn lies where the PDF library's
// rendering shows the pattern, nothing at the origin of the pattern's cell.
TEST_F(PathEntities, ATilingPatternFillDrawsNothingOutsideThePaintedArea)
{
    MinimalPdf pdf;
    const int pattern = pdf.addStream(
        "/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10] /XStep 10 /YStep 10 "
        "/Resources << >>",
        "0 0 0 rg 0 0 5 5 re f\n");
    PdfPage page;
    page.resources = "<< /Pattern << /P1 " + ObjectRef(pattern) + " >> >>";
    page.content = "/Pattern cs /P1 scn 200 300 95 95 re f\n";
    pdf.addPage(page);
    const std::string pdfPath = WriteFile(dir_, "pattern.pdf", pdf.build());

    const pdf_reference::RenderedPage rendered = pdf_reference::RenderWithPoppler(pdfPath, 1);
    ASSERT_FALSE(rendered.grey.empty());
    double left = INFINITY, right = -INFINITY, bottom = INFINITY, top = -INFINITY;
    for (int y = 0; y < rendered.height; ++y) {
        for (int x = 0; x < rendered.width; ++x) {
            if (rendered.at(x + 0.5, y + 0.5) < 128) {
                left = std::min<double>(left, x);
                right = std::max<double>(right, x + 1);
                bottom = std::min<double>(bottom, y);
                top = std::max<double>(top, y + 1);
            }
        }
    }
    ASSERT_LT(left, right) << "the PDF library shows no pattern";

    const auto entities = DrawPdf(pdf.build());
    ASSERT_FALSE(entities.empty());
    for (const OdDbEntity* entity : entities) {
        OdGeExtents3d extents;
        entity->addToExtents(extents);
        ASSERT_TRUE(extents.isValid());
        EXPECT_GE(extents.min.x, left - 1);
        EXPECT_GE(extents.min.y, bottom - 1);
        EXPECT_LE(extents.max.x, right + 1);
        EXPECT_LE(extents.max.y, top + 1);
    }
}

TEST_F(PathEntities, DrawingReadBackByTheReaders)
{
    using namespace dwg_readers;
    ScratchDir out;
    const TemporaryFolder temporary(dir_.path().string());
    const std::string pdf = WriteFile(
        dir_, "mixed.pdf", OnePagePdf("0 0 1 RG 10 20 30 40 re S 1 0 0 rg 100 100 50 50 re f 0 0 m 10 0 20 0 30 0 c S"));
    const std::string dwg = out.file("mixed.dwg");
    ASSERT_EQ(ConvertPdfToDwg(pdf.c_str(), dwg.c_str()), 1);

    const ReadBack back = ReadWithAllReaders(dwg);
    ASSERT_TRUE(AllAccept(back));
    const std::vector<Expected> common{Line({10, 20}, {40, 20}, 5), Line({40, 20}, {40, 60}, 5),
                                       Line({40, 60}, {10, 60}, 5), Line({10, 60}, {10, 20}, 5),
                                       SolidHatch({{100, 100}, {150, 100}, {150, 150}, {100, 150}, {100, 100}}, 1)};
    const std::vector<Point> vertices{{0, 0}, {10, 0}, {20, 0}, {30, 0}, {0, 0}, {30 - 3e-8, 0}};
    for (const ReaderReport& report : back.reports) {
        std::vector<Expected> expected = common;
        // libredwg's vertex walk for R13 to R2000 files stops short of the
        // polyline's last vertex.
        const bool dropsLastVertex = report.reader == kLibreDwg;
        expected.push_back(Polyline2D({vertices.begin(), vertices.end() - (dropsLastVertex ? 1 : 0)}, 5));
        EXPECT_TRUE(Sees(report, expected));
    }
    const auto polylines = OfType(back.report(kLibreDwg), "POLYLINE_2D");
    ASSERT_EQ(polylines.size(), 1u);
    EXPECT_EQ(polylines[0].flags, 4);
    EXPECT_EQ(polylines[0].curveType, 6);
    for (size_t i = 0; i < polylines[0].vertices.size(); ++i)
        EXPECT_EQ(polylines[0].vertices[i].flags, i < 4 ? 16 : 8) << i;
}
