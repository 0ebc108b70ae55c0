// The HATCH entity: boundary loops of 2D edges, filled with a pattern.
#pragma once

#include <memory>
#include <vector>

#include "kit/db_object.h"
#include "kit/ge_curve2d.h"

class OdDbHatch : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDbHatch)

  enum HatchPatternType { kUserDefined = 0, kPreDefined = 1, kCustomDefined = 2 };
  enum HatchStyle { kNormal = 0, kOuter = 1, kIgnore = 2 };
  using EdgeArray = std::vector<OdGeCurve2d*>;

  struct Loop {
    int type = 0;
    std::vector<std::unique_ptr<OdGeCurve2d>> edges;
  };

  void setNormal(const OdGeVector3d& normal) { normal_ = normal; }
  OdGeVector3d normal() const { return normal_; }
  void setElevation(double elevation) { elevation_ = elevation; }
  double elevation() const { return elevation_; }
  void setAssociative(bool associative) { associative_ = associative; }
  bool associative() const { return associative_; }
  void setPattern(HatchPatternType type, const OdString& name);
  HatchPatternType patternType() const { return patternType_; }
  const OdString& patternName() const { return patternName_; }
  // A pattern named "SOLID" is a solid fill.
  bool isSolidFill() const { return patternName_ == "SOLID"; }
  void setHatchStyle(HatchStyle style) { hatchStyle_ = style; }
  HatchStyle hatchStyle() const { return hatchStyle_; }

  // Takes ownership of the edges. Only line segments are supported; any
  // other curve raises eNotImplementedYet and the edges are still freed.
  void appendLoop(int loopType, const EdgeArray& edges);
  int numLoops() const { return static_cast<int>(loops_.size()); }
  const Loop& loopAt(int index) const { return loops_.at(index); }

  // Checks the boundary and computes the hatch's extents from it.
  void evaluateHatch();

  DwgObjectType dwgType() const override;
  void dwgOutFields(DwgObjectWriter& out) const override;
  void addToExtents(OdGeExtents3d& extents) const override;

 private:
  OdGeVector3d normal_{0, 0, 1};
  double elevation_ = 0;
  bool associative_ = false;
  HatchPatternType patternType_ = kPreDefined;
  OdString patternName_ = "SOLID";
  HatchStyle hatchStyle_ = kNormal;
  std::vector<Loop> loops_;
};
using OdDbHatchPtr = OdSmartPtr<OdDbHatch>;
