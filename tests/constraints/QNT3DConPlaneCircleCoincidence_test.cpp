/*
 * Checks the constraint that puts a circle into a plane, which takes parallel normals and the
 * circle's centre on the plane. The tests cover what the constraint reserves and counts, its
 * discrepancy, the equations with and without rotation, and moving either argument. The reduced
 * form comes last, where a fixed plane changes which object serves as the reference. The plane's
 * point is mostly set one CIRCLE_E1 away from the centre, so that the two points cannot be
 * mistaken for each other.
 */
#include "constraints/QNT3DConPlaneCircleCoincidence.h"

#include <gtest/gtest.h>

#include <memory>

#include "CircleConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

class PlaneCircleCoincidence : public ConstraintFixture {
protected:
  PlaneCircleCoincidence() : c(options) {}
  QNT3DConPlaneCircleCoincidence c;
};

TEST_F(PlaneCircleCoincidence, FactoryCountersAndWhatItReserves) {
  int const before = c.nObjects();
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_PLANE_CIRCLE_COINCIDENCE, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConPlaneCircleCoincidence*>(made.get()));
  EXPECT_STREQ("PlaneCircleCoincidence", made->stype());
  EXPECT_EQ(66, static_cast<int>(made->type()));
  EXPECT_EQ(before + 1, c.nObjects());
  EXPECT_EQ(3, c.DOFRRWeight());
  EXPECT_EQ(2, c.DOFRRPriority());
  // One unknown is enough while either sense is allowed: the factor l between the normals. A
  // prescribed alignment raises the reservation to four, and translations alone need none.
  EXPECT_EQ(1u, c.CMGetVarNum(false, tolerances));
  EXPECT_EQ(0u, c.CMGetVarNum(true, tolerances));
  EXPECT_EQ(3u, c.DOFRREqsNumber(tolerances, 0));
  c.setAlignment(2);
  EXPECT_EQ(4u, c.CMGetVarNum(false, tolerances));
  c.setAlreadyPerpendecular(1);
  // Once the directions are settled, only the centre's distance to the plane remains of the three
  // equations.
  EXPECT_EQ(1u, c.DOFRREqsNumber(tolerances, 0));
}

TEST_F(PlaneCircleCoincidence, DiscrepancyOfTheNormalsAndBothPoints) {
  struct Case {
    Math3Point q;
    Math3Vector m;
    QNTAlignment alignment;
    double expected;
  };
  // Alignment 0 accepts both senses, while alignment 2 wants equal ones, so opposite normals are a
  // full pi off, counted in ANG_TOL. In the last row the normals agree and the plane is shifted by
  // three LIN_TOL, which gives 3.0.
  const Case cases[] = {
      {CIRCLE_C + CIRCLE_E1, CIRCLE_N, 0, 0.0},
      {CIRCLE_C + CIRCLE_E1, -1.0 * CIRCLE_N, 0, 0.0},
      {CIRCLE_C + CIRCLE_E1, -1.0 * CIRCLE_N, 2, QNTPI / ANG_TOL},
      {CIRCLE_C + CIRCLE_E1, CIRCLE_N, 1, 2.0},  // undecided
      {CIRCLE_C + CIRCLE_E1 + 3 * LIN_TOL * CIRCLE_N, CIRCLE_N, 2, 3.0},
  };
  for (Case const& test : cases) {
    QNT3DConPlaneCircleCoincidence constraint(options);
    constraint.setAlignment(test.alignment);
    bind(constraint, plane(test.q, test.m, 0), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R));
    EXPECT_NEAR(test.expected, constraint.calcDiscrepancy(tolerances), 1e-3 * (1 + test.expected)) << test.expected;
  }
  EXPECT_EQ(2.0, c.calcDiscrepancy(tolerances));
}

TEST_F(PlaneCircleCoincidence, TranslationOnlyWritesTheCentreAloneAndRefusesTurnedNormals) {
  bind(c, plane(CIRCLE_C + CIRCLE_E1, CIRCLE_N, 0), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R));
  ASSERT_TRUE(generate(c, true));
  EXPECT_EQ(0u, reserved);
  EXPECT_EQ(1, equations());
  ASSERT_TRUE(generate(c, false));
  // Three component equations and one for the centre, less the unknown l, take away three degrees
  // of freedom, which matches DOFRRWeight.
  EXPECT_EQ(4, equations());  // m - l n = 0 and the centre
  EXPECT_EQ(1u, usedReserved());

  QNT3DConPlaneCircleCoincidence turned(options);
  bind(turned, plane(CIRCLE_C, unit(CIRCLE_N + 0.1 * CIRCLE_E1), 0), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R));
  // Translations cannot turn a normal that is 0.1 off, so generating must fail here, yet succeed
  // for the same geometry when rotation is allowed.
  EXPECT_FALSE(generate(turned, true));
  EXPECT_TRUE(generate(turned, false));
}

TEST_F(PlaneCircleCoincidence, MovesKeepTheCircleInThePlane) {
  for (unsigned int i : {0u, 1u}) {
    QNT3DConPlaneCircleCoincidence constraint(options);
    bind(constraint, plane(CIRCLE_C + CIRCLE_E1, CIRCLE_N, 0), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R));
    EXPECT_LE(afterMove(constraint, i, translation(Math3Vector(0.3, -0.2, 0.4)), tolerances), 1.0) << i;
  }
}

class PlaneCircleCoincidenceReduced : public ReducedFixture {};

// A fixed plane is the reference: the circle's centre goes onto it and its normal is norm1.
TEST_F(PlaneCircleCoincidenceReduced, AFixedPlaneSwapsTheRoles) {
  for (bool fixedPlane : {false, true}) {
    QNT3DConPlaneCircleCoincidence c(options);
    QNT3DObjIntPlane* p = plane(CIRCLE_C + CIRCLE_E1, -1.0 * CIRCLE_N, 0);
    bind(c, p, circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, 1));
    if (fixedPlane) p->getRigidSet()->setFixed(1);
    // Equations and contexts are counted from here, so only what this pass adds is compared.
    int const before = equations();
    unsigned int const first = contexts->count();
    ASSERT_TRUE(c.DOFRRGenEquations(data));
    EXPECT_EQ(3, equations() - before);
    // Either sense: the opposite normals take the sign -1.
    Math3Vector const reference = fixedPlane ? -1.0 * CIRCLE_N : CIRCLE_N;
    // The plane's normal is opposite to the circle's, so norm1 is the reference times -1:
    // -CIRCLE_N when the circle is the reference, +CIRCLE_N when the plane is.
    EXPECT_TRUE(near(Math3Vector(context(first).norm1()[0], context(first).norm1()[1], context(first).norm1()[2]),
                     -1.0 * reference, 1e-12));
    // The third context places the point of the object that is not the reference: the plane's own
    // point, or the circle's centre when the plane is fixed.
    Math3Point const placed = fixedPlane ? CIRCLE_C : CIRCLE_C + CIRCLE_E1;
    EXPECT_EQ(placed, Math3Point(context(first + 2).point1P()));
    p->getRigidSet()->setFixed(0);
  }
}

}  // namespace
