// The per-file conversion: results, messages, the view, the drawing file, and
// what is left on disk afterwards.
#include "engine/pdf_to_dwg.h"

#include "dwg_readers.h"
#include "engine/conversion_state.h"
#include "engine/jpeg_encoder.h"
#include "engine_test_support.h"
#include "minimal_pdf.h"
#include "pdf_reference.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <csignal>
#include <filesystem>
#include <regex>
#include <sys/resource.h>

namespace fs = std::filesystem;
using namespace dwg_readers;

namespace {

// A batch's folders: the PDFs, the drawings, and the temporary folder, which
// must be empty again after every conversion.
class Conversion : public testing::Test {
protected:
    // The temporary folder is set to tmp_, so TearDown can check that each conversion left that
    // folder empty.
    Conversion() : temporary_(tmp_.path().string()) {}

    void TearDown() override
    {
        // After every test, nothing is left in the temporary folder, no drawing database remains
        // current, and g_bFilling is back at zero. No name in the output folder contains
        // ".partial".
        EXPECT_TRUE(tmp_.entries().empty()) << "left in the temporary folder: " << tmp_.entries().front();
        EXPECT_TRUE(g_pCurrentDb.isNull());
        EXPECT_EQ(g_bFilling, 0);
        for (const std::string& name : out_.entries())
            EXPECT_EQ(name.find(".partial"), std::string::npos) << name;
    }

    std::string Pdf(const std::string& name, const std::string& data) { return WriteFile(in_, name, data); }

    int Convert(const std::string& pdf, const std::string& dwg)
    {
        return ConvertPdfToDwg(pdf.c_str(), dwg.c_str());
    }

    ScratchDir in_, out_, tmp_;
    TemporaryFolder temporary_;
    // Records the text of every message the conversion shows, so tests compare them in order.
    MessageRecorder messages_{IDOK};
};

// The last page has a 400 by 300 media box, a 300 by 200 crop box starting at 10,20, and a quarter
// turn. The first page keeps MinimalPdf's default boxes.
std::string TwoPagesLastSmaller()
{
    MinimalPdf pdf;
    PdfPage first;
    first.content = "10 20 m 30 40 l S";
    pdf.addPage(first);
    PdfPage last;
    last.mediaBox = "0 0 400 300";
    last.cropBox = "10 20 310 220";
    last.rotate = 90;
    last.content = "10 20 m 310 220 l S"; // the crop box's diagonal
    pdf.addPage(last);
    return pdf.build();
}

} // namespace

TEST_F(Conversion, DocumentWithoutPagesGivesAnEmptyDrawingWithTheDefaultView)
{
    const std::string dwg = out_.file("empty.dwg");
    // ConvertPdfToDwg returns 1 for a written drawing and 0 for a failure.
    ASSERT_EQ(Convert(Pdf("empty.pdf", MinimalPdf().build()), dwg), 1);

    const ReadBack back = ReadWithAllReaders(dwg);
    ASSERT_TRUE(AllAccept(back));
    EXPECT_TRUE(AllSee(back, {}));
    // With no pages, the view is centred on 50,50. The two numbers after the centre are the
    // height, then the width, as the later tests' page sizes show.
    EXPECT_TRUE(AllShowViewport(back, {50, 50}, 100, 100));
    EXPECT_TRUE(messages_.texts().empty());
}

// The last page turned a quarter clockwise, as a viewer shows it: its crop
// box 200 wide and 300 high, its diagonal from the top-left to the
// bottom-right corner, the page 1.1 page heights (400 as shown) below page 1.
TEST_F(Conversion, ViewIsTheLastPageAsShown)
{
    const std::string dwg = out_.file("two.dwg");
    ASSERT_EQ(Convert(Pdf("two.pdf", TwoPagesLastSmaller()), dwg), 1);

    const ReadBack back = ReadWithAllReaders(dwg);
    ASSERT_TRUE(AllAccept(back));
    // The last page's top lies at -140 and its bottom at -440 (1.1 × 400 below page 1). So the
    // crop box's diagonal runs from 0,-140 to 200,-440, and the view is centred at 100,-290.
    EXPECT_TRUE(AllSee(back, {Line({10, 20}, {30, 40}), Line({0, 300 - 440}, {200, -440})}));
    EXPECT_TRUE(AllShowViewport(back, {100, 150 - 440}, 300, 200));
    // After the conversion, the current-page counter is left at the number of the last page.
    EXPECT_EQ(g_nCurrentPage, 2);
}

