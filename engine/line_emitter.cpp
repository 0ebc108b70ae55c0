/*
 * Turns PDF user-space lines and rectangles into LINE entities. Coordinates are mapped to drawing
 * space, and MakeLine is handed to AppendToModelSpace, so the entity is built wherever it is
 * appended, in the stroke colour.
 */
#include "engine/line_emitter.h"

#include "engine/drawing_coordinates.h"
#include "engine/model_space_append.h"

void AddLine(double x1, double y1, double x2, double y2)
{
    const DrawingMapping mapping;
    const OdGePoint2d ends[] = {mapping.map2d(x1, y1), mapping.map2d(x2, y2)};
    AppendToModelSpace(MakeLine, ends, true);
}

void AddRectangle(double x, double y, double w, double h)
{
    const double right = x + w;
    const double top = y + h;
    AddLine(x, y, right, y);
    AddLine(right, y, right, top);
    AddLine(right, top, x, top);
    AddLine(x, top, x, y);
}

OdDbEntityPtr MakeLine(std::span<const OdGePoint2d> ends)
{
    OdDbLinePtr line = OdDbLine::createObject();
    // The LINE lies in the z = 0 plane.
    line->setStartPoint(OdGePoint3d{ends[0].x, ends[0].y, 0});
    line->setEndPoint(OdGePoint3d{ends[1].x, ends[1].y, 0});
    return line;
}
