// An image whose stream ends early, exported as the PDF library shows it:
// the PPM is compared with the library's own rendering of the page.
#include "engine/pdf_to_dwg.h"
#include "engine/pdf_to_ps.h"
#include "file_bytes.h"
#include "image_test_support.h"
#include "run_program.h"

#include <cstdio>

namespace {

// The maximum sample of a P6 file.
int MaximumOf(const std::string& ppm)
{
    int width = 0, height = 0, maximum = 0;
    return std::sscanf(ppm.c_str(), "P6 %d %d %d", &width, &height, &maximum) == 3 ? maximum : 0;
}

// The samples of a P6 file with a maximum of 255 or below, as bytes.
std::string PixelsOf(const std::string& ppm)
{
    int newlines = 0;
    std::size_t position = 0;
    while (newlines < 3 && position < ppm.size())
        newlines += ppm[position++] == '\n';
    return ppm.substr(position);
}

class ShortImageTest : public ImageDrawingTest {};

TEST_F(ShortImageTest, RowsTheDataDoNotReachArePaddedAsTheLibraryShowsThem)
{
    struct Case { const char* what; std::string imageDict; std::string data; };
    std::string rgb;
    for (int i = 0; i < 18; ++i)
        rgb += static_cast<char>(20 * (i % 7));
    const Case cases[] = {
        {"RGB, one and a half rows of three", "/Width 4 /Height 3 /ColorSpace /DeviceRGB /BitsPerComponent 8", rgb},
        {"grey, 4 bits, one row of three", "/Width 4 /Height 3 /ColorSpace /DeviceGray /BitsPerComponent 4",
         std::string("\x12\x9C", 2)},
        {"CMYK, one row of three", "/Width 4 /Height 3 /ColorSpace /DeviceCMYK /BitsPerComponent 8",
         std::string(16, '\x30')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each image pixel a block of 4 x 4 page pixels at 72 dpi (the
        // library smooths images it enlarges less), in the top left corner.
        const std::string pdf = dir.file("short.pdf");
        WriteFile(pdf, ImagePdf(c.imageDict, c.data, "q 16 0 0 12 0 780 cm /Im1 Do Q"));
        const RecordingPj pj(1);
        ASSERT_EQ(ConvertThroughPostScript(pdf.c_str()), kPdfToPsDone);
        ASSERT_EQ(pj.calls().size(), 1u);
        EXPECT_EQ(pj.calls()[0].ppm.substr(0, 7), "P6\n4 3\n");
        const int maximum = MaximumOf(pj.calls()[0].ppm);
        ASSERT_GT(maximum, 0);

        const auto shown = dwg_readers::RunProgram(
            {"pdftoppm", "-r", "72", "-x", "0", "-y", "0", "-W", "16", "-H", "12", pdf});
        ASSERT_EQ(shown.exitStatus, 0) << shown.err;
        const std::string page = PixelsOf(shown.out);
        const std::string exported = PixelsOf(pj.calls()[0].ppm);
        ASSERT_EQ(page.size(), 16u * 12 * 3);
        ASSERT_EQ(exported.size(), 4u * 3 * 3);
        for (std::size_t y = 0; y < 3; ++y) {
            for (std::size_t x = 0; x < 4; ++x) {
                for (std::size_t k = 0; k < 3; ++k) {
                    const int mine = static_cast<unsigned char>(exported[(y * 4 + x) * 3 + k]) * 255 / maximum;
                    const auto libraries = static_cast<unsigned char>(page[((4 * y + 2) * 16 + 4 * x + 2) * 3 + k]);
                    EXPECT_NEAR(mine, libraries, 1) << "pixel " << x << ", " << y << " sample " << k;
                }
            }
        }
    }
}

}  // namespace
