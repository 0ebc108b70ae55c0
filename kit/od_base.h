// Basic value types of the drawing kit: strings, points, vectors, result
// codes and the database enumerations.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using OdString = std::string;

// Every coordinate of these point and vector types starts at zero, so a default-constructed value
// is the origin or the null vector.
struct OdGePoint2d {
  double x = 0, y = 0;
};
struct OdGePoint3d {
  double x = 0, y = 0, z = 0;
};
struct OdGeVector2d {
  double x = 0, y = 0;
};
struct OdGeVector3d {
  double x = 0, y = 0, z = 0;
};

using OdGePoint2dArray = std::vector<OdGePoint2d>;
using OdGeDoubleArray = std::vector<double>;

// The codes are not contiguous. odResultDescription gives text for each listed value and "Unknown
// error" for any other integer cast to this type.
enum OdResult {
  eOk = 0,
  eNotImplementedYet = 1,
  eNotApplicable = 2,
  eInvalidInput = 3,
  eInvalidContext = 5,
  eKeyNotFound = 8,
  eNullObjectId = 9,
  eNullObjectPointer = 10,
  eNotOpenForWrite = 28,
  eNotThatKindOfClass = 39,
  eNotInDatabase = 42,
  eDuplicateKey = 45,
  eInvalidIndex = 49,
  eOutOfMemory = 53,
  eCantOpenFile = 80,
  eFileWriteError = 88,
  eFileNotFound = 98,
  eInvalidDrawingVersion = 120,
  eInvalidFileFormat = 121,
};

namespace OdDb {

enum OpenMode { kForRead = 0, kForWrite = 1, kForNotify = 2 };

enum SaveType { kDwg = 0, kDxf = 1, kDxb = 2 };

// kDHL_CURRENT has the same value as vAC15 (23), so the two cannot both appear as case labels in
// one switch.
enum DwgVersion { vAC12 = 16, vAC13 = 19, vAC14 = 21, vAC15 = 23, vAC18 = 25, kDHL_CURRENT = vAC15 };

enum MeasurementValue { kEnglish = 0, kMetric = 1 };

// Poly2dType and Vertex2dType are separate enumerations with their own values, starting at 0.
enum Poly2dType { k2dSimplePoly = 0, k2dFitCurvePoly = 1, k2dQuadSplinePoly = 2, k2dCubicSplinePoly = 3 };

enum Vertex2dType { k2dVertex = 0, k2dSplineCtlVertex = 1, k2dSplineFitVertex = 2, k2dCurveFitVertex = 3 };

}  // namespace OdDb
