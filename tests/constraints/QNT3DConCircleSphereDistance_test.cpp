#include "constraints/QNT3DConCircleSphereDistance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "SurfaceConstraintTestSupport.h"
#include "constraints/QNT3DConPairCodes.h"
#include "equations/QNTEPStream.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

typedef QNT3DConCircleSphereDistance Distance;

Math3Point const C(1, -2, 0.5);
Math3Vector const N = unit(Math3Vector(2, 1, -2));
Math3Vector const ACROSS = unit(Math3Vector(1, -2, 0));  // orthogonal to N
double const R = 5.0;

constexpr QNTOrientation NONE = 0, UNDECIDED = 1, PLUS = 2, MINUS = 3;
constexpr QNTMeasureMode AXIS = 2, CURVE = 1, CENTRE = 3, HELP = 4;
constexpr QNTProjectionMode NEAR = QNTProjectionNear, FAR = QNTProjectionFar;

// A circle of radius r in set 0 about the centre C + across ACROSS + along N, with normal N,
// and a sphere of radius R about C in set 1.
class CircleSphereDistance : public SurfaceFixture {
protected:
  void place(Distance& c, double across, double along, double r, QNTMeasureMode m0, QNTMeasureMode m1,
             QNTOrientation o0) {
    bind(c, circle(C + across * ACROSS + along * N, N, r, 0), sphere(C, R));
    c.setMMode(0, m0);
    c.setMMode(1, m1);
    c.setOrient(0, o0);
  }
};

TEST_F(CircleSphereDistance, FactoryAndCallerLevelPairMakeIt) {
  QNT3DConPairCodes::Row const* row = QNT3DConPairCodes::of(8, 6);
  ASSERT_NE(nullptr, row);
  EXPECT_EQ(QNT3DGeomConstraint::CON_CIRCLE_SPHERE_DISTANCE, row->distance);
  std::unique_ptr<QNT3DGeomIntConstraint> made(QNT3DCreateGeomIntConstraint(row->distance, options));
  ASSERT_NE(nullptr, dynamic_cast<Distance*>(made.get()));
  EXPECT_STREQ("CircleSphereDistance", made->stype());
  EXPECT_TRUE(made->isDimensional());
  EXPECT_TRUE(made->supportsMeasureMode());
  EXPECT_EQ(2.0, made->calcDiscrepancy(tolerances));
  std::unique_ptr<QNT3DEquations> empty(QNT3DCreateEquationSystem(4, options));
  EXPECT_FALSE(made->CMGenEquations(false, *empty, tolerances, false));
}

// The common text form, with the circle's side of the surface and the value (the variable's
// once one is bound).
TEST_F(CircleSphereDistance, TextFormGolden) {
  Distance c(options, 1.5);
  place(c, 8.0, 0.0, 1.5, CURVE, CURVE, MINUS);
  c.getArgInt(0)->setName(QNTString("ci"));
  c.getArgInt(1)->setName(QNTString("sp"));
  c.setName(QNTString("d4"));
  auto written = [&c] {
    std::ostringstream out;
    QNTEPStream stream(out);
    c.write(stream);
    return out.str();
  };
  EXPECT_EQ("CircleSphereDistance: d4 (ci [-], sp) = 1.5", written());
  c.setVariable(0, variable(2.25));
  EXPECT_EQ("CircleSphereDistance: d4 (ci [-], sp) = 2.25", written());
  EXPECT_EQ(1u, c.getVarsCount());
  EXPECT_TRUE(c.setParam(0, 3.0));
  // The constant slot carries the bound variable.
  QNT3DIntVariable const* bound = std::as_const(c).getVariable(0);
  ASSERT_NE(nullptr, bound);
  EXPECT_EQ(3.0, bound->value());
  EXPECT_FALSE(c.setParam(1, 3.0));
  EXPECT_EQ(0.0, c.getParam(1));
}

