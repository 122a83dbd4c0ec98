/*
 * Checks the constraint that holds a value between two spheres, each measured at its centre or at
 * its surface, with a side code that tells on which side the other lies. One table of
 * configurations gives for each combination the centre distance that follows from radii, sides and
 * value, and it is shared by the discrepancy, the full model, the reduced model and the comparison
 * of both. Further tests cover what surrounds that measure: choosing sides from the current
 * position, values out of reach, help points, free radii with slack unknowns, and the reserved
 * unknowns, which must be enough for what the builder uses.
 */
#include "constraints/QNT3DConSphereSphereDistance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "SurfaceConstraintTestSupport.h"
#include "SphereModelsTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

Math3Point const SSD_C(1, -2, 0.5);
// A unit vector, as (2, 1, -2) has length 3, so a factor in front of it is directly the distance
// between the centres.
Math3Vector const SSD_U = unit(Math3Vector(2, 1, -2));

// NONE names no side and DECIDE asks for one to be chosen; PLUS and MINUS are the two sides
// themselves.
constexpr QNTOrientation SSD_NONE = 0, SSD_DECIDE = 1, SSD_PLUS = 2, SSD_MINUS = 3;
// Modes 0, 3 and 4 also occur in the tables below as plain numbers: 0 acts like the centre, while
// 3 and 4 are the hidden modes.
constexpr QNTMeasureMode SSD_CENTRE = 2, SSD_SURFACE = 1;

// The measure modes and sides of the two arguments.
void measure(QNT3DGeomConstraint& c, QNTMeasureMode m0, QNTMeasureMode m1, QNTOrientation o0, QNTOrientation o1) {
  // Modes and sides are set together because one side code means different things for a centre and
  // for a surface.
  c.setMMode(0, m0);
  c.setMMode(1, m1);
  c.setOrient(0, o0);
  c.setOrient(1, o1);
}

// One measured case: the modes and sides, the spheres, the value, and the centre distance at
// which both models must hold it.
struct SphereDistanceCase {
  char const* name;
  QNTMeasureMode m0, m1;
  QNTOrientation o0, o1;
  double rA, rB;
  double value;
  // Derived by hand from the other fields and not by the code under test, which makes it an
  // independent check on both models.
  double centres;
};

// A centre against a surface of radius r lies at r + value outside, 1 + 1.5 = 2.5, and at r -
// value inside, 3 - 1 = 2. Two surfaces: ++ gives 3 + 1 + 1 = 5 and -- gives 3 + 1 - 0.5 = 3.5.
// With opposite sides the larger sphere's sign decides: '-' gives 3 - 1 - 0.5 = 1.5 and '+' gives
// 3 - 1 + 0.5 = 2.5. Equal radii leave the value itself.
const SphereDistanceCase sphereDistanceCases[] = {
    {"centres", SSD_CENTRE, SSD_CENTRE, SSD_NONE, SSD_NONE, 3.0, 1.0, 2.5, 2.5},
    {"centres, mode none", 0, 0, SSD_PLUS, SSD_MINUS, 3.0, 1.0, 2.5, 2.5},
    {"A's centre outside B", SSD_CENTRE, SSD_SURFACE, SSD_PLUS, SSD_NONE, 3.0, 1.0, 1.5, 2.5},
    {"A's centre inside B", SSD_CENTRE, SSD_SURFACE, SSD_MINUS, SSD_NONE, 1.0, 3.0, 1.0, 2.0},
    {"A's centre on no side of B", SSD_CENTRE, SSD_SURFACE, SSD_NONE, SSD_NONE, 3.0, 1.0, 1.5, 2.5},
    {"B's centre outside A", SSD_SURFACE, SSD_CENTRE, SSD_NONE, SSD_PLUS, 3.0, 1.0, 1.0, 4.0},
    {"B's centre inside A", SSD_SURFACE, 0, SSD_NONE, SSD_MINUS, 3.0, 1.0, 1.0, 2.0},
    {"B's centre outside A in mode 3", 3, SSD_CENTRE, SSD_NONE, SSD_PLUS, 3.0, 1.0, 1.0, 4.0},
    {"apart", SSD_SURFACE, SSD_SURFACE, SSD_PLUS, SSD_PLUS, 3.0, 1.0, 1.0, 5.0},
    {"overlapping", SSD_SURFACE, SSD_SURFACE, SSD_MINUS, SSD_MINUS, 3.0, 1.0, 0.5, 3.5},
    {"B inside A", SSD_SURFACE, SSD_SURFACE, SSD_MINUS, SSD_PLUS, 3.0, 1.0, 0.5, 1.5},
    {"B's centre inside A", SSD_SURFACE, SSD_SURFACE, SSD_PLUS, SSD_MINUS, 3.0, 1.0, 0.5, 2.5},
    {"A inside B", SSD_SURFACE, SSD_SURFACE, SSD_PLUS, SSD_MINUS, 1.0, 3.0, 0.5, 1.5},
    {"A's centre inside B", SSD_SURFACE, SSD_SURFACE, SSD_MINUS, SSD_PLUS, 1.0, 3.0, 0.5, 2.5},
    {"equal radii on opposite sides", SSD_SURFACE, SSD_SURFACE, SSD_MINUS, SSD_PLUS, 2.0, 2.0, 1.0, 1.0},
};

