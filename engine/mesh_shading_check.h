// Tells whether the PDF library can draw a free-form or lattice-form
// triangle mesh (shading types 4 and 5) without reading memory it does not
// own.
#pragma once

class GfxGouraudTriangleShading;

// The library builds a lattice mesh's triangles from /VerticesPerRow alone.
// When the data hold less than one row of vertices, the triangle count it
// computes wraps around and its triangle table is never filled, so drawing
// the mesh reads vertices far outside the data. True when the mesh has at
// most the triangles its vertices can make and every triangle's corners are
// vertices of the data.
bool MeshTrianglesReferToItsVertices(const GfxGouraudTriangleShading& shading);
