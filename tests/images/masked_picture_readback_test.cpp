// Pictures of masked images show the page, white, where the mask hides the
// image, as the PDF library's own rendering does.
#include "engine/pdf_to_dwg.h"
#include "engine/pdf_to_ps.h"
#include "file_bytes.h"
#include "image_test_support.h"
#include "jpeg_probe.h"
#include "pdf_reference.h"

#include <cstdlib>

namespace {

class MaskedPictureTest : public ImageDrawingTest {};

std::string Samples(std::initializer_list<int> values)
{
    std::string bytes;
    for (int value : values)
        bytes += static_cast<char>(value);
    return bytes;
}

// Four by four RGB pixels, each of its own colour.
std::string ColourfulPixels()
{
    std::string bytes;
    for (int i = 0; i < 16; ++i)
        bytes += Samples({(i * 67) % 256, (i * 151 + 40) % 256, (i * 29 + 200) % 256});
    return bytes;
}

// One image of 4 x 4 pixels each under a soft mask (2 x 2 samples of
// opacity), a colour key and an explicit mask, each placed 160 points wide
// on one page: every pixel of the picture, compared at the middle of each
// image pixel with the library's rendering at one pixel a point, is the
// same within what JPEG changes.
TEST_F(MaskedPictureTest, HiddenPixelsShowThePageBlendedByTheMasksOpacity)
{
    MinimalPdf pdf;
    const std::string image = "/Type /XObject /Subtype /Image /Width 4 /Height 4 /ColorSpace /DeviceRGB "
                              "/BitsPerComponent 8 ";
    std::string pixels = ColourfulPixels();
    pixels.replace(3 * 5, 3, Samples({250, 5, 5}));   // hidden by the colour key
    pixels.replace(3 * 10, 3, Samples({252, 0, 9}));  // hidden by the colour key
    const int soft = pdf.addStream("/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceGray "
                                   "/BitsPerComponent 8",
                                   Samples({0, 96, 255, 180}));
    const int stencil = pdf.addStream("/Type /XObject /Subtype /Image /Width 4 /Height 4 /ImageMask true "
                                      "/BitsPerComponent 1",
                                      Samples({0x90, 0x60, 0x00, 0xF0}));
    const int softMasked = pdf.addStream(image + "/SMask " + ObjectRef(soft), pixels);
    const int keyed = pdf.addStream(image + "/Mask [248 255 0 10 0 10]", pixels);
    const int explicitly = pdf.addStream(image + "/Mask " + ObjectRef(stencil), pixels);
    PdfPage page;
    page.resources = "<< /XObject << /S " + ObjectRef(softMasked) + " /K " + ObjectRef(keyed) + " /E " +
                     ObjectRef(explicitly) + " >> >>";
    page.content = "q 160 0 0 160 20 600 cm /S Do Q q 160 0 0 160 220 600 cm /K Do Q "
                   "q 160 0 0 160 420 600 cm /E Do Q";
    pdf.addPage(page);
    const std::string pdfPath = dir.file("masked.pdf");
    pdf.writeTo(pdfPath);

    const RecordingPj pj(0, true);
    ASSERT_EQ(ConvertThroughPostScript(pdfPath.c_str()), kPdfToPsDone);
    ASSERT_EQ(pj.calls().size(), 3u);
    const pdf_reference::RenderedPage rendered = pdf_reference::RenderWithPoppler(pdfPath, 1, true);
    ASSERT_GT(rendered.width, 0);

    const char* const names[] = {"soft mask", "colour key", "explicit mask"};
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(names[n]);
        const std::optional<DecodedJpeg> picture = DecodeJpeg(pj.calls()[n].jpegPath);
        ASSERT_TRUE(picture);
        ASSERT_EQ(picture->width, 160);
        ASSERT_EQ(picture->height, 160);
        int hidden = 0;
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                const int x = column * 40 + 20;
                const int y = row * 40 + 20;
                const std::vector<int> ours = picture->pixel(x, y);
                const std::vector<int> shown = rendered.colourAt(20 + 200 * n + x, 760 - y);
                for (int k = 0; k < 3; ++k)
                    EXPECT_LE(std::abs(ours[k] - shown[k]), 12) << "row " << row << ", column " << column;
                hidden += shown == std::vector<int>{255, 255, 255} ? 1 : 0;
            }
        }
        EXPECT_GE(hidden, 2) << "some pixels are hidden";
    }
}

}  // namespace