// The reservation and builder read the spheres' rigid sets, which the cartesian fixture does not
// lay out: their first unknown is the fixture's first unrelated one.
class SphereSphereDistance : public SurfaceFixture {
protected:
  // The start values at a satisfied geometry with every slack at its root: a slack t of
  // x - t^2/linTol = 0 starts at sqrt(x0/linTol), its root lies linTol times nearer to 0. The
  // slacks are the reserved unknowns after the first, which carries the centre distance.
  std::vector<double> satisfiedStart() const {
    std::vector<double> x = startPoint();
    // With x0 = 2 and a tolerance of 1e-4 a slack starts at sqrt(20000), about 141.4, and its root
    // is about 0.01414, which is the start times 1e-4. The first reserved unknown is skipped since
    // it is no slack and already starts at its solution.
    if (free_) for (unsigned int j = firstReserved + 1; j < firstReserved + reserved; ++j) x[j] *= LIN_TOL;
    return x;
  }
  // Set by the tests before they call satisfiedStart(), because only a model with a free radius
  // has slacks to scale; with fixed radii the start point is returned as it is.
  bool free_ = false;

  SphereSphereDistance() : c(options, 2.0) {
    rigidSet(0).setEquationFirstVarIdx(QNT3DEquationVariable(0));
    rigidSet(1).setEquationFirstVarIdx(QNT3DEquationVariable(0));
  }

  // The case's constraint over A at SSD_C and B at the given centre distance along SSD_U.
  void place(QNT3DConSphereSphereDistance& constraint, SphereDistanceCase const& test, double centres, bool freeA,
             bool freeB) {
    measure(constraint, test.m0, test.m1, test.o0, test.o1);
    // sphere() takes a flag for a fixed radius, hence the negated arguments. Only A names its set,
    // 0.
    bind(constraint, sphere(SSD_C, test.rA, !freeA, 0), sphere(SSD_C + centres * SSD_U, test.rB, !freeB));
  }

  QNT3DConSphereSphereDistance c;
};

TEST_F(SphereSphereDistance, FactoryCountersAndConstants) {
  int const before = c.nObjects();
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_SPHERE_SPHERE_DISTANCE, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConSphereSphereDistance*>(made.get()));
  EXPECT_EQ(31, static_cast<int>(made->type()));
  EXPECT_STREQ("SphereSphereDistance", made->stype());
  // The factory's constraint starts at 0.0, the fixture's at 2.0.
  EXPECT_EQ(0.0, made->getParam(0));
  EXPECT_EQ(before + 1, c.nObjects());
  made.reset();
  EXPECT_EQ(before, c.nObjects());
  EXPECT_TRUE(c.isDimensional());
  EXPECT_TRUE(c.supportsMeasureMode());
  EXPECT_TRUE(c.whiteBoxVariableIsPositive());
  EXPECT_EQ(1u, c.getNbOfParameters());
  EXPECT_EQ(0u, c.getNbOfAuxPoints());
  EXPECT_EQ(1u, c.DOFRREqsNumber(tolerances, 0));
  EXPECT_EQ(2.0, c.calcDiscrepancy(tolerances));
  // Without spheres the constraint already counts as inconsistent, and choosing sides, building
  // and moving are all refused.
  EXPECT_TRUE(c.isInconsistent(tolerances));
  QNTOrientation o0 = SSD_DECIDE, o1 = SSD_DECIDE;
  EXPECT_FALSE(c.calcOrientations(o0, o1, tolerances));
  EXPECT_FALSE(generate(c));
  QNT3DTransformation out;
  QNT3DTransformation const drag = translation(Math3Vector(1, 0, 0));
  EXPECT_FALSE(c.calcMUCTransfo(0, nullptr, &drag, out, tolerances));
}

TEST_F(SphereSphereDistance, TheVariableCarriesTheValue) {
  QNT3DIntVariable* w = variable(4.0);
  c.setVariable(0, w);
  EXPECT_EQ(1u, c.getVarsCount());
  EXPECT_EQ(4.0, c.getParam(0));
  // With a variable bound, setParam stores into the variable; index 1 does not exist and is
  // refused. The copy below keeps a pointer to the same variable.
  EXPECT_TRUE(c.setParam(0, 3.25));
  EXPECT_EQ(3.25, w->value());
  EXPECT_FALSE(c.setParam(1, 1.0));
  std::unique_ptr<QNT3DGeomIntConstraint> copy(c.cloneInt());
  EXPECT_EQ(w, static_cast<QNT3DGeomIntConstraint const&>(*copy).getVariable(0));
}

