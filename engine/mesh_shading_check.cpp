#include "engine/mesh_shading_check.h"

#include <GfxState.h>

#include <cstdint>

namespace {

// The library keeps a mesh's vertex count and triangle table to itself. An
// explicit instantiation may name private members, which gives read access
// to exactly these two without copying the library's class layout.
struct VertexCountOf {
    using Member = int GfxGouraudTriangleShading::*;
    friend Member MemberOf(VertexCountOf);
};
struct TrianglesOf {
    using Member = int (*GfxGouraudTriangleShading::*)[3];
    friend Member MemberOf(TrianglesOf);
};

template <class Tag, typename Tag::Member member>
struct MemberAccess {
    friend typename Tag::Member MemberOf(Tag) { return member; }
};

template struct MemberAccess<VertexCountOf, &GfxGouraudTriangleShading::nVertices>;
template struct MemberAccess<TrianglesOf, &GfxGouraudTriangleShading::triangles>;

}  // namespace

bool MeshTrianglesReferToItsVertices(const GfxGouraudTriangleShading& shading)
{
    const int vertices = shading.*MemberOf(VertexCountOf{});
    const int triangles = shading.getNTriangles();
    // A free-form mesh makes at most one triangle per vertex after its first
    // two, a lattice of r rows of v vertices 2(r - 1)(v - 1): either way fewer
    // than two per vertex. Within that bound the table holds every triangle
    // the count promises, so its corners can be read.
    if (triangles < 0 || static_cast<std::int64_t>(triangles) > 2 * static_cast<std::int64_t>(vertices))
        return false;
    const int (*corners)[3] = shading.*MemberOf(TrianglesOf{});
    for (int t = 0; t < triangles; ++t) {
        for (const int corner : corners[t]) {
            if (corner < 0 || corner >= vertices)
                return false;
        }
    }
    return true;
}
