// The MTEXT contents made of a font name and the Unicode text of a string.
#include "engine/text_runs.h"

#include "run_program.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "case_names.h"

namespace {

using namespace std::string_literals;

struct ContentsCase {
    std::string fontName;
    std::u32string text;
    std::string contents;
};

class MTextContentsTest : public testing::TestWithParam<ContentsCase> {};

TEST_P(MTextContentsTest, FormatsFontFlagsAndText)
{
    EXPECT_EQ(MTextContents(GetParam().fontName, GetParam().text), GetParam().contents);
}

void PrintTo(const ContentsCase& c, std::ostream* out)
{
    *out << case_names::Quoted(c.fontName) << " gives " << case_names::Quoted(c.contents);
}

INSTANTIATE_TEST_SUITE_P(
    FontNames, MTextContentsTest,
    testing::Values(ContentsCase{"Arial Bold Italic", U"x", R"({\fArial|b1|i1;x})"},
                    ContentsCase{"Arial Italic Bold Bold", U"x", R"({\fArial|b1|i1;x})"},
                    ContentsCase{"Arial,Bold", U"x", R"({\fArial,Bold|b0|i0;x})"},
                    ContentsCase{"Arial-BoldMT", U"x", R"({\fArial-BoldMT|b0|i0;x})"},
                    ContentsCase{"Arial bold", U"x", R"({\fArial bold|b0|i0;x})"},
                    ContentsCase{"ABCDEF+Verdana Bold", U"x", R"({\fVerdana|b1|i0;x})"},
                    ContentsCase{"NRLOQB+LiberationSerif", U"x", R"({\fLiberationSerif|b0|i0;x})"},
                    ContentsCase{"ABCDE+Verdana", U"x", R"({\fABCDE+Verdana|b0|i0;x})"},
                    ContentsCase{"AbCDEF+Verdana", U"x", R"({\fAbCDEF+Verdana|b0|i0;x})"},
                    ContentsCase{"Verdana+ABCDEF", U"x", R"({\fVerdana+ABCDEF|b0|i0;x})"},
                    ContentsCase{"", U"x", R"({\f|b0|i0;x})"},
                    ContentsCase{"Times-Roman", U"", R"({\fTimes-Roman|b0|i0;})"}),
    case_names::ByField<&ContentsCase::contents>());

// MTEXT contents are a formatting language: what would be read as a code
// is escaped in the text and dropped from the font name, so the drawing
// shows the text the PDF shows.
INSTANTIATE_TEST_SUITE_P(
    FormattingCharacters, MTextContentsTest,
    testing::Values(ContentsCase{"Arial", UR"(C:\Temp)", R"({\fArial|b0|i0;C:\\Temp})"},
                    ContentsCase{"Arial", U"a}b{c", R"({\fArial|b0|i0;a\}b\{c})"},
                    ContentsCase{"Arial", UR"(line\Pbreak)", R"({\fArial|b0|i0;line\\Pbreak})"},
                    ContentsCase{"Arial", U"a;b|c", R"({\fArial|b0|i0;a;b|c})"},
                    ContentsCase{R"(A;B|C\D{E}F Bold)", U"x", R"({\fABCDEF|b1|i0;x})"}),
    case_names::ByField<&ContentsCase::contents>());

// The drawing's code page is Windows 1252: what it holds is written as its
// byte, anything else as UTF-16 units; control characters never reach the
// drawing.
INSTANTIATE_TEST_SUITE_P(
    CodePage, MTextContentsTest,
    testing::Values(ContentsCase{"F", U"caf\u00E9 \u00FF", "{\\fF|b0|i0;caf\xE9 \xFF}"},
                    ContentsCase{"F", U"\u20AC\u2013\u201C\u0178", "{\\fF|b0|i0;\x80\x96\x93\x9F}"},
                    ContentsCase{"F", U"\u041F\u0440\u0438", R"({\fF|b0|i0;\U+041F\U+0440\U+0438})"},
                    ContentsCase{"F", U"x\u2212y \uFB01", R"({\fF|b0|i0;x\U+2212y \U+FB01})"},
                    ContentsCase{"F", U"\U0001D465!", R"({\fF|b0|i0;\U+D835\U+DC65!})"},
                    ContentsCase{"F", U"a\u0000b\u0009c\u001Fd\u007Fe\u0081f\u009Fg"s, R"({\fF|b0|i0;abcdefg})"}),
    case_names::ByField<&ContentsCase::contents>());

// Separators and format characters as Unicode's own database (Python's)
// classes them: separators become spaces, and the drawing sees nothing of
// format characters, nor of controls and surrogates.
TEST(ShownCharacters, ControlsSurrogatesAndFormatsAreDroppedAndSeparatorsAreSpaces)
{
    // Python prints the category of every character its Unicode database
    // assigns, one range of a category a line.
    const dwg_readers::ProgramOutput classes = dwg_readers::RunProgram(
        {"/usr/bin/python3", "-c",
         "import unicodedata as u\n"
         "last = None\n"
         "for c in range(0x110000):\n"
         "    k = u.category(chr(c))\n"
         "    if k != last: print('%x %s' % (c, k)); last = k\n"});
    ASSERT_EQ(classes.exitStatus, 0) << classes.err;
    std::istringstream lines(classes.out);
    std::vector<std::pair<char32_t, std::string>> starts;
    std::string start, category;
    while (lines >> start >> category)
        starts.emplace_back(static_cast<char32_t>(std::stoul(start, nullptr, 16)), category);
    ASSERT_GT(starts.size(), 1000u);
    starts.emplace_back(0x110000, "beyond");
    int wrong = 0;
    for (size_t i = 0; i + 1 < starts.size(); ++i) {
        const std::string& kind = starts[i].second;
        if (kind == "Cn")
            continue;  // not assigned in Python's version of Unicode
        for (char32_t c = starts[i].first; c < starts[i + 1].first; ++c) {
            const char32_t expected = kind == "Cc" || kind == "Cs" || kind == "Cf" ? 0 : kind[0] == 'Z' ? U' ' : c;
            if (ShownCharacter(c) != expected && ++wrong <= 10)
                ADD_FAILURE() << std::hex << static_cast<unsigned>(c) << " (" << kind << ") gives "
                              << static_cast<unsigned>(ShownCharacter(c));
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(ShownCharacter(0x110000), 0u);
}

}  // namespace