// Each sphere's help point on the face that looks at the other; both along +x when concentric.
TEST_F(SphereSphereDistance, HelpPointsFaceEachOther) {
  // Along SSD_U the face of A lies at 3 and the near face of B at 5 - 1 = 4. Far faces would give
  // -3 and 6 instead.
  bind(c, sphere(SSD_C, 3.0, true, 0), sphere(SSD_C + 5.0 * SSD_U, 1.0));
  // The help points are computed here, so this call has to come before getHelpPoint().
  c.calcHelpParam(tolerances);
  EXPECT_TRUE(near(c.getHelpPoint(0), SSD_C + 3.0 * SSD_U, 1e-12));
  EXPECT_TRUE(near(c.getHelpPoint(1), SSD_C + 4.0 * SSD_U, 1e-12));
  QNT3DConSphereSphereDistance concentric(options, 1.0);
  // Equal centres give no direction to put the points along, so a fixed one has to step in.
  bind(concentric, sphere(SSD_C, 3.0, true, 0), sphere(SSD_C, 1.0));
  concentric.calcHelpParam(tolerances);
  EXPECT_TRUE(near(concentric.getHelpPoint(0), SSD_C + Math3Vector(3, 0, 0)));
  EXPECT_TRUE(near(concentric.getHelpPoint(1), SSD_C + Math3Vector(1, 0, 0)));
}

TEST_F(SphereSphereDistance, OrientationsFromTheCurrentSpheres) {
  struct Case {
    QNTMeasureMode m0, m1;
    double rA, rB, d;
    QNTOrientation in0, in1, out0, out1;
  };
  // A centre is compared with the other's radius: 2.5 is outside radius 1, 0.5 inside, and half a
  // tolerance from it is on no side. For radii 3 and 1, distance 5 gives ++, 3.5 gives --, 2.5
  // gives '+' to the larger and 1.5 gives '-' to the larger. Swapping the radii swaps the signs. A
  // side given as PLUS or MINUS is kept, as in the last row, where B stays '-' and only A is
  // chosen.
  const Case cases[] = {
      // A centre against the other's surface.
      {SSD_CENTRE, SSD_SURFACE, 3.0, 1.0, 2.5, SSD_DECIDE, SSD_NONE, SSD_PLUS, SSD_MINUS},
      {SSD_CENTRE, SSD_SURFACE, 3.0, 1.0, 0.5, SSD_NONE, SSD_DECIDE, SSD_MINUS, SSD_MINUS},
      {SSD_CENTRE, SSD_SURFACE, 3.0, 1.0, 1.0 + 0.5 * LIN_TOL, SSD_DECIDE, SSD_PLUS, SSD_NONE, SSD_PLUS},
      // Both surfaces: (larger, smaller) by the centre distance.
      {SSD_SURFACE, SSD_SURFACE, 3.0, 1.0, 5.0, SSD_DECIDE, SSD_DECIDE, SSD_PLUS, SSD_PLUS},
      {SSD_SURFACE, SSD_SURFACE, 3.0, 1.0, 3.5, SSD_DECIDE, SSD_NONE, SSD_MINUS, SSD_MINUS},
      {SSD_SURFACE, SSD_SURFACE, 3.0, 1.0, 2.5, SSD_NONE, SSD_NONE, SSD_PLUS, SSD_MINUS},
      {SSD_SURFACE, SSD_SURFACE, 3.0, 1.0, 1.5, SSD_DECIDE, SSD_DECIDE, SSD_MINUS, SSD_PLUS},
      {SSD_SURFACE, SSD_SURFACE, 1.0, 3.0, 1.5, SSD_DECIDE, SSD_DECIDE, SSD_PLUS, SSD_MINUS},
      {SSD_SURFACE, SSD_SURFACE, 1.0, 3.0, 2.5, SSD_DECIDE, SSD_MINUS, SSD_MINUS, SSD_MINUS},
  };
  for (Case const& test : cases) {
    QNT3DConSphereSphereDistance constraint(options, 1.0);
    constraint.setMMode(0, test.m0);
    constraint.setMMode(1, test.m1);
    bind(constraint, sphere(SSD_C, test.rA, true, 0), sphere(SSD_C + test.d * SSD_U, test.rB));
    // calcOrientations reads and overwrites its arguments, so it works on copies and the row stays
    // unchanged.
    QNTOrientation o0 = test.in0, o1 = test.in1;
    ASSERT_TRUE(constraint.calcOrientations(o0, o1, tolerances));
    EXPECT_EQ(test.out0, o0) << test.m0 << test.m1 << " " << test.d;
    EXPECT_EQ(test.out1, o1) << test.m0 << test.m1 << " " << test.d;
  }
}

