/*
 * Checks the generators that turn distances, coincidences and angles between points, lines and
 * planes into equations. Small factories supply a start geometry and a generator call, and a table
 * row joins the two with the expected result, equation names and scale factors for checkCase.
 * Further tests build a system by hand to look at single coefficients, the choice of reference,
 * the start of the slack and a solver run. The geometry has to be in the system before a generator
 * reads sides or constant directions from the start values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GeneratorTestSupport.h"
#include "constraints/QNT3DConGenEq.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DIntVariable.h"

namespace {

// Layout: a point at 0, a line A at 6, a plane at 12, a second line or plane B at 18, an axis
// vector at 24, a value unknown at 31.
constexpr unsigned int kP = 0, kA = 6, kPlane = 12, kB = 18, kAxis = 24, kW = 31;

QNT3DTolerances const tol = generatorTolerances();

// The plane lies at z = 1 with its normal along +z, so the signed distance is the height of p
// minus 1: 2 for z = 3 and -2 for z = -1. The point is captured by value because the lambda can
// run after the caller's temporary is gone.
GeometrySetup pointOverPlane(Math3Point const& p) {
  return [p](StartGeometry& g) {
    g.line(kPlane, Math3Point(0, 0, 1), Math3Vector(0, 0, 1));
    g.point(kP, p);
    g.value(kW, 1.5);
  };
}

// Orientation 2 puts the point on the side the normal points to, 3 on the other side, and 0
// accepts both by way of a slack at kAux. With variable set, the distance is the unknown at kW
// plus the offset o. t = 1 marks the directions as constant.
GeneratorCall pointPlane(QNTOrientation orientation, double d, bool variable, double o = 0.0, unsigned char t = 0) {
  return [=](QNT3DEquations& e, unsigned char norm) {
    QNT3DIntVariable const w(e.getContextOptions(), 1.5, 0, kW);
    QNT3DEquationQuadratic* out = nullptr;
    unsigned int const r = QNT3DConGenEq::PointPlaneDistance(e, out, view(kP), view(kPlane), t, orientation, kAux,
                                                             variable ? &w : nullptr, d, tol, norm, o);
    // The distance equation comes back whenever one was made.
    EXPECT_EQ(out != nullptr, e.getNumberOfEqs() > 0);
    // It is the linear equation, also when a second one for the square of the slack follows it.
    if (out != nullptr) {
      EXPECT_EQ(out, e.getEquation(0));
    }
    return answer(r);
  };
}

// The line is the x axis, so the foot of (3, 0, 2) is (3, 0, 0) at distance 2.
GeometrySetup lineAndPoint(Math3Point const& p) {
  return [p](StartGeometry& g) {
    g.line(kA, Math3Point(0, 0, 0), Math3Vector(1, 0, 0));
    g.point(kP, p);
    g.value(kW, 2.0);
  };
}

// The foot of the perpendicular takes kAux to kAux + 2 and its parameter along the line takes kAux
// + 3, which makes the four new unknowns of the full case.
GeneratorCall pointLine(double d, bool variable) {
  return [=](QNT3DEquations& e, unsigned char norm) {
    QNT3DIntVariable const w(e.getContextOptions(), 2.0, 0, kW);
    QNT3DEquationQuadratic* out = nullptr;
    unsigned int const r = QNT3DConGenEq::PointLineDistanceWithWBox(e, out, 0, view(kP), view(kA), view(kAux), kAux + 3,
                                                                    d, variable ? &w : nullptr, tol, norm);
    // Five equations are three for the foot on the line, one for the right angle and the distance
    // itself. A point on the line needs the first three alone, so no distance equation is handed
    // back.
    EXPECT_EQ(out != nullptr, r == 5);
    return answer(r);
  };
}

GeometrySetup twoPlanes(Math3Point const& pb, Math3Vector const& nb) {
  return [=](StartGeometry& g) {
    g.line(kPlane, Math3Point(0, 0, 0), Math3Vector(0, 0, 1));
    g.line(kB, pb, nb);
  };
}

// Each orientation says on which side of the other plane that plane's own point lies: 2 for '+', 3
// for '-', 0 for open. Alignment 2 asks for equal normals, 3 for opposite ones. With equal normals
// the two sides must differ: B at z = 3 is '+' seen from A, and A is '-' seen from B.
GeneratorCall planePlane(QNTOrientation oA, QNTOrientation oB, QNTAlignment alignment, double d, unsigned char t = 0) {
  return [=](QNT3DEquations& e, unsigned char norm) {
    return answer(QNT3DConGenEq::PlanePlaneDistance(e, view(kPlane), view(kB), t, oA, oB, alignment, kAux, nullptr, d,
                                                    tol, norm));
  };
}

GeometrySetup lineOverPlane(Math3Point const& p, Math3Vector const& u) {
  return [=](StartGeometry& g) {
    g.line(kPlane, Math3Point(0, 0, 0), Math3Vector(0, 0, 1));
    g.line(kA, p, u);
  };
}

GeneratorCall linePlane(QNTOrientation orientation, double d, unsigned char t = 0) {
  return [=](QNT3DEquations& e, unsigned char norm) {
    unsigned int counter = kAux;
    unsigned int const r = QNT3DConGenEq::LinePlaneDistance(e, view(kA), view(kPlane), counter, orientation, d, nullptr,
                                                            t, tol, norm, 0.0);
    return answer(r, counter);
  };
}

// The 2.5 at kW matches the variable in lineLineDistance; with the offset 0.5 it gives the
// distance 3 of the skew rows.
GeometrySetup twoLines(Math3Point const& pa, Math3Vector const& ua, Math3Point const& pb, Math3Vector const& ub) {
  return [=](StartGeometry& g) {
    g.line(kA, pa, ua);
    g.line(kB, pb, ub);
    g.value(kW, 2.5);
  };
}

GeneratorCall lineLineCoincidence(QNTAlignment alignment, unsigned char t = 0) {
  return [=](QNT3DEquations& e, unsigned char norm) {
    unsigned int counter = kAux;
    unsigned int const r = QNT3DConGenEq::LineLineCoincidence(e, view(kA), view(kB), counter, alignment, t, tol, norm);
    return answer(r, counter);
  };
}

GeneratorCall lineLineDistance(double d, bool variable, double o = 0.0, unsigned char t = 0) {
  return [=](QNT3DEquations& e, unsigned char norm) {
    QNT3DIntVariable const w(e.getContextOptions(), 2.5, 0, kW);
    unsigned int counter = kAux;
    unsigned int const r =
        QNT3DConGenEq::LineLineDistance(e, view(kA), view(kB), counter, variable ? &w : nullptr, d, t, tol, norm, o);
    return answer(r, counter);
  };
}

GeometrySetup twoDirections(Math3Vector const& u, Math3Vector const& v,
                            Math3Vector const& axis = Math3Vector(0, 0, 1)) {
  return [=](StartGeometry& g) {
    g.line(kA, Math3Point(1, 2, 3), u);
    g.line(kB, Math3Point(-1, 0, 2), v);
    g.vector(kAxis, axis);
  };
}

GeneratorCall lineLineAngle(double alpha, bool axisGiven, unsigned char t = 0) {
  return [=](QNT3DEquations& e, unsigned char norm) {
    int const counter = static_cast<int>(kAux);
    return answer(
        QNT3DConGenEq::LineLineAngle(e, view(kA), view(kB), kAxis, nullptr, axisGiven, counter, alpha, t, tol, norm));
  };
}

Math3Vector direction(double angle) {
  return Math3Vector(std::cos(angle), std::sin(angle), 0.0);
}

class ConGenEqPointLinePlane : public GeneratorFixture {};

// A known side needs one equation on the signed distance g. An open side needs two, a slack equal
// to g and its square equal to d squared, which holds for g = 2 and g = -2 alike. In the rows with
// an offset, 1.5 + 0.5 gives the 2 that z = 3 or z = -1 supplies. Orientation 1 returns 0 and yet
// leaves one equation behind, so the return value is not a reliable count of what was added.
TEST_F(ConGenEqPointLinePlane, PointPlaneDistances) {
  GeneratorCase const cases[] = {
      {"half the tolerance: a coincidence",
       pointOverPlane(Math3Point(3, 4, 1)),
       pointPlane(2, 0.5e-5, false),
       1,
       0,
       0,
       {"OrthogonalityToPointDifference"},
       {kLinear}},
      {"'+'",
       pointOverPlane(Math3Point(3, 4, 3)),
       pointPlane(2, 2.0, false),
       1,
       0,
       0,
       {"PointPlaneDistance"},
       {kLinear}},
      {"'-'",
       pointOverPlane(Math3Point(3, 4, -1)),
       pointPlane(3, 2.0, false),
       1,
       0,
       0,
       {"PointPlaneDistance"},
       {kLinear}},
      {"'+' with a variable: scaled linearly too",
       pointOverPlane(Math3Point(3, 4, 2.5)),
       pointPlane(2, 0.0, true),
       1,
       0,
       0,
       {"PointPlaneDistance"},
       {kLinear}},
      {"'+' with a variable and an offset",
       pointOverPlane(Math3Point(3, 4, 3)),
       pointPlane(2, 0.0, true, 0.5),
       1,
       0,
       0,
       {"PointPlaneDistance"},
       {kLinear}},
      {"'-' with a variable and an offset",
       pointOverPlane(Math3Point(3, 4, -1)),
       pointPlane(3, 0.0, true, 0.5),
       1,
       0,
       0,
       {"PointPlaneDistance"},
       {kLinear}},
      {"either side: the slack and its square",
       pointOverPlane(Math3Point(3, 4, -1)),
       pointPlane(0, 2.0, false),
       2,
       0,
       1,
       {"PointPlaneDistance", "PointPlaneDistance"},
       {kLinear, squared(2.0)}},
      {"either side with a variable and an offset",
       pointOverPlane(Math3Point(3, 4, 3)),
       pointPlane(0, 0.0, true, 0.5),
       2,
       0,
       1,
       {"PointPlaneDistance", "PointPlaneDistance"},
       {kLinear, 1.0}},
      {"constant normal",
       pointOverPlane(Math3Point(3, 4, 3)),
       pointPlane(2, 2.0, false, 0.0, 1),
       1,
       0,
       0,
       {"PointPlaneDistance"},
       {kLinear}},
      {"orientation 1 is the caller's to decide",
       pointOverPlane(Math3Point(3, 4, 1)),
       pointPlane(1, 2.0, false),
       0,
       0,
       0,
       {"PointPlaneDistance"},
       {kLinear}},
  };
  for (GeneratorCase const& c : cases)
    checkCase(c);
}

// A fixed distance scales the last two equations by factors derived from it. A variable one has no
// fixed length to scale by, and both keep the factor 1.
TEST_F(ConGenEqPointLinePlane, PointLineDistances) {
  GeneratorCase const cases[] = {
      {"distance 2", lineAndPoint(Math3Point(3, 0, 2)), pointLine(2.0, false), 5, 0, 4,
       times(3, "PointLineCoincidence") +
           std::vector<std::string>{"OrthogonalityToPointDifference", "PointPointDistanceWithWBox"},
       times(3, kLinear) + std::vector<double>{footFactor(2.0), squared(2.0)}},
      {"zero: the point on the line", lineAndPoint(Math3Point(3, 0, 0)), pointLine(1e-5, false), 3, 0, 1,
       times(3, "PointLineCoincidence"), times(3, kLinear)},
      {"a variable: the orthogonality and the distance unscaled", lineAndPoint(Math3Point(3, 2, 0)),
       pointLine(0.0, true), 5, 0, 4,
       times(3, "PointLineCoincidence") +
           std::vector<std::string>{"OrthogonalityToPointDifference", "PointPointDistanceWithWBox"},
       times(3, kLinear) + std::vector<double>{1.0, 1.0}},
  };
  for (GeneratorCase const& c : cases)
    checkCase(c);
}

// Three parallelism equations come first, then one or two for the distance; constant normals drop
// the three. In the last row each plane claims to lie on the '+' side of the other, which needs
// opposite normals, while alignment 2 demands equal ones, so the result is 0 and nothing is added.
TEST_F(ConGenEqPointLinePlane, PlanePlaneDistances) {
  std::vector<std::string> const parallel = times(3, "VectorVectorParallelism");
  GeneratorCase const cases[] = {
      {"either side: parallel normals, the slack and its square", twoPlanes(Math3Point(1, 1, 3), Math3Vector(0, 0, -1)),
       planePlane(0, 0, 0, 3.0), 5, 0, 2,
       parallel + std::vector<std::string>{"OrthogonalityToPointDifference from PlPlDistance", "PlanePlaneDistance"},
       times(3, kAngular) + std::vector<double>{kLinear, squared(3.0)}},
      {"'-' and '+': equal normals, the second plane's point against the first",
       twoPlanes(Math3Point(1, 1, 3), Math3Vector(0, 0, 1)), planePlane(3, 2, 0, 3.0), 4, 0, 0,
       parallel + std::vector<std::string>{"PointPlaneDistance"}, times(3, kAngular) + std::vector<double>{kLinear}},
      {"zero distance", twoPlanes(Math3Point(1, 1, 0), Math3Vector(0, 0, -1)), planePlane(0, 0, 3, 0.0), 4, 0, 0,
       parallel + std::vector<std::string>{"OrthogonalityToPointDifference"},
       times(3, kAngular) + std::vector<double>{kLinear}},
      {"constant normals: checked, not added",
       twoPlanes(Math3Point(1, 1, 3), Math3Vector(0, 0, -1)),
       planePlane(0, 0, 0, 3.0, 1),
       2,
       0,
       1,
       {"OrthogonalityToPointDifference from PlPlDistance", "PlanePlaneDistance"},
       {kLinear, squared(3.0)}},
      {"contradicting orientations and alignment: nothing",
       twoPlanes(Math3Point(1, 1, 3), Math3Vector(0, 0, 1)),
       planePlane(2, 2, 2, 3.0),
       0,
       0,
       0,
       {},
       {}},
  };
  for (GeneratorCase const& c : cases)
    checkCase(c);
}

// A result of 1 means success here, not a count: the '+' row returns 1 with two equations.
// Orientation 1 takes the side from the start values: height -2 gives '-', height 0 gives no side
// and falls back to the slack. That start is at distance 0 where 2 is asked for, so its equations
// cannot all hold. In the last row the direction has 0.8 along the normal, so the call fails,
// though the distance equation is already in the system.
TEST_F(ConGenEqPointLinePlane, LinePlaneDistances) {
  GeneratorCase const cases[] = {
      {"'+': the line's point and its direction",
       lineOverPlane(Math3Point(1, 2, 2), Math3Vector(1, 0, 0)),
       linePlane(2, 2.0),
       1,
       1,
       0,
       {"PointPlaneDistance", "VectorVectorOrthogonality"},
       {kLinear, kAngular}},
      {"orientation 1 decided from the start: '-'",
       lineOverPlane(Math3Point(1, 2, -2), Math3Vector(0.6, 0.8, 0)),
       linePlane(1, 2.0),
       1,
       1,
       0,
       {"PointPlaneDistance", "VectorVectorOrthogonality"},
       {kLinear, kAngular}},
      {"orientation 1 on the plane: either side",
       lineOverPlane(Math3Point(1, 2, 0), Math3Vector(1, 0, 0)),
       linePlane(1, 2.0),
       1,
       1,
       1,
       {"PointPlaneDistance", "PointPlaneDistance", "VectorVectorOrthogonality"},
       {kLinear, squared(2.0), kAngular},
       nullptr,
       false},
      {"constant directions: the parallelism is checked",
       lineOverPlane(Math3Point(1, 2, 2), Math3Vector(1, 0, 0)),
       linePlane(2, 2.0, 1),
       1,
       1,
       0,
       {"PointPlaneDistance"},
       {kLinear}},
      {"constant directions that cross: failure, the slack reserved",
       lineOverPlane(Math3Point(1, 2, 2), Math3Vector(0.6, 0, 0.8)),
       linePlane(2, 2.0, 1),
       0,
       1,
       0,
       {"PointPlaneDistance"},
       {kLinear}},
  };
  for (GeneratorCase const& c : cases)
    checkCase(c);
}

// Without an alignment, the scale between the directions and the parameter of the point on the
// line are both unknowns, hence 2. The known sign in the '-' row removes the scale, and constant
// directions remove it together with the three parallelism equations.
TEST_F(ConGenEqPointLinePlane, LineLineCoincidences) {
  GeometrySetup const opposite =
      twoLines(Math3Point(0, 0, 0), Math3Vector(1, 0, 0), Math3Point(5, 0, 0), Math3Vector(-1, 0, 0));
  GeneratorCase const cases[] = {
      {"no alignment", opposite, lineLineCoincidence(0), 6, 2, 2,
       times(3, "VectorVectorParallelism") + times(3, "PointLineCoincidence"), times(3, kAngular) + times(3, kLinear)},
      {"'-'", opposite, lineLineCoincidence(3), 6, 1, 1,
       times(3, "VectorVectorParallelism") + times(3, "PointLineCoincidence"), times(3, kAngular) + times(3, kLinear)},
      {"constant directions", opposite, lineLineCoincidence(0, 1), 3, 1, 1, times(3, "PointLineCoincidence"),
       times(3, kLinear)},
  };
  for (GeneratorCase const& c : cases)
    checkCase(c);
}

// Lines that meet share one point, three coordinates plus a parameter on each line: 5 unknowns in
// 6 equations. Skew lines need a foot on each, 3 + 3 + 2 = 8 unknowns, and 9 equations: 6 to keep
// the feet on their lines, 2 right angles and the distance. In the skew rows the feet are (2, 0,
// 0) and (2, 0, 3).
TEST_F(ConGenEqPointLinePlane, LineLineDistances) {
  std::vector<std::string> const onLines = times(6, "PointLineCoincidence");
  std::vector<std::string> const perpendicular = {"OrthogonalityToPointDifference", "OrthogonalityToPointDifference",
                                                  "PointPointDistanceWithWBox"};
  // Constant directions need less. Parallel ones reduce to a point against a line: (3, 2, 0) is 2
  // from the x axis. Skew ones have a fixed common normal along z, so a slack for the difference
  // along it and the square of that slack suffice; a start at -3 passes because only the square is
  // compared. If the lines meet, the difference itself must be 0 and no slack is made.
  GeneratorCase const cases[] = {
      {"meeting lines", twoLines(Math3Point(0, 0, 0), Math3Vector(1, 0, 0), Math3Point(2, -1, 0), Math3Vector(0, 1, 0)),
       lineLineDistance(0.0, false), 6, 5, 5, onLines, times(6, kLinear)},
      {"skew lines", twoLines(Math3Point(0, 0, 0), Math3Vector(1, 0, 0), Math3Point(2, 1, 3), Math3Vector(0, 1, 0)),
       lineLineDistance(3.0, false), 9, 8, 8, onLines + perpendicular,
       times(6, kLinear) + std::vector<double>{footFactor(3.0, 2.0), footFactor(3.0, 2.0), squared(3.0)}},
      {"skew lines, a variable and an offset",
       twoLines(Math3Point(0, 0, 0), Math3Vector(1, 0, 0), Math3Point(2, 1, 3), Math3Vector(0, 1, 0)),
       lineLineDistance(0.0, true, 0.5), 9, 8, 8, onLines + perpendicular, times(6, kLinear) + times(3, 1.0)},
      {"constant parallel directions: a point-line distance",
       twoLines(Math3Point(0, 0, 0), Math3Vector(1, 0, 0), Math3Point(3, 2, 0), Math3Vector(1, 0, 0)),
       lineLineDistance(2.0, false, 0.0, 1), 5, 4, 4,
       times(3, "PointLineCoincidence") +
           std::vector<std::string>{"OrthogonalityToPointDifference", "PointPointDistanceWithWBox"},
       times(3, kLinear) + std::vector<double>{footFactor(2.0), squared(2.0)}},
      {"constant parallel directions, a variable and an offset",
       twoLines(Math3Point(0, 0, 0), Math3Vector(1, 0, 0), Math3Point(3, 3, 0), Math3Vector(-1, 0, 0)),
       lineLineDistance(0.0, true, 0.5, 1), 5, 4, 4,
       times(3, "PointLineCoincidence") +
           std::vector<std::string>{"OrthogonalityToPointDifference", "PointPointDistanceWithWBox"},
       times(3, kLinear) + std::vector<double>{1.0, 1.0}},
      {"constant skew directions: along the common normal",
       twoLines(Math3Point(0, 0, 0), Math3Vector(1, 0, 0), Math3Point(2, 1, -3), Math3Vector(0, 1, 0)),
       lineLineDistance(3.0, false, 0.0, 1),
       2,
       1,
       1,
       {"Null", "Null"},
       {kLinear, squared(3.0)}},
      {"constant skew directions, a variable and an offset",
       twoLines(Math3Point(0, 0, 0), Math3Vector(1, 0, 0), Math3Point(2, 1, 3), Math3Vector(0, 1, 0)),
       lineLineDistance(0.0, true, 0.5, 1),
       2,
       1,
       1,
       {"Null", "Null"},
       {kLinear, 1.0}},
      {"constant skew directions that meet",
       twoLines(Math3Point(0, 0, 0), Math3Vector(1, 0, 0), Math3Point(2, -1, 0), Math3Vector(0, 1, 0)),
       lineLineDistance(0.0, false, 0.0, 1),
       1,
       0,
       0,
       {"Null"},
       {kLinear}},
  };
  for (GeneratorCase const& c : cases)
    checkCase(c);
}

// LineLineAngle turns 0 and pi into three parallelism equations; the cosine is flat there and
// would barely hold the angle. With an axis at pi, the first direction must also be square to it,
// and the second follows because it is parallel. A third of pi takes the cosine, and with an axis
// also three sine equations that tell the turn direction. Without an axis, a turn by -pi/3
// satisfies the cosine as well.
TEST_F(ConGenEqPointLinePlane, Angles) {
  double const third = QNTPI / 3.0;
  // At 0.005 the cosine differs from 1 by only about 0.0000125, and both directions are also held
  // square to the axis. A new unit axis takes three unknowns at kAux and a fourth equation for its
  // length; its z is set to 1 for the check, as both directions lie in the xy plane.
  GeneratorCase const cases[] = {
      {"cosine",
       twoDirections(direction(0), direction(third)),
       [=](QNT3DEquations& e, unsigned char norm) {
         return answer(QNT3DConGenEq::VectorVectorCosAngle(e, kA + 3, kB + 3, third, 0, tol, norm));
       },
       1,
       0,
       0,
       {"Null"},
       {kAngular}},
      {"sine about a given axis", twoDirections(direction(0.5), direction(0.5 + third)),
       [=](QNT3DEquations& e, unsigned char norm) {
         unsigned int counter = kAux;
         unsigned int const r =
             QNT3DConGenEq::VectorVectorSinAngle(e, kA + 3, kB + 3, kAxis, 1, counter, third, 0, tol, norm);
         return answer(r, counter);
       },
       3, 0, 0, times(3, "VectorVectorSinAngle"), times(3, kAngular)},
      {"sine about a new unit axis", twoDirections(direction(0.5), direction(0.5 + third)),
       [=](QNT3DEquations& e, unsigned char norm) {
         unsigned int counter = kAux;
         unsigned int const r =
             QNT3DConGenEq::VectorVectorSinAngle(e, kA + 3, kB + 3, kAxis, 0, counter, third, 0, tol, norm);
         return answer(r, counter);
       },
       4, 3, 3, times(3, "VectorVectorSinAngle") + std::vector<std::string>{"VectorLength"},
       times(3, kAngular) + std::vector<double>{squared(1.0)}, [](std::vector<double>& x) { x[kAux + 2] = 1.0; }},
      {"pi without an axis: opposite directions", twoDirections(direction(0.2), direction(0.2 + QNTPI)),
       lineLineAngle(QNTPI, false), 3, 0, 0, times(3, "VectorVectorParallelism"), times(3, kAngular)},
      {"pi about an axis: also the first direction across it", twoDirections(direction(0.2), direction(0.2 + QNTPI)),
       lineLineAngle(QNTPI, true), 4, 0, 0,
       times(3, "VectorVectorParallelism") + std::vector<std::string>{"VectorVectorOrthogonality"}, times(4, kAngular)},
      {"0: equal directions", twoDirections(direction(0.2), direction(0.2)), lineLineAngle(0.0, false), 3, 0, 0,
       times(3, "VectorVectorParallelism"), times(3, kAngular)},
      {"a small angle about an axis", twoDirections(direction(0.2), direction(0.205)), lineLineAngle(0.005, true), 6, 0,
       0,
       std::vector<std::string>{"Null", "VectorVectorOrthogonality", "VectorVectorOrthogonality"} +
           times(3, "VectorVectorSinAngle"),
       times(6, kAngular)},
      {"a third of pi about an axis", twoDirections(direction(0.2), direction(0.2 + third)), lineLineAngle(third, true),
       4, 0, 0, std::vector<std::string>{"Null"} + times(3, "VectorVectorSinAngle"), times(4, kAngular)},
      {"a third of pi",
       twoDirections(direction(0.2), direction(0.2 - third)),
       lineLineAngle(third, false),
       1,
       0,
       0,
       {"Null"},
       {kAngular}},
  };
  for (GeneratorCase const& c : cases)
    checkCase(c);
}

// Directions that cannot turn are checked on their start values; nothing is added.
TEST_F(ConGenEqPointLinePlane, ConstantDirectionsAreChecked) {
  double const third = QNTPI / 3.0;
  struct Case {
    char const* name;
    Math3Vector u, v;
    bool axisGiven;
    double alpha;
    unsigned int result;
  };
  Case const cases[] = {
      {"the angle", direction(0.1), direction(0.1 + third), false, third, 1},
      {"the angle's magnitude only", direction(0.1), direction(0.1 - third), false, third, 1},
      {"another angle", direction(0.1), direction(0.2 + third), false, third, 0},
      {"about the axis", direction(0.1), direction(0.1 + third), true, third, 1},
      {"about the axis the other way", direction(0.1), direction(0.1 - third), true, third, 0},
  };
  for (Case const& c : cases) {
    std::unique_ptr<QNT3DEquations> system = makeSystem();
    StartGeometry geometry(*system);
    // The start values must be in place first: with t = 1 the angle is judged by them.
    twoDirections(c.u, c.v)(geometry);
    unsigned int counter = kAux;
    int const readOnly = static_cast<int>(kAux);
    // The cosine is the same for pi/3 and -pi/3, so it cannot give the 0 expected when the turn
    // goes the wrong way about the axis.
    if (!c.axisGiven) {
      EXPECT_EQ(QNT3DConGenEq::VectorVectorCosAngle(*system, kA + 3, kB + 3, c.alpha, 1, tol, 1), c.result) << c.name;
    }
    EXPECT_EQ(
        QNT3DConGenEq::VectorVectorSinAngle(*system, kA + 3, kB + 3, kAxis, c.axisGiven, counter, c.alpha, 1, tol, 1),
        c.result)
        << c.name;
    EXPECT_EQ(QNT3DConGenEq::LineLineAngle(*system, view(kA), view(kB), kAxis, nullptr, c.axisGiven, readOnly, c.alpha,
                                           1, tol, 1),
              c.result)
        << c.name;
    EXPECT_EQ(system->getNumberOfEqs(), 0) << c.name;
    EXPECT_EQ(counter, kAux) << c.name;
  }
}

// With a variable passed in, the result 0 means that nothing was generated, so a caller has to
// supply its own equations for such an angle.
TEST_F(ConGenEqPointLinePlane, VariableAnglesAreLeftToTheCaller) {
  std::unique_ptr<QNT3DEquations> system = makeSystem();
  QNT3DIntVariable const w(options_, 1.0, 0, kW);
  EXPECT_EQ(
      QNT3DConGenEq::LineLineAngle(*system, view(kA), view(kB), kAxis, &w, 1, static_cast<int>(kAux), 1.0, 0, tol, 1),
      0u);
  EXPECT_EQ(system->getNumberOfEqs(), 0);
}

// The present variables of equation i.
std::vector<unsigned int> variablesOf(QNT3DEquations const& system, unsigned int i) {
  // getPresentVariables fills the buffer and returns how many entries it wrote, so the buffer
  // starts with room for kVariables and is cut to that number.
  std::vector<unsigned int> present(kVariables);
  present.resize(system.getEquation(i)->getPresentVariables(present.data()));
  return present;
}

bool uses(QNT3DEquations const& system, unsigned int i, unsigned int first, unsigned int count = 3) {
  std::vector<unsigned int> const present = variablesOf(system, i);
  for (unsigned int v : present)
    if (v >= first && v < first + count)
      return true;
  return false;
}

// A fixed plane or line is the reference: the other one's point is measured against it.
TEST_F(ConGenEqPointLinePlane, TheFixedArgumentIsTheReference) {
  {
    std::unique_ptr<QNT3DEquations> system = makeSystem();
    StartGeometry geometry(*system);
    geometry.line(kPlane, Math3Point(0, 0, 3), Math3Vector(0, 0, 1));
    geometry.line(kB, Math3Point(0, 0, 0), Math3Vector(0, 0, 1));
    // Orientation 2 puts the free plane at z = 3 on the '+' side of the fixed one at z = 0. Three
    // parallelism equations come first, so the distance is equation 3.
    ASSERT_EQ(QNT3DConGenEq::PlanePlaneDistance(*system, view(kPlane), view(kB, true), 0, 2, 0, 2, kAux, nullptr, 3.0,
                                                tol, 0),
              4u);
    // The distance uses the fixed plane's normal and the free plane's point, and holds at the start.
    EXPECT_TRUE(uses(*system, 3, kB + 3));
    EXPECT_FALSE(uses(*system, 3, kPlane + 3));
    std::vector<double> x = startValues(*system);
    EXPECT_NEAR(system->getEquation(3)->eval(x.data()), 0.0, 1e-12);
  }
  {
    // Neither fixed and the second orientation set: the second plane's point against the first.
    std::unique_ptr<QNT3DEquations> system = makeSystem();
    StartGeometry geometry(*system);
    geometry.line(kPlane, Math3Point(0, 0, 0), Math3Vector(0, 0, 1));
    geometry.line(kB, Math3Point(0, 0, -3), Math3Vector(0, 0, 1));
    ASSERT_EQ(
        QNT3DConGenEq::PlanePlaneDistance(*system, view(kPlane), view(kB), 0, 0, 3, 2, kAux, nullptr, 3.0, tol, 0), 4u);
    EXPECT_TRUE(uses(*system, 3, kPlane + 3));
    EXPECT_FALSE(uses(*system, 3, kB + 3));
    std::vector<double> x = startValues(*system);
    EXPECT_NEAR(system->getEquation(3)->eval(x.data()), 0.0, 1e-12);
  }
  struct Case {
    bool aFixed, bFixed;
    unsigned int point;   // the line whose point goes onto the other one
    unsigned int scaled;  // the direction that the parallelism scales by l
  };
  // If one line is fixed, the free line's point goes onto it and the fixed direction is the scaled
  // one. If neither is, the second line supplies both the point and the scaled direction.
  Case const cases[] = {{false, false, kB, kB + 3}, {false, true, kA, kB + 3}, {true, false, kB, kA + 3}};
  for (Case const& c : cases) {
    std::unique_ptr<QNT3DEquations> system = makeSystem();
    StartGeometry geometry(*system);
    twoLines(Math3Point(0, 0, 0), Math3Vector(1, 0, 0), Math3Point(5, 0, 0), Math3Vector(1, 0, 0))(geometry);
    unsigned int counter = kAux;
    ASSERT_EQ(
        QNT3DConGenEq::LineLineCoincidence(*system, view(kA, c.aFixed), view(kB, c.bFixed), counter, 0, 0, tol, 0), 6u);
    // Equation 0 is the first parallelism component, one direction minus l times the other, with l
    // at kAux, so -1 at this pair shows which one is scaled. Equation 3 is the first component of
    // the point on the line, where the moving point enters with 1.
    EXPECT_EQ(quadratic(*system, 0)->getQuadratic(kAux, c.scaled), -1.0) << c.aFixed << c.bFixed;
    EXPECT_EQ(quadratic(*system, 3)->getLinear(c.point), 1.0) << c.aFixed << c.bFixed;
  }
}

// The point lies on the plane, so a slack copied from the signed distance would be 0. There the
// derivative 2s of the squared equation vanishes and gives a solver no direction to move. The
// start is instead 2.0 for d = 2.0, and 1.0 for d = 0.5.
TEST_F(ConGenEqPointLinePlane, SlackStartsAwayFromZero) {
  struct Case {
    double d;
    double start;
  };
  Case const cases[] = {{2.0, 2.0}, {0.5, 1.0}};
  for (Case const& c : cases) {
    std::unique_ptr<QNT3DEquations> system = makeSystem();
    StartGeometry geometry(*system);
    pointOverPlane(Math3Point(3, 4, 1))(geometry);
    QNT3DEquationQuadratic* out = nullptr;
    ASSERT_EQ(
        QNT3DConGenEq::PointPlaneDistance(*system, out, view(kP), view(kPlane), 0, 0, kAux, nullptr, c.d, tol, 0, 0.0),
        2u);
    EXPECT_EQ(system->getStartPoint(kAux), c.start);
  }
}

TEST_F(ConGenEqPointLinePlane, OffsetsShiftTheVariableDistance) {
  // '+' with a variable: g - x[w] - o; either side: s^2 - (x[w] + o)^2.
  std::unique_ptr<QNT3DEquations> system = makeSystem();
  QNT3DIntVariable const w(options_, 1.0, 0, kW);
  QNT3DEquationQuadratic* out = nullptr;
  // The calls fill the system in order: the first gives equation 0, the second 1 and 2, the third
  // 3 and 4. The indices below rely on this.
  ASSERT_EQ(QNT3DConGenEq::PointPlaneDistance(*system, out, view(kP), view(kPlane), 0, 2, kAux, &w, 0.0, tol, 0, 0.5),
            1u);
  ASSERT_EQ(QNT3DConGenEq::PointPlaneDistance(*system, out, view(kP), view(kPlane), 0, 0, kAux, &w, 0.0, tol, 0, 0.5),
            2u);
  ASSERT_EQ(QNT3DConGenEq::PointPlaneDistance(*system, out, view(kP), view(kPlane), 0, 0, kAux, &w, 0.0, tol, 0, 1e-6),
            2u);
  EXPECT_EQ(quadratic(*system, 0)->getLinear(kW), -1.0);
  EXPECT_EQ(quadratic(*system, 0)->getConstant(), -0.5);
  // With o = 0.5 the square expands to s^2 - x[w]^2 - x[w] - 0.25: the linear factor is -2 times
  // 0.5, the constant is minus 0.5 squared.
  QNT3DEquationQuadratic const* square = quadratic(*system, 2);
  EXPECT_EQ(square->getQuadratic(kW, kW), -1.0);
  EXPECT_EQ(square->getLinear(kW), -1.0);
  EXPECT_EQ(square->getConstant(), -0.25);
  // An offset within the linear tolerance is no offset.
  EXPECT_EQ(quadratic(*system, 4)->getLinear(kW), 0.0);
  EXPECT_EQ(quadratic(*system, 4)->getConstant(), 0.0);
}

}  // namespace

namespace {

class ConGenEqSolves : public GeneratorFixture {};

// From a start that violates them, the equations lead the solver to the asked-for distance.
TEST_F(ConGenEqSolves, DistancesAreReachedFromAnotherStart) {
  struct Case {
    char const* name;
    double d;
    unsigned char t;
  };
  // The start distance is 3, so 4 cannot hold before solving. Free directions go through feet on
  // both lines, constant ones through the common normal, and both paths must end at the same
  // distance.
  Case const cases[] = {{"free directions", 4.0, 0}, {"constant directions", 4.0, 1}};
  for (Case const& c : cases) {
    std::unique_ptr<QNT3DEquations> system = makeSystem();
    StartGeometry geometry(*system);
    twoLines(Math3Point(0, 0, 0), Math3Vector(1, 0, 0), Math3Point(2, 1, 3), Math3Vector(0, 1, 0))(geometry);
    unsigned int counter = kAux;
    ASSERT_GT(QNT3DConGenEq::LineLineDistance(*system, view(kA), view(kB), counter, nullptr, c.d, c.t, tol, 1, 0.0), 0u)
        << c.name;
    // Line A is held with its point and direction, line B with its direction only, which leaves
    // B's point to move. Otherwise the distance could also be met by turning a line or shifting A,
    // and the height of b alone would not measure it.
    hold(*system, kA, 6);
    hold(*system, kB + 3, 3);
    std::vector<double> x(kVariables);
    double discrepancy = 1.0;
    ASSERT_EQ(system->solveSystemOfEquations(nullptr, x.data(), &discrepancy, nullptr, nullptr), 0) << c.name;
    Math3Point const b(x[kB], x[kB + 1], x[kB + 2]);
    // A lies in the plane z = 0 along x and B runs along y, so the distance is the height of B's
    // point. Either sign is a solution, hence the absolute value.
    EXPECT_NEAR(std::fabs(b.getZ()), c.d, 1e-6) << c.name;
  }
}

}  // namespace
