// An inline image whose data length cannot be counted is refused by
// itself: no overflow, and the content after it converts.
#include "dwg_readers.h"
#include "minimal_pdf.h"
#include "page_conversion.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace dwg_readers;

namespace {

class ImpossibleInlineImage : public testing::TestWithParam<std::string> {};

TEST_P(ImpossibleInlineImage, IsLeftOutAndTheLineAfterItConverts)
{
    MinimalPdf pdf;
    PdfPage page;
    page.content = "q 100 0 0 100 50 50 cm BI " + GetParam() + " ID \x80\x80\x80\x80\x80\x80 EI Q 10 10 m 90 10 l S";
    pdf.addPage(page);

    const std::optional<ReadBack> back = ConvertAndReadBack(pdf);
    ASSERT_TRUE(back);
    ASSERT_TRUE(AllAccept(*back));
    EXPECT_TRUE(AllSee(*back, {Line({10, 10}, {90, 10})}));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ImpossibleInlineImage,
                         testing::Values("/W 2147483647 /H 2147483647 /CS /RGB /BPC 8",
                                         "/W 1000000000 /H 1 /CS /CMYK /BPC 16",
                                         "/W 2147483647 /H 2 /IM true",
                                         "/W 2147483641 /H 1 /IM true"));

}  // namespace