TEST_F(SphereSphereDistance, ValuesNoConfigurationReaches) {
  struct Case {
    QNTMeasureMode m0, m1;
    QNTOrientation o0, o1;
    double rA, rB, value;
    // With a bound variable the value can still change, and with a free radius the sphere can
    // grow, so a value of 5.0 inside a sphere of radius 1 is not refused in those rows.
    bool bound, freeB, inconsistent;
  };
  // A centre inside a sphere is at most the radius from its surface, so 1.0 is the limit for
  // radius 1; outside there is none. For surfaces of radii 3 and 1 the larger on '-' and the
  // smaller on '+' reach 3 - 1 = 2, where the centres meet. The other two mixed forms end at
  // distance 3, which limits the value to 1. Each limit is tested half a tolerance or less from
  // it, or two beyond. Hidden modes are not judged, and two surfaces without a side are refused.
  const Case cases[] = {
      {SSD_CENTRE, SSD_SURFACE, SSD_MINUS, SSD_NONE, 3.0, 1.0, 1.0 + 2 * LIN_TOL, false, false, true},
      {SSD_CENTRE, SSD_SURFACE, SSD_MINUS, SSD_NONE, 3.0, 1.0, 1.0 + 0.5 * LIN_TOL, false, false, false},
      {SSD_CENTRE, SSD_SURFACE, SSD_PLUS, SSD_NONE, 3.0, 1.0, 100.0, false, false, false},
      {SSD_SURFACE, SSD_CENTRE, SSD_NONE, SSD_MINUS, 3.0, 1.0, 3.0 + 2 * LIN_TOL, false, false, true},
      {SSD_CENTRE, SSD_SURFACE, SSD_MINUS, SSD_NONE, 3.0, 1.0, 5.0, true, false, false},
      {SSD_CENTRE, SSD_SURFACE, SSD_MINUS, SSD_NONE, 3.0, 1.0, 5.0, false, true, false},
      {SSD_CENTRE, 3, SSD_MINUS, SSD_NONE, 3.0, 1.0, 5.0, false, false, false},
      {SSD_CENTRE, SSD_CENTRE, SSD_MINUS, SSD_MINUS, 3.0, 1.0, 50.0, false, false, false},
      {SSD_SURFACE, SSD_SURFACE, SSD_PLUS, SSD_PLUS, 3.0, 1.0, 1e6, false, false, false},
      {SSD_SURFACE, SSD_SURFACE, SSD_MINUS, SSD_PLUS, 3.0, 1.0, 2.0 + 2 * LIN_TOL, false, false, true},
      {SSD_SURFACE, SSD_SURFACE, SSD_MINUS, SSD_PLUS, 3.0, 1.0, 2.0, false, false, false},
      {SSD_SURFACE, SSD_SURFACE, SSD_MINUS, SSD_MINUS, 3.0, 1.0, 1.0 + 2 * LIN_TOL, false, false, true},
      {SSD_SURFACE, SSD_SURFACE, SSD_PLUS, SSD_MINUS, 3.0, 1.0, 1.0 + 2 * LIN_TOL, false, false, true},
      {SSD_SURFACE, SSD_SURFACE, SSD_PLUS, SSD_MINUS, 1.0, 3.0, 2.0 + 2 * LIN_TOL, false, false, true},
      {SSD_SURFACE, SSD_SURFACE, SSD_NONE, SSD_PLUS, 3.0, 1.0, 1.0, false, false, true},
      {SSD_SURFACE, SSD_SURFACE, SSD_MINUS, SSD_PLUS, 2.0, 2.0, 1.5, false, false, false},
      {SSD_SURFACE, SSD_SURFACE, SSD_PLUS, SSD_MINUS, 2.0, 2.0, 2.0 + 2 * LIN_TOL, false, false, true},
  };
  for (Case const& test : cases) {
    QNT3DConSphereSphereDistance constraint(options, test.value);
    measure(constraint, test.m0, test.m1, test.o0, test.o1);
    if (test.bound) constraint.setVariable(0, variable(test.value));
    // The spheres stand 1 apart in all rows, whatever the expected answer, so the verdict has to
    // come from value, radii and sides and not from the current position.
    bind(constraint, sphere(SSD_C, test.rA, true, 0), sphere(SSD_C + SSD_U, test.rB, !test.freeB));
    EXPECT_EQ(test.inconsistent, constraint.isInconsistent(tolerances))
        << test.m0 << test.m1 << test.o0 << test.o1 << " " << test.value;
  }
}

TEST_F(SphereSphereDistance, DiscrepancyAtAndOffEachConfiguration) {
  for (SphereDistanceCase const& test : sphereDistanceCases) {
    QNT3DConSphereSphereDistance at(options, test.value);
    place(at, test, test.centres, false, false);
    EXPECT_NEAR(0.0, at.calcDiscrepancy(tolerances), 1e-6) << test.name;
    QNT3DConSphereSphereDistance off(options, test.value);
    // Each configuration's measure changes one for one with the centre distance, growing or
    // shrinking, so 3 tolerances more always show as 3.0. For the overlap, 4 - d falls from 0.5 by
    // those 3 tolerances and the error is the same size.
    place(off, test, test.centres + 3 * LIN_TOL, false, false);
    EXPECT_NEAR(3.0, off.calcDiscrepancy(tolerances), 1e-6) << test.name;
  }
}

