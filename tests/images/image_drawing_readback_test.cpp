// Drawings with raster images, read back by the three DWG readers.
#include "dwg_readers.h"
#include "engine/conversion_state.h"
#include "engine/pdf_to_dwg.h"
#include "image_test_support.h"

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

}  // namespace
