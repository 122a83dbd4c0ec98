/*
 * Checks the constraint that holds a sphere's centre on a point-like argument or on the axis of a
 * line, circle or cylinder. The split between point and axis runs through the tests: it decides
 * how the discrepancy is measured, whether the reserved line parameter enters the equations, and
 * how many equations the reduced model counts. The full model is generated, solved and measured
 * again, where 1.0 is the limit of a held relation. The reduced model has its own fixture and
 * draws the line between point and axis differently, so a very short direction is judged in both.
 */
#include "constraints/QNT3DConSphereConcentric.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CircleConstraintTestSupport.h"
#include "SurfaceConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

Math3Point const CONC_P(1, -2, 0.5);
// (2, 1, -2) has length 3 and is perpendicular to (1, 0, 1), as 2 - 2 = 0. Offsets along and
// across the axis therefore do not mix, and the expected distances can be read straight from the
// factors.
Math3Vector const CONC_U = unit(Math3Vector(2, 1, -2));
// Across the axis.
Math3Vector const CONC_ACROSS = unit(Math3Vector(1, 0, 1));

enum class ConcentricArg { Point, Line, Circle, Cylinder, Sphere };

// Argument 0 varies over five kinds while argument 1 stays a sphere; first() builds the former so
// that the tests can loop over the kinds.
class SphereConcentric : public SurfaceFixture {
protected:
  SphereConcentric() : c(options) {}

  // Argument 0 of the kind through CONC_P along CONC_U (or with the given direction), on set 0.
  QNT3DGeomIntObject* first(ConcentricArg kind, Math3Vector const& u = CONC_U) {
    switch (kind) {
      case ConcentricArg::Point: return point(CONC_P, 0);
      case ConcentricArg::Line: return line(CONC_P, u, 0);
      case ConcentricArg::Circle: return circle(CONC_P, u, 1.5, 0);
      case ConcentricArg::Cylinder: return cylinder(CONC_P, u, 1.5, true, 0);
      case ConcentricArg::Sphere: return sphere(CONC_P, 1.5, true, 0);
    }
    // Reached only by a value outside the enumeration, as each named kind returns above.
    return nullptr;
  }

  QNT3DConSphereConcentric c;
};

TEST_F(SphereConcentric, FactoryCountersAndConstants) {
  // The fixture's own constraint is already in this count, so the test compares with before and
  // before + 1 and not with 0 and 1.
  int const before = c.nObjects();
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_SPHERE_CONCENTRIC, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConSphereConcentric*>(made.get()));
  EXPECT_EQ(75, static_cast<int>(made->type()));
  EXPECT_STREQ("SphereConcentric", made->stype());
  EXPECT_FALSE(made->isDimensional());
  EXPECT_EQ(before + 1, c.nObjects());
  made.reset();
  EXPECT_EQ(before, c.nObjects());
  // The line parameter is reserved even while no argument is bound.
  EXPECT_EQ(1u, c.CMGetVarNum(true, tolerances));
  EXPECT_FALSE(c.isInconsistent(tolerances));
  EXPECT_FALSE(c.useAuxPoint(0));
  // Without arguments there is nothing to measure and the answer is 2.0, above the limit of 1.0;
  // the builder refuses as well.
  EXPECT_EQ(2.0, c.calcDiscrepancy(tolerances));
  EXPECT_FALSE(generate(c));
  EXPECT_FALSE(c.objectIsPoint(nullptr, 3, tolerances));
}

TEST_F(SphereConcentric, WhatActsAsAPoint) {
  struct Case {
    ConcentricArg kind;
    QNTMeasureMode mode;
    double length;
    bool point;
  };
  // Two things make a point besides the kind: a circle in mode 3, and a direction shorter than
  // linTol. Half a tolerance counts as a point and two tolerances do not. Mode 3 does nothing of
  // the kind for a line. The length is ignored for points and spheres, which first() builds
  // without a direction.
  const Case cases[] = {
      {ConcentricArg::Point, 0, 1.0, true},           {ConcentricArg::Sphere, 0, 1.0, true},
      {ConcentricArg::Circle, 3, 1.0, true},          {ConcentricArg::Circle, 2, 1.0, false},
      {ConcentricArg::Line, 3, 1.0, false},           {ConcentricArg::Line, 0, 0.5 * LIN_TOL, true},
      {ConcentricArg::Cylinder, 0, 2 * LIN_TOL, false}, {ConcentricArg::Cylinder, 0, 0.5 * LIN_TOL, true},
  };
  for (Case const& test : cases)
    EXPECT_EQ(test.point, c.objectIsPoint(first(test.kind, test.length * CONC_U), test.mode, tolerances))
        << static_cast<int>(test.kind) << " " << test.mode << " " << test.length;
}

