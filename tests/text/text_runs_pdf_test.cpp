// Text of PDF pages through the whole conversion: which strings become MTEXT,
// their contents, position, height and run continuation, read back by the
// three DWG readers.
#include "engine/pdf_to_dwg.h"
#include "kit/text_layout.h"

#include "dwg_readers.h"
#include "scratch_dir.h"
#include "text_pdfs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <string>
#include <vector>

namespace {

using namespace dwg_readers;

class TextRunsPdf : public testing::Test {
protected:
    // Converts the PDF and reads the drawing back; every reader must accept it.
    ReadBack Convert(const MinimalPdf& pdf, const std::string& name = "text")
    {
        const std::string pdfPath = dir_.file(name + ".pdf");
        const std::string dwgPath = dir_.file(name + ".dwg");
        pdf.writeTo(pdfPath);
        EXPECT_EQ(ConvertPdfToDwg(pdfPath.c_str(), dwgPath.c_str()), 1);
        ReadBack back = ReadWithAllReaders(dwgPath);
        EXPECT_TRUE(AllAccept(back));
        return back;
    }

    static void AddPage(MinimalPdf& pdf, const std::string& resources, const std::string& content)
    {
        PdfPage page;
        page.resources = resources;
        page.content = content;
        pdf.addPage(page);
    }

    struct PlacedHeight {
        Point insertion;
        double height;
    };

    // The readers that report text heights saw these at these insertion points.
    static void ExpectHeights(const ReadBack& back, const std::vector<PlacedHeight>& expected)
    {
        for (const char* reader : {kLibreDwg, kLibDxfrw}) {
            const std::vector<Entity> texts = OfType(back.report(reader), "MTEXT");
            for (const PlacedHeight& want : expected) {
                const auto found = std::find_if(texts.begin(), texts.end(), [&](const Entity& text) {
                    return std::fabs(text.insertion.x - want.insertion.x) <= kTolerance &&
                           std::fabs(text.insertion.y - want.insertion.y) <= kTolerance;
                });
                ASSERT_NE(found, texts.end()) << reader << " has no MTEXT at " << want.insertion.x << ", "
                                              << want.insertion.y;
                EXPECT_NEAR(found->height, want.height, kTolerance) << reader;
            }
        }
    }

    ScratchDir dir_;
};

TEST_F(TextRunsPdf, EveryRenderModeButInvisibleGivesOneMText)
{
    MinimalPdf pdf;
    const int font = AddType1Font(pdf, "Helvetica");
    std::string content;
    std::vector<Expected> expected;
    for (int mode = 0; mode <= 7; ++mode) {
        const double y = 700 - 20 * mode;
        const std::string text = "Mode " + std::to_string(mode);
        content += std::to_string(mode) + " Tr " + ShowText("F1", 12, 72, y, "(" + text + ")");
        if (mode != 3)
            expected.push_back(MText({72, y}, "{\\fHelvetica|b0|i0;" + text + "}"));
    }
    AddPage(pdf, FontResources({font}), content);
    EXPECT_TRUE(AllSee(Convert(pdf), expected));
}

TEST_F(TextRunsPdf, NothingIsMadeOfStringsThatShowNothing)
{
    MinimalPdf pdf;
    const int helvetica = AddType1Font(pdf, "Helvetica");
    const int trueType = AddDejaVuTrueTypeFont(pdf, AddDejaVuDescriptor(pdf));
    // A string before any font is set; an empty string; codes that the
    // TrueType font's encoding gives no glyph, which the PostScript leaves
    // out; and one string that is shown.
    AddPage(pdf, FontResources({helvetica, trueType}),
            "BT 72 700 Td (No font) Tj ET\n" + ShowText("F1", 12, 72, 680, "()") +
                ShowText("F2", 12, 72, 660, "<010203>") + ShowText("F2", 12, 72, 640, "(Shown)"));
    EXPECT_TRUE(AllSee(Convert(pdf), {MText({72, 640}, "{\\fDejaVuSans|b0|i0;Shown}")}));
}

TEST_F(TextRunsPdf, CidStringsGiveTheSecondBytePlus29)
{
    MinimalPdf pdf;
    const int font = AddDejaVuCidFont(pdf, AddDejaVuDescriptor(pdf));
    AddPage(pdf, FontResources({font}),
            ShowText("F1", 12, 72, 700, "<00240045>") +          // "Ab"
                ShowText("F1", 12, 72, 680, "<0003000300240003>") +  // blanks, "A", blank
                ShowText("F1", 12, 72, 660, "<00030003>") +          // white space only
                ShowText("F1", 12, 72, 640, "<002400E30045>"));      // 227 ends the text
    const ReadBack back = Convert(pdf);
    EXPECT_TRUE(AllSee(back, {MText({72, 700}, "{\\fDejaVuSans|b0|i0;Ab}"),
                              MText({72, 680}, "{\\fDejaVuSans|b0|i0;A }"),
                              MText({72, 660}, "{\\fDejaVuSans|b0|i0;}"),
                              MText({72, 640}, "{\\fDejaVuSans|b0|i0;A}")}));
    ExpectHeights(back, {{{72, 700}, 12}, {{72, 680}, 12}, {{72, 660}, 12}, {{72, 640}, 12}});
}

TEST_F(TextRunsPdf, FontNamesGiveFamilyBoldAndItalic)
{
    MinimalPdf pdf;
    const std::vector<std::string> names = {"Arial Bold Italic", "Arial,Bold", "Arial-BoldMT",
                                            "ABCDEF+Verdana Bold", ""};
    const std::vector<std::string> codes = {"Arial|b1|i1", "Arial,Bold|b0|i0", "Arial-BoldMT|b0|i0",
                                            "ABCDEF+Verdana|b1|i0", "|b0|i0"};
    std::string resources = "<< /Font <<";
    std::string content;
    std::vector<Expected> expected;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string font = "F" + std::to_string(i + 1);
        resources += " /" + font + " " + ObjectRef(AddType1Font(pdf, names[i]));
        const double y = 700 - 20.0 * i;
        content += ShowText(font, 12, 72, y, "(Name)");
        expected.push_back(MText({72, y}, "{\\f" + codes[i] + ";Name}"));
    }
    AddPage(pdf, resources + " >> >>", content);
    EXPECT_TRUE(AllSee(Convert(pdf), expected));
}

