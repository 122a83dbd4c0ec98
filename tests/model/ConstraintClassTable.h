/*
 * Holds the expected constraint tables and checks a layer's two factory functions against them.
 * codesWithoutClass takes one class table, asks for each row's constraint once by code and once by
 * type name, and hands what it gets to expectClassOfRow. Results leave by two ways: mismatches are
 * recorded at once as test failures, while codes that made nothing come back as a string for the
 * caller to judge. The name table is separate data, because several names there can lead to one
 * code.
 */
#ifndef CONSTRAINTCLASSTABLE_H
#define CONSTRAINTCLASSTABLE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "context/QNT3DContextOptions.h"

#include "model/QNT3DGeomExtConstraintWithHelpPoints.h"
#include "model/QNT3DGeomIntConstraintWithHelpPoints.h"

// The constraint classes as the factories must know them: code, class, type name, base and
// whether the constructor takes a value; and the internal name table with its aliases.

enum ExpectedBase { Ext, ExtHelp, Int, IntHelp, NoClass };

// One row of a class table. The rows are brace-initialised by position, so a field that is moved
// or inserted here shifts the meaning of all rows below.
struct ExpectedClass {
  // Cast to ConstraintType for the factory call and compared with type() afterwards, so it must
  // equal the enumerator's number.
  int code;
  // Serves as the trace label of a failing row; no check compares it with the object.
  char const* className;
  // Used twice: as the key for the creation by name and as the text that stype() of the made
  // object must return.
  char const* stype;
  // The object is compared only for having help points or not. Whether it is external or internal
  // follows from the Layer type of the factory functions that the table is used with.
  ExpectedBase base;
  // True makes the check read parameter 0 of the fresh object. False asks nothing about
  // parameters.
  bool valued;
};

// One accepted name and the code it stands for. Names are distinct but codes repeat:
// LineLineAngle, LinePlaneAngle and CylinderAngle all give 8. A class row has room for one stype
// only, so the aliases cannot be listed there.
struct ExpectedName {
  char const* name;
  int code;
};

// Kept as a plain array so that codesWithoutClass can deduce its length: a new row is walked
// without a count to update. Being const at namespace scope, each source file that includes the
// header gets its own copy.
const ExpectedClass expectedExtClasses[] = {
    {1, "QNT3DConAngle", "Angle", Ext, true},
    {2, "QNT3DConDistance", "Distance", ExtHelp, true},
    {3, "QNT3DConTangency", "Tangency", ExtHelp, false},
    {4, "QNT3DConCoincidence", "Coincidence", ExtHelp, false},
    {5, "QNT3DConConcentricity", "Concentricity", Ext, false},
    {6, "QNT3DConWhiteBoxEquation", "WhiteBoxEquation", Ext, false},
    {7, "QNT3DConRadius", "Radius", Ext, true},
};

