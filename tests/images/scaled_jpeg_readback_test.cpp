// A JPEG-compressed image shown at half its size or less is decoded smaller:
// its picture still shows what the PDF library's rendering shows, in every
// colour space and with inverted decode arrays.
#include "engine/conversion_state.h"
#include "engine/pdf_to_dwg.h"
#include "engine/pdf_to_ps.h"
#include "image_test_support.h"
#include "jpeg_probe.h"
#include "modules/pj/jpeg_error_escape.h"
#include "pdf_reference.h"

#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {

constexpr int kSide = 256;  // pixels of the image each way
constexpr int kCells = 4;   // cells of one colour each way

// Encodes `samples` (kSide x kSide pixels of `components` each) as a JPEG
// of `colourSpace`; empty when libjpeg failed.
std::string EncodeJpeg(const std::vector<unsigned char>& samples, int components, J_COLOR_SPACE input,
                       J_COLOR_SPACE colourSpace)
{
    jpeg_compress_struct compressor;
    JpegErrorEscape errors;
    compressor.err = InstallJpegErrorEscape(errors);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    if (setjmp(errors.escape)) {
        jpeg_destroy_compress(&compressor);
        std::free(bytes);
        return {};
    }
    jpeg_create_compress(&compressor);
    jpeg_mem_dest(&compressor, &bytes, &size);
    compressor.image_width = kSide;
    compressor.image_height = kSide;
    compressor.input_components = components;
    compressor.in_color_space = input;
    jpeg_set_defaults(&compressor);
    jpeg_set_colorspace(&compressor, colourSpace);
    jpeg_set_quality(&compressor, 95, TRUE);
    jpeg_start_compress(&compressor, TRUE);
    for (int y = 0; y < kSide; ++y) {
        JSAMPROW row = const_cast<unsigned char*>(samples.data()) + static_cast<std::size_t>(y) * kSide * components;
        jpeg_write_scanlines(&compressor, &row, 1);
    }
    jpeg_finish_compress(&compressor);
    jpeg_destroy_compress(&compressor);
    std::string encoded(reinterpret_cast<char*>(bytes), size);
    std::free(bytes);
    return encoded;
}

// Cells of one colour each, every cell's samples of its own.
std::vector<unsigned char> Cells(int components)
{
    std::vector<unsigned char> samples(static_cast<std::size_t>(kSide) * kSide * components);
    const int cell = kSide / kCells;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const int n = (y / cell) * kCells + x / cell;
            for (int k = 0; k < components; ++k)
                samples[(static_cast<std::size_t>(y) * kSide + x) * components + k] =
                    static_cast<unsigned char>((n * (37 + 54 * k) + 60 * k) % 256);
        }
    }
    return samples;
}

class ScaledJpegTest : public ImageDrawingTest {
protected:
    // Converts an image of `jpeg` (256 x 256 pixels) shown 100 points wide,
    // which is decoded at half its size, and compares the middle of each
    // cell of the rows of cells `rows` of its picture with the library's
    // rendering, in colour.
    void convertAndCompare(const std::string& name, const std::string& dictionary, const std::string& jpeg,
                           std::initializer_list<int> rows)
    {
        const std::string pdfPath = dir.file(name + ".pdf");
        std::ofstream(pdfPath, std::ios::binary)
            << ImagePdf("/Width 256 /Height 256 /BitsPerComponent 8 /Filter /DCTDecode " + dictionary, jpeg,
                        "q 100 0 0 100 50 600 cm /Im1 Do Q");
        const RecordingPj pj(0, true);
        ASSERT_EQ(ConvertThroughPostScript(pdfPath.c_str()), kPdfToPsDone);
        ASSERT_EQ(pj.calls().size(), 1u);
        EXPECT_EQ(pj.calls()[0].ppm.rfind("P6\n128 128\n", 0), 0u) << "decoded at half the size";
        const std::optional<DecodedJpeg> picture = DecodeJpeg(pj.calls()[0].jpegPath);
        ASSERT_TRUE(picture);
        ASSERT_EQ(picture->width, 100);
        const pdf_reference::RenderedPage rendered = pdf_reference::RenderWithPoppler(pdfPath, 1, true);
        ASSERT_GT(rendered.width, 0);
        // The middle of each cell, away from the edges JPEG blurs.
        const double cell = 100.0 / kCells;
        for (int row : rows) {
            for (int column = 0; column < kCells; ++column) {
                const int x = static_cast<int>((column + 0.5) * cell);
                const int y = static_cast<int>((row + 0.5) * cell);
                const std::vector<int> ours = picture->pixel(x, y);
                const std::vector<int> shown = rendered.colourAt(50 + x + 0.5, 700 - y - 0.5);
                for (int k = 0; k < 3; ++k)
                    EXPECT_LE(std::abs(ours[k] - shown[k]), 12) << "row " << row << ", column " << column;
            }
        }
    }
};

