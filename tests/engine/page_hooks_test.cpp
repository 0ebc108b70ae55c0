// The page number and crop box that the page hooks publish, and the crop
// clip that starts each page.
#include "engine/conversion_state.h"
#include "engine_test_support.h"
#include "entity_checks.h"
#include "minimal_pdf.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

namespace {

std::string ThreePages()
{
    MinimalPdf pdf;
    for (int i = 0; i < 3; ++i) {
        PdfPage page;
        page.content = "10 20 m 30 40 l S";
        pdf.addPage(page);
    }
    return pdf.build();
}

// One page showing a glyph of a Type 3 font (box 100 x 100) whose procedure
// strokes its diagonal, and stroking a line of its own.
std::string PageWithType3Glyph()
{
    MinimalPdf pdf;
    const int glyph = pdf.addStream("", "100 0 0 0 100 100 d1 0 0 m 100 100 l S");
    const int font = pdf.addObject(
        "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 100 100] /FontMatrix [0.01 0 0 0.01 0 0] /CharProcs << /a " +
        std::to_string(glyph) +
        " 0 R >> /Encoding << /Type /Encoding /Differences [97 /a] >> /FirstChar 97 /LastChar 97 /Widths [100] "
        "/Resources << >> >>");
    PdfPage page;
    page.resources = "<< /Font << /T3 " + std::to_string(font) + " 0 R >> >>";
    page.content = "BT /T3 12 Tf 100 700 Td (a) Tj ET 10 20 m 30 40 l S";
    pdf.addPage(page);
    return pdf.build();
}

} // namespace

TEST(PageHooks, PagesAreStackedAndTheNumberOutlivesTheFile)
{
    ScratchDir dir;
    {
        // A shorter file first: the next run still draws all its pages.
        TestDrawing drawing;
        ASSERT_EQ(InterpretPdf(dir, OnePagePdf("10 20 m 30 40 l S"), drawing), 0);
    }
    TestDrawing drawing;
    ASSERT_EQ(InterpretPdf(dir, ThreePages(), drawing), 0);

    const auto entities = drawing.entities();
    ASSERT_EQ(entities.size(), 3u);
    EXPECT_TRUE(IsLine(entities[0], 10, 20, 30, 40));
    EXPECT_TRUE(IsLine(entities[1], 10, 20 - 871.2, 30, 40 - 871.2));
    EXPECT_TRUE(IsLine(entities[2], 10, 20 - 1742.4, 30, 40 - 1742.4));
    EXPECT_EQ(g_nCurrentPage, 3);
}

// The library runs a Type 3 font's glyph procedures while it sets up the
// document, before the first page, to define the glyphs: they draw nothing.
TEST(PageHooks, Type3GlyphProceduresAddNothingToTheDrawing)
{
    ScratchDir dir;
    {
        TestDrawing drawing;
        ASSERT_EQ(InterpretPdf(dir, ThreePages(), drawing), 0);
    }
    TestDrawing drawing;
    ASSERT_EQ(InterpretPdf(dir, PageWithType3Glyph(), drawing), 0);
    std::vector<OdDbEntity*> drawn;
    for (OdDbEntity* entity : drawing.entities()) {
        if (OdDbMText::cast(entity).isNull())
            drawn.push_back(entity);
    }
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_TRUE(IsLine(drawn[0], 10, 20, 30, 40));
    EXPECT_EQ(g_nCurrentPage, 1);
}

TEST(PageHooks, CropBoxIsRecordedUnrotatedAndItsClipMakesNothing)
{
    ScratchDir dir;
    MinimalPdf pdf;
    PdfPage page;
    page.mediaBox = "0 0 612 792";
    page.cropBox = "50 60 550 700";
    page.rotate = 90;
    pdf.addPage(page);
    TestDrawing drawing;

    ASSERT_EQ(InterpretPdf(dir, pdf.build(), drawing), 0);

    EXPECT_TRUE(drawing.entities().empty());
    EXPECT_EQ(g_ptPageMin.x, 50);
    EXPECT_EQ(g_ptPageMin.y, 60);
    EXPECT_EQ(g_ptPageMax.x, 550);
    EXPECT_EQ(g_ptPageMax.y, 700);
}
