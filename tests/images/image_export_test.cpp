#include "engine/conversion_state.h"
#include "engine/image_export.h"
#include "engine/pdf_to_dwg.h"
#include "engine/pdf_to_ps.h"
#include "file_bytes.h"
#include "image_test_support.h"
#include "jpeg_probe.h"
#include "minimal_pdf.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

namespace {

std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (int value : values)
        bytes += static_cast<char>(value);
    return bytes;
}

// Every value i % 251 from 0 on: no run of it repeats within a row.
std::string Pattern(std::size_t count)
{
    std::string bytes(count, '\0');
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<char>(i % 251);
    return bytes;
}

class ImageExportTest : public ImageDrawingTest {
protected:
    // Converts `pdf` (its bytes) written as plan.pdf; true when the front end
    // finished.
    bool convert(const std::string& pdf, const std::string& name = "plan.pdf")
    {
        pdfPath = dir.file(name);
        WriteFile(pdfPath, pdf);
        return ConvertThroughPostScript(pdfPath.c_str()) == kPdfToPsDone;
    }

    // Files beside the PDF other than the PDF itself.
    std::vector<std::string> picturesBesidePdf() const
    {
        std::vector<std::string> names;
        for (const std::string& name : dir.entries()) {
            if (name.size() < 4 || name.substr(name.size() - 4) != ".pdf")
                names.push_back(name);
        }
        return names;
    }

    int lineCount() const
    {
        const OdDbBlockTableRecordPtr modelSpace =
            OdDbBlockTableRecord::cast(g_pCurrentDb->getModelSpaceId().openObject());
        int count = 0;
        for (OdDbEntity* entity : modelSpace->entities())
            count += OdDbLine::cast(entity).isNull() ? 0 : 1;
        return count;
    }

    std::string pdfPath;
};

struct PpmCase {
    const char* what;
    std::string imageDict;
    std::string data;
    std::string header;
    std::string pixels;
};

// Each kind of image becomes its pixels as RGB samples within the maximum
// that its bits per component give; a mask takes the fill colour, red here.
TEST_F(ImageExportTest, ThePpmHoldsTheImagesPixelsAsRgbWithinItsMaximum)
{
    const std::string rgb = Pattern(200 * 100 * 3);
    const PpmCase cases[] = {
        {"RGB, 8 bits", "/Width 200 /Height 100 /ColorSpace /DeviceRGB /BitsPerComponent 8", rgb,
         "P6\n200 100\n255\n", rgb},
        {"mask", "/Width 3 /Height 2 /ImageMask true", Bytes({0x40, 0xA0}), "P6\n3 2\n1\n",
         Bytes({1, 0, 0, 1, 1, 1, 1, 0, 0, /**/ 1, 1, 1, 1, 0, 0, 1, 1, 1})},
        {"mask, decode inverted", "/Width 3 /Height 1 /ImageMask true /Decode [1 0]", Bytes({0x40}),
         "P6\n3 1\n1\n", Bytes({1, 1, 1, 1, 0, 0, 1, 1, 1})},
        {"indexed", "/Width 2 /Height 1 /ColorSpace [/Indexed /DeviceRGB 1 <FF000000FF00>] /BitsPerComponent 8",
         Bytes({0, 1}), "P6\n2 1\n255\n", Bytes({255, 0, 0, 0, 255, 0})},
        {"grey, 4 bits", "/Width 3 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 4", Bytes({0xF0, 0x50}),
         "P6\n3 1\n15\n", Bytes({15, 15, 15, 0, 0, 0, 5, 5, 5})},
        {"DeviceN, 4 bits",
         "/Width 2 /Height 1 /BitsPerComponent 4 /ColorSpace [/DeviceN [/Spot] /DeviceRGB "
         "<< /FunctionType 2 /Domain [0 1] /C0 [1 1 1] /C1 [1 0 0] /N 1 >>]",
         Bytes({0x0F}), "P6\n2 1\n255\n", Bytes({255, 255, 255, 255, 0, 0})},
        {"grey, 12 bits", "/Width 2 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 12",
         Bytes({0xFF, 0xF0, 0x00}), "P6\n2 1\n4095\n", Bytes({15, 255, 15, 255, 15, 255, 0, 0, 0, 0, 0, 0})},
        {"RGB, 16 bits", "/Width 2 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 16",
         Bytes({255, 255, 0, 0, 0, 0, /**/ 0, 0, 0, 0, 255, 255}), "P6\n2 1\n65535\n",
         Bytes({255, 255, 0, 0, 0, 0, /**/ 0, 0, 0, 0, 255, 255})},
    };
    for (const PpmCase& c : cases) {
        SCOPED_TRACE(c.what);
        const RecordingPj pj(1);
        ASSERT_TRUE(convert(ImagePdf(c.imageDict, c.data, "1 0 0 rg q 150.7 0 0 80.2 10 20 cm /Im1 Do Q")));
        ASSERT_EQ(pj.calls().size(), 1u);
        const PjCall& call = pj.calls()[0];
        EXPECT_EQ(call.ppm, c.header + c.pixels);
        EXPECT_EQ(call.width, 150);
        EXPECT_EQ(call.height, 80);
        EXPECT_TRUE(picturesBesidePdf().empty()) << "the PPM is deleted";
        EXPECT_TRUE(images().empty());
    }
}

