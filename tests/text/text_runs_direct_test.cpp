// AddTextRun called directly with graphics states of the test's own, for the
// exact limits of its position and continuation rules.
#include "engine/conversion_state.h"
#include "engine/drawing_file_writer.h"
#include "engine/graphics_state_capture.h"
#include "engine/text_runs.h"
#include "kit/text_layout.h"

#include "dwg_readers.h"
#include "scratch_dir.h"
#include "text_pdfs.h"

#include <Gfx.h>
#include <GfxFont.h>
#include <GfxState.h>
#include <GlobalParams.h>
#include <PDFDoc.h>

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

using namespace dwg_readers;

// With this matrix the current point is taken into page space unchanged.
constexpr std::array<double, 6> kIdentity{1, 0, 0, 1, 0, 0};

struct Placement {
    // The six entries in the order that setCTM takes them.
    std::array<double, 6> ctm;
    double x = 0, y = 0;  // the current point
    double pageHeight = 792;
};

class TextRunsDirect : public testing::Test {
protected:
    void SetUp() override
    {
        // A GlobalParams is created only when none exists, and TearDown resets only the one made
        // here.
        if (!globalParams) {
            globalParams = std::make_unique<GlobalParams>();
            ownsGlobalParams_ = true;
        }
        MinimalPdf pdf;
        // The two fonts share the name Helvetica but are separate objects, so a test can change
        // the font object while keeping the name.
        const int first = AddType1Font(pdf, "Helvetica");
        const int second = AddType1Font(pdf, "Helvetica");
        PdfPage page;
        page.resources = FontResources({first, second});
        pdf.addPage(page);
        pdf.writeTo(dir_.file("fonts.pdf"));
        // The fixture is written to a file and opened, so the fonts are GfxFont objects built by
        // the PDF library from real resources.
        doc_ = std::make_unique<PDFDoc>(std::make_unique<GooString>(dir_.file("fonts.pdf")));
        ASSERT_TRUE(doc_->isOk());
        resources_ = std::make_unique<GfxResources>(doc_->getXRef(), doc_->getPage(1)->getResourceDict(), nullptr);
        font1_ = resources_->lookupFont("F1");
        font2_ = resources_->lookupFont("F2");
        ASSERT_TRUE(font1_ && font2_);

        services_ = new ExHostAppServices();
        // Each test gets a fresh database. Clearing the last text font means that no run continues
        // from an earlier test.
        g_pCurrentDb = services_->createDatabase(true, OdDb::kEnglish);
        g_pLastTextFont = nullptr;
        // The page number is global state; it is set to 1 here and restored in TearDown, because
        // tests change it.
        savedPage_ = g_nCurrentPage;
        g_nCurrentPage = 1;
    }

    void TearDown() override
    {
        g_nCurrentPage = savedPage_;
        g_pCurrentDb.release();
        services_.release();
        resources_.reset();
        doc_.reset();
        if (ownsGlobalParams_)
            globalParams.reset();
    }

    // Shows `text` in `font` at size 10 as the device does: capture, then run.
    void Show(const char* text, const std::shared_ptr<GfxFont>& font, const Placement& at)
    {
        const PDFRectangle box(0, 0, 612, at.pageHeight);
        // The state uses 72 dpi, a box 612 wide and pageHeight tall, no rotation, and is not
        // upside down.
        GfxState state(72, 72, &box, 0, false);
        state.setCTM(at.ctm[0], at.ctm[1], at.ctm[2], at.ctm[3], at.ctm[4], at.ctm[5]);
        state.setFont(font, 10);
        state.moveTo(at.x, at.y);
        CaptureGraphicsState(&state);
        AddTextRun(text, &state);
    }

    ReadBack WriteAndRead()
    {
        const std::string path = dir_.file("text.dwg");
        WriteDrawingFile(g_pCurrentDb.get(), path);
        ReadBack back = ReadWithAllReaders(path);
        EXPECT_TRUE(AllAccept(back));
        return back;
    }

