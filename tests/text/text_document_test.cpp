// A text-heavy document through the whole conversion: every word that the
// PDF library's own text extraction finds on a page stands, in the drawing,
// inside an MTEXT where the PDF shows it, each string of the page one MTEXT
// at the string's own origin.
#include "engine/pdf_to_dwg.h"
#include "kit/text_layout.h"

#include "dwg_readers.h"
#include "run_program.h"
#include "scratch_dir.h"
#include "text_pdfs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

namespace {

using namespace dwg_readers;

constexpr double kPageHeight = 792;
// How far a word may stand from where the PDF shows it: within a string,
// the PDF's widths are the faces' advances rounded to thousandths of an em.
constexpr double kWordTolerance = 0.1;

// A word as pdftotext finds it: page from 1, box with y from the page top.
struct PdfWord {
    int page = 0;
    double xMin = 0, yMin = 0, yMax = 0;
    std::string text;  // UTF-8
};

std::string UnescapeHtml(std::string text)
{
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, character] : entities)
        for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, std::strlen(entity), character);
    return text;
}

std::vector<PdfWord> PdfWords(const std::string& pdfPath)
{
    const ProgramOutput result = RunProgram({"pdftotext", "-bbox", pdfPath, "-"});
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    std::vector<PdfWord> words;
    const std::regex pageOrWord(
        R"re(<page |<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="[-0-9.]+" yMax="([-0-9.]+)">([^<]*)</word>)re");
    int page = 0;
    for (std::sregex_iterator it(result.out.begin(), result.out.end(), pageOrWord), end; it != end; ++it) {
        if ((*it)[1].length() == 0) {
            ++page;
            continue;
        }
        words.push_back({page, std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), UnescapeHtml((*it)[4])});
    }
    return words;
}

// An MTEXT as the readers report it, with its text as shown.
struct TextRun {
    std::string contents;
    std::string text;                // 8-bit, as the PDF's string gives it
    std::vector<size_t> charStarts;  // where each character of text begins in contents
    double x = 0, y = 0, height = 0;

    // The width of the first `count` characters, laid out as the whole run is.
    double widthBefore(size_t count) const
    {
        return MeasureMTextWidth(contents.substr(0, charStarts[count]) + "}", height);
    }
};

// The readers give texts in UTF-8; the drawing holds them in code page 1252,
// of which the document uses only the Latin-1 letters.
std::string Utf8ToLatin1(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0xC0 && i + 1 < text.size())
            out += static_cast<char>(((c & 0x1F) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F));
        else
            out += static_cast<char>(c);
    }
    return out;
}

TextRun RunOf(const Entity& mtext)
{
    TextRun run{Utf8ToLatin1(mtext.text), "", {}, mtext.insertion.x, mtext.insertion.y, mtext.height};
    size_t i = run.contents.find(';') + 1;
    for (; i + 1 < run.contents.size(); ++i) {
        run.charStarts.push_back(i);
        if (run.contents[i] == '\\')
            ++i;
        run.text += run.contents[i];
    }
    run.charStarts.push_back(i);
    return run;
}

std::string Latin1ToUtf8(const std::string& text)
{
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Where the word stands in one of the runs of its page, if it does.
::testing::AssertionResult StandsInARun(const PdfWord& word, const std::vector<TextRun>& runs)
{
    const double offset = (word.page - 1) * kPageHeight * 1.1;
    double nearest = INFINITY;
    for (const TextRun& run : runs) {
        const double baselineFromTop = kPageHeight - (run.y + offset);
        if (baselineFromTop < word.yMin || baselineFromTop > word.yMax)
            continue;
        const std::string shown = Latin1ToUtf8(run.text);
        for (size_t at = shown.find(word.text); at != std::string::npos; at = shown.find(word.text, at + 1)) {
            // The same offset in the 8-bit text: count the UTF-8 lead bytes.
            size_t characters = 0;
            for (size_t i = 0; i < at; ++i)
                characters += (static_cast<unsigned char>(shown[i]) & 0xC0) != 0x80;
            const double x = run.x + run.widthBefore(characters);
            if (std::fabs(x - word.xMin) <= kWordTolerance)
                return ::testing::AssertionSuccess();
            nearest = std::min(nearest, std::fabs(x - word.xMin));
        }
    }
    return ::testing::AssertionFailure() << "\"" << word.text << "\" of page " << word.page << " at x " << word.xMin
                                         << " stands in no run there (nearest " << nearest << " away)";
}

TEST(TextDocument, EveryWordStandsWhereThePdfShowsIt)
{
    ScratchDir dir;
    const std::string pdfPath = dir.file("document.pdf");
    const std::string dwgPath = dir.file("document.dwg");
    TextDocumentPdf().writeTo(pdfPath);
    ASSERT_EQ(ConvertPdfToDwg(pdfPath.c_str(), dwgPath.c_str()), 1);
    const ReadBack back = ReadWithAllReaders(dwgPath);
    ASSERT_TRUE(AllAccept(back));

    const std::vector<PdfWord> words = PdfWords(pdfPath);
    ASSERT_GT(words.size(), 1000u);
    const size_t mtextCount = OfType(back.report(kLibreDwg), "MTEXT").size();
    for (const char* reader : {kLibreDwg, kLibDxfrw}) {
        std::vector<TextRun> runs;
        for (const Entity& mtext : OfType(back.report(reader), "MTEXT"))
            runs.push_back(RunOf(mtext));
        EXPECT_EQ(runs.size(), mtextCount) << reader;
        for (const PdfWord& word : words)
            EXPECT_TRUE(StandsInARun(word, runs)) << reader;
    }
    EXPECT_EQ(OfType(back.report(kGdal), "MTEXT").size(), mtextCount);
}

}  // namespace
