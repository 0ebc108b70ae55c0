// The drawing thread of a conversion: entities reach the drawing in the
// order the page shows them, and the drawing thread's first error is raised
// in the conversion, with nothing drawn after it.
#include "engine/drawing_thread.h"

#include "engine/jpeg_encoder.h"
#include "engine/line_emitter.h"
#include "engine/model_space_append.h"
#include "engine_test_support.h"
#include "entity_checks.h"
#include "minimal_pdf.h"
#include "platform/system.h"
#include "pdf_reference.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// More curves than one hand-over takes, so that a page's entities cross
// several batches.
constexpr int kCurvesPerRun = 300;

std::string CurveRun(double y)
{
    std::string content;
    for (int i = 0; i < kCurvesPerRun; ++i) {
        const std::string x = std::to_string(20 + i);
        const std::string yy = std::to_string(y);
        content += x + " " + yy + " m " + x + " " + std::to_string(y + 10) + " " + std::to_string(21 + i) + " " +
                   std::to_string(y + 10) + " " + std::to_string(21 + i) + " " + yy + " c S\n";
    }
    return content;
}

std::string Line(int x0, int y0, int x1, int y1)
{
    return std::to_string(x0) + " " + std::to_string(y0) + " m " + std::to_string(x1) + " " + std::to_string(y1) +
           " l S\n";
}

std::string Glyph(char c, int x, int y)
{
    return "BT /F1 12 Tf " + std::to_string(x) + " " + std::to_string(y) + " Td (" + c + ") Tj ET\n";
}

std::string Image(int x, int y)
{
    return "q 40 0 0 30 " + std::to_string(x) + " " + std::to_string(y) + " cm /Im1 Do Q\n";
}

// A page of lines, curves, fills, one-glyph strings and images, one after
// the other.
std::string MixedPdf()
{
    MinimalPdf pdf;
    const int font = pdf.addObject("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    const int image = pdf.addStream(
        "/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceGray /BitsPerComponent 8",
        std::string("\x20\x80\xC0\xF0", 4));
    PdfPage page;
    page.resources = "<< /Font << /F1 " + ObjectRef(font) + " >> /XObject << /Im1 " + ObjectRef(image) + " >> >>";
    page.content = Line(10, 10, 100, 10) + CurveRun(50) + Glyph('A', 50, 700) + Line(10, 20, 100, 20) +
                   "1 0 0 rg 300 300 50 50 re f\n" + Image(400, 400) + CurveRun(150) + Glyph('B', 80, 700) +
                   Line(10, 30, 100, 30) + Image(400, 500) + "0 0 1 rg 300 200 m 350 200 l 320 250 l f\n" +
                   Line(10, 40, 100, 40);
    pdf.addPage(page);
    return pdf.build();
}

// The letter pdfminer gives what the entity shows ('s' a segment, 'g' a
// glyph, 'i' an image); empty for what it does not list (curves, fills).
std::string ShownAs(const OdDbEntity* entity)
{
    if (OdDbLine::cast(entity))
        return "s";
    if (OdDbMText::cast(entity))
        return "g";
    if (OdDbRasterImage::cast(entity))
        return "i";
    return "";
}

// Pictures are exported with the pj module beside the tests; the module is
// left loaded or not, and the encoder set or not, as the test found them.
class DrawingThreadConversion : public testing::Test {
protected:
    void SetUp() override
    {
        if (loadedHere_)
            LoadJpegEncoder();
        else
            g_pfnPpmToJpeg = reinterpret_cast<PpmToJpegFunction>(GetProcAddress(g_hJpegEncoder, "pj"));
    }
    void TearDown() override
    {
        g_pfnPpmToJpeg = previous_;
        if (loadedHere_ && g_hJpegEncoder) {
            FreeLibrary(g_hJpegEncoder);
            g_hJpegEncoder = nullptr;
        }
    }

    const PpmToJpegFunction previous_ = g_pfnPpmToJpeg;
    const bool loadedHere_ = g_hJpegEncoder == nullptr;
    ScratchDir dir_;
};

} // namespace