// The circle's point that the distance is measured at, as the value allows it.
TEST_F(CircleSphereDistance, ProjectionModeSwitch) {
  struct Case {
    double r, R, d;
    QNTOrientation o;
    QNTProjectionMode mode, want;
  };
  const Case cases[] = {
      {2, 5, 1, PLUS, FAR, FAR},      {2, 5, 2.5, PLUS, FAR, NEAR},  // d > r
      {6, 5, 1, PLUS, FAR, NEAR},                                    // r > R
      {2, 5, 3, MINUS, FAR, FAR},     {2, 5, 3.5, MINUS, FAR, NEAR},  // d > R - r
      {2, 5, 2, MINUS, NEAR, NEAR},   {2, 5, 2.5, MINUS, NEAR, FAR},  // d > min(R, r)
      {7, 5, 5.5, MINUS, NEAR, FAR},  {7, 5, 4.5, MINUS, NEAR, NEAR},
      {2, 5, 9, PLUS, NEAR, NEAR},    {2, 5, 9, NONE, FAR, FAR},
  };
  for (Case const& test : cases) {
    QNTProjectionMode mode = test.mode;
    Distance::ChangeProjModeIfInconsistent(test.r, test.R, test.d, test.o, mode);
    EXPECT_EQ(test.want, mode) << test.r << " " << test.R << " " << test.d << " " << int(test.o);
  }
}

TEST_F(CircleSphereDistance, InequalityRule) {
  struct Case {
    double r;
    QNTOrientation o;
    QNTProjectionMode mode;
    bool need;
  };
  const Case cases[] = {{2, PLUS, NEAR, false}, {2, PLUS, FAR, true},   {2, MINUS, NEAR, true},
                        {5, MINUS, NEAR, false}, {7, MINUS, NEAR, false}, {2, MINUS, FAR, false}};
  for (Case const& test : cases)
    EXPECT_EQ(test.need, Distance::NeedInequalityForMinimalDistance(test.r, R, 1.0, test.o, test.mode))
        << test.r << " " << int(test.o) << " " << test.mode;
}

TEST_F(CircleSphereDistance, OnlyAFixedDistanceInsideTheSurfaceIsOutOfReach) {
  struct Case {
    QNTMeasureMode m0;
    double r, sphereRadius, d;
    QNTOrientation o;
    bool inconsistent;
  };
  const Case cases[] = {{CENTRE, 2, 5, 5 + 2 * LIN_TOL, MINUS, true}, {CENTRE, 2, 5, 5, MINUS, false},
                        {CURVE, 4, 10, 6 + 2 * LIN_TOL, MINUS, true}, {CURVE, 4, 10, 6, MINUS, false},
                        {CURVE, 4, 10, 12, PLUS, false},              {AXIS, 4, 10, 10.5, MINUS, true}};
  for (Case const& test : cases) {
    Distance c(options, test.d);
    bind(c, circle(C, N, test.r, 0), sphere(C, test.sphereRadius));
    c.setMMode(0, test.m0);
    c.setMMode(1, CURVE);
    c.setOrient(0, test.o);
    EXPECT_EQ(test.inconsistent, c.isInconsistent(tolerances)) << int(test.m0) << " " << test.d;
    c.setVariable(0, variable(test.d));
    EXPECT_FALSE(c.isInconsistent(tolerances)) << "a variable can still move";
  }
}

TEST_F(CircleSphereDistance, OrientationsFromTheGeometry) {
  struct Case {
    QNTMeasureMode m0, m1;
    double across;
    QNTOrientation o0, want;
    bool result;
  };
  const Case cases[] = {{AXIS, CURVE, 7.0, UNDECIDED, PLUS, true},   {AXIS, CURVE, 2.0, NONE, MINUS, true},
                        {CENTRE, CURVE, 6.0, UNDECIDED, PLUS, true}, {CURVE, CURVE, 8.0, UNDECIDED, PLUS, true},
                        {CURVE, CURVE, 1.0, UNDECIDED, MINUS, true}, {CURVE, AXIS, 1.0, UNDECIDED, UNDECIDED, true},
                        {CURVE, CURVE, 1.0, PLUS, PLUS, true},       {HELP, CURVE, 1.0, UNDECIDED, UNDECIDED, false}};
  for (Case const& test : cases) {
    Distance c(options, 1.0);
    place(c, test.across, 0.0, 1.5, test.m0, test.m1, test.o0);
    QNTOrientation o0 = test.o0, o1 = 0;
    EXPECT_EQ(test.result, c.calcOrientations(o0, o1, tolerances)) << test.across;
    EXPECT_EQ(test.want, o0) << int(test.m0) << " " << test.across;
    EXPECT_EQ(0, o1);
  }
}

