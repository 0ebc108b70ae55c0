// Text of PDF pages through the whole conversion: which strings become MTEXT,
// their contents, colour, place, height and direction, read back by the
// three DWG readers and set against where pdfminer sees the glyphs.
#include "engine/pdf_to_dwg.h"

#include "dwg_readers.h"
#include "file_bytes.h"
#include "page_glyphs.h"
#include "run_program.h"
#include "scratch_dir.h"
#include "text_pdfs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace dwg_readers;

class TextRunsPdf : public testing::Test {
protected:
    // Converts the PDF and reads the drawing back; every reader must accept it.
    ReadBack Convert(const MinimalPdf& pdf, const std::string& name = "text")
    {
        pdf.writeTo(dir_.file(name + ".pdf"));
        return ConvertFile(dir_.file(name + ".pdf"));
    }

    ReadBack ConvertFile(const std::string& pdfPath)
    {
        const std::string dwgPath = pdfPath.substr(0, pdfPath.rfind('.')) + ".dwg";
        EXPECT_EQ(ConvertPdfToDwg(pdfPath.c_str(), dwgPath.c_str()), 1);
        ReadBack back = ReadWithAllReaders(dwgPath);
        EXPECT_TRUE(AllAccept(back));
        return back;
    }

    static void AddPage(MinimalPdf& pdf, const std::string& resources, const std::string& content, int rotate = 0)
    {
        PdfPage page;
        page.resources = resources;
        page.content = content;
        page.rotate = rotate;
        pdf.addPage(page);
    }

    // Every MTEXT that the readers which report height and direction saw
    // starts at a glyph the page shows, within `tolerance`; there are
    // `count` of them.
    static void ExpectEveryStringWhereThePageShowsIt(const ReadBack& back,
                                                     const std::vector<pdf_reference::Glyph>& glyphs, size_t count,
                                                     double tolerance)
    {
        for (const char* reader : {kLibreDwg, kLibDxfrw}) {
            const std::vector<Entity> texts = OfType(back.report(reader), "MTEXT");
            EXPECT_EQ(texts.size(), count) << reader;
            for (const Entity& text : texts)
                EXPECT_TRUE(StartsAtAGlyph(text, glyphs, tolerance)) << reader;
        }
        EXPECT_EQ(OfType(back.report(kGdal), "MTEXT").size(), count);
    }

    ScratchDir dir_;
};

