// Keeps entities with impossible geometry out of the drawing. A degenerate
// or overflowing matrix in a PDF turns coordinates into infinities or NaN,
// and CAD programs refuse to open a drawing that holds such a number.
#pragma once

class OdDbEntity;

// True when every coordinate, vector, size and height of `entity` is a
// finite number: line ends; polyline vertices; hatch elevation, normal and
// loop edges; text location and height. Other kinds answer true: a raster
// image is placed only after it is appended, and the kit refuses to place
// it at a position that is not finite.
bool HasOnlyFiniteGeometry(const OdDbEntity* entity);
