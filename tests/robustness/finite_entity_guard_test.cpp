// An entity whose geometry holds an infinity or NaN never reaches the
// drawing; the rest of the page still converts.
#include "dwg_readers.h"
#include "engine/finite_entity_guard.h"
#include "kit/kit.h"
#include "minimal_pdf.h"
#include "page_conversion.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <string>

using namespace dwg_readers;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Each builder returns a bare entity, not added to any database, for HasOnlyFiniteGeometry to
// inspect.
OdDbEntityPtr MakeLine(OdGePoint3d start, OdGePoint3d end)
{
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(start);
    line->setEndPoint(end);
    return line;
}

// Only the third vertex varies, so a bad value past the first vertices must still be found.
OdDbEntityPtr MakePolyline(OdGePoint3d last)
{
    OdDb2dPolylinePtr polyline = OdDb2dPolyline::createObject();
    for (const OdGePoint3d& position : {OdGePoint3d{0, 0, 0}, OdGePoint3d{1, 1, 0}, last}) {
        OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
        vertex->setPosition(position);
        polyline->appendVertex(vertex.get());
    }
    return polyline;
}

// The loop is a triangle from (0,0) to (5,0) to corner; elevation is a separate value, so a NaN
// placed there is tested apart from the points.
OdDbEntityPtr MakeHatch(OdGePoint2d corner, double elevation = 0)
{
    OdDbHatchPtr hatch = OdDbHatch::createObject();
    hatch->setElevation(elevation);
    hatch->appendLoop(1, {new OdGeLineSeg2d({0, 0}, {5, 0}), new OdGeLineSeg2d({5, 0}, corner),
                          new OdGeLineSeg2d(corner, {0, 0})});
    return hatch;
}

OdDbEntityPtr MakeText(OdGePoint3d location, double height)
{
    OdDbMTextPtr text = OdDbMText::createObject();
    text->setLocation(location);
    text->setTextHeight(height);
    return text;
}

// finite is the answer HasOnlyFiniteGeometry is expected to give for the entity that make builds.
struct GuardCase {
    std::string name;
    std::function<OdDbEntityPtr()> make;
    bool finite;
};

class FiniteEntityGuard : public testing::TestWithParam<GuardCase> {};

TEST_P(FiniteEntityGuard, AnswersWhetherEveryValueIsFinite)
{
    const OdDbEntityPtr entity = GetParam().make();
    EXPECT_EQ(HasOnlyFiniteGeometry(entity.get()), GetParam().finite);
}

// gtest calls this to print a failing parameter by its name instead of its raw bytes.
void PrintTo(const GuardCase& c, std::ostream* out) { *out << c.name; }

// The last lambda makes each name a test suffix, so names must be unique and hold only letters,
// digits or underscores. The first case shows that 1e300 is huge but finite and is accepted.
INSTANTIATE_TEST_SUITE_P(
    Entities, FiniteEntityGuard,
    testing::Values(
        GuardCase{"Line", [] { return MakeLine({0, 0, 0}, {1e300, -1e300, 0}); }, true},
        GuardCase{"LineInfiniteEnd", [] { return MakeLine({0, 0, 0}, {kInf, 0, 0}); }, false},
        GuardCase{"LineNaNStart", [] { return MakeLine({0, kNaN, 0}, {1, 1, 0}); }, false},
        GuardCase{"Polyline", [] { return MakePolyline({2, 0, 0}); }, true},
        GuardCase{"PolylineNaNVertex", [] { return MakePolyline({2, kNaN, 0}); }, false},
        GuardCase{"Hatch", [] { return MakeHatch({5, 5}); }, true},
        GuardCase{"HatchInfiniteCorner", [] { return MakeHatch({5, -kInf}); }, false},
        GuardCase{"HatchNaNElevation", [] { return MakeHatch({5, 5}, kNaN); }, false},
        GuardCase{"Text", [] { return MakeText({72, 700, 0}, 12); }, true},
        GuardCase{"TextInfiniteLocation", [] { return MakeText({kInf, 700, 0}, 12); }, false},
        GuardCase{"TextNaNHeight", [] { return MakeText({72, 700, 0}, kNaN); }, false},
        GuardCase{"TextInfiniteHeight", [] { return MakeText({72, 700, 0}, kInf); }, false}),
    [](const testing::TestParamInfo<GuardCase>& info) { return info.param.name; });

// A page whose middle part is drawn under a matrix that overflows to
// infinity: the parts before and after it make the drawing, which every
// reader opens.
TEST(NonFiniteGeometry, IsLeftOutAndTheRestOfThePageConverts)
{
    // huge is 10^200, so two cm operators scale by 10^400, which exceeds the largest double and
    // overflows to infinity.
    const std::string huge = "1" + std::string(200, '0');
    const std::string overflow = huge + " 0 0 " + huge + " 0 0 cm ";
    MinimalPdf pdf;
    const int font = pdf.addObject("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    // A 2 by 2 DeviceRGB image at 8 bits needs 2*2*3 = 12 bytes of samples.
    const int image = pdf.addStream(
        "/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceRGB /BitsPerComponent 8",
        std::string(12, '\x80'));
    PdfPage page;
    page.resources = "<< /Font << /F1 " + std::to_string(font) + " 0 R >> /XObject << /Im1 " +
                     std::to_string(image) + " 0 R >> >>";
    // Everything between q and Q is drawn under the overflowed matrix: lines, a curve, a filled
    // rectangle, text and an image. Q restores the matrix, so the line at y=40 is drawn normally
    // again.
    page.content = "10 10 m 100 10 l S\n"
                   "q " + overflow + overflow +
                   "10 20 m 100 20 l S 10 30 m 40 60 70 60 100 30 c S 0 0 50 50 re f "
                   "BT /F1 12 Tf 1 1 Td (Lost) Tj ET /Im1 Do Q\n"
                   "10 40 m 100 40 l S\n";
    pdf.addPage(page);

    const std::optional<ReadBack> back = ConvertAndReadBack(pdf);
    ASSERT_TRUE(back);
    ASSERT_TRUE(AllAccept(*back));
    EXPECT_TRUE(AllSee(*back, {Line({10, 10}, {100, 10}), Line({10, 40}, {100, 40})}));
}

}  // namespace