// Text is painted with the fill colour unless it is only stroked.
TEST_F(TextRunsPdf, EveryRenderModeButInvisibleGivesOneMTextInThePaintedColour)
{
    MinimalPdf pdf;
    const int font = AddType1Font(pdf, "Helvetica");
    std::string content = "0 0 1 RG 1 0 0 rg\n";
    std::vector<Expected> expected;
    constexpr int kRed = 1, kBlue = 5;
    for (int mode = 0; mode <= 7; ++mode) {
        const double y = 700 - 20 * mode;
        const std::string text = "Mode " + std::to_string(mode);
        content += std::to_string(mode) + " Tr " + ShowText("F1", 12, 72, y, "(" + text + ")");
        const bool strokedOnly = mode == 1 || mode == 5;
        if (mode != 3)
            expected.push_back(MText({72, y}, "{\\fHelvetica|b0|i0;" + text + "}", strokedOnly ? kBlue : kRed));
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
    // TrueType font's encoding maps to no text; and one string that is shown.
    AddPage(pdf, FontResources({helvetica, trueType}),
            "BT 72 700 Td (No font) Tj ET\n" + ShowText("F1", 12, 72, 680, "()") +
                ShowText("F2", 12, 72, 660, "<010203>") + ShowText("F2", 12, 72, 640, "(Shown)"));
    EXPECT_TRUE(AllSee(Convert(pdf), {MText({72, 640}, "{\\fDejaVuSans|b0|i0;Shown}")}));
}

// A composite font's codes are glyph numbers; its ToUnicode map gives their
// text, which the drawing holds in its code page or as Unicode escapes.
TEST_F(TextRunsPdf, CidFontTextIsWhatItsToUnicodeMapSays)
{
    MinimalPdf pdf;
    const int font = AddDejaVuCidFont(pdf, AddDejaVuDescriptor(pdf),
                                      {{"03B4", "041F"}, {"03D5", "0440"}, {"03CD", "0438"}, {"03C7", "0432"},
                                       {"03CA", "0435"}, {"03D7", "0442"}, {"0003", "0020"}, {"0024", "0041"},
                                       {"13B2", "00660069"},  // the "fi" ligature, two characters
                                       {"0C9D", "2212"}, {"033E", "D835DEC0"},  // a character beyond U+FFFF
                                       {"0001", "0009"}});                      // a control character
    AddPage(pdf, FontResources({font}),
            ShowText("F1", 12, 72, 700, "<03B403D503CD03C703CA03D7>") +    // Privet
                ShowText("F1", 12, 72, 680, "<00240003000113B200030C9D0003033E>") +
                ShowText("F1", 12, 72, 660, "<0001>"));  // nothing but a control character
    const ReadBack back = Convert(pdf);
    // GDAL gives the contents as stored; libredwg-web reads the escapes.
    EXPECT_TRUE(Sees(back.report(kGdal),
                     {MText({72, 700}, R"({\fDejaVuSans|b0|i0;\U+041F\U+0440\U+0438\U+0432\U+0435\U+0442})"),
                      MText({72, 680}, R"({\fDejaVuSans|b0|i0;A fi \U+2212 \U+D835\U+DEC0})")}));
    EXPECT_TRUE(Sees(back.report(kLibreDwg), {MText({72, 700}, "{\\fDejaVuSans|b0|i0;\u041F\u0440\u0438\u0432\u0435\u0442}"),
                                              MText({72, 680}, "{\\fDejaVuSans|b0|i0;A fi \u2212 \U0001D6C0}")}));
}

// A ToUnicode map that gives separators and format characters, as some
// programs map their spaces and hyphens: the separators are spaces in the
// drawing, the format characters are not there.
TEST_F(TextRunsPdf, SeparatorsAreSpacesAndFormatCharactersAreLeftOut)
{
    MinimalPdf pdf;
    const int font = AddDejaVuCidFont(pdf, AddDejaVuDescriptor(pdf),
                                      {{"0024", "0041"}, {"0025", "0042"}, {"0003", "2028"}, {"0004", "2029"},
                                       {"0005", "00A0"}, {"0006", "00AD"}, {"0007", "200B"}});
    AddPage(pdf, FontResources({font}), ShowText("F1", 12, 72, 700, "<0024000300250004002400050025>") +
                                            ShowText("F1", 12, 72, 680, "<0024000600250007>"));
    const std::string pdfPath = dir_.file("separators.pdf");
    pdf.writeTo(pdfPath);
    std::u32string shown;
    for (const pdf_reference::Glyph& glyph : PageGlyphs(pdfPath))
        shown += glyph.text;
    ASSERT_EQ(shown, U"A\u2028B\u2029A\u00A0BA\u00ADB\u200B") << "as pdfminer reads the page";
    EXPECT_TRUE(AllSee(ConvertFile(pdfPath), {MText({72, 700}, "{\\fDejaVuSans|b0|i0;A B A B}"),
                                              MText({72, 680}, "{\\fDejaVuSans|b0|i0;AB}")}));
}

TEST_F(TextRunsPdf, FontNamesGiveFamilyBoldAndItalic)
{
    MinimalPdf pdf;
    const std::vector<std::string> names = {"Arial Bold Italic", "Arial,Bold", "Arial-BoldMT",
                                            "ABCDEF+Verdana Bold", ""};
    // A subset tag is no part of the family's name.
    const std::vector<std::string> codes = {"Arial|b1|i1", "Arial,Bold|b0|i0", "Arial-BoldMT|b0|i0",
                                            "Verdana|b1|i0", "|b0|i0"};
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

// Every string starts at its own origin, taken through the text matrix and
// the current matrix, whatever came before it on its line; it is as high as
// its transformed font size and runs along its baseline.
TEST_F(TextRunsPdf, StringsStartWhereThePageShowsThem)
{
    MinimalPdf pdf;
    const int font = AddType1Font(pdf, "Helvetica");
    const std::string resources = FontResources({font});
    AddPage(pdf, resources,
            "BT /F1 12 Tf 72 720 Td (Plain) Tj ET\n"
            "q 1 0 0 1 100 200 cm BT /F1 12 Tf 1 0 0 1 50 400 Tm (Translated) Tj ET Q\n"
            "q 2 0 0 2 10 10 cm BT /F1 9 Tf 30 250 Td (Scaled) Tj ET Q\n"
            "BT /F1 12 Tf 0.866025 0.5 -0.5 0.866025 300 300 Tm (Thirty degrees) Tj ET\n"
            "q 0 1 -1 0 500 100 cm BT /F1 12 Tf 0 0 Td (Upward) Tj ET Q\n"
            "BT /F1 12 Tf 72 460 Td 5 Ts (Raised) Tj 0 Ts ET\n"
            "BT /F1 12 Tf 72 420 Td (Hello) Tj (World) Tj [(Ke) 250 (rned)] TJ ET\n"
            "BT /F1 12 Tf 50 Tz 72 380 Td (Half) Tj (Wide) Tj 100 Tz ET\n"
            "BT /F1 12 Tf 10 Tw 72 340 Td (a b ) Tj (c) Tj 0 Tw ET\n"
            "q 1 0 0.5 1 0 0 cm BT /F1 12 Tf 72 300 Td (Skewed) Tj ET Q\n");
    AddPage(pdf, resources, "BT /F1 12 Tf 72 700 Td (Second page) Tj ET\n");
    for (int rotate : {90, 180, 270})
        AddPage(pdf, resources,
                "BT /F1 12 Tf 72 700 Td (Turned page) Tj ET\n"
                "BT /F1 12 Tf 0 1 -1 0 300 200 Tm (Turned text) Tj ET\n",
                rotate);
    pdf.writeTo(dir_.file("placed.pdf"));
    const ReadBack back = ConvertFile(dir_.file("placed.pdf"));
    ExpectEveryStringWhereThePageShowsIt(back, PageGlyphs(dir_.file("placed.pdf")), 22, 1e-3);
}

// A string that cannot be drawn, of size 0 or placed beyond the finite,
// gives no MTEXT; the page's other strings convert, also those of the same
// font on the same line after it, and so does the file.
TEST_F(TextRunsPdf, StringsOfNoSizeOrNoPlaceAreLeftOutAndThePageGoesOn)
{
    MinimalPdf pdf;
    const int font = AddType1Font(pdf, "Helvetica");
    std::string wide, huge;  // x scaled by 1e300; both axes by 1e330
    for (int i = 0; i < 10; ++i)
        wide += "1000000000000000000000000000000 0 0 1 0 0 cm ";
    for (int i = 0; i < 11; ++i)
        huge += "1000000000000000000000000000000 0 0 1000000000000000000000000000000 0 0 cm ";
    AddPage(pdf, FontResources({font}),
            ShowText("F1", 12, 72, 700, "(Before)") + ShowText("F1", 0, 72, 650, "(Zero)") + "q " + wide +
                "BT /F1 12 Tf 1000000000 500 Td (Beyond) Tj ET\n" + "Q q " + huge +
                ShowText("F1", 12, 0, 0, "(Infinite)") + "Q\n" + ShowText("F1", 12, 300, 500, "(Later)") +
                ShowText("F1", 12, 72, 600, "(After)"));
    EXPECT_TRUE(AllSee(Convert(pdf), {MText({72, 700}, "{\\fHelvetica|b0|i0;Before}"),
                                      MText({300, 500}, "{\\fHelvetica|b0|i0;Later}"),
                                      MText({72, 600}, "{\\fHelvetica|b0|i0;After}")}));
}

// Type 3 glyphs, each a square filling one em of its font, as programs
// write them: with a font matrix a tenth of the usual one and a font size
// ten times as large; the usual matrix, also with a font box far too small;
// and a bitmap font's 100 units to the em. Each MTEXT is as tall as the
// square the PDF library renders, standing on its lower-left corner.
TEST_F(TextRunsPdf, Type3TextIsAsTallAsItsGlyphs)
{
    struct Type3Case {
        const char* matrixScale;
        int em;           // glyph units
        double size;      // Tf
        const char* box;  // the font box; empty: the em square
    };
    const Type3Case cases[] = {
        {"0.0001", 1000, 299, ""}, {"0.001", 1000, 18, ""}, {"0.001", 1000, 18, "0 0 1 1"}, {"0.01", 100, 24, ""}};
    MinimalPdf pdf;
    std::string resources = "<< /Font <<";
    std::string content;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Type3Case& c = cases[i];
        const std::string em = std::to_string(c.em);
        const int glyph = pdf.addStream("", em + " 0 0 0 " + em + " " + em + " d1 0 0 " + em + " " + em + " re f\n");
        const std::string box = *c.box ? c.box : "0 0 " + em + " " + em;
        const int font = pdf.addObject("<< /Type /Font /Subtype /Type3 /FontBBox [" + box +
                                       "] /FontMatrix [" + c.matrixScale + " 0 0 " + c.matrixScale +
                                       " 0 0] /CharProcs << /a " + ObjectRef(glyph) +
                                       " >> /Encoding << /Type /Encoding /Differences [97 /a] >> /FirstChar 97 "
                                       "/LastChar 97 /Widths [" + em + "] /Resources << >> >>");
        resources += " /T" + std::to_string(i) + " " + ObjectRef(font);
        content += ShowText("T" + std::to_string(i), c.size, 50 + 130.0 * i, 500, "(a)");
    }
    AddPage(pdf, resources + " >> >>", content);
    const std::string pdfPath = dir_.file("type3.pdf");
    pdf.writeTo(pdfPath);
    const pdf_reference::RenderedPage rendered = pdf_reference::RenderWithPoppler(pdfPath, 1);
    ASSERT_FALSE(rendered.grey.empty());
    const ReadBack back = ConvertFile(pdfPath);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const double x = 50 + 130.0 * i;
        // The square as rendered, right of the string's origin.
        double bottom = INFINITY, top = -INFINITY, left = INFINITY;
        for (int y = 0; y < rendered.height; ++y) {
            for (int column = static_cast<int>(x) - 5; column < static_cast<int>(x) + 120; ++column) {
                if (rendered.at(column + 0.5, y + 0.5) < 128) {
                    bottom = std::min<double>(bottom, y);
                    top = std::max<double>(top, y + 1);
                    left = std::min<double>(left, column);
                }
            }
        }
        ASSERT_LT(bottom, top) << "the PDF library shows no glyph";
        for (const char* reader : {kLibreDwg, kLibDxfrw}) {
            SCOPED_TRACE(reader);
            const std::vector<Entity> texts = OfType(back.report(reader), "MTEXT");
            const auto text = std::find_if(texts.begin(), texts.end(),
                                           [&](const Entity& e) { return std::fabs(e.insertion.x - x) < 1; });
            ASSERT_NE(text, texts.end());
            EXPECT_NEAR(text->height, top - bottom, 1.5);
            EXPECT_NEAR(text->insertion.x, left, 1.5);
            EXPECT_NEAR(text->insertion.y, bottom, 1.5);
        }
    }
}