// Pages 400, 400 and 100 high, each framed and crossed: every stroked
// segment pdfminer finds is a LINE on its own page, each page a tenth of its
// height below the one before, none over another, and the view on the last.
TEST_F(Conversion, PagesOfMixedHeightsStandApart)
{
    MinimalPdf pdf;
    for (const char* height : {"400", "400", "100"}) {
        PdfPage page;
        page.mediaBox = std::string("0 0 300 ") + height;
        // Each page draws a rectangle and one diagonal, giving five segments: four sides and the
        // diagonal.
        page.content = std::string("0 0 300 ") + height + " re S 0 0 m 300 " + height + " l S\n";
        pdf.addPage(page);
    }
    const std::string pdfPath = Pdf("mixed.pdf", pdf.build());
    const std::string dwg = out_.file("mixed.dwg");
    ASSERT_EQ(Convert(pdfPath, dwg), 1);

    const auto pages = pdf_reference::ReadWithPdfminer(pdfPath);
    ASSERT_EQ(pages.size(), 3u);
    std::vector<Expected> expected;
    for (int n = 1; n <= 3; ++n) {
        const double drop = pdf_reference::DropInDrawing(pages, n);
        ASSERT_EQ(pages[n - 1].segments.size(), 5u);
        for (const pdf_reference::Segment& s : pages[n - 1].segments)
            expected.push_back(Line({s.x0, s.y0 - drop}, {s.x1, s.y1 - drop}));
        if (n > 1) {
            const double bottomOfPageBefore = -pdf_reference::DropInDrawing(pages, n - 1);
            // The gap between a page's top and the bottom of the page before it is a tenth of that
            // page's own height. With heights 400, 400 and 100, the gaps are 40, then 10.
            EXPECT_NEAR(bottomOfPageBefore - (pages[n - 1].height - drop), 0.1 * pages[n - 1].height, 1e-9);
        }
    }
    const ReadBack back = ReadWithAllReaders(dwg);
    ASSERT_TRUE(AllAccept(back));
    EXPECT_TRUE(AllSee(back, expected));
    EXPECT_TRUE(AllShowViewport(back, {150, 50 - pdf_reference::DropInDrawing(pages, 3)}, 100, 300));
}

TEST_F(Conversion, ReplacesAnExistingDrawing)
{
    const std::string dwg = WriteFile(out_, "plan.dwg", "an older drawing");
    ASSERT_EQ(Convert(Pdf("plan.pdf", OnePagePdf("10 20 m 30 40 l S")), dwg), 1);

    const ReadBack back = ReadWithAllReaders(dwg);
    ASSERT_TRUE(AllAccept(back));
    EXPECT_TRUE(AllSee(back, {Line({10, 20}, {30, 40})}));
    // Only plan.dwg remains, so no side file is left next to the replaced drawing.
    EXPECT_EQ(out_.entries(), std::vector<std::string>{"plan.dwg"});
}

TEST_F(Conversion, DrawingThatCannotBeMadeIsReportedAndLeavesNothing)
{
    const std::string pdf = Pdf("plan.pdf", OnePagePdf("10 20 m 30 40 l S"));
    const std::string missingFolder = out_.file("no-such-folder/plan.dwg");
    const std::string readOnly = WriteFile(out_, "kept.dwg", "an older drawing");
    // Clears the write bits, so opening this existing drawing for writing fails.
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    EXPECT_EQ(Convert(pdf, missingFolder), 0);
    EXPECT_EQ(Convert(pdf, readOnly), 0);

    EXPECT_EQ(messages_.texts(),
              (std::vector<std::string>{"Can't open file " + missingFolder + ": No such file or directory",
                                        "Can't open file " + readOnly + ": Permission denied"}));
    EXPECT_EQ(ReadFile(readOnly), "an older drawing");
    // The read-only drawing keeps its old bytes, and no other file appears in the folder.
    EXPECT_EQ(out_.entries(), std::vector<std::string>{"kept.dwg"});
}

TEST_F(Conversion, WriteThatFailsPartWayKeepsTheEarlierDrawing)
{
    const std::string dwg = WriteFile(out_, "plan.dwg", "an older drawing");
    const std::string pdf = Pdf("plan.pdf", OnePagePdf("10 20 m 30 40 l S"));
    // Files of this process may not grow past 2 KiB for the write.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous;
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit small = previous;
    small.rlim_cur = 2048;
    setrlimit(RLIMIT_FSIZE, &small);
    const int result = Convert(pdf, dwg);
    // The old limit is restored right after the conversion, before any check, so the files written
    // afterwards can grow again.
    setrlimit(RLIMIT_FSIZE, &previous);

    EXPECT_EQ(result, 0);
    ASSERT_EQ(messages_.texts().size(), 1u);
    // Only that exactly one message with some text appears is checked.
    EXPECT_FALSE(messages_.texts()[0].empty());
    EXPECT_EQ(ReadFile(dwg), "an older drawing");
    EXPECT_EQ(out_.entries(), std::vector<std::string>{"plan.dwg"});
}

