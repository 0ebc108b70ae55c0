// Triangle meshes whose triangles name vertices their data do not hold are
// refused before the PDF library draws them; sound meshes are drawn as
// before, and the page goes on after a refused one.
#include "dwg_readers.h"
#include "engine/mesh_shading_check.h"
#include "minimal_pdf.h"
#include "page_conversion.h"

#include <GfxState.h>
#include <goo/gmem.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace dwg_readers;

namespace {

struct MeshCase {
    std::string name;
    int vertices;
    std::vector<std::vector<int>> triangles;
    bool drawable;
};

class MeshTriangles : public testing::TestWithParam<MeshCase> {};

TEST_P(MeshTriangles, AreDrawableOnlyWhenEveryCornerIsAVertex)
{
    const MeshCase& mesh = GetParam();
    auto* vertices = static_cast<GfxGouraudVertex*>(gmallocn(mesh.vertices, sizeof(GfxGouraudVertex)));
    const int count = static_cast<int>(mesh.triangles.size());
    auto* triangles = static_cast<int(*)[3]>(gmallocn(count * 3, sizeof(int)));
    for (int t = 0; t < count; ++t) {
        for (int corner = 0; corner < 3; ++corner)
            triangles[t][corner] = mesh.triangles[t][corner];
    }
    const GfxGouraudTriangleShading shading(5, vertices, mesh.vertices, triangles, count, {});
    EXPECT_EQ(MeshTrianglesReferToItsVertices(shading), mesh.drawable);
}

INSTANTIATE_TEST_SUITE_P(
    Meshes, MeshTriangles,
    testing::Values(
        MeshCase{"OneRowOfTwoSquares", 6, {{0, 1, 3}, {1, 3, 4}, {1, 2, 4}, {2, 4, 5}}, true},
        MeshCase{"NoTriangles", 1, {}, true},
        MeshCase{"CornerPastTheLastVertex", 4, {{0, 1, 2}, {1, 2, 4}}, false},
        MeshCase{"NegativeCorner", 4, {{0, 1, 2}, {1, -2, 3}}, false},
        // More triangles than vertices can make, whatever their corners.
        MeshCase{"MoreTrianglesThanTwoPerVertex", 2, {{0, 1, 0}, {1, 0, 1}, {0, 0, 1}, {1, 1, 0}, {0, 1, 1}}, false}),
    [](const testing::TestParamInfo<MeshCase>& info) { return info.param.name; });

// A red free-form triangle, then a lattice whose one row would need two
// billion vertices (its data hold one), then a line.
TEST(MeshShadings, SoundOnesAreDrawnAndTheRestOfThePageConvertsAfterARefusedOne)
{
    const std::string mesh =
        "/ColorSpace /DeviceRGB /BitsPerCoordinate 8 /BitsPerComponent 8 /Decode [0 255 0 255 0 1 0 1 0 1] ";
    MinimalPdf pdf;
    const int triangle = pdf.addStream(mesh + "/ShadingType 4 /BitsPerFlag 8",
                                       std::string("\0\x0A\x0A\xFF\0\0" "\0\x64\x0A\xFF\0\0" "\0\x0A\x64\xFF\0\0", 18));
    const int lattice = pdf.addStream(mesh + "/ShadingType 5 /VerticesPerRow 2147483647",
                                      std::string("\x10\x20\xFF\0\0\x40", 6));
    PdfPage page;
    page.resources = "<< /Shading << /Tri " + ObjectRef(triangle) + " /Lat " + ObjectRef(lattice) + " >> >>";
    page.content = "/Tri sh /Lat sh 10 200 m 100 200 l S";
    pdf.addPage(page);

    const std::optional<ReadBack> back = ConvertAndReadBack(pdf);
    ASSERT_TRUE(back);
    ASSERT_TRUE(AllAccept(*back));
    EXPECT_TRUE(AllSee(*back, {SolidHatch({{10, 10}, {100, 10}, {10, 100}, {10, 10}}, 1),
                              Line({10, 200}, {100, 200})}));
}

}  // namespace