// The sphere's centre 3 linTol across the axis (and 2 along it): a point-like argument 0 also
// counts the distance along.
TEST_F(SphereConcentric, DiscrepancyAtTheCentreOrFromTheAxis) {
  struct Case {
    ConcentricArg kind;
    QNTMeasureMode mode;
    double expected;
  };
  // sqrt(13) is sqrt(3 * 3 + 2 * 2), about 3.61 tolerances from the centre; an axis ignores the 2
  // along it and leaves 3. The circle appears twice because its mode alone moves it from one group
  // to the other.
  const Case cases[] = {{ConcentricArg::Point, 0, std::sqrt(13.0)}, {ConcentricArg::Sphere, 0, std::sqrt(13.0)},
                        {ConcentricArg::Circle, 3, std::sqrt(13.0)}, {ConcentricArg::Circle, 0, 3.0},
                        {ConcentricArg::Line, 0, 3.0},               {ConcentricArg::Cylinder, 0, 3.0}};
  for (Case const& test : cases) {
    // A new constraint for each row, so that the measure mode of one row cannot carry over to the
    // next.
    QNT3DConSphereConcentric constraint(options);
    constraint.setMMode(0, test.mode);
    bind(constraint, first(test.kind), sphere(CONC_P + 3 * LIN_TOL * CONC_ACROSS + 2 * LIN_TOL * CONC_U, 2.0));
    EXPECT_NEAR(test.expected, constraint.calcDiscrepancy(tolerances), 1e-6) << static_cast<int>(test.kind);
  }
}

// A point-like argument 0: three coincidence equations, the reserved line parameter in none of
// them; an axis: three equations with it.
TEST_F(SphereConcentric, EquationsByArgumentAndTheirSolution) {
  struct Case {
    ConcentricArg kind;
    QNTMeasureMode mode;
    unsigned int parameterUsed;
  };
  const Case cases[] = {{ConcentricArg::Point, 0, 0},  {ConcentricArg::Sphere, 0, 0},  {ConcentricArg::Circle, 3, 0},
                        {ConcentricArg::Circle, 0, 1}, {ConcentricArg::Line, 0, 1},    {ConcentricArg::Cylinder, 0, 1}};
  for (Case const& test : cases) {
    for (bool normalise : {false, true}) {
      QNT3DConSphereConcentric constraint(options);
      constraint.setMMode(0, test.mode);
      // The sphere starts 0.3 across and 0.2 along, so a point-like argument has both offsets to
      // close and an axis only the first. The radius is free here, yet it adds no equation to the
      // three expected.
      bind(constraint, first(test.kind), sphere(CONC_P + 0.3 * CONC_ACROSS + 0.2 * CONC_U, 2.0, false));
      ASSERT_TRUE(generatesSoundly(constraint, normalise)) << static_cast<int>(test.kind);
      EXPECT_EQ(3, equations());
      // One unknown is reserved in either case; only its use depends on the argument.
      EXPECT_EQ(1u, reserved);
      EXPECT_EQ(test.parameterUsed, usedReserved()) << static_cast<int>(test.kind);
      EXPECT_LE(solvedDiscrepancy(constraint, normalise), 1.0) << static_cast<int>(test.kind);
    }
  }
}

TEST_F(SphereConcentric, AShortDirectionIsAPointInTheFullModelOnly) {
  // At half a tolerance the direction is too short to be an axis, so the full model leaves the
  // line parameter unused. The reduced count below is still 2, because only an exactly zero vector
  // makes a point there.
  bind(c, line(CONC_P, 0.5 * LIN_TOL * CONC_U, 0), sphere(CONC_P + 0.3 * CONC_ACROSS, 2.0));
  ASSERT_TRUE(generatesSoundly(c));
  EXPECT_EQ(0u, usedReserved());
  EXPECT_EQ(2u, c.DOFRREqsNumber(tolerances, 0));
}