// Codes run from 8 to 79 without a gap, continuing after the external table's 7. Code 73 is the
// one NoClass row: it keeps its type name, but both factory calls must answer null for it.
const ExpectedClass expectedIntClasses[] = {
    {8, "QNT3DConLineLineAngle", "LineLineAngle", Int, true},
    {9, "QNT3DConLineLineParallelism", "LineLineParallelism", Int, false},
    {10, "QNT3DConLineLinePerpendicularity", "LineLinePerpendicularity", Int, false},
    {11, "QNT3DConPointPointDistance", "PointPointDistance", Int, true},
    {12, "QNT3DConPointLineDistance", "PointLineDistance", Int, true},
    {13, "QNT3DConPointPlaneDistance", "PointPlaneDistance", Int, true},
    {14, "QNT3DConPointCircleDistance", "PointCircleDistance", IntHelp, true},
    {15, "QNT3DConPointCylinderDistance", "PointCylinderDistance", IntHelp, true},
    {16, "QNT3DConPointSphereDistance", "PointSphereDistance", IntHelp, true},
    {17, "QNT3DConLineLineDistance", "LineLineDistance", Int, true},
    {18, "QNT3DConLinePlaneDistance", "LinePlaneDistance", Int, true},
    {19, "QNT3DConLineCircleDistance", "LineCircleDistance", IntHelp, true},
    {20, "QNT3DConLineCylinderDistance", "LineCylinderDistance", Int, true},
    {21, "QNT3DConLineSphereDistance", "LineSphereDistance", IntHelp, true},
    {22, "QNT3DConPlanePlaneDistance", "PlanePlaneDistance", Int, true},
    {23, "QNT3DConPlaneCircleDistance", "PlaneCircleDistance", IntHelp, true},
    {24, "QNT3DConPlaneCylinderDistance", "PlaneCylinderDistance", Int, true},
    {25, "QNT3DConPlaneSphereDistance", "PlaneSphereDistance", IntHelp, true},
    {26, "QNT3DConCircleCircleDistance", "CircleCircleDistance", IntHelp, true},
    {27, "QNT3DConCircleCylinderDistance", "CircleCylinderDistance", Int, true},
    {28, "QNT3DConCircleSphereDistance", "CircleSphereDistance", IntHelp, true},
    {29, "QNT3DConCylinderCylinderDistance", "CylinderCylinderDistance", Int, true},
    {30, "QNT3DConCylinderSphereDistance", "CylinderSphereDistance", IntHelp, true},
    {31, "QNT3DConSphereSphereDistance", "SphereSphereDistance", IntHelp, true},
    {32, "QNT3DConLineCircleTangency", "LineCircleTangency", IntHelp, false},
    {33, "QNT3DConLineCylinderTangency", "LineCylinderTangency", IntHelp, false},
    {34, "QNT3DConLineSphereTangency", "LineSphereTangency", IntHelp, false},
    {35, "QNT3DConPlaneCircleTangency", "PlaneCircleTangency", IntHelp, false},
    {36, "QNT3DConPlaneCylinderTangency", "PlaneCylinderTangency", IntHelp, false},
    {37, "QNT3DConPlaneSphereTangency", "PlaneSphereTangency", IntHelp, false},
    {38, "QNT3DConCircleCircleTangency", "CircleCircleTangency", IntHelp, false},
    {39, "QNT3DConCircleCylinderTangency", "CircleCylinderTangency", IntHelp, false},
    {40, "QNT3DConCircleSphereTangency", "CircleSphereTangency", IntHelp, false},
    {41, "QNT3DConCylinderCylinderTangency", "CylinderCylinderTangency", Int, false},
    {42, "QNT3DConCylinderSphereTangency", "CylinderSphereTangency", IntHelp, false},
    {43, "QNT3DConSphereSphereTangency", "SphereSphereTangency", Int, false},
    {44, "QNT3DConLineCurveTangency", "LineCurveTangency", IntHelp, false},
    {45, "QNT3DConPlaneCurveTangency", "PlaneCurveTangency", IntHelp, false},
    {46, "QNT3DConCurveCurveTangency", "CurveCurveTangency", IntHelp, false},
    {47, "QNT3DConCurveCircleTangency", "CurveCircleTangency", IntHelp, false},
    {48, "QNT3DConCurveCylinderTangency", "CurveCylinderTangency", IntHelp, false},
    {49, "QNT3DConCurveSphereTangency", "CurveSphereTangency", IntHelp, false},
    {50, "QNT3DConLineSurfaceTangency", "LineSurfaceTangency", IntHelp, false},
    {51, "QNT3DConPlaneSurfaceTangency", "PlaneSurfaceTangency", IntHelp, false},
    {52, "QNT3DConCurveSurfaceTangency", "CurveSurfaceTangency", IntHelp, false},
    {53, "QNT3DConSurfaceCircleTangency", "SurfaceCircleTangency", IntHelp, false},
    {54, "QNT3DConSurfaceCylinderTangency", "SurfaceCylinderTangency", IntHelp, false},
    {55, "QNT3DConSurfaceSphereTangency", "SurfaceSphereTangency", IntHelp, false},
    {56, "QNT3DConSurfaceSurfaceTangency", "SurfaceSurfaceTangency", IntHelp, false},
    {57, "QNT3DConPointPointCoincidence", "PointPointCoincidence", Int, false},
    {58, "QNT3DConPointLineCoincidence", "PointLineCoincidence", Int, false},
    {59, "QNT3DConPointCircleCoincidence", "PointCircleCoincidence", IntHelp, false},
    {60, "QNT3DConPointCylinderCoincidence", "PointCylinderCoincidence", IntHelp, false},
    {61, "QNT3DConPointSphereCoincidence", "PointSphereCoincidence", IntHelp, false},
    {62, "QNT3DConPointCurveCoincidence", "PointCurveCoincidence", IntHelp, false},
    {63, "QNT3DConPointSurfaceCoincidence", "PointSurfaceCoincidence", IntHelp, false},
    {64, "QNT3DConLineLineCoincidence", "LineLineCoincidence", Int, false},
    {65, "QNT3DConLineCylinderCoincidence", "LineCylinderCoincidence", IntHelp, false},
    {66, "QNT3DConPlaneCircleCoincidence", "PlaneCircleCoincidence", Int, false},
    {67, "QNT3DConCircleCircleCoincidence", "CircleCircleCoincidence", Int, false},
    {68, "QNT3DConCircleCylinderCoincidence", "CircleCylinderCoincidence", IntHelp, false},
    {69, "QNT3DConCircleSphereCoincidence", "CircleSphereCoincidence", IntHelp, false},
    {70, "QNT3DConCylinderCylinderCoincidence", "CylinderCylinderCoincidence", Int, false},
    {71, "QNT3DConSphereSphereCoincidence", "SphereSphereCoincidence", Int, false},
    {72, "QNT3DConCircleConcentric", "CircleConcentric", Int, false},
    {73, "", "CircleCircleConcentric", NoClass, false},
    {74, "QNT3DConCylinderConcentric", "CylinderConcentric", Int, false},
    {75, "QNT3DConSphereConcentric", "SphereConcentric", Int, false},
    {76, "QNT3DConEquationInt", "EquationInt", Int, false},
    {77, "QNT3DConCircleRadius", "CircleRadius", Int, true},
    {78, "QNT3DConCylinderRadius", "CylinderRadius", Int, true},
    {79, "QNT3DConSphereRadius", "SphereRadius", Int, true},
};