// A JPEG-compressed image is decoded whole: every pixel reaches the PPM,
// although its stream cannot tell where its data end before it is read.
TEST_F(ImageExportTest, AJpegCompressedImageGivesAllItsPixels)
{
    const std::string jpeg = dir.file("photo.jpg");
    ASSERT_TRUE(MakeJpeg(jpeg, 8, 4));
    const std::string data = ReadFile(jpeg);
    const RecordingPj pj(1);
    ASSERT_TRUE(convert(ImagePdf("/Width 8 /Height 4 /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode",
                                 data, "q 80 0 0 40 10 20 cm /Im1 Do Q")));
    ASSERT_EQ(pj.calls().size(), 1u);
    const std::string header = "P6\n8 4\n255\n";
    EXPECT_EQ(pj.calls()[0].ppm.substr(0, header.size()), header);
    EXPECT_EQ(pj.calls()[0].ppm.size(), header.size() + 8 * 4 * 3);
}

TEST_F(ImageExportTest, PictureFilesAreNamedAfterThePdfAndTheTime)
{
    const RecordingPj pj(1);
    ASSERT_TRUE(convert(ImagePdf("/Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8", Bytes({0}),
                                 "q 10 0 0 10 0 0 cm /Im1 Do Q"),
                        "plan.PDF"));
    ASSERT_EQ(pj.calls().size(), 1u);
    const std::regex stamp(std::regex_replace(dir.file("plan_"), std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
                           R"(\d{14}\.(ppm|jpg))");
    EXPECT_TRUE(std::regex_match(pj.calls()[0].ppmPath, stamp)) << pj.calls()[0].ppmPath;
    EXPECT_TRUE(std::regex_match(pj.calls()[0].jpegPath, stamp)) << pj.calls()[0].jpegPath;
    EXPECT_EQ(pj.calls()[0].ppmPath.substr(0, pj.calls()[0].ppmPath.size() - 4),
              pj.calls()[0].jpegPath.substr(0, pj.calls()[0].jpegPath.size() - 4));
}

// Pictures lie beside the PDF, named after its title, or its whole file
// name when that has no dot.
TEST(ImageFileStemTest, IsThePdfsFolderAndTitleWithTheStamp)
{
    struct Case { const char* pdf; const char* stem; };
    const Case cases[] = {
        {"/in/plan.pdf", "/in/plan_20240101120000"},
        {"/in/plan.rev.PDF", "/in/plan.rev_20240101120000"},
        {"/in/a.ps", "/in/a_20240101120000"},
        {"/up/q/a", "/up/q/a_20240101120000"},
        {"/up/my.docs/plan", "/up/my.docs/plan_20240101120000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImageFileStem(c.pdf, "20240101120000"), c.stem) << c.pdf;
}

// The inline image's data are read once and shared: the content after the
// image still converts.
TEST_F(ImageExportTest, AnInlineImageIsExportedAndTheContentAfterItStillConverts)
{
    struct InlineCase { const char* what; std::string image; std::string ppm; };
    const std::string red_blue = "P6\n2 1\n255\n" + Bytes({255, 0, 0, 0, 0, 255});
    const InlineCase cases[] = {
        {"unfiltered", "BI /W 2 /H 1 /CS /RGB /BPC 8 ID " + Bytes({255, 0, 0, 0, 0, 255}) + "\nEI", red_blue},
        {"ASCIIHex", "BI /W 2 /H 1 /CS /RGB /BPC 8 /F /AHx ID FF00000000FF>\nEI", red_blue},
        {"mask", "BI /W 3 /H 1 /IM true ID " + Bytes({0x40}) + "\nEI",
         "P6\n3 1\n1\n" + Bytes({0, 0, 0, 1, 1, 1, 0, 0, 0})},
    };
    for (const InlineCase& c : cases) {
        SCOPED_TRACE(c.what);
        g_pCurrentDb = services.createDatabase(true, OdDb::kEnglish);
        const RecordingPj pj(0, true);
        ASSERT_TRUE(convert(OnePagePdf("q 40 0 0 20 10 10 cm " + c.image + " Q 0 0 m 100 100 l S")));
        ASSERT_EQ(pj.calls().size(), 1u);
        EXPECT_EQ(pj.calls()[0].ppm, c.ppm);
        EXPECT_EQ(images().size(), 1u);
        EXPECT_EQ(lineCount(), 1) << "the stroked line after the image";
    }
}

// An inline JPEG is read once, up to its end marker, and decoded from that
// copy: it gives the pixels the same JPEG gives as an image object, and the
// content after it still converts.
TEST_F(ImageExportTest, AnInlineJpegGivesThePixelsOfTheSameJpegAsAnImageObject)
{
    const std::string jpeg = dir.file("photo.jpg");
    ASSERT_TRUE(MakeJpeg(jpeg, 8, 4));
    const std::string data = ReadFile(jpeg);
    std::string objectPpm;
    {
        const RecordingPj pj(1);
        ASSERT_TRUE(convert(ImagePdf("/Width 8 /Height 4 /ColorSpace /DeviceRGB /BitsPerComponent 8 "
                                     "/Filter /DCTDecode",
                                     data, "q 80 0 0 40 10 20 cm /Im1 Do Q")));
        ASSERT_EQ(pj.calls().size(), 1u);
        objectPpm = pj.calls()[0].ppm;
    }
    const RecordingPj pj(1);
    ASSERT_TRUE(convert(OnePagePdf("q 80 0 0 40 10 20 cm BI /W 8 /H 4 /CS /RGB /BPC 8 /F /DCT ID " + data +
                                   "\nEI Q 0 0 m 100 100 l S")));
    ASSERT_EQ(pj.calls().size(), 1u);
    EXPECT_EQ(pj.calls()[0].ppm, objectPpm);
    EXPECT_EQ(lineCount(), 1) << "the stroked line after the image";
}

// pj reads the PPM the export wrote through a descriptor the export holds:
// a hard link to another file swapped in under the PPM's name, as a
// neighbour sharing the PDF's folder might, is never read.
TEST_F(ImageExportTest, PjReadsThePpmWrittenNotAFileSwappedInUnderItsName)
{
    static std::string s_other;
    static PpmToJpegFunction s_real;
    s_other = dir.file("other.ppm");
    WriteFile(s_other, "P6\n1 1\n255\n" + Bytes({0, 255, 0}));
    s_real = g_pfnPpmToJpeg;
    static std::string s_handed;
    g_pfnPpmToJpeg = [](const char* ppmPath, const char* jpegPath, int width, int height) {
        s_handed = ppmPath;
        std::error_code notALink;
        const std::filesystem::path link = std::filesystem::read_symlink(ppmPath, notALink);
        const std::string name = notALink ? std::string(ppmPath) : link.string();
        std::filesystem::remove(name);
        std::filesystem::create_hard_link(s_other, name);
        return s_real(ppmPath, jpegPath, width, height);
    };
    // Red.
    ASSERT_TRUE(convert(ImagePdf("/Width 1 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 8",
                                 Bytes({255, 0, 0}), "q 8 0 0 8 10 20 cm /Im1 Do Q")));
    g_pfnPpmToJpeg = s_real;
    EXPECT_EQ(s_handed.rfind("/proc/self/fd/", 0), 0u) << s_handed;
    ASSERT_EQ(images().size(), 1u);
    std::string jpegPath;
    for (const std::string& name : picturesBesidePdf())
        jpegPath = name.size() > 4 && name.substr(name.size() - 4) == ".jpg" ? dir.file(name) : jpegPath;
    const std::optional<DecodedJpeg> picture = DecodeJpeg(jpegPath);
    ASSERT_TRUE(picture.has_value()) << jpegPath;
    const std::vector<int> colour = picture->pixel(0, 0);
    EXPECT_GT(colour[0], 200);
    EXPECT_LT(colour[1], 60);
}

// What the PostScript writer makes of an inline image does not change when
// the image is exported too: both read the same data.
TEST_F(ImageExportTest, AnInlineImagesPostScriptIsTheSameWithAndWithoutTheExport)
{
    const std::string content = "q 40 0 0 20 10 10 cm BI /W 2 /H 1 /CS /RGB /BPC 8 ID " +
                                Bytes({255, 0, 0, 0, 0, 255}) + "\nEI Q 0 0 m 100 100 l S";
    pdfPath = dir.file("plan.pdf");
    WriteFile(pdfPath, OnePagePdf(content));
    g_strCurrentPdf = pdfPath;
    auto postScript = [this](const std::string& name) {
        std::string psPath = dir.file(name);
        EXPECT_EQ(RunPdfToPs(pdfPath.c_str(), psPath), kPdfToPsDone);
        std::ifstream file(psPath, std::ios::binary);
        std::string text, line;
        while (std::getline(file, line)) {
            if (line.rfind("%%CreationDate", 0) != 0)
                text += line + "\n";
        }
        return text;
    };
    const RecordingPj pj(1);
    const std::string exported = postScript("exported.ps");
    ASSERT_EQ(pj.calls().size(), 1u);
    g_pfnPpmToJpeg = nullptr;
    const std::string plain = postScript("plain.ps");
    EXPECT_NE(plain.find("pdfIm"), std::string::npos);
    EXPECT_EQ(exported, plain);
}

const char* const kGreyImage = "/Width 4 /Height 2 /ColorSpace /DeviceGray /BitsPerComponent 8";

// pj is asked for the lengths of the image's sides as the page shows them,
// turned or mirrored alike; a side under one point asks for 0 and gets no
// picture.
TEST_F(ImageExportTest, EachImageAsksForTheLengthsOfItsPlacedSides)
{
    struct SizeCase { const char* matrix; int width; int height; };
    const SizeCase cases[] = {
        {"0 80 -120 0 200 300", 80, 120},
        {"120 0 0 -80 50 600", 120, 80},
        {"-120 0 0 80 50 600", 120, 80},
        {"60 80 -40 30 300 300", 100, 50},
        {"0.5 0 0 10 0 0", 0, 10},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.matrix);
        g_pCurrentDb = services.createDatabase(true, OdDb::kEnglish); // a drawing of its own
        const RecordingPj pj(0, true);
        ASSERT_TRUE(convert(ImagePdf(kGreyImage, Pattern(8), std::string("q ") + c.matrix + " cm /Im1 Do Q")));
        ASSERT_EQ(pj.calls().size(), 1u);
        EXPECT_EQ(pj.calls()[0].width, c.width);
        EXPECT_EQ(pj.calls()[0].height, c.height);
        const bool pictured = c.width > 0 && c.height > 0;
        EXPECT_EQ(picturesBesidePdf().size(), pictured ? 1u : 0u);
        EXPECT_EQ(images().size(), pictured ? 1u : 0u);
        for (const std::string& name : picturesBesidePdf())
            std::filesystem::remove(dir.path() / name);
    }
}

// A Type 3 glyph drawn as an image mask, as bitmap fonts are: the library
// runs its procedure while it defines the font, before the first page, and
// that image is no picture of the drawing. The page's own image is.
TEST_F(ImageExportTest, AGlyphsImageDefinedBeforeThePageIsNoPictureOfTheDrawing)
{
    MinimalPdf pdf;
    const int glyph = pdf.addStream(
        "", std::string("100 0 0 0 100 100 d1 q 100 0 0 100 0 0 cm BI /W 2 /H 2 /IM true /BPC 1 ID \x40\x80 EI Q"));
    const int font = pdf.addObject(
        "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 100 100] /FontMatrix [0.01 0 0 0.01 0 0] /CharProcs << /a " +
        ObjectRef(glyph) +
        " >> /Encoding << /Type /Encoding /Differences [97 /a] >> /FirstChar 97 /LastChar 97 /Widths [100] "
        "/Resources << >> >>");
    const int image = pdf.addStream(std::string("/Type /XObject /Subtype /Image ") + kGreyImage, Pattern(8));
    PdfPage page;
    page.resources = "<< /Font << /T3 " + ObjectRef(font) + " >> /XObject << /Im1 " + ObjectRef(image) + " >> >>";
    page.content = "BT /T3 12 Tf 100 700 Td (a) Tj ET q 120 0 0 80 50 600 cm /Im1 Do Q";
    pdf.addPage(page);

    const RecordingPj pj(0, true);
    ASSERT_TRUE(convert(pdf.build()));
    ASSERT_EQ(pj.calls().size(), 1u) << "the page's image only";
    EXPECT_EQ(picturesBesidePdf().size(), 1u);
    const auto entries = imageDictionaryEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].second->sourceFileName(), pj.calls()[0].jpegPath);
    EXPECT_EQ(images().size(), 1u);
}