// MTEXT contents are a formatting language; the PDF's backslashes and
// braces are escaped so that the drawing shows them.
TEST_F(TextRunsPdf, BackslashesAndBracesAreShownAsThePdfShowsThem)
{
    MinimalPdf pdf;
    const int font = AddType1Font(pdf, "Helvetica");
    AddPage(pdf, FontResources({font}), ShowText("F1", 12, 72, 700, R"((C:\\Temp a}b {c} \\P))"));
    EXPECT_TRUE(AllSee(Convert(pdf), {MText({72, 700}, R"({\fHelvetica|b0|i0;C:\\Temp a\}b \{c\} \\P})")}));
}

TEST_F(TextRunsPdf, PagesAreStackedDownwards)
{
    MinimalPdf pdf;
    const int font = AddType1Font(pdf, "Helvetica");
    for (int page = 1; page <= 3; ++page)
        AddPage(pdf, FontResources({font}), ShowText("F1", 12, 72, 700, "(Page " + std::to_string(page) + ")"));
    const ReadBack back = Convert(pdf);
    EXPECT_TRUE(AllSee(back, {MText({72, 700}, "{\\fHelvetica|b0|i0;Page 1}"),
                              MText({72, 700 - 871.2}, "{\\fHelvetica|b0|i0;Page 2}"),
                              MText({72, 700 - 1742.4}, "{\\fHelvetica|b0|i0;Page 3}")}));
}

TEST_F(TextRunsPdf, MatrixTranslationReplacesTheCurrentPoint)
{
    MinimalPdf pdf;
    const int font = AddType1Font(pdf, "Helvetica");
    const std::string content =
        "q 1 0 0 1 0.00000001 0 cm " + ShowText("F1", 12, 72, 700, "(A)") + "Q\n" +
        "q 1 0 0 1 0.0000000099 0 cm " + ShowText("F1", 12, 72, 680, "(B)") + "Q\n" +
        "q 1 0 0 1 100 200 cm " + ShowText("F1", 12, 72, 660, "(C)") + "Q\n" +
        // Scaled: the point is not scaled, the height is.
        "q 2 0 0 2 0 0 cm " + ShowText("F1", 10, 72, 300, "(D)") + "Q\n";
    AddPage(pdf, FontResources({font}), content);
    const ReadBack back = Convert(pdf);
    EXPECT_TRUE(AllSee(back, {MText({1e-8, 700}, "{\\fHelvetica|b0|i0;A}"),
                              MText({72, 680}, "{\\fHelvetica|b0|i0;B}"),
                              MText({100, 200}, "{\\fHelvetica|b0|i0;C}"),
                              MText({72, 300}, "{\\fHelvetica|b0|i0;D}")}));
    ExpectHeights(back, {{{1e-8, 700}, 12}, {{72, 680}, 12}, {{100, 200}, 12}, {{72, 300}, 20}});
}

TEST_F(TextRunsPdf, StringsOfOneFontOnOneLineContinueTheRun)
{
    MinimalPdf pdf;
    const int first = AddType1Font(pdf, "Helvetica");
    const int second = AddType1Font(pdf, "Helvetica");  // same name, another font
    const std::string content =
        "BT /F1 10 Tf 72 500 Td (Hello) Tj (World) Tj /F2 10 Tf (Other) Tj ET\n"
        // Lines moved by less than 1e-8 continue; by 2e-8 they do not.
        "BT /F1 10 Tf 72 400 Td (A) Tj 0 0.000000005 Td (B) Tj 0 0.00000002 Td (C) Tj ET\n";
    AddPage(pdf, FontResources({first, second}), content);
    const ReadBack back = Convert(pdf);
    const double helloEnd = 72 + MeasureMTextWidth("{\\fHelvetica|b0|i0;Hello}", 10);
    // "Other" stands where the PDF puts it: after the PDF widths of Helvetica's
    // "Hello" (22.78) and "World" (26.11).
    EXPECT_TRUE(AllSee(back, {MText({72, 500}, "{\\fHelvetica|b0|i0;Hello}"),
                              MText({helloEnd, 500}, "{\\fHelvetica|b0|i0;World}"),
                              MText({72 + 22.78 + 26.11, 500}, "{\\fHelvetica|b0|i0;Other}"),
                              MText({72, 400}, "{\\fHelvetica|b0|i0;A}"),
                              MText({72 + MeasureMTextWidth("{\\fHelvetica|b0|i0;A}", 10), 400},
                                    "{\\fHelvetica|b0|i0;B}"),
                              MText({72, 400}, "{\\fHelvetica|b0|i0;C}")}));
}

TEST_F(TextRunsPdf, NewFileNeverContinuesTheRunOfTheFileBefore)
{
    MinimalPdf pdf;
    const int font = AddType1Font(pdf, "Helvetica");
    AddPage(pdf, FontResources({font}), ShowText("F1", 12, 72, 700, "(Again)"));
    Convert(pdf, "first");
    EXPECT_TRUE(AllSee(Convert(pdf, "second"), {MText({72, 700}, "{\\fHelvetica|b0|i0;Again}")}));
}

}  // namespace
