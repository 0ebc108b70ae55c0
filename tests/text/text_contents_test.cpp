// The text of a PostScript string and the MTEXT contents made of it.
#include "engine/text_runs.h"

#include <gtest/gtest.h>

#include <string>

#include "case_names.h"

namespace {

using namespace std::string_literals;

struct StringCase {
    std::string psString;
    bool cidFont;
    std::string text;
};

class TextOfPostScriptStringTest : public testing::TestWithParam<StringCase> {};

TEST_P(TextOfPostScriptStringTest, GivesTheShownText)
{
    EXPECT_EQ(TextOfPostScriptString(GetParam().psString, GetParam().cidFont), GetParam().text);
}

void PrintTo(const StringCase& c, std::ostream* out)
{
    *out << case_names::Quoted(c.psString) << (c.cidFont ? " (CID)" : "") << " shows " << case_names::Quoted(c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextOfPostScriptStringTest,
    testing::Values(
        // CID: the second byte of each pair plus 29.
        StringCase{"\x00\x24\x00\x45"s, true, "Ab"},
        StringCase{"\x01\x24\x7F\x45"s, true, "Ab"},
        // An odd trailing byte is ignored; a single byte is the text itself.
        StringCase{"\x00\x24\x00\x45\x00"s, true, "Ab"},
        StringCase{"\x41"s, true, "A"},
        // Second byte 3 is a blank: leading ones vanish, inner and trailing stay.
        StringCase{"\x00\x03\x00\x03\x00\x24\x00\x03\x00\x45\x00\x03"s, true, "A b "},
        // Every white-space character is removed at the start.
        StringCase{"\x00\xEC\x00\xED\x00\xEE\x00\xEF\x00\xF0\x00\x03\x00\x24"s, true, "A"},
        StringCase{"\x00\x03\x00\x03"s, true, ""},
        // Second byte 227 gives 0, which ends the text; sums wrap at 256.
        StringCase{"\x00\x24\x00\xE3\x00\x45"s, true, "A"},
        StringCase{"\x00\xE4"s, true, "\x01"},
        // 8-bit: the string itself up to its first 0; no white space removed.
        StringCase{" Hello "s, false, " Hello "},
        StringCase{"He\0llo"s, false, "He"},
        StringCase{"\x00\x24"s, false, ""}),
    case_names::ByField<&StringCase::text>());

struct ContentsCase {
    std::string fontName;
    std::string text;
    std::string contents;
};

class MTextContentsTest : public testing::TestWithParam<ContentsCase> {};

TEST_P(MTextContentsTest, FormatsFontFlagsAndText)
{
    EXPECT_EQ(MTextContents(GetParam().fontName, GetParam().text), GetParam().contents);
}

void PrintTo(const ContentsCase& c, std::ostream* out)
{
    *out << case_names::Quoted(c.fontName) << ", " << case_names::Quoted(c.text);
}

INSTANTIATE_TEST_SUITE_P(
    FontNames, MTextContentsTest,
    testing::Values(ContentsCase{"Arial Bold Italic", "x", R"({\fArial|b1|i1;x})"},
                    ContentsCase{"Arial Italic Bold Bold", "x", R"({\fArial|b1|i1;x})"},
                    ContentsCase{"Arial,Bold", "x", R"({\fArial,Bold|b0|i0;x})"},
                    ContentsCase{"Arial-BoldMT", "x", R"({\fArial-BoldMT|b0|i0;x})"},
                    ContentsCase{"Arial bold", "x", R"({\fArial bold|b0|i0;x})"},
                    ContentsCase{"ABCDEF+Verdana Bold", "x", R"({\fABCDEF+Verdana|b1|i0;x})"},
                    ContentsCase{"", "x", R"({\f|b0|i0;x})"},
                    ContentsCase{"Times-Roman", "", R"({\fTimes-Roman|b0|i0;})"}),
    case_names::ByField<&ContentsCase::fontName>());

// MTEXT contents are a formatting language: what would be read as a code
// is escaped in the text and dropped from the font name, so the drawing
// shows the text the PDF shows.
INSTANTIATE_TEST_SUITE_P(
    FormattingCharacters, MTextContentsTest,
    testing::Values(ContentsCase{"Arial", R"(C:\Temp)", R"({\fArial|b0|i0;C:\\Temp})"},
                    ContentsCase{"Arial", "a}b{c", R"({\fArial|b0|i0;a\}b\{c})"},
                    ContentsCase{"Arial", R"(line\Pbreak)", R"({\fArial|b0|i0;line\\Pbreak})"},
                    ContentsCase{"Arial", "a;b|c", R"({\fArial|b0|i0;a;b|c})"},
                    ContentsCase{R"(A;B|C\D{E}F Bold)", "x", R"({\fABCDEF|b1|i0;x})"}),
    case_names::ByField<&ContentsCase::text>());

}  // namespace