    // Where a run that continues after `contents` starts: x plus the width at height 10, the size
    // Show uses.
    static double EndOf(const std::string& contents, double x) { return x + MeasureMTextWidth(contents, 10); }

    ScratchDir dir_;
    std::unique_ptr<PDFDoc> doc_;
    std::unique_ptr<GfxResources> resources_;
    std::shared_ptr<GfxFont> font1_, font2_;
    OdSmartPtr<ExHostAppServices> services_;
    bool ownsGlobalParams_ = false;
    int savedPage_ = 1;
};

TEST_F(TextRunsDirect, TranslationOfAtLeast1e8ReplacesTheCurrentPoint)
{
    // A translation of at least 1e-8 on one axis replaces that coordinate of the current point and
    // keeps the other, so "a" stands at (1e-8, 700). The 0.99e-8 of "b" and "d" leaves the point
    // as it is.
    Show("a", font1_, {{1, 0, 0, 1, 1e-8, 0}, 50, 700});
    Show("b", font1_, {{1, 0, 0, 1, -0.99e-8, 0}, 50, 600});
    Show("c", font1_, {{1, 0, 0, 1, 0, -1e-8}, 50, 500});
    Show("d", font1_, {{1, 0, 0, 1, 0, 0.99e-8}, 50, 400});
    EXPECT_TRUE(AllSee(WriteAndRead(), {MText({1e-8, 700}, "{\\fHelvetica|b0|i0;a}"),
                                        MText({50, 600}, "{\\fHelvetica|b0|i0;b}"),
                                        MText({50, -1e-8}, "{\\fHelvetica|b0|i0;c}"),
                                        MText({50, 400}, "{\\fHelvetica|b0|i0;d}")}));
}

TEST_F(TextRunsDirect, PageOffsetLowersLaterPages)
{
    // Page 3 is lowered by 2 × 871.2, where 871.2 is 1.1 × 792; page 0 is not moved at all.
    g_nCurrentPage = 3;
    Show("p3", font1_, {kIdentity, 72, 700});
    g_nCurrentPage = 0;
    Show("p0", font1_, {kIdentity, 72, 100});
    EXPECT_TRUE(AllSee(WriteAndRead(), {MText({72, 700 - 1742.4}, "{\\fHelvetica|b0|i0;p3}"),
                                        MText({72, 100}, "{\\fHelvetica|b0|i0;p0}")}));
}

TEST_F(TextRunsDirect, RunContinuesForTheSameFontObjectWithinLessThan1e8)
{
    const std::string one = "{\\fHelvetica|b0|i0;one}";
    const std::string two = "{\\fHelvetica|b0|i0;two}";
    const std::string four = "{\\fHelvetica|b0|i0;four}";
    Show("one", font1_, {kIdentity, 72, 0});
    // The same font object on the same baseline continues the run, so "two" stands at the end of
    // "one" and not at x 300.
    Show("two", font1_, {kIdentity, 300, 0});             // same line: continues
    Show("three", font1_, {kIdentity, 300, 1e-8});        // 1e-8 away: its own place
    Show("four", font1_, {kIdentity, 500, 1e-8 + 0.9e-8}); // 0.9e-8 away: continues
    // A different font object starts its own MTEXT at its own origin, even though it has the same
    // name and baseline as "four".
    Show("five", font2_, {kIdentity, 400, 1.9e-8});       // another font object of the same name
    const double threeEnd = EndOf("{\\fHelvetica|b0|i0;three}", 300);
    EXPECT_TRUE(AllSee(WriteAndRead(), {MText({72, 0}, one), MText({EndOf(one, 72), 0}, two),
                                        MText({300, 1e-8}, "{\\fHelvetica|b0|i0;three}"),
                                        MText({threeEnd, 1.9e-8}, four),
                                        MText({400, 1.9e-8}, "{\\fHelvetica|b0|i0;five}")}));
}

}  // namespace
