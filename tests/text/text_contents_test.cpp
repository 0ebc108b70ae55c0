// The MTEXT contents made of a font name and the Unicode text of a string.
#include "engine/text_runs.h"

#include <gtest/gtest.h>

#include <string>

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
                    ContentsCase{"ABCDEF+Verdana Bold", U"x", R"({\fABCDEF+Verdana|b1|i0;x})"},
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
    testing::Values(ContentsCase{"F", U"caf\u00E9 \u00A0\u00FF", "{\\fF|b0|i0;caf\xE9 \xA0\xFF}"},
                    ContentsCase{"F", U"\u20AC\u2013\u201C\u0178", "{\\fF|b0|i0;\x80\x96\x93\x9F}"},
                    ContentsCase{"F", U"\u041F\u0440\u0438", R"({\fF|b0|i0;\U+041F\U+0440\U+0438})"},
                    ContentsCase{"F", U"x\u2212y \uFB01", R"({\fF|b0|i0;x\U+2212y \U+FB01})"},
                    ContentsCase{"F", U"\U0001D465!", R"({\fF|b0|i0;\U+D835\U+DC65!})"},
                    ContentsCase{"F", U"a\u0000b\u0009c\u001Fd\u007Fe\u0081f\u009Fg"s, R"({\fF|b0|i0;abcdefg})"}),
    case_names::ByField<&ContentsCase::contents>());

TEST(ShowableCharacters, AreThoseThatAreNeitherControlsNorSurrogates)
{
    for (char32_t c : {U'\0', U'\t', U'\n', U'\x1F', U'\x7F', U'\x80', U'\x9F', char32_t(0xD800), char32_t(0xDFFF),
                       char32_t(0x110000)})
        EXPECT_FALSE(IsShowableCharacter(c)) << std::hex << static_cast<unsigned>(c);
    for (char32_t c : {U' ', U'~', U'\xA0', U'\u20AC', U'\uFFFD', U'\U0001D465', U'\U0010FFFF'})
        EXPECT_TRUE(IsShowableCharacter(c)) << std::hex << static_cast<unsigned>(c);
}

}  // namespace
