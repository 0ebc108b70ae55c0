/*
 * Checks how a picture file is put into the current drawing. SetUp builds a 612 x 792 point page
 * state, places it with a matrix and publishes it through g_pCurState. Each insert then hands
 * PlaceImageOfState's placement and g_rgbFill to InsertPageImage, and imageDictionaryEntries and
 * images read back the named definitions and the placed entities. place must run before insert,
 * because the placement is read from the state's current matrix.
 */
#include "engine/conversion_state.h"
#include "engine/drawing_coordinates.h"
#include "engine/raster_image_inserter.h"
#include "image_test_support.h"

#include <GfxState.h>
#include <Page.h>

#include <fstream>
#include <memory>

namespace {

class RasterImageInserterTest : public ImageDrawingTest {
protected:
    void SetUp() override
    {
        ImageDrawingTest::SetUp();
        // Every picture a test makes or breaks lives under in/, so the folder is made before any
        // of them is written.
        std::filesystem::create_directories(dir.path() / "in");
        const PDFRectangle page(0, 0, 612, 792);
        // Poppler's page state at 72 dpi both ways, unrotated, with its upside-down flag set.
        state = std::make_unique<GfxState>(72.0, 72.0, &page, 0, true);
        // The default placement, 120 x 80 at (50, 600), matches the default JPEG's pixels, so one
        // pixel spans one unit.
        place(120, 80, 50, 600);
        // The dictionary test changes the fill, so each test starts again from the default that
        // leaves an image's colour by layer.
        g_rgbFill = RgbColor{};
    }

    // The captured state's matrix: w x h at (x, y).
    void place(double w, double h, double x, double y)
    {
        // Maps the unit square onto the w x h box: (0, 0) lands on (x, y), (1, 0) on (x + w, y)
        // and (0, 1) on (x, y + h).
        state->setCTM(w, 0, 0, h, x, y);
        // Placement reads the state through this global, so it is pointed at the fixture's state
        // each time.
        g_pCurState = state.get();
    }

    // The picture at `path` where the state's matrix puts it, in the fill
    // colour.
    void insert(const std::string& path) { InsertPageImage(path, PlaceImageOfState(state.get()), g_rgbFill); }

    std::string jpeg(const std::string& name, int width = 120, int height = 80)
    {
        const std::string path = dir.file("in/" + name);
        // EXPECT rather than ASSERT, since a fatal assertion cannot leave a function that returns
        // a value; the path comes back even when writing failed.
        EXPECT_TRUE(MakeJpeg(path, width, height));
        return path;
    }