TEST_F(DrawingThreadConversion, EntitiesKeepThePageOrderAcrossMixedContent)
{
    ASSERT_NE(g_pfnPpmToJpeg, nullptr) << "the pj module beside the tests";
    const std::string pdf = MixedPdf();
    TestDrawing drawing;
    ASSERT_EQ(InterpretPdf(dir_, pdf, drawing), 0);
    const std::vector<OdDbEntity*> entities = drawing.entities();

    const std::vector<pdf_reference::ReferencePage> pages = pdf_reference::ReadWithPdfminer(dir_.file("in.pdf"));
    ASSERT_EQ(pages.size(), 1u);
    std::string shown;
    for (const OdDbEntity* entity : entities)
        shown += ShownAs(entity);
    EXPECT_EQ(shown, pages[0].order);

    // What pdfminer leaves out stands between them as the content has it.
    ASSERT_EQ(entities.size(), 2u * kCurvesPerRun + 10);
    size_t at = 0;
    const auto expectCurves = [&] {
        for (int i = 0; i < kCurvesPerRun; ++i, ++at)
            ASSERT_TRUE(OdDb2dPolyline::cast(entities[at])) << at;
    };
    EXPECT_TRUE(OdDbLine::cast(entities[at++]));
    expectCurves();
    EXPECT_TRUE(OdDbMText::cast(entities[at++]));
    EXPECT_TRUE(OdDbLine::cast(entities[at++]));
    EXPECT_TRUE(OdDbHatch::cast(entities[at++]));
    EXPECT_TRUE(OdDbRasterImage::cast(entities[at++]));
    expectCurves();
    EXPECT_TRUE(OdDbMText::cast(entities[at++]));
    EXPECT_TRUE(OdDbLine::cast(entities[at++]));
    EXPECT_TRUE(OdDbRasterImage::cast(entities[at++]));
    EXPECT_TRUE(OdDbHatch::cast(entities[at++]));
    EXPECT_TRUE(OdDbLine::cast(entities[at++]));

    // Segments where pdfminer finds them, in its order.
    size_t segment = 0;
    for (const OdDbEntity* entity : entities) {
        if (!OdDbLine::cast(entity))
            continue;
        ASSERT_LT(segment, pages[0].segments.size());
        const pdf_reference::Segment& s = pages[0].segments[segment++];
        EXPECT_TRUE(IsLine(entity, s.x0, s.y0, s.x1, s.y1));
    }
}

// The first error of the drawing thread is raised where the conversion next
// hands work over or waits for it; what came before it is in the drawing,
// nothing after it.
TEST(DrawingThread, FirstErrorIsRaisedAtTheNextHandOverAndLaterEntitiesAreDropped)
{
    TestDrawing drawing;
    const RgbColor black;
    // The kit refuses an entity that is in the drawing already.
    const OdGePoint2d first[] = {{-1, 0}, {-1, 1}};
    OdDbEntityPtr appended = MakeLine(first);
    DrawingThread::append(appended, black);
    const unsigned long appendedBefore = AppendedEntityCount();
    std::vector<std::string> raised;
    {
        DrawingThread thread;
        ASSERT_EQ(ActiveDrawingThread(), &thread);
        for (int i = 0; i < 300; ++i) {
            const OdGePoint2d ends[] = {{double(i), 0}, {double(i), 1}};
            thread.add(MakeLine, black, ends);
        }
        thread.add(std::move(appended), black);
        // Few enough to stay in the batch the refused entity is in, so that
        // the error can only come up when the test asks for it.
        for (int i = 0; i < 100; ++i) {
            const OdGePoint2d ends[] = {{-1, 0}, {-1, 1}};
            thread.add(MakeLine, black, ends);
        }
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                thread.drain();
            } catch (const OdError& error) {
                raised.push_back(error.description());
            }
        }
        EXPECT_TRUE(thread.failed());
        const OdGePoint2d ends[] = {{-1, 0}, {-1, 1}};
        thread.add(MakeLine, black, ends);
        EXPECT_THROW(thread.handOver(), OdError);
    }
    EXPECT_EQ(ActiveDrawingThread(), nullptr);
    EXPECT_EQ(raised, std::vector<std::string>(2, "Object is already in a database"));
    EXPECT_EQ(AppendedEntityCount() - appendedBefore, 300u);

    const std::vector<OdDbEntity*> entities = drawing.entities();
    ASSERT_EQ(entities.size(), 301u);
    for (size_t i = 1; i < entities.size(); ++i)
        EXPECT_TRUE(IsLine(entities[i], double(i - 1), 0, double(i - 1), 1)) << i;
}