// Undecided sides, hidden modes at both surfaces and sides that name no side: measured as 2.0
// and refused by the builder, except a centre's unknown side code, which the builder takes as '+'.
TEST_F(SphereSphereDistance, WhatCannotBeMeasuredIsRefused) {
  struct Case {
    QNTMeasureMode m0, m1;
    QNTOrientation o0, o1;
    bool built;
  };
  // Only the last row is built: its unknown code 4 sits on a centre. A side of NONE is refused
  // here because both arguments are surfaces, whereas a centre accepts it in the shared table.
  const Case cases[] = {{SSD_SURFACE, SSD_SURFACE, SSD_DECIDE, SSD_PLUS, false},
                        {SSD_CENTRE, SSD_CENTRE, SSD_PLUS, SSD_DECIDE, false},
                        {SSD_SURFACE, 3, SSD_PLUS, SSD_PLUS, false},
                        {4, SSD_SURFACE, SSD_PLUS, SSD_PLUS, false},
                        {SSD_SURFACE, SSD_SURFACE, SSD_NONE, SSD_PLUS, false},
                        {SSD_CENTRE, SSD_SURFACE, 4, SSD_PLUS, true}};
  for (Case const& test : cases) {
    QNT3DConSphereSphereDistance constraint(options, 1.0);
    measure(constraint, test.m0, test.m1, test.o0, test.o1);
    bind(constraint, sphere(SSD_C, 3.0, true, 0), sphere(SSD_C + 5.0 * SSD_U, 1.0));
    EXPECT_EQ(2.0, constraint.calcDiscrepancy(tolerances)) << test.m0 << test.m1 << test.o0 << test.o1;
    EXPECT_EQ(test.built, generate(constraint)) << test.m0 << test.m1 << test.o0 << test.o1;
  }
  // An index of -1 leaves set 1 without a first unknown. It is set after the loop because it would
  // make the rows above fail as well.
  rigidSet(1).setEquationFirstVarIdx(QNT3DEquationVariable(-1));
  bind(c, sphere(SSD_C, 3.0, true, 0), sphere(SSD_C + 5.0 * SSD_U, 1.0));
  EXPECT_FALSE(generate(c)) << "a rigid set without unknowns";
}

// At the case's configuration the equations hold at their start values; from a little off it,
// the solution holds the constraint, at the case's centre distance when the radii are fixed.
TEST_F(SphereSphereDistance, EachConfigurationIsWhereTheEquationsHold) {
  for (SphereDistanceCase const& test : sphereDistanceCases) {
    // 0 keeps both radii fixed, 1 frees A's and 2 frees B's.
    for (int radii = 0; radii < 3; ++radii) {
      for (bool normalise : {false, true}) {
        bool const freeA = radii == 1, freeB = radii == 2;
        SCOPED_TRACE(::testing::Message() << test.name << " radii " << radii << " normalise " << normalise);
        QNT3DConSphereSphereDistance at(options, test.value);
        place(at, test, test.centres, freeA, freeB);
        ASSERT_TRUE(generatesSoundly(at, normalise));
        // The order matters: the model must exist before its start point is read, and free_ must
        // be set before satisfiedStart() decides about the slacks.
        free_ = freeA || freeB;
        EXPECT_LT(largestResidual(satisfiedStart()), 1e-9);
        QNT3DConSphereSphereDistance off(options, test.value);
        // Starting 0.3 too far apart gives the solver something to do; the first part only shows
        // that the equations agree with the geometry.
        place(off, test, test.centres + 0.3, freeA, freeB);
        EXPECT_LE(solvedDiscrepancy(off, normalise), 1.0);
        // A free radius can take up part of the 0.3, so many centre distances satisfy the
        // constraint; only fixed radii pin the distance to the one in the table.
        if (!freeA && !freeB) {
          EXPECT_NEAR(test.centres, (off.getArg(0)->point() - off.getArg(1)->point()).getNorm(), LIN_TOL);
        }
      }
    }
  }
}

TEST_F(SphereSphereDistance, WithABoundVariableTheEquationsHoldToo) {
  for (SphereDistanceCase const& test : sphereDistanceCases) {
    for (int radii = 0; radii < 3; ++radii) {
      SCOPED_TRACE(::testing::Message() << test.name << " radii " << radii);
      QNT3DConSphereSphereDistance at(options, test.value);
      at.setVariable(0, variable(test.value));
      place(at, test, test.centres, radii == 1, radii == 2);
      ASSERT_TRUE(generatesSoundly(at));
      free_ = radii != 0;
      EXPECT_LT(largestResidual(satisfiedStart()), 1e-9);
      QNT3DConSphereSphereDistance off(options, test.value);
      // The variable starts 0.2 away from the table's value and is an unknown as well, so value
      // and spheres may meet anywhere. That is why only the discrepancy is checked and not the
      // centre distance.
      off.setVariable(0, variable(test.value + 0.2));
      place(off, test, test.centres + 0.3, radii == 1, radii == 2);
      EXPECT_LE(solvedDiscrepancy(off), 1.0);
    }
  }
}