// Labels of a graph drawn by graphviz (its PDF written by cairo, with
// subset fonts and ToUnicode maps), one graph turned on its page.
TEST_F(TextRunsPdf, GraphLabelsStartWhereThePageShowsThem)
{
    const std::string pdfPath = dir_.file("graph.pdf");
    const std::string dot = WriteFile(dir_, "graph.dot", "digraph G { rotate=90; node [shape=box];"
                        " a [label=\"Pump station\"]; b [label=\"Valve V-12 {open}\"]; c [label=\"Tank\"];"
                        " a -> b [label=\"flow 3.5 l/s\"]; b -> c [label=\"Ø 40\"]; }");
    const ProgramOutput made = RunProgram({"dot", "-Tpdf", dot, "-o", pdfPath});
    ASSERT_EQ(made.exitStatus, 0) << made.err;
    const ReadBack back = ConvertFile(pdfPath);
    const std::vector<pdf_reference::Glyph> glyphs = PageGlyphs(pdfPath);
    ASSERT_FALSE(glyphs.empty());
    for (const char* reader : {kLibreDwg, kLibDxfrw}) {
        const std::vector<Entity> texts = OfType(back.report(reader), "MTEXT");
        EXPECT_GE(texts.size(), 5u) << reader;
        for (const Entity& text : texts)
            EXPECT_TRUE(StartsAtAGlyph(text, glyphs, text.height / 2)) << reader;
    }
}

}  // namespace