TEST_F(ImageExportTest, WithoutThePjModuleImagesLeaveNoFileAndNoEntity)
{
    g_pfnPpmToJpeg = nullptr;
    ASSERT_TRUE(convert(ImagePdf(kGreyImage, Pattern(8), "q 120 0 0 80 50 600 cm /Im1 Do Q 0 0 m 10 10 l S")));
    EXPECT_TRUE(picturesBesidePdf().empty());
    EXPECT_TRUE(images().empty());
    EXPECT_EQ(lineCount(), 1);
}

TEST_F(ImageExportTest, WhenPjFailsThePpmIsDeletedAndNothingIsInserted)
{
    const RecordingPj pj(1);
    ASSERT_TRUE(convert(ImagePdf(kGreyImage, Pattern(8), "q 120 0 0 80 50 600 cm /Im1 Do Q")));
    ASSERT_EQ(pj.calls().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(pj.calls()[0].ppmPath));
    EXPECT_TRUE(picturesBesidePdf().empty());
    EXPECT_TRUE(images().empty());
    EXPECT_TRUE(imageDictionaryEntries().empty());
}

// A PDF name as long as a name may be: the picture's name, which adds the
// stamp, cuts the title instead of failing.
TEST_F(ImageExportTest, APdfWithTheLongestNameGetsItsPictureUnderACutTitle)
{
    const std::string longName = std::string(251, 'p') + ".pdf";
    const RecordingPj pj(0, true);
    ASSERT_TRUE(convert(ImagePdf(kGreyImage, Pattern(8), "q 120 0 0 80 50 600 cm /Im1 Do Q"), longName));
    ASSERT_EQ(pj.calls().size(), 1u);
    const std::string jpeg = pj.calls()[0].jpegPath;
    EXPECT_TRUE(std::regex_match(jpeg, std::regex(dir.file(std::string(231, 'p')) + R"(_\d{14}\.jpg)"))) << jpeg;
    EXPECT_EQ(picturesBesidePdf(), std::vector<std::string>{jpeg.substr(jpeg.rfind('/') + 1)});
    EXPECT_EQ(images().size(), 1u);
}