// Satisfied geometries for each pair of measures: zero discrepancy, sound equations within the
// reservation, zero residuals at their start where every auxiliary unknown starts on its
// equation, and a solve from a displaced circle that ends satisfied.
TEST_F(CircleSphereDistance, PairsOfMeasuresHoldAndSolve) {
  struct Case {
    char const* name;
    QNTMeasureMode m0, m1;
    QNTOrientation o0;
    double across, along, r, d;
    int equations;
    bool zeroAtStart;
  };
  const Case cases[] = {
      {"centre to centre", CENTRE, AXIS, NONE, 3.0, 0.0, 1.5, 3.0, 1, true},
      {"centre outside", CENTRE, CURVE, PLUS, 7.0, 0.0, 1.5, 2.0, 1, true},
      {"centre inside", CENTRE, CURVE, MINUS, 2.0, 0.0, 1.5, 3.0, 1, true},
      {"axis to centre", AXIS, AXIS, NONE, 3.0, 1.0, 1.5, 3.0, 5, true},
      {"axis outside", AXIS, CURVE, PLUS, 7.0, 1.0, 1.5, 2.0, 5, true},
      {"axis inside", AXIS, CURVE, MINUS, 2.0, -1.0, 1.5, 3.0, 5, true},
      // The generator starts the circle point where it likes.
      {"circle to centre", CURVE, AXIS, NONE, 4.0, 0.0, 1.5, 2.5, 17, false},
      {"circle outside, near point", CURVE, CURVE, PLUS, 8.0, 0.0, 1.5, 1.5, 17, true},
      {"circle inside, far point", CURVE, CURVE, MINUS, 1.0, 0.0, 1.5, 2.5, 17, true},
      {"circle across the surface, far point outside", CURVE, CURVE, PLUS, 4.0, 0.0, 2.0, 1.0, 21, true},
      {"circle about the axis inside, near point", CURVE, CURVE, MINUS, 0.0, 3.0, 2.0, 5.0 - std::sqrt(13.0), 21,
       false},
  };
  for (Case const& test : cases) {
    for (bool normalise : {false, true}) {
      SCOPED_TRACE(std::string(test.name) + (normalise ? " normalised" : ""));
      Distance c(options, test.d);
      place(c, test.across, test.along, test.r, test.m0, test.m1, test.o0);
      EXPECT_LE(c.calcDiscrepancy(tolerances), 1e-6);
      ASSERT_TRUE(generatesSoundly(c, normalise));
      EXPECT_EQ(40u, reserved);
      EXPECT_EQ(test.equations, equations());
      if (test.zeroAtStart) {
        EXPECT_NEAR(0.0, largestResidual(startPoint()), 1e-9);
      }
      Distance moved(options, test.d);
      place(moved, test.across + 0.3, test.along - 0.2, test.r, test.m0, test.m1, test.o0);
      moved.getArgInt(0)->setPoint(moved.getArg(0)->point() + 0.1 * (N ^ ACROSS));
      EXPECT_GT(moved.calcDiscrepancy(tolerances), 1.0);
      EXPECT_LE(solvedDiscrepancy(moved, normalise), 1.0);
    }
  }
}

// A bound variable carries the distance through its unknown: the equations hold at the
// variable's value, and the solve keeps distance and variable together. The inequality on the
// opposite point follows the same rule as for a fixed value: outside at the near point it
// would pull the far point in to the near one's distance.
TEST_F(CircleSphereDistance, VariableCarriesTheDistance) {
  struct Case {
    char const* name;
    QNTMeasureMode m0, m1;
    QNTOrientation o0;
    double across, r, d;
    int equations;
  };
  const Case cases[] = {{"centre inside", CENTRE, CURVE, MINUS, 2.0, 1.5, 3.0, 1},
                        {"axis outside", AXIS, CURVE, PLUS, 7.0, 1.5, 2.0, 5},
                        {"circle outside, near point", CURVE, CURVE, PLUS, 8.0, 1.5, 1.5, 17},
                        {"circle inside, far point", CURVE, CURVE, MINUS, 1.0, 1.5, 2.5, 17},
                        {"circle across the surface", CURVE, CURVE, PLUS, 4.0, 2.0, 1.0, 21}};
  for (Case const& test : cases) {
    SCOPED_TRACE(test.name);
    Distance c(options, 99.0);
    place(c, test.across, 0.0, test.r, test.m0, test.m1, test.o0);
    c.setVariable(0, variable(test.d));
    EXPECT_LE(c.calcDiscrepancy(tolerances), 1e-6);
    ASSERT_TRUE(generatesSoundly(c));
    EXPECT_EQ(test.equations, equations());
    EXPECT_NEAR(0.0, largestResidual(startPoint()), 1e-9);
    // The variable is free here: moving the circle moves the solved distance with it.
    c.getArgInt(0)->setPoint(c.getArg(0)->point() + 0.2 * (N ^ ACROSS));
    EXPECT_LE(solvedDiscrepancy(c), 1.0);
  }
}