// The dragged argument moves, the other follows so that the relation holds again.
TEST_F(SphereConcentric, SingleConstraintMoves) {
  QNT3DTransformation const drags[] = {translation(Math3Vector(0.5, -1, 2)), turnAboutZ(0.4, Math3Vector(1, 0, 0))};
  for (ConcentricArg kind : {ConcentricArg::Point, ConcentricArg::Sphere, ConcentricArg::Line, ConcentricArg::Circle,
                             ConcentricArg::Cylinder}) {
    for (unsigned int i = 0; i < 2; ++i) {
      for (QNT3DTransformation const& drag : drags) {
        QNT3DConSphereConcentric constraint(options);
        // The sphere starts 1.5 along the direction. That already holds for a line or cylinder,
        // but a point or sphere has this gap to close in addition to following the drag.
        bind(constraint, first(kind), sphere(CONC_P + 1.5 * CONC_U, 2.0));
        EXPECT_LE(afterMove(constraint, i, drag, tolerances), 1.0) << static_cast<int>(kind) << " " << i;
      }
    }
  }
  QNT3DTransformation out;
  // A plane gives neither a centre nor an axis, so the move is refused even though a drag is
  // supplied; the second call withholds the drag as well.
  bind(c, plane(CONC_P, CONC_U, 0), sphere(CONC_P, 2.0));
  EXPECT_FALSE(c.calcMUCTransfo(0, nullptr, &drags[0], out, tolerances));
  EXPECT_FALSE(c.calcMUCTransfo(0, nullptr, nullptr, out, tolerances));
}

TEST_F(SphereConcentric, TextForm) {
  QNT3DGeomIntObject* l = line(CONC_P, CONC_U, 0);
  QNT3DGeomIntObject* s = sphere(CONC_P, 2.0);
  l->setName(QNTString("l1"));
  s->setName(QNTString("s2"));
  c.setName(QNTString("k"));
  bind(c, l, s);
  EXPECT_EQ("SphereConcentric: k (l1, s2)", writtenForm(c));
}

class SphereConcentricReduced : public SurfaceReducedFixture {};

// Decided by the exact zero vector: three equations for a point or sphere, two across the axis
// otherwise, a circle in measure mode 3 included.
TEST_F(SphereConcentricReduced, EquationsByTheZeroVector) {
  struct Case {
    int kind;  // 0 point, 1 sphere, 2 line, 3 circle in mode 3, 4 cylinder, 5 a very short line
    unsigned int count;
  };
  // Kinds 3 and 5 are the ones that differ from the full model: a circle in mode 3 and a line of
  // half a tolerance both act as points there, yet count 2 and not 3 here because their vectors
  // are not zero.
  const Case cases[] = {{0, 3}, {1, 3}, {2, 2}, {3, 2}, {4, 2}, {5, 2}};
  for (Case const& test : cases) {
    QNT3DConSphereConcentric constraint(options);
    QNT3DGeomIntObject* a = nullptr;
    if (test.kind == 0) a = point(CONC_P, 0);
    if (test.kind == 1) a = sphere(CONC_P, 1.0, true, 0);
    if (test.kind == 2) a = line(CONC_P, CONC_U, 0);
    if (test.kind == 3) a = circle(CONC_P, CONC_U, 1.0, 0);
    if (test.kind == 4) a = cylinder(CONC_P, CONC_U, 1.0, true, 0);
    if (test.kind == 5) a = line(CONC_P, 0.5 * LIN_TOL * CONC_U, 0);
    if (test.kind == 3) constraint.setMMode(0, 3);
    // Along the axis, except where the direction is too short to give one.
    Math3Point const centre = test.kind < 2 || test.kind == 5 ? CONC_P : CONC_P + 0.7 * CONC_U;
    // Both objects sit on set 0 and the relation already holds at this centre, so the equations
    // are generated at a solution.
    bind(constraint, a, sphere(centre, 2.0, true, 0));
    EXPECT_EQ(test.count, constraint.DOFRREqsNumber(QNT3DTolerances(LIN_TOL, ANG_TOL), 0)) << test.kind;
    EXPECT_TRUE(addsWhatItCounts(constraint)) << test.kind;
  }
}

TEST_F(SphereConcentricReduced, AcrossTwoSetsTheDerivativesHold) {
  QNT3DConSphereConcentric c(options);
  // The objects lie on sets 0 and 1 and the sphere is 0.3 off the axis, so the derivatives are
  // compared where the relation does not hold yet.
  bind(c, line(CONC_P, CONC_U, 0), sphere(CONC_P + 0.3 * CONC_ACROSS, 2.0, true, 1));
  EXPECT_TRUE(addsWhatItCounts(c, false));
  // With no arguments bound the reduced builder must refuse.
  QNT3DConSphereConcentric missing(options);
  EXPECT_FALSE(missing.DOFRRGenEquations(data));
}

}  // namespace