// Sizes no PPM could hold, whatever data follow, skip that image only: no
// file, no picture, and the rest of the page converts.
TEST_F(ImageExportTest, AnImageTooLargeToExportSkipsThatImageOnly)
{
    const char* const sizes[] = {
        "/Width 2147483647 /Height 2147483647 /ColorSpace /DeviceRGB /BitsPerComponent 8",
        "/Width 100000 /Height 100000 /ColorSpace /DeviceGray /BitsPerComponent 8",
        "/Width 2147483647 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 16",
    };
    for (const char* size : sizes) {
        SCOPED_TRACE(size);
        g_pCurrentDb = services.createDatabase(true, OdDb::kEnglish);
        const RecordingPj pj(0, true);
        ASSERT_TRUE(convert(ImagePdf(size, Pattern(64), "q 120 0 0 80 50 600 cm /Im1 Do Q 0 0 m 10 10 l S")));
        EXPECT_TRUE(pj.calls().empty());
        EXPECT_TRUE(picturesBesidePdf().empty());
        EXPECT_TRUE(images().empty());
        EXPECT_EQ(lineCount(), 1);
    }
}

TEST_F(ImageExportTest, TwoImagesOfOnePageGetPicturesAndEntitiesOfTheirOwn)
{
    const RecordingPj pj(0, true);
    ASSERT_TRUE(convert(ImagePdf(kGreyImage, Pattern(8),
                                 "q 120 0 0 80 50 600 cm /Im1 Do Q q 60 0 0 40 300 100 cm /Im1 Do Q")));
    ASSERT_EQ(pj.calls().size(), 2u);
    EXPECT_NE(pj.calls()[0].jpegPath, pj.calls()[1].jpegPath);
    EXPECT_EQ(picturesBesidePdf().size(), 2u) << "two JPEG files, no PPM";

    const auto entries = imageDictionaryEntries();
    ASSERT_EQ(entries.size(), 2u);
    const auto placed = images();
    ASSERT_EQ(placed.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(entries[i].second->sourceFileName(), pj.calls()[i].jpegPath);
        EXPECT_EQ(placed[i]->imageDefId(), entries[i].second->objectId());
    }
    EXPECT_EQ(entries[1].second->size().x, 60);
    EXPECT_EQ(entries[1].second->size().y, 40);
}