// What the builder reserves: help points first, then the centres' unknowns; hidden modes on a
// surface with a free radius and a help point that cannot measure reserve what they use.
TEST_F(SphereSphereDistance, ReservationByCase) {
  struct Case {
    bool help0, help1;
    QNTMeasureMode m0, m1;
    bool freeA, freeB, bound;
    unsigned int reserved;
  };
  // Each help point takes 3 unknowns, so two take 6. Without one, two surfaces need 1 if the value
  // is a variable and none otherwise; a centre against a surface needs 3 once a radius is free,
  // and two centres need none. The two parts add up only when the help point sits on a sphere
  // measured at its centre or in a hidden mode: the last row has 3 + 3 = 6, while the second row,
  // whose help point measures, stays at 3.
  const Case cases[] = {
      {true, true, SSD_SURFACE, SSD_SURFACE, false, false, false, 6},
      {true, false, SSD_SURFACE, SSD_CENTRE, true, true, false, 3},
      {false, true, SSD_CENTRE, SSD_SURFACE, false, false, true, 3},
      {false, false, SSD_SURFACE, SSD_SURFACE, false, false, true, 1},
      {false, false, SSD_SURFACE, SSD_SURFACE, false, false, false, 0},
      {false, false, SSD_CENTRE, SSD_SURFACE, false, false, true, 0},
      {false, false, SSD_CENTRE, SSD_SURFACE, true, false, false, 3},
      {false, false, SSD_CENTRE, SSD_CENTRE, true, true, true, 0},
      {false, false, 3, SSD_CENTRE, true, false, true, 3},
      {false, false, SSD_CENTRE, 4, false, true, false, 3},
      {true, false, SSD_CENTRE, 3, false, true, true, 6},
      {true, false, SSD_CENTRE, 4, false, false, false, 3},
      {false, true, 3, SSD_CENTRE, true, false, false, 6},
  };
  for (Case const& test : cases) {
    QNT3DConSphereSphereDistance constraint(options, 1.0);
    constraint.setUseHelpPoint(0, test.help0);
    constraint.setUseHelpPoint(1, test.help1);
    constraint.setMMode(0, test.m0);
    constraint.setMMode(1, test.m1);
    if (test.bound) constraint.setVariable(0, variable(1.0));
    // The table states free radii and sphere() wants fixed ones, hence the negation.
    bind(constraint, sphere(SSD_C, 3.0, !test.freeA, 0), sphere(SSD_C + 5.0 * SSD_U, 1.0, !test.freeB));
    EXPECT_EQ(test.reserved, constraint.CMGetVarNum(false, tolerances))
        << test.help0 << test.help1 << test.m0 << test.m1 << test.freeA << test.freeB << test.bound;
  }
}

// A hidden mode on the surface with a free radius: the builder's unknowns stay within the
// reservation, after a help point that cannot measure.
TEST_F(SphereSphereDistance, HiddenModesKeepToTheReservation) {
  struct Case {
    bool help0;
    QNTMeasureMode m0, m1;
    QNTOrientation o0, o1;
    bool bound;
  };
  // Mode 3 or 4 stands on the sphere that is measured at its surface, once for each argument, and
  // the third row adds a help point on the sphere measured at its centre.
  const Case cases[] = {{false, SSD_CENTRE, 3, SSD_MINUS, SSD_NONE, true},
                        {false, 4, SSD_CENTRE, SSD_NONE, SSD_MINUS, false},
                        {true, SSD_CENTRE, 4, SSD_MINUS, SSD_NONE, true}};
  for (Case const& test : cases) {
    // The set is fixed only in the row with a help point and released at the end of the loop, as
    // the fixture's sets are shared by all rows.
    rigidSet(0).setFixed(test.help0);
    QNT3DConSphereSphereDistance constraint(options, 0.5);
    constraint.setUseHelpPoint(0, test.help0);
    measure(constraint, test.m0, test.m1, test.o0, test.o1);
    if (test.bound) constraint.setVariable(0, variable(0.5));
    // The sphere measured at its surface has the free radius.
    bind(constraint, sphere(SSD_C, 3.0, test.m0 == SSD_CENTRE, 0),
         sphere(SSD_C + 2.0 * SSD_U, 3.0, test.m1 == SSD_CENTRE));
    // Places the help point before the model is generated, since its three unknowns start from
    // there.
    constraint.calcHelpParam(tolerances);
    ASSERT_TRUE(generatesSoundly(constraint)) << test.m0 << test.m1;
    EXPECT_LE(usedReserved(), reserved) << test.m0 << test.m1;
    // A help point accounts for three used unknowns by itself, so more than three proves that the
    // free radius uses some as well. Without this lower bound, a builder that used none would pass
    // the check above.
    EXPECT_GT(usedReserved(), test.help0 ? 3u : 0u) << test.m0 << test.m1;
    rigidSet(0).setFixed(0);
  }
}

