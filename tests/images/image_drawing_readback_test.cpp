// Drawings with raster images, read back by the three DWG readers.
#include "dwg_readers.h"
#include "engine/conversion_state.h"
#include "engine/pdf_to_dwg.h"
#include "image_test_support.h"
#include "pdf_reference.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace {

using namespace dwg_readers;

class ImageDrawingReadbackTest : public ImageDrawingTest {};

TEST_F(ImageDrawingReadbackTest, TheReadersSeeTheImagesAndTheirDefinitions)
{
    const std::string pdfPath = dir.file("plan.pdf");
    const std::string dwgPath = dir.file("plan.dwg");
    const std::string grey = std::string(4 * 2, '\x80');
    std::ofstream(pdfPath, std::ios::binary)
        << ImagePdf("/Width 4 /Height 2 /ColorSpace /DeviceGray /BitsPerComponent 8", grey,
                    "1 0 0 rg q 120 0 0 80 50 600 cm /Im1 Do Q q 60 0 0 40 300 100 cm /Im1 Do Q "
                    "0 0 m 100 100 l S");
    const RecordingPj pj(0, true);
    ASSERT_EQ(ConvertPdfToDwg(pdfPath.c_str(), dwgPath.c_str()), 1);
    ASSERT_EQ(pj.calls().size(), 2u);

    const ReadBack back = ReadWithAllReaders(dwgPath);
    ASSERT_TRUE(AllAccept(back));
    EXPECT_TRUE(AllSee(back, {Image({50, 600}, 1), Image({300, 100}, 1), Line({0, 0}, {100, 100})}));

    // Readers list objects in orders of their own: each picture is found by
    // its origin, each definition by its file.
    struct Placed { double x, y, w, h; };
    const Placed placed[] = {{50, 600, 120, 80}, {300, 100, 60, 40}};
    for (const char* reader : {kLibreDwg, kLibDxfrw}) {
        SCOPED_TRACE(reader);
        const ReaderReport& report = back.report(reader);
        for (std::size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            const Placed& expected = placed[i];
            const auto image = std::find_if(report.entities.begin(), report.entities.end(), [&](const Entity& e) {
                return e.type == "IMAGE" && std::abs(e.origin.x - expected.x) < 1e-9 &&
                       std::abs(e.origin.y - expected.y) < 1e-9;
            });
            ASSERT_NE(image, report.entities.end());
            EXPECT_EQ(image->pixelsWide, expected.w);
            EXPECT_EQ(image->pixelsHigh, expected.h);
            // One drawing unit a pixel: the picture spans w by h.
            EXPECT_NEAR(image->u.x * image->pixelsWide, expected.w, 1e-9);
            EXPECT_NEAR(image->v.y * image->pixelsHigh, expected.h, 1e-9);
            EXPECT_NEAR(image->u.y, 0, 1e-12);
            EXPECT_NEAR(image->v.x, 0, 1e-12);
            EXPECT_TRUE(image->clip);

            const std::string& jpegPath = pj.calls()[i].jpegPath;
            const auto definition = std::find_if(report.imageDefs.begin(), report.imageDefs.end(),
                                                 [&](const ImageDef& d) { return d.file == jpegPath; });
            ASSERT_NE(definition, report.imageDefs.end()) << jpegPath;
            EXPECT_EQ(definition->pixelsWide, expected.w);
            EXPECT_EQ(definition->pixelsHigh, expected.h);
        }
        EXPECT_EQ(report.imageDefs.size(), 2u);
    }
}

// A picture of 2 x 2 samples, the first (top-left) black, the rest white,
// turned a quarter on page 1, upside down on page 2, and on page 3, which
// is turned a quarter itself and cropped. pdfminer says where each image
// lies, the PDF library's rendering where its black sample shows; the
// drawing must agree with both, the pages one below another.
TEST_F(ImageDrawingReadbackTest, TurnedAndMirroredImagesOnLaterPagesKeepTheirPlaceAndPicture)
{
    MinimalPdf pdf;
    const int image =
        pdf.addStream("/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceGray /BitsPerComponent 8",
                      std::string("\x00\xff\xff\xff", 4));
    const char* contents[] = {"q 0 80 -120 0 300 300 cm /Im1 Do Q", "q 120 0 0 -80 50 680 cm /Im1 Do Q",
                              "q 120 0 0 80 100 200 cm /Im1 Do Q"};
    for (int i = 0; i < 3; ++i) {
        PdfPage page;
        page.resources = "<< /XObject << /Im1 " + ObjectRef(image) + " >> >>";
        page.content = contents[i];
        if (i == 2) {
            page.cropBox = "50 60 550 700";
            page.rotate = 90;
        }
        pdf.addPage(page);
    }
    const std::string pdfPath = dir.file("turned.pdf");
    const std::string dwgPath = dir.file("turned.dwg");
    pdf.writeTo(pdfPath);
    const RecordingPj pj(0, true);
    ASSERT_EQ(ConvertPdfToDwg(pdfPath.c_str(), dwgPath.c_str()), 1);

    const auto reference = pdf_reference::ReadWithPdfminer(pdfPath);
    ASSERT_EQ(reference.size(), 3u);
    const ReadBack back = ReadWithAllReaders(dwgPath);
    ASSERT_TRUE(AllAccept(back));
    for (const char* reader : {kLibreDwg, kLibDxfrw}) {
        SCOPED_TRACE(reader);
        const std::vector<Entity> read = OfType(back.report(reader), "IMAGE");
        ASSERT_EQ(read.size(), 3u);
        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE(n);
            const pdf_reference::ReferencePage& page = reference[n - 1];
            ASSERT_EQ(page.images.size(), 1u);
            const pdf_reference::ImageFrame& frame = page.images[0];
            const double offset = pdf_reference::DropInDrawing(reference, n);
            const auto image = std::find_if(read.begin(), read.end(), [&](const Entity& e) {
                return std::abs(e.origin.x - frame.x) < 0.01 && std::abs(e.origin.y - (frame.y - offset)) < 0.01;
            });
            ASSERT_NE(image, read.end());
            const Point u{image->u.x * image->pixelsWide, image->u.y * image->pixelsWide};
            const Point v{image->v.x * image->pixelsHigh, image->v.y * image->pixelsHigh};
            EXPECT_NEAR(u.x, frame.ux, 0.01);
            EXPECT_NEAR(u.y, frame.uy, 0.01);
            EXPECT_NEAR(v.x, frame.vx, 0.01);
            EXPECT_NEAR(v.y, frame.vy, 0.01);

            // The drawing shows the picture's first row at the end of v, its
            // first column at the start of u.
            const pdf_reference::RenderedPage rendered = pdf_reference::RenderWithPoppler(pdfPath, n);
            ASSERT_GT(rendered.width, 0);
            const auto shown = [&](double along, double up) {
                return rendered.at(image->origin.x + along * u.x + up * v.x,
                                   image->origin.y + offset + along * u.y + up * v.y);
            };
            EXPECT_LT(shown(0.25, 0.75), 64) << "the black sample";
            EXPECT_GT(shown(0.75, 0.25), 192);
            EXPECT_GT(shown(0.75, 0.75), 192);
            EXPECT_GT(shown(0.25, 0.25), 192);
        }
    }
}

}  // namespace