// In table order: the angle and parallelism aliases, then distances, tangencies and
// coincidences in their own order.
const ExpectedName expectedIntNames[] = {
    {"LineLineAngle", 8},
    {"LinePlaneAngle", 8},
    {"PlanePlaneAngle", 8},
    {"CircleAngle", 8},
    {"CylinderAngle", 8},
    {"LineLineParallelism", 9},
    {"LinePlaneParallelism", 9},
    {"PlanePlaneParallelism", 9},
    {"LineLinePerpendicularity", 10},
    {"LineLineDistance", 17},
    {"LinePlaneDistance", 18},
    {"PointLineDistance", 12},
    {"PointPointDistance", 11},
    {"PointPlaneDistance", 13},
    {"PlanePlaneDistance", 22},
    {"PointCircleDistance", 14},
    {"PointSphereDistance", 16},
    {"PointCylinderDistance", 15},
    {"LineCircleDistance", 19},
    {"LineSphereDistance", 21},
    {"LineCylinderDistance", 20},
    {"PlaneCircleDistance", 23},
    {"PlaneSphereDistance", 25},
    {"PlaneCylinderDistance", 24},
    {"CircleCircleDistance", 26},
    {"CircleCylinderDistance", 27},
    {"CircleSphereDistance", 28},
    {"CylinderCylinderDistance", 29},
    {"CylinderSphereDistance", 30},
    {"SphereSphereDistance", 31},
    {"PlaneSphereTangency", 37},
    {"PlaneCircleTangency", 35},
    {"CircleCircleTangency", 38},
    {"CircleSphereTangency", 40},
    {"CircleCylinderTangency", 39},
    {"LineCircleTangency", 32},
    {"LineSphereTangency", 34},
    {"LineCylinderTangency", 33},
    {"PlaneCylinderTangency", 36},
    {"CylinderSphereTangency", 42},
    {"CylinderCylinderTangency", 41},
    {"SphereSphereTangency", 43},
    {"LineCurveTangency", 44},
    {"PlaneCurveTangency", 45},
    {"CurveCurveTangency", 46},
    {"CurveCircleTangency", 47},
    {"CurveCylinderTangency", 48},
    {"CurveSphereTangency", 49},
    {"LineSurfaceTangency", 50},
    {"PlaneSurfaceTangency", 51},
    {"CurveSurfaceTangency", 52},
    {"SurfaceSurfaceTangency", 56},
    {"SurfaceCircleTangency", 53},
    {"SurfaceCylinderTangency", 54},
    {"SurfaceSphereTangency", 55},
    {"LineLineCoincidence", 64},
    {"PointLineCoincidence", 58},
    {"PointPointCoincidence", 57},
    {"PointCurveCoincidence", 62},
    {"PointSurfaceCoincidence", 63},
    {"PointSphereCoincidence", 61},
    {"SphereSphereCoincidence", 71},
    {"PointCircleCoincidence", 59},
    {"PlaneCircleCoincidence", 66},
    {"CircleCircleCoincidence", 67},
    {"CircleSphereCoincidence", 69},
    {"CircleCylinderCoincidence", 68},
    {"PointCylinderCoincidence", 60},
    {"LineCylinderCoincidence", 65},
    {"CylinderCylinderCoincidence", 70},
    {"CircleConcentric", 72},
    {"CircleCircleConcentric", 73},
    {"CylinderConcentric", 74},
    {"SphereConcentric", 75},
    {"EquationInt", 76},
    {"CircleRadius", 77},
    {"CylinderRadius", 78},
    {"SphereRadius", 79},
};

