// The drawing device's answer for mesh shadings: the library asks the device
// first, and draws the mesh itself as filled triangles when the device
// declines. A mesh whose triangles refer to vertices its data do not hold
// is refused here, before the library would read outside them.
#include "engine/drawing_output_dev.h"

#include "engine/mesh_shading_check.h"

bool DrawingOutputDev::useShadedFills(int type)
{
    return PSOutputDev::useShadedFills(type) || type == kFreeFormMesh || type == kLatticeFormMesh;
}

bool DrawingOutputDev::gouraudTriangleShadedFill(GfxState*, GfxGouraudTriangleShading* shading)
{
    // True: the device has dealt with it, and the library draws nothing.
    return !MeshTrianglesReferToItsVertices(*shading);
}
