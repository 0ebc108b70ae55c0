/*
 * Decides whether an entity's geometry holds only finite numbers. It casts the entity to each
 * inspected kind in turn and checks that kind's values with the overloads below. Lines, 2D
 * polylines, hatches and multiline text are inspected, and any other kind passes.
 */
#include "engine/finite_entity_guard.h"

#include "kit/kit.h"

#include <cmath>

namespace {

bool IsFinite(const OdGePoint2d& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

bool IsFinite(const OdGePoint3d& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

bool IsFinite(const OdGeVector3d& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsFinite(const OdDb2dPolyline& polyline)
{
    // Each vertex position is tested, and the first non-finite one ends the search; a polyline
    // without vertices answers true.
    for (const auto vertex : polyline.vertices()) {
        if (!IsFinite(vertex.position()))
            return false;
    }
    return true;
}

bool IsFinite(const OdDbHatch& hatch)
{
    if (!std::isfinite(hatch.elevation()) || !IsFinite(hatch.normal()))
        return false;
    for (int i = 0; i < hatch.numLoops(); ++i) {
        // Only straight edges are inspected, so an edge of any other curve kind never makes the
        // hatch answer false.
        for (const auto& edge : hatch.loopAt(i).edges) {
            const auto* segment = dynamic_cast<const OdGeLineSeg2d*>(edge.get());
            if (segment && (!IsFinite(segment->startPoint()) || !IsFinite(segment->endPoint())))
                return false;
        }
    }
    return true;
}

}  // namespace

bool HasOnlyFiniteGeometry(const OdDbEntity* entity)
{
    if (const auto* line = dynamic_cast<const OdDbLine*>(entity))
        return IsFinite(line->startPoint()) && IsFinite(line->endPoint());
    if (const auto* polyline = dynamic_cast<const OdDb2dPolyline*>(entity))
        return IsFinite(*polyline);
    if (const auto* hatch = dynamic_cast<const OdDbHatch*>(entity))
        return IsFinite(*hatch);
    if (const auto* text = dynamic_cast<const OdDbMText*>(entity))
        return IsFinite(text->location()) && std::isfinite(text->textHeight());
    // A null entity fails every dynamic_cast and also answers true here.
    return true;
}