TEST_F(Conversion, PdfsThatCannotBeOpenedSayWhyAndWriteNothing)
{
    const std::string blank = Pdf("blank.pdf", OnePagePdf(""));
    // An empty user password with printing forbidden opens without a password but refuses
    // printing. The next file needs the user password to open.
    ASSERT_TRUE(RunQpdf({"--encrypt", "", "owner", "256", "--print=none", "--", blank, in_.file("noprint.pdf")}));
    ASSERT_TRUE(RunQpdf({"--encrypt", "user", "owner", "256", "--", blank, in_.file("locked.pdf")}));

    EXPECT_EQ(Convert(in_.file("absent.pdf"), out_.file("absent.dwg")), 0);
    EXPECT_EQ(Convert(Pdf("damaged.pdf", "%PDF-1.4\nnot a PDF\n"), out_.file("damaged.dwg")), 0);
    EXPECT_EQ(Convert(in_.file("locked.pdf"), out_.file("locked.dwg")), 0);
    EXPECT_EQ(Convert(in_.file("noprint.pdf"), out_.file("noprint.dwg")), 0);

    EXPECT_EQ(messages_.texts(),
              (std::vector<std::string>{
                  "Can't open file " + in_.file("absent.pdf") + ": No such file or directory",
                  "Can't open file " + in_.file("damaged.pdf") + ": the file is damaged or is not a PDF file",
                  "Can't open file " + in_.file("locked.pdf") + ": the file needs a password",
                  "Can't open file " + in_.file("noprint.pdf") + ": the file does not allow printing"}));
    // None of the four failures writes anything to the output folder.
    EXPECT_TRUE(out_.entries().empty());
}

TEST_F(Conversion, NextFileStartsCleanAfterAFailure)
{
    EXPECT_EQ(Convert(in_.file("absent.pdf"), out_.file("absent.dwg")), 0);
    EXPECT_TRUE(g_pCurrentDb.isNull());

    const std::string dwg = out_.file("plan.dwg");
    ASSERT_EQ(Convert(Pdf("plan.pdf", OnePagePdf("10 20 m 30 40 l S")), dwg), 1);
    const ReadBack back = ReadWithAllReaders(dwg);
    ASSERT_TRUE(AllAccept(back));
    EXPECT_TRUE(AllSee(back, {Line({10, 20}, {30, 40})}));
}

// A kit error raised inside a drawing callback (here by a JPEG module that
// fails the way the kit does) fails that file only, with the kit's message.
int FailLikeTheKit(const char*, const char*, int, int)
{
    // Has the signature of the JPEG encoder function, so it can replace g_pfnPpmToJpeg and throw
    // the kit's error from inside the page callback.
    throw OdError(eInvalidInput);
}

TEST_F(Conversion, KitErrorWhileAPageIsInterpretedFailsThatFileOnly)
{
    // A 2 by 2, 8-bit grey image is placed on the page after a line, so interpreting the page
    // calls the JPEG encoder.
    const std::string pdf =
        Pdf("image.pdf", ImagePdf("/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceGray "
                                  "/BitsPerComponent 8",
                                  std::string(4, '\x80'), "10 20 m 30 40 l S q 100 0 0 100 50 600 cm /Im1 Do Q"));
    const PpmToJpegFunction loaded = g_pfnPpmToJpeg;
    g_pfnPpmToJpeg = FailLikeTheKit;
    {
#if defined(__SANITIZE_ADDRESS__)
        // The error unwinds through the PDF library, which cannot free the
        // page interpreter it was running.
        __lsan::ScopedDisabler libraryLeaksOnError;
#endif
        EXPECT_EQ(Convert(pdf, out_.file("image.dwg")), 0);
    }
    // The real encoder is put back before the next conversion, which must succeed.
    g_pfnPpmToJpeg = loaded;
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{OdError(eInvalidInput).description()});
    EXPECT_TRUE(out_.entries().empty());
    // The input folder still holds only the PDF, so no intermediate picture file is left behind
    // after the error.
    EXPECT_EQ(in_.entries(), std::vector<std::string>{"image.pdf"}) << "no picture file is left";

    const std::string dwg = out_.file("plan.dwg");
    ASSERT_EQ(Convert(Pdf("plan.pdf", OnePagePdf("10 20 m 30 40 l S")), dwg), 1);
    const ReadBack back = ReadWithAllReaders(dwg);
    ASSERT_TRUE(AllAccept(back));
    EXPECT_TRUE(AllSee(back, {Line({10, 20}, {30, 40})}));
}

TEST(TemporaryPostScriptPath, IsInTheTemporaryFolderWithOneSlash)
{
    // A fixed folder and prefix, exactly 14 digits, and .ps. Both spellings of the folder, with
    // and without a trailing slash, must give a single slash before the name.
    const std::regex name("/scratch/tmp/velmora_lumetra_[0-9]{14}\\.ps");
    for (const char* folder : {"/scratch/tmp", "/scratch/tmp/"}) {
        const TemporaryFolder temporary(folder);
        EXPECT_TRUE(std::regex_match(MakeTemporaryPostScriptPath(), name)) << folder;
    }
}