TEST_F(ScaledJpegTest, APictureOfAReducedDecodingShowsWhatTheLibraryShows)
{
    struct Case {
        const char* what;
        std::string dictionary;
        int components;
        J_COLOR_SPACE input;
        J_COLOR_SPACE encoded;
    };
    const Case cases[] = {
        {"RGB", "/ColorSpace /DeviceRGB", 3, JCS_RGB, JCS_YCbCr},
        {"RGB, decode inverted", "/ColorSpace /DeviceRGB /Decode [1 0 1 0 1 0]", 3, JCS_RGB, JCS_YCbCr},
        {"grey", "/ColorSpace /DeviceGray", 1, JCS_GRAYSCALE, JCS_GRAYSCALE},
        {"CMYK as Adobe writes it, decode inverted", "/ColorSpace /DeviceCMYK /Decode [1 0 1 0 1 0 1 0]", 4, JCS_CMYK,
         JCS_YCCK},
        {"CMYK", "/ColorSpace /DeviceCMYK", 4, JCS_CMYK, JCS_CMYK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_pCurrentDb = services.createDatabase(true, OdDb::kEnglish);
        const std::string jpeg = EncodeJpeg(Cells(c.components), c.components, c.input, c.encoded);
        ASSERT_FALSE(jpeg.empty());
        convertAndCompare("scaled" + std::to_string(&c - cases), c.dictionary, jpeg, {0, 1, 2, 3});
    }
}

// Data cut short end the decoding where they end: the rows after show white,
// as the library pads them; garbled data still give a picture.
TEST_F(ScaledJpegTest, BrokenJpegDataEndTheDecodingWhereTheLibraryStops)
{
    const std::string whole = EncodeJpeg(Cells(3), 3, JCS_RGB, JCS_YCbCr);
    ASSERT_FALSE(whole.empty());
    // The entropy-coded data start after the start-of-scan header.
    const std::size_t scan = whole.find("\xFF\xDA");
    ASSERT_NE(scan, std::string::npos);
    // Entropy-coded bytes changed, but no marker made or broken.
    std::string garbled = whole;
    for (std::size_t i = scan + 20; i + 2 < garbled.size(); i += 7) {
        if (garbled[i] != '\xFF' && garbled[i - 1] != '\xFF')
            garbled[i] = static_cast<char>(i * 13 % 255);
    }
    struct Case {
        const char* what;
        std::string jpeg;
        std::initializer_list<int> rows;
    };
    const Case cases[] = {
        {"cut at 40 %", whole.substr(0, scan + (whole.size() - scan) * 2 / 5), {0, 3}},
        {"cut after the scan header", whole.substr(0, scan + 14), {0, 1, 2, 3}},
        {"garbled", garbled, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_pCurrentDb = services.createDatabase(true, OdDb::kEnglish);
        convertAndCompare("broken" + std::to_string(&c - cases), "/ColorSpace /DeviceRGB", c.jpeg, c.rows);
    }
}

}  // namespace