// Help points on fixed sets: the measure runs from them, and a help point that cannot measure
// still follows its sphere.
TEST_F(SphereSphereDistance, HelpPointsCarryTheMeasure) {
  struct Case {
    bool help0, help1;
    QNTMeasureMode m0, m1;
    bool bound;
    int equations;
  };
  // Three equations come with each help point and one with the measure: 3 + 3 + 1 = 7 for two
  // points and 3 + 1 = 4 for one. In the last row the point is on the sphere measured at its
  // centre and the count is still 4.
  const Case cases[] = {
      {true, true, SSD_SURFACE, SSD_SURFACE, false, 7},  {true, true, SSD_CENTRE, SSD_CENTRE, true, 7},
      {true, false, SSD_SURFACE, SSD_CENTRE, false, 4},  {true, false, SSD_SURFACE, SSD_SURFACE, true, 4},
      {false, true, SSD_CENTRE, SSD_SURFACE, false, 4},  {false, true, SSD_SURFACE, SSD_SURFACE, false, 4},
      {true, false, SSD_CENTRE, 3, false, 4},
  };
  for (Case const& test : cases) {
    rigidSet(0).setFixed(1);
    rigidSet(1).setFixed(1);
    QNT3DConSphereSphereDistance constraint(options, 1.5);
    constraint.setUseHelpPoint(0, test.help0);
    constraint.setUseHelpPoint(1, test.help1);
    measure(constraint, test.m0, test.m1, SSD_PLUS, SSD_PLUS);
    if (test.bound) constraint.setVariable(0, variable(1.5));
    bind(constraint, sphere(SSD_C, 3.0, true, 0), sphere(SSD_C + 5.0 * SSD_U, 1.0));
    constraint.calcHelpParam(tolerances);
    SCOPED_TRACE(::testing::Message() << test.help0 << test.help1 << test.m0 << test.m1 << test.bound);
    ASSERT_TRUE(generatesSoundly(constraint));
    EXPECT_EQ(test.equations, equations());
    // With fixed radii the reservation is used up exactly, not merely respected.
    EXPECT_EQ(constraint.CMGetVarNum(false, tolerances), usedReserved());
    // The help points start where they are.
    std::vector<double> const x = startPoint();
    // The first three reserved unknowns are A's help point only if it has one. Otherwise they
    // belong to B's, which is why H is compared under help0 alone.
    Math3Point const H(x[firstReserved], x[firstReserved + 1], x[firstReserved + 2]);
    if (test.help0) {
      EXPECT_TRUE(near(H, SSD_C + 3.0 * SSD_U, 1e-12));
    }
    rigidSet(0).setFixed(0);
    rigidSet(1).setFixed(0);
  }
}

TEST_F(SphereSphereDistance, HelpPointDistanceFromAToBsCentre) {
  rigidSet(0).setFixed(1);
  c.setUseHelpPoint(0, 1);
  c.setMMode(0, SSD_SURFACE);
  c.setMMode(1, SSD_CENTRE);
  c.setParam(0, 1.5);
  bind(c, sphere(SSD_C, 3.0, true, 0), sphere(SSD_C + 5.0 * SSD_U, 1.0));
  c.calcHelpParam(tolerances);
  // A's help point lies at 3 and B's centre at 5 along SSD_U, so the measured distance is 2.
  // Against the value of 1.5 that leaves 0.5, expressed in tolerances.
  EXPECT_NEAR(0.5 / LIN_TOL, c.calcDiscrepancy(tolerances), 1e-6);
  EXPECT_LE(solvedDiscrepancy(c), 1.0);
  // Set 0 is fixed, so the help point stays at 3 and B's centre has to come to 3 + 1.5 = 4.5.
  EXPECT_NEAR(4.5, (c.getArg(0)->point() - c.getArg(1)->point()).getNorm(), LIN_TOL);
}

TEST_F(SphereSphereDistance, ZeroValuesBecomeCoincidences) {
  struct Case {
    QNTMeasureMode m0, m1;
    QNTOrientation o0;
    double value;
    bool bound;
    int equations;
  };
  // The centre distance decides, not the value: inside a sphere of radius 1 at value 1.0 it is 1 -
  // 1 = 0, which becomes three coincidence equations, while outside it is 1 + 1 = 2 and one
  // distance equation remains. A bound variable can leave zero again, so it keeps the single
  // equation too.
  const Case cases[] = {{SSD_CENTRE, SSD_CENTRE, SSD_NONE, 0.0, false, 3},
                        {SSD_CENTRE, SSD_CENTRE, SSD_NONE, 0.0, true, 1},
                        {SSD_CENTRE, SSD_SURFACE, SSD_MINUS, 1.0, false, 3},
                        {SSD_CENTRE, SSD_SURFACE, SSD_PLUS, 1.0, false, 1}};
  for (Case const& test : cases) {
    QNT3DConSphereSphereDistance constraint(options, test.value);
    constraint.setMMode(0, test.m0);
    constraint.setMMode(1, test.m1);
    constraint.setOrient(0, test.o0);
    if (test.bound) constraint.setVariable(0, variable(test.value));
    // The centres start 0.2 apart, so the coincidence has to follow from value and sides and not
    // from the current position.
    bind(constraint, sphere(SSD_C, 3.0, true, 0), sphere(SSD_C + 0.2 * SSD_U, 1.0));
    ASSERT_TRUE(generatesSoundly(constraint)) << test.m1 << test.o0;
    EXPECT_EQ(test.equations, equations()) << test.m1 << test.o0;
  }
}

TEST_F(SphereSphereDistance, TextForm) {
  QNT3DGeomIntObject* a = sphere(SSD_C, 3.0, true, 0);
  QNT3DGeomIntObject* b = sphere(SSD_C + SSD_U, 1.0);
  a->setName(QNTString("s1"));
  b->setName(QNTString("s2"));
  c.setName(QNTString("d"));
  bind(c, a, b);
  // The sides appear after the names, '-' for A and '+' for B, and the value closes the line.
  c.setOrient(0, SSD_MINUS);
  c.setOrient(1, SSD_PLUS);
  c.setParam(0, 0.25);
  EXPECT_EQ("SphereSphereDistance: d (s1 [-], s2 [+]) = 0.25", writtenForm(c));
}

