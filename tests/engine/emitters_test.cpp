// The emitters called directly, for the cases no page reaches easily.
#include "engine/conversion_state.h"
#include "engine/drawing_coordinates.h"
#include "engine/graphics_state_capture.h"
#include "engine/hatch_emitter.h"
#include "engine/line_emitter.h"
#include "engine/model_space_append.h"
#include "engine/spline_emitter.h"
#include "engine_test_support.h"
#include "entity_checks.h"

#include <GfxState.h>
#include <Page.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A page of 612 x 792 at 72 dpi, identity matrix, as the state of a callback.
class Emitters : public testing::Test {
protected:
    // Page 1 and an empty shown page give lines no page offset. The destructor sets the same
    // values again, so the pages a test stacks do not carry into the next test.
    Emitters()
    {
        const PDFRectangle box(0, 0, 612, 792);
        state_ = std::make_unique<GfxState>(72, 72, &box, 0, false);
        // The emitters work from the state captured here. A test that switches to another GfxState
        // must capture it again, as the line test does at its end.
        CaptureGraphicsState(state_.get());
        g_nCurrentPage = 1;
        ResetShownPage();
    }

    ~Emitters() override
    {
        g_nCurrentPage = 1;
        ResetShownPage();
    }

    // Declared before state_, so this drawing is already the current database when the constructor
    // body runs.
    TestDrawing drawing_;
    std::unique_ptr<GfxState> state_;
};

// The entity must be a 2D polyline. Each fit vertex adds one to the count and control vertices add
// nothing.
size_t FitVertexCount(const OdDbEntity* entity)
{
    size_t count = 0;
    for (const auto vertex : OdDb2dPolyline::cast(entity)->vertices())
        count += vertex.vertexType() == OdDb::k2dSplineFitVertex;
    return count;
}

} // namespace

TEST(ColorCapture, ComponentsAreScaledTo255AndTruncated)
{
    // Every pair fits component × 255 / 65536, rounded down. For example, 32768 gives 127.5, which
    // becomes 127, and 257 gives 65535/65536, just under 1, which becomes 0, while 258 reaches 1.
    const std::pair<int, int> cases[] = {{65536, 255}, {32768, 127}, {257, 0}, {258, 1}, {65, 0}, {0, 0}};
    for (const auto& [component, expected] : cases)
        EXPECT_EQ(ColorComponentTo255(component), expected) << component;
}

TEST_F(Emitters, QuarterCircleFitVerticesGrowWithTheRadius)
{
    // Control points at 0.5523 r give about a quarter circle from (r, 0) to (0, r). The number of
    // samples rises with the size: 5, 17, 41 and 129 fit vertices.
    const std::pair<double, size_t> cases[] = {{1, 5}, {10, 17}, {100, 41}, {1000, 129}};
    for (const auto& [r, fits] : cases)
        AddBezier(r, 0, r, 0.5523 * r, 0.5523 * r, r, 0, r);
    const auto entities = drawing_.entities();
    ASSERT_EQ(entities.size(), 4u);
    // Entities come back in append order, so entity i belongs to case i.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(FitVertexCount(entities[i]), cases[i].second) << "r = " << cases[i].first;
}

// The tolerance holds on the curve as drawn: a quarter circle of radius 10
// drawn ten times larger, upright or turned, samples as one of radius 100.
TEST_F(Emitters, SamplingFollowsTheCurveAsDrawn)
{
    const double matrices[][6] = {{10, 0, 0, 10, 0, 0}, {0, 10, -10, 0, 500, 0}};
    for (const auto& m : matrices) {
        // setCTM replaces the matrix instead of multiplying onto it, so each case starts from its
        // own bare matrix.
        state_->setCTM(m[0], m[1], m[2], m[3], m[4], m[5]);
        AddBezier(10, 0, 10, 5.523, 5.523, 10, 0, 10);
    }
    const auto entities = drawing_.entities();
    ASSERT_EQ(entities.size(), 2u);
    for (const OdDbEntity* entity : entities)
        EXPECT_EQ(FitVertexCount(entity), 41u);
    // With the turned matrix, the start point (10, 0) maps to x = 0·10 − 10·0 + 500 = 500 and y =
    // 10·10 + 0·0 + 0 = 100.
    const OdGePoint3d turnedStart = OdDb2dPolyline::cast(entities[1])->vertices()[0].position();
    EXPECT_NEAR(turnedStart.x, 500, 1e-9);
    EXPECT_NEAR(turnedStart.y, 100, 1e-9);
}

TEST_F(Emitters, ShortOrDegenerateSegmentsKeepOnlyTheirEndSamples)
{
    // All four points are the same, so the curve has no length.
    AddBezier(5, 5, 5, 5, 5, 5, 5, 5);
    // The ends are only 0.01 apart, although the controls pull the curve up towards y = 80. This
    // curve also keeps just its two end samples.
    AddBezier(0, 0, 50, 80, -50, 80, 0.01, 0);
    const auto entities = drawing_.entities();
    ASSERT_EQ(entities.size(), 2u);
    // The four Bezier points come back as control vertices, followed by the two end samples as fit
    // vertices.
    EXPECT_TRUE(IsSplinePolyline(entities[0], {{5, 5}, {5, 5}, {5, 5}, {5, 5}}, {{5, 5}, {5, 5}}));
    EXPECT_EQ(FitVertexCount(entities[1]), 2u);
}

