#include "engine/line_emitter.h"

#include "engine/drawing_coordinates.h"
#include "engine/model_space_append.h"

void AddLine(double x1, double y1, double x2, double y2)
{
    const DrawingMapping mapping;
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(mapping.map(x1, y1));
    line->setEndPoint(mapping.map(x2, y2));
    AppendToModelSpace(line, true);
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