// A class that the factory made must be the one of its row: code, type name, base, value 0.0.
inline void expectClassOfRow(QNT3DGeomConstraint const& made, ExpectedClass const& row) {
  // Adds the row's class name to any failure below until the function returns; without it a
  // failure inside the loop would not tell which row it belongs to.
  SCOPED_TRACE(row.className);
  // Compared as int because the row holds a plain number, which also makes a failure print both
  // codes as numbers.
  EXPECT_EQ(row.code, static_cast<int>(made.type()));
  // Wrapping one side in std::string compares the characters; two char pointers would be compared
  // by address.
  EXPECT_EQ(std::string(row.stype), made.stype());
  // Tries the help-point base of both layers, since the parameter is their common base and may be
  // either. A constraint derived from neither fails both casts and counts as without help points.
  bool withHelpPoints = dynamic_cast<QNT3DGeomIntConstraintWithHelpPoints const*>(&made) != nullptr ||
                        dynamic_cast<QNT3DGeomExtConstraintWithHelpPoints const*>(&made) != nullptr;
  // Checks both directions. Code 14 is IntHelp, so the cast must succeed; code 11 is Int, so it
  // must fail, and a class that gained help points unnoticed is reported too.
  EXPECT_EQ(row.base == ExtHelp || row.base == IntHelp, withHelpPoints);
  // Rows without a value are skipped, because the table says nothing about what getParam(0)
  // answers for them.
  if (row.valued) {
    EXPECT_EQ(0.0, made.getParam(0));
  }
}

// Walks a layer's rows: each code creates its row's class, by code and by type name alike, or
// nothing either way. Returns the codes that create nothing (the rows without class excepted,
// which must create nothing).
template <class Layer, std::size_t N>
std::string codesWithoutClass(ExpectedClass const (&rows)[N],
                              Layer* (*byCode)(QNT3DGeomConstraint::ConstraintType, QNT3DContextOptions const&),
                              Layer* (*byName)(QNTString const&, QNT3DContextOptions const&)) {
  // Declared before the loop's pointers, so it outlives each constraint that is built with it.
  QNT3DContextOptions options;
  std::string missing;
  for (ExpectedClass const& row : rows) {
    // The unique_ptr takes over the raw pointer, so the factory must return a new object that
    // nobody else deletes. The same holds for the call by name: one object returned from both
    // calls would be deleted twice.
    std::unique_ptr<Layer> fromCode(byCode(QNT3DGeomConstraint::ConstraintType(row.code), options));
    std::unique_ptr<Layer> fromName(byName(QNTString(row.stype), options));
    // Both ways must agree on whether there is a class. EXPECT rather than ASSERT is needed here:
    // a fatal assertion returns without a value, which does not compile in a function that returns
    // a string, and the walk should go on to the next row.
    EXPECT_EQ(fromCode == nullptr, fromName == nullptr) << row.stype;
    // Together with the comparison above, a null here means that the name creates nothing either.
    // Such a row is never added to the returned codes.
    if (row.base == NoClass) {
      EXPECT_EQ(nullptr, fromCode) << "code " << row.code << " has a name and never a class";
    } else if (fromCode == nullptr) {
      // Each code gets a leading space: if 44 and 45 create nothing, the result is " 44 45". Only
      // the creation by code decides this; a name that still creates something has already been
      // reported.
      missing += " " + std::to_string(row.code);
    } else {
      // The two objects are checked separately, so a name that leads to another row's class fails
      // even if the code is right.
      expectClassOfRow(*fromCode, row);
      // A null here has already been recorded as a failure above; the test keeps the walk from
      // dereferencing it.
      if (fromName != nullptr) expectClassOfRow(*fromName, row);
    }
  }
  // Codes appear in table order, and the string is empty when each row with a class got one, so a
  // caller can compare it with a fixed text.
  return missing;
}

#endif
