// The MTEXT layout width: faces, styles, formatting codes and escapes.
// Expected values are the advances of the DejaVu faces in font units
// (2048 to the em), so at a text height of 2048 a width is their sum.
#include "kit/text_layout.h"

#include "kit/code_page_1252.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <string>

#include "case_names.h"

namespace {

constexpr double kEm = 2048;

// Regular DejaVu Sans: H 1540, e 1260, l 569, o 1253, j 569, space 651,
// backslash and colon 690, braces and digits 1303, C 1430, T 1251, m 1995,
// p 1300, a 1255, b 1300, U 1499, + 1716.
constexpr double kHelloRegular = 1540 + 1260 + 569 + 569 + 1253;
// DejaVu Sans Bold: H 1714, e 1389, l 702, o 1407.
constexpr double kHelloBold = 1714 + 1389 + 702 + 702 + 1407;

double Width(const std::string& contents, double height = kEm) { return MeasureMTextWidth(contents, height); }

TEST(MTextWidth, TextHeightIsTheEmOfTheFace) {
    EXPECT_DOUBLE_EQ(Width(R"({\fDejaVu Sans|b0|i0;Hello})"), kHelloRegular);
    EXPECT_DOUBLE_EQ(Width(R"({\fDejaVu Sans|b0|i0;Hello})", 12), kHelloRegular * 12 / kEm);
    EXPECT_DOUBLE_EQ(Width(R"({\fDejaVu Sans|b0|i0;})"), 0);
}

TEST(MTextWidth, FamilyAndBoldCodePickTheFace) {
    EXPECT_DOUBLE_EQ(Width(R"({\fDejaVu Sans|b1|i0;Hello})"), kHelloBold);
    EXPECT_DOUBLE_EQ(Width(R"({\fDejaVu Sans Mono|b0|i0;il})"), 2 * 1233);
}

TEST(MTextWidth, FamilyWithoutAnInstalledFaceUsesDejaVuSans) {
    for (const char* contents : {R"({\fNo Such Family Qx|b0|i0;Hello})", R"({\f|b0|i0;Hello})",
                                 R"({\fQxzw-Bold|b0|i0;Hello})", "Hello"})
        EXPECT_DOUBLE_EQ(Width(contents), kHelloRegular) << contents;
    EXPECT_DOUBLE_EQ(Width(R"({\fABCDEF+Qxzw|b1|i0;Hello})"), kHelloBold);
}

TEST(MTextWidth, PostScriptFontNamesResolveToTheirFamilyAndStyle) {
    for (const char* contents : {R"({\fDejaVuSans-Bold|b0|i0;Hello})", R"({\fABCDEF+DejaVuSans,Bold|b0|i0;Hello})",
                                 R"({\fDejaVuSansMT-BoldItalic|b0|i0;Hello})"})
        EXPECT_DOUBLE_EQ(Width(contents), kHelloBold) << contents;
    EXPECT_DOUBLE_EQ(Width(R"({\fXYZABC+DejaVuSansMono-Roman|b0|i0;il})"), 2 * 1233);
}

TEST(MTextWidth, FamilyAliasOfTheFontConfigurationResolves) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Liberation Sans"));
    FcFontSet* fonts = FcFontList(nullptr, pattern, nullptr);
    bool installed = fonts != nullptr && fonts->nfont > 0;
    if (fonts != nullptr) FcFontSetDestroy(fonts);
    FcPatternDestroy(pattern);
    if (!installed) GTEST_SKIP() << "Liberation Sans is not installed";
    // Liberation Sans: H 1479, e 1139, l 455, o 1139; Arial is its alias.
    EXPECT_DOUBLE_EQ(Width(R"({\fArial|b0|i0;Hello})"), 1479 + 1139 + 455 + 455 + 1139);
}

struct CodeCase {
    const char* contents;
    double width;  // at a text height of one em, DejaVu Sans
};

class MTextCodes : public testing::TestWithParam<CodeCase> {};

TEST_P(MTextCodes, TakeTheWidthOfWhatTheyShow) {
    EXPECT_DOUBLE_EQ(Width(GetParam().contents), GetParam().width) << GetParam().contents;
}

void PrintTo(const CodeCase& c, std::ostream* out) { *out << case_names::Quoted(c.contents); }

INSTANTIATE_TEST_SUITE_P(
    Contents, MTextCodes,
    testing::Values(
        CodeCase{R"({\fDejaVu Sans|b0|i0;C:\\Temp})", 1430 + 690 + 690 + 1251 + 1260 + 1995 + 1300},
        CodeCase{R"(\{\})", 2 * 1303},
        CodeCase{R"(a\}b)", 1255 + 1303 + 1300},
        CodeCase{R"({\fDejaVu Sans|b1|i0;Hello}Hello)", kHelloBold + kHelloRegular},
        CodeCase{R"(}Hello)", kHelloRegular},
        CodeCase{R"({\fDejaVu Sans|b1|i0;{\H2x;H}H})", 2 * 1714 + 1714},
        CodeCase{R"(\C1;\c255;\L\O\K\Q15;\T2;\A1;\pxi1;H\l\o\k)", 1540},
        CodeCase{R"(H\PHello\XH)", kHelloRegular},
        CodeCase{R"(\H1024;H\H2x;H)", 770 + 1540},
        CodeCase{R"(\W0.5;H)", 770},
        CodeCase{R"(\U+0048\U+00)", 1540 + 690 + 1499 + 1716 + 2 * 1303},
        // U+1F600 as a surrogate pair; a lone high surrogate is a missing glyph.
        CodeCase{R"(\U+D83D\U+DE00)", 2135},
        CodeCase{R"(\U+D83DH)", 1229 + 1540},
        CodeCase{R"(\SHe^H;)", 1540 + 1260},
        CodeCase{R"(\jH)", 690 + 569 + 1540},
        CodeCase{"H  ", 1540 + 2 * 651},
        CodeCase{"\x97\x85", 2 * 2048},  // em dash and ellipsis of code page 1252
        CodeCase{R"(\~)", 651}),
    case_names::ByField<&CodeCase::contents>());

// The drawing's code page: every code stands for one character and back;
// characters it lacks have no code.
TEST(CodePage1252, EveryCodeRoundTrips) {
    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(ToCodePage1252(FromCodePage1252(static_cast<unsigned char>(code))), code) << code;
    EXPECT_EQ(FromCodePage1252(0x80), U'\u20AC');
    EXPECT_EQ(FromCodePage1252(0xE9), U'\u00E9');
    for (char32_t missing : {U'\u0080', U'\u009F', U'\u0100', U'\u0416', U'\u2212', U'\U0001F600'})
        EXPECT_FALSE(ToCodePage1252(missing)) << static_cast<unsigned>(missing);
}

}  // namespace