// Near and far points equally far from the surface are measured at the near one, which for a
// circle inside the sphere smaller than it takes the inequality, and for one at least as large
// does not.
TEST_F(CircleSphereDistance, InsideNearPointTakesTheInequalityOnlyForASmallerCircle) {
  struct Case {
    double r;
    int equations;
  };
  const Case cases[] = {{2.0, 21}, {5.0, 17}, {6.0, 17}};
  for (Case const& test : cases) {
    Distance c(options, 0.5);
    place(c, 0.0, 1.0, test.r, CURVE, CURVE, MINUS);
    ASSERT_TRUE(generate(c));
    EXPECT_EQ(test.equations, equations()) << test.r;
  }
}

TEST_F(CircleSphereDistance, UndecidedOrUnmeasuredPairs) {
  struct Case {
    QNTMeasureMode m0, m1;
    QNTOrientation o0;
    double discrepancy;
    bool generated;
    int equations;
  };
  // The circle by "H" writes nothing and still succeeds; the centre to a sphere mode 3 has only
  // the centre equation; an axis to mode 3 the centres' distance.
  const Case cases[] = {{CURVE, CURVE, UNDECIDED, 2.0, false, 0},
                        {AXIS, CURVE, UNDECIDED, 2.0, false, 0},
                        {CURVE, CURVE, NONE, -1.0, false, 0},
                        {HELP, CURVE, PLUS, 2.0, true, 0},
                        {HELP, AXIS, NONE, 2.0, true, 0},
                        {CURVE, 3, PLUS, 2.0, true, 0},
                        {AXIS, 3, PLUS, -1.0, true, 1}};
  for (Case const& test : cases) {
    Distance c(options, 2.0);
    place(c, 7.0, 0.0, 1.5, test.m0, test.m1, test.o0);
    if (test.discrepancy >= 0.0) {
      EXPECT_EQ(test.discrepancy, c.calcDiscrepancy(tolerances)) << int(test.m0);
    }
    EXPECT_EQ(test.generated, generate(c)) << int(test.m0) << " " << int(test.m1);
    if (test.generated) {
      EXPECT_EQ(test.equations, equations()) << int(test.m0) << " " << int(test.m1);
    }
  }
}

TEST_F(CircleSphereDistance, HelpPointsSeedAndMeasure) {
  Distance c(options, 1.5);
  place(c, 8.0, 0.0, 1.5, CURVE, CURVE, PLUS);
  c.calcHelpParam(tolerances);
  EXPECT_TRUE(near(c.getHelpPoint(0), C + 6.5 * ACROSS, 1e-12));
  EXPECT_TRUE(near(c.getHelpPoint(1), C + 5.0 * ACROSS, 1e-12));
  c.setUseHelpPoint(0, 1);
  c.setUseHelpPoint(1, 1);
  EXPECT_LE(c.calcDiscrepancy(tolerances), 1e-6);
  c.setHelpPoint(1, C + 5.0 * unit(ACROSS + 0.1 * N));
  EXPECT_GT(c.calcDiscrepancy(tolerances), 1.0);
  // A circle on the sphere's centre takes the sphere's point along its normal.
  Distance centred(options, 1.5);
  place(centred, 0.0, 0.0, 1.5, CURVE, CURVE, PLUS);
  centred.calcHelpParam(tolerances);
  EXPECT_NEAR(1.5, (centred.getHelpPoint(0) - C).getNorm(), 1e-12);
}