// The drawing thread makes the JPEGs while the pages go on. However slow
// that is, at most four PPMs wait beside the PDF, and a large one waits
// alone: two of these would pass 64 MiB.
PpmToJpegFunction g_pfnRealPj = nullptr;
std::size_t g_nMostPpmsWaiting = 0;
int SlowPjCountingPpms(const char* ppmPath, const char* jpegPath, int width, int height)
{
    std::size_t ppms = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(jpegPath).parent_path()))
        ppms += entry.path().extension() == ".ppm" ? 1 : 0;
    g_nMostPpmsWaiting = std::max(g_nMostPpmsWaiting, ppms);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return g_pfnRealPj(ppmPath, jpegPath, width, height);
}

TEST_F(ImageExportTest, PpmsWaitingForTheirJpegsAreFewAndALargeOneWaitsAlone)
{
    struct Case {
        const char* imageDict;
        int images;
        std::size_t mostWaiting;
    };
    const Case cases[] = {
        {kGreyImage, 12, 4},
        // 36 MB of PPM each; the data's few bytes are repeated to the end.
        {"/Width 4000 /Height 3000 /ColorSpace /DeviceRGB /BitsPerComponent 8", 3, 1},
    };
    g_pfnRealPj = g_pfnPpmToJpeg;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.imageDict);
        g_pCurrentDb = services.createDatabase(true, OdDb::kEnglish);
        std::string content;
        for (int i = 0; i < c.images; ++i)
            content += "q 40 0 0 20 " + std::to_string(10 + 45 * i) + " 600 cm /Im1 Do Q ";
        g_nMostPpmsWaiting = 0;
        g_pfnPpmToJpeg = SlowPjCountingPpms;
        const bool converted = convert(ImagePdf(c.imageDict, Pattern(8), content + "0 0 m 10 10 l S"));
        g_pfnPpmToJpeg = g_pfnRealPj;
        ASSERT_TRUE(converted);
        EXPECT_LE(g_nMostPpmsWaiting, c.mostWaiting);
        EXPECT_EQ(images().size(), static_cast<std::size_t>(c.images));
        EXPECT_EQ(lineCount(), 1);
        for (const std::string& name : picturesBesidePdf())
            EXPECT_EQ(std::filesystem::path(name).extension(), ".jpg") << name;
    }
}

}  // namespace