TEST_F(Emitters, LinesGoThroughTheWholeMatrixAndDownByThePageOffset)
{
    struct Case {
        int page;
        double matrix[6];
        OdGePoint2d start, end; // of the user-space line (100, 200) to (10, 20)
    };
    // Worked example for case 1: (100, 200) maps to x = 0.5·100 + 100 = 150 and y = −0.5·200 + 300
    // = 200, and page 2 lowers y by 871.2. For the skewed case, x = 100 + 0.5·200 = 200.
    const Case cases[] = {
        {2, {0.5, 0, 0, -0.5, 100, 300}, {150, 200 - 871.2}, {105, 290 - 871.2}}, // scaled, flipped, moved
        {1, {0, 1, -1, 0, 400, 0}, {200, 100}, {380, 10}},                          // turned a quarter left
        {3, {1, 0, 0.5, 1, 0, 0}, {200, 200 - 1742.4}, {20, 20 - 1742.4}},          // skewed
    };
    for (const Case& c : cases) {
        const PDFRectangle box(0, 0, 612, 792);
        GfxState state(72, 72, &box, 0, false);
        state.setCTM(c.matrix[0], c.matrix[1], c.matrix[2], c.matrix[3], c.matrix[4], c.matrix[5]);
        CaptureGraphicsState(&state);
        ResetShownPage();
        // Pages 1 to c.page are stacked, so the line lands on the last one. Page 1 adds no offset,
        // and each later page lowers the line by another 871.2.
        for (int page = 1; page <= c.page; ++page)
            StackPage(&state);
        AddLine(100, 200, 10, 20);
        // Entities build up across the cases, so back() is the line this case just added.
        const auto entities = drawing_.entities();
        EXPECT_TRUE(IsLine(entities.back(), c.start.x, c.start.y, c.end.x, c.end.y)) << "page " << c.page;
    }
    // The local states end with each pass of the loop, so the fixture's own state is captured
    // again before the test ends.
    CaptureGraphicsState(state_.get());
}

TEST_F(Emitters, RectanglesAreFourLinesThroughTheMatrix)
{
    state_->concatCTM(0, 1, -1, 0, 400, 0);
    // The rectangle has zero width, and it still gives four lines. Under x' = 400 − y, y' = x, the
    // corners (10, 20) and (10, 60) become (380, 10) and (340, 10). The two sides of zero width
    // become lines of zero length.
    AddRectangle(10, 20, 0, 40);
    const auto entities = drawing_.entities();
    ASSERT_EQ(entities.size(), 4u);
    EXPECT_TRUE(IsLine(entities[0], 380, 10, 380, 10));
    EXPECT_TRUE(IsLine(entities[1], 380, 10, 340, 10));
    EXPECT_TRUE(IsLine(entities[2], 340, 10, 340, 10));
    EXPECT_TRUE(IsLine(entities[3], 340, 10, 380, 10));
}

TEST_F(Emitters, ColourIndexComesFromTheChosenColourUnlessItIsBlack)
{
    g_rgbStroke = RgbColor{1, 0, 0}; // blue 1: nearly black, still coloured
    OdDbLinePtr nearlyBlack = OdDbLine::createObject();
    AppendToModelSpace(nearlyBlack, true);
    // The stroke colour is changed to a plain colour. If the append below took the stroke colour
    // instead of the fill, its index would not be by layer.
    g_rgbStroke = RgbColor{0, 0, 255};
    g_rgbFill = RgbColor{};
    OdDbLinePtr blackFill = OdDbLine::createObject();
    AppendToModelSpace(blackFill, false);

    EXPECT_GE(nearlyBlack->colorIndex(), 1);
    EXPECT_LE(nearlyBlack->colorIndex(), 255);
    EXPECT_EQ(blackFill->colorIndex(), OdDbEntity::kByLayer);
    // The caller's own reference outlives the append.
    EXPECT_TRUE(blackFill->isDatabaseResident());
    // The drawing holds the very objects the caller created, in the order they were appended.
    EXPECT_EQ(drawing_.entities(), (std::vector<OdDbEntity*>{nearlyBlack.get(), blackFill.get()}));
}

TEST_F(Emitters, HatchLoopsCloseBackToTheFirstPointAndThePageAsShownOnItsOwnPageIsBackground)
{
    // A subpath of only two points still becomes a hatch, because its loop closes back to the
    // first point.
    GfxPath twoPoints;
    twoPoints.moveTo(10, 10);
    twoPoints.lineTo(20, 10);
    AddFilledSubpath(twoPoints.getSubpath(0));

    // Page 2 as shown: its crop box through its own matrix, 871.2 below page 1.
    StackPage(state_.get());
    StackPage(state_.get());
    g_ptPageMin = OdGePoint3d{0, 0, 0};
    g_ptPageMax = OdGePoint3d{612, 792, 0};
    RecordShownPage(state_.get());
    GfxPath page;
    page.moveTo(0, 0);
    page.lineTo(612, 0);
    page.lineTo(612, 792);
    page.lineTo(0, 792);
    page.close();
    // This path covers exactly the crop box recorded above for the shown page. It is taken as
    // background and adds no entity.
    AddFilledSubpath(page.getSubpath(0));

    const auto entities = drawing_.entities();
    ASSERT_EQ(entities.size(), 1u);
    // The two corners give two edges: from (10, 10) to (20, 10) and back again.
    EXPECT_TRUE(IsSolidHatch(entities[0], {{10, 10}, {20, 10}}));
}