// The pairs without a measure of their own are measured at the help points in use: the
// equations hold at help points on their objects and fail to hold for another value.
TEST_F(CircleSphereDistance, HelpPointsCarryTheUnmeasuredPairs) {
  struct Case {
    char const* name;
    QNTMeasureMode m0, m1;
    bool help0, help1, bound;
    double d;
    bool judged;  // whether the discrepancy measures the pair at its help points
  };
  // The circle of radius 1.5 about C + 8 ACROSS: its help point at C + 6.5 ACROSS, the
  // sphere's at C + 5 ACROSS.
  const Case cases[] = {{"help points", HELP, CURVE, true, true, false, 1.5, true},
                        {"help points, variable", HELP, CURVE, true, true, true, 1.5, true},
                        {"circle's help point to the surface", HELP, CURVE, true, false, false, 1.5, true},
                        {"circle's help point to the surface, variable", HELP, CURVE, true, false, true, 1.5, true},
                        {"circle's help point to the centre", HELP, AXIS, true, false, false, 6.5, true},
                        {"sphere's help point to the circle's", CURVE, 3, false, true, false, 1.5, false},
                        {"sphere's help point to the centre", AXIS, 3, false, true, false, 3.0, true}};
  for (Case const& test : cases) {
    for (double shift : {0.0, 0.5}) {
      SCOPED_TRACE(::testing::Message() << test.name << " shifted by " << shift);
      Distance c(options, test.bound ? 99.0 : test.d + shift);
      place(c, 8.0, 0.0, 1.5, test.m0, test.m1, PLUS);
      if (test.bound) c.setVariable(0, variable(test.d + shift));
      c.setUseHelpPoint(0, test.help0);
      c.setUseHelpPoint(1, test.help1);
      c.setHelpPoint(0, C + 6.5 * ACROSS);
      c.setHelpPoint(1, C + 5.0 * ACROSS);
      if (test.judged) {
        EXPECT_NEAR(shift / LIN_TOL, c.calcDiscrepancy(tolerances), 1e-6);
      }
      // Fixed sets keep the help points where they are.
      rigidSet(0).setFixed(1);
      rigidSet(1).setFixed(1);
      ASSERT_TRUE(generatesSoundly(c));
      if (shift == 0.0) {
        EXPECT_NEAR(0.0, largestResidual(startPoint()), 1e-9);
      } else {
        EXPECT_GT(largestResidual(startPoint()), 0.1);
      }
      rigidSet(0).setFixed(0);
      rigidSet(1).setFixed(0);
    }
  }
}

// A null normal or a circle of radius 0 neither faults the measures nor the equations.
TEST_F(CircleSphereDistance, DegenerateCirclesDoNotFault) {
  struct Case {
    Math3Vector normal;
    double r;
    QNTMeasureMode m0;
  };
  const Case cases[] = {{Math3Vector(), 1.5, CURVE}, {Math3Vector(), 1.5, AXIS}, {N, 0.0, CURVE}};
  for (Case const& test : cases) {
    Distance c(options, 1.0);
    bind(c, circle(C + 8.0 * ACROSS, test.normal, test.r, 0), sphere(C, R));
    c.setMMode(0, test.m0);
    c.setMMode(1, CURVE);
    c.setOrient(0, PLUS);
    QNTOrientation o0 = UNDECIDED, o1 = 0;
    c.calcOrientations(o0, o1, tolerances);
    c.calcHelpParam(tolerances);
    EXPECT_FALSE(std::isnan(c.calcDiscrepancy(tolerances))) << test.r;
    generate(c);
    generate(c, true);
  }
}

class CircleSphereDistanceReduced : public SurfaceReducedFixture {};

TEST_F(CircleSphereDistanceReduced, HasNoReducedForm) {
  Distance c(options, 1.5);
  bind(c, circle(C + 8.0 * ACROSS, N, 1.5, 0), sphere(C, R, true, 1));
  int const before = equations();
  EXPECT_FALSE(c.DOFRRGenEquations(data));
  EXPECT_EQ(before, equations());
  QNT3DTransformation other;
  EXPECT_FALSE(c.calcMUCTransfo(0, nullptr, nullptr, other, QNT3DTolerances(LIN_TOL, ANG_TOL)));
}

}  // namespace
