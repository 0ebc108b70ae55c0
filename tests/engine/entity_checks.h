// Exact checks of entities in the kit's model.
#pragma once

#include "kit/kit.h"

#include <gtest/gtest.h>

#include <vector>

// The entity is a LINE from (x1, y1, 0) to (x2, y2, 0) with that colour index.
testing::AssertionResult IsLine(const OdDbEntity* entity, double x1, double y1, double x2, double y2,
                                int color = OdDbEntity::kByLayer);

// The entity is a SOLID hatch whose one loop runs through `corners` and back.
testing::AssertionResult IsSolidHatch(const OdDbEntity* entity, const std::vector<OdGePoint2d>& corners,
                                      int color = OdDbEntity::kByLayer);

// The entity is a cubic spline-fit polyline: four control vertices at
// `controls`, then fit vertices at `fits`.
testing::AssertionResult IsSplinePolyline(const OdDbEntity* entity, const std::vector<OdGePoint2d>& controls,
                                          const std::vector<OdGePoint2d>& fits, int color = OdDbEntity::kByLayer);

// Some LINE among `entities` runs from `from` to `to`, either way, each end
// within `tolerance` in x and y.
testing::AssertionResult HasLineBetween(const std::vector<OdDbEntity*>& entities, OdGePoint2d from, OdGePoint2d to,
                                        double tolerance);