// Radii are fixed throughout, and B shares A's set unless a test asks for another one.
class SphereSphereDistanceReduced : public SurfaceReducedFixture {
protected:
  void place(QNT3DConSphereSphereDistance& constraint, SphereDistanceCase const& test, double centres,
             unsigned int setB = 0) {
    measure(constraint, test.m0, test.m1, test.o0, test.o1);
    bind(constraint, sphere(SSD_C, test.rA, true, 0), sphere(SSD_C + centres * SSD_U, test.rB, true, setB));
  }
};

// The reduced equation vanishes at the very centre distance that the full model's solution
// reaches for the same case, and not off it.
TEST_F(SphereSphereDistanceReduced, TheCentreDistanceOfTheFullModel) {
  // Each row is used three times: at its distance on one set, 0.3 off it, and at its distance with
  // B on set 1.
  for (SphereDistanceCase const& test : sphereDistanceCases) {
    QNT3DConSphereSphereDistance at(options, test.value);
    place(at, test, test.centres);
    EXPECT_TRUE(addsWhatItCounts(at)) << test.name;
    QNT3DConSphereSphereDistance off(options, test.value);
    place(off, test, test.centres + 0.3);
    // Read before generating, so it is the index of the equation that the next call adds behind
    // those of earlier rows.
    int const index = equations();
    ASSERT_TRUE(off.DOFRRGenEquations(data)) << test.name;
    // Without this check an equation that is zero everywhere would pass the test at the right
    // distance.
    EXPECT_GT(std::fabs(value(static_cast<unsigned int>(index))), 1e-6) << test.name;
    QNT3DConSphereSphereDistance across(options, test.value);
    place(across, test, test.centres, 1);
    EXPECT_TRUE(addsWhatItCounts(across, false)) << test.name;
  }
}

TEST_F(SphereSphereDistanceReduced, WhatTheReducedModelRefuses) {
  struct Case {
    QNTMeasureMode m0, m1;
    QNTOrientation o0, o1;
    bool help, bound;
  };
  // The first four rows fail on mode 4, the next two on a side that is undecided or missing
  // between two surfaces. The last two are sound in modes and sides and fail only because of a
  // help point or a bound variable, both of which the full model accepts.
  const Case cases[] = {{4, SSD_CENTRE, SSD_PLUS, SSD_PLUS, false, false},
                        {SSD_CENTRE, 4, SSD_PLUS, SSD_PLUS, false, false},
                        {SSD_SURFACE, 4, SSD_PLUS, SSD_PLUS, false, false},
                        {3, 4, SSD_PLUS, SSD_PLUS, false, false},
                        {SSD_SURFACE, SSD_SURFACE, SSD_DECIDE, SSD_PLUS, false, false},
                        {SSD_SURFACE, SSD_SURFACE, SSD_NONE, SSD_PLUS, false, false},
                        {SSD_SURFACE, SSD_CENTRE, SSD_PLUS, SSD_PLUS, true, false},
                        {SSD_SURFACE, SSD_CENTRE, SSD_PLUS, SSD_PLUS, false, true}};
  for (Case const& test : cases) {
    QNT3DConSphereSphereDistance constraint(options, 1.0);
    measure(constraint, test.m0, test.m1, test.o0, test.o1);
    constraint.setUseHelpPoint(0, test.help);
    QNT3DIntVariable w(options, 1.0, 0, -1);
    if (test.bound) constraint.setVariable(0, &w);
    bind(constraint, sphere(SSD_C, 3.0, true, 0), sphere(SSD_C + 5.0 * SSD_U, 1.0, true, 0));
    EXPECT_FALSE(constraint.DOFRRGenEquations(data)) << test.m0 << test.m1 << test.o0 << test.o1;
  }
  // Counted once after the loop, so none of the refused rows may have left an equation behind.
  EXPECT_EQ(0, equations());
}

// Both models of a whole geometry, B a little off the case's configuration: each model's
// solution puts the centres the case's distance apart.
TEST(SphereDistanceModels, BothReachTheSameConfiguration) {
  using namespace spheremodelstest;
  for (SphereDistanceCase const& test : sphereDistanceCases) {
    // Carries the row's modes, sides and value without a constraint object, since both models are
    // built from this one description.
    SphereJoint const joint{QNT3DGeomConstraint::CON_SPHERE_SPHERE_DISTANCE, test.m0, test.m1, test.o0, test.o1,
                            test.value};
    // Both solutions are compared with the table's distance and not with each other, so an error
    // common to both models would still show.
    for (SphereModel kind : {SphereModel::Full, SphereModel::Reduced})
      EXPECT_NEAR(test.centres, solvedSphereCentres(joint, SSD_C, SSD_U, test.rA, test.rB, test.centres + 0.3, kind),
                  1e-5)
          << test.name << (kind == SphereModel::Full ? " (full model)" : " (reduced model)");
  }
}

}  // namespace