    // Owned here; g_pCurState only borrows it.
    std::unique_ptr<GfxState> state;
};

TEST_F(RasterImageInserterTest, PlacesThePictureByTheMatrixAndClipsItToItsSize)
{
    const std::string path = jpeg("plan_20240101120000.jpg");
    insert(path);

    const auto entries = imageDictionaryEntries();
    ASSERT_EQ(entries.size(), 1u);
    // The key is the file's name without its folder or extension.
    EXPECT_EQ(entries[0].first, "plan_20240101120000");
    const OdDbRasterImageDefPtr definition = entries[0].second;
    EXPECT_EQ(definition->sourceFileName(), path);
    EXPECT_TRUE(definition->isLoaded());
    EXPECT_EQ(definition->size().x, 120);
    EXPECT_EQ(definition->size().y, 80);

    const auto placed = images();
    ASSERT_EQ(placed.size(), 1u);
    const OdDbRasterImagePtr image = placed[0];
    EXPECT_EQ(image->imageDefId(), definition->objectId());
    OdGePoint3d origin;
    OdGeVector3d u;
    OdGeVector3d v;
    image->getOrientation(origin, u, v);
    // With the matrix 120 0 0 80 50 600, (0, 0) lands at (50, 600) and the unit vectors become
    // (120, 0) and (0, 80).
    EXPECT_DOUBLE_EQ(origin.x, 50);
    EXPECT_DOUBLE_EQ(origin.y, 600);
    EXPECT_DOUBLE_EQ(origin.z, 0);
    EXPECT_DOUBLE_EQ(u.x, 120) << "u spans the bottom edge";
    EXPECT_DOUBLE_EQ(u.y, 0);
    EXPECT_DOUBLE_EQ(v.x, 0);
    EXPECT_DOUBLE_EQ(v.y, 80) << "v spans the left edge";
    EXPECT_EQ(image->clipBoundaryType(), OdDbRasterImage::kRect);
    const OdGePoint2dArray& clip = image->clipBoundary();
    ASSERT_GE(clip.size(), 2u);
    // The bounds start outside any clip point, so the check holds whichever corners the boundary
    // lists, in any order.
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (const OdGePoint2d& p : clip) {
        minX = std::min(minX, p.x), minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
    }
    EXPECT_EQ(minX, 0);
    EXPECT_EQ(minY, 0);
    EXPECT_EQ(maxX, 120);
    EXPECT_EQ(maxY, 80);
    EXPECT_TRUE(image->isSetDisplayOpt(OdDbRasterImage::kShow));
    EXPECT_TRUE(image->isSetDisplayOpt(OdDbRasterImage::kClip));
    EXPECT_EQ(image->colorIndex(), OdDbEntity::kByLayer) << "black fill keeps the default colour";
}

// The image's unit square through the whole matrix: origin where (0, 0)
// lands, u along the picture's first column to the right, v up its rows;
// page 2 lies 1.1 page heights (792) lower.
TEST_F(RasterImageInserterTest, PlacementFollowsTheWholeMatrixAndThePage)
{
    struct Case {
        int page;
        double matrix[6];
        OdGePoint3d origin;
        OdGeVector3d u, v;
    };
    // Quarter left: u = (a, b) = (0, 80) and v = (c, d) = (-120, 0). On page 2 the origin drops by
    // 1.1 x 792 = 871.2, so y 600 ends at -271.2.
    const Case cases[] = {
        {1, {0, 80, -120, 0, 200, 300}, {200, 300, 0}, {0, 80, 0}, {-120, 0, 0}},       // turned a quarter left
        {1, {120, 0, 0, -80, 50, 680}, {50, 680, 0}, {120, 0, 0}, {0, -80, 0}},         // upside down
        {2, {120, 0, 30, 80, 50, 600}, {50, 600 - 871.2, 0}, {120, 0, 0}, {30, 80, 0}}, // skewed, page 2
    };
    for (const Case& c : cases) {
        // Each case starts from a clean page stack and stacks one page per page number, so c.page
        // pages are stacked when placing.
        ResetShownPage();
        for (int page = 1; page <= c.page; ++page)
            StackPage(state.get());
        state->setCTM(c.matrix[0], c.matrix[1], c.matrix[2], c.matrix[3], c.matrix[4], c.matrix[5]);
        const ImagePlacement placement = PlaceImageOfState(state.get());
        EXPECT_NEAR(placement.origin.x, c.origin.x, 1e-9);
        EXPECT_NEAR(placement.origin.y, c.origin.y, 1e-9);
        EXPECT_NEAR(placement.u.x, c.u.x, 1e-9);
        EXPECT_NEAR(placement.u.y, c.u.y, 1e-9);
        EXPECT_NEAR(placement.v.x, c.v.x, 1e-9);
        EXPECT_NEAR(placement.v.y, c.v.y, 1e-9);
    }
    // Leaves the page stack clean for the tests that follow.
    ResetShownPage();
}

TEST_F(RasterImageInserterTest, MakesTheImageDictionaryOnceAndReusesIt)
{
    // No image dictionary exists until the first insert makes it.
    EXPECT_TRUE(OdDbRasterImageDef::imageDictionary(g_pCurrentDb.get()).isNull());
    insert(jpeg("a_1.jpg"));
    const OdDbObjectId dictionary = OdDbRasterImageDef::imageDictionary(g_pCurrentDb.get());
    ASSERT_FALSE(dictionary.isNull());
    g_rgbFill = RgbColor{0, 0, 255};
    insert(jpeg("b_2.jpg"));
    // The second insert finds the dictionary the first one made.
    EXPECT_EQ(OdDbRasterImageDef::imageDictionary(g_pCurrentDb.get()), dictionary);

    const auto entries = imageDictionaryEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].first, "a_1");
    EXPECT_EQ(entries[1].first, "b_2");
    const auto placed = images();
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[1]->imageDefId(), entries[1].second->objectId());
    EXPECT_EQ(placed[1]->colorIndex(), 1) << "the fill colour, red";
}

TEST_F(RasterImageInserterTest, APictureThatCannotBeLoadedGetsADefinitionAndNoEntity)
{
    const std::string missing = dir.file("in/gone_20240101120000.jpg");
    // A file that holds text, beside one that does not exist at all.
    std::ofstream(dir.file("in/broken_1.jpg")) << "not a picture";
    for (const std::string& path : {missing, dir.file("in/broken_1.jpg")})
        insert(path);

    const auto entries = imageDictionaryEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].first, "gone_20240101120000");
    EXPECT_FALSE(entries[0].second->isLoaded());
    EXPECT_FALSE(entries[1].second->isLoaded());
    // Each unloadable picture still gets its dictionary entry, but no image entity is placed.
    EXPECT_TRUE(images().empty());
}

TEST_F(RasterImageInserterTest, ASecondPictureOfTheSameNameTakesTheEntryAndLeavesTheFirstInPlace)
{
    const std::string path = jpeg("plan_20240101120000.jpg");
    insert(path);
    const OdDbObjectId first = imageDictionaryEntries().at(0).second->objectId();
    // A second placement, so the two image entities differ.
    place(60, 40, 0, 0);
    insert(path);

    const auto entries = imageDictionaryEntries();
    ASSERT_EQ(entries.size(), 1u);
    // The name now points at a new definition, while the first image keeps the old one.
    EXPECT_NE(entries[0].second->objectId(), first);
    const auto placed = images();
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0]->imageDefId(), first);
    EXPECT_FALSE(first.openObject().isNull()) << "the first definition stays in the drawing";
    EXPECT_EQ(placed[1]->imageDefId(), entries[0].second->objectId());
}

}  // namespace
