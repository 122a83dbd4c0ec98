/*
 * Checks a constraint that makes a plane touch a circle at the circle's extreme point along the
 * plane's normal. The plane passes through the lowest point, so the bound pair is tangent from the
 * start and the tests vary one thing at a time: the gap, the demanded side, or the contact given
 * as a help point. Orientation 1 says on which side of the plane the centre lies, 2 being the
 * normal's side and 3 the other. A contact in use settles that side and the sign of the stored dot
 * product, so both have to agree with it.
 */
#include "constraints/QNT3DConPlaneCircleTangency.h"

#include <gtest/gtest.h>

#include <memory>

#include "CircleConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

// A plane through the circle's lowest point along TILTED, the circle on its positive side.
Math3Vector const TILTED = unit(CIRCLE_E1 + 0.5 * CIRCLE_N);
Math3Point const LOWEST = CIRCLE_C - CIRCLE_R * unit(TILTED - (TILTED * CIRCLE_N) * CIRCLE_N);

class PlaneCircleTangency : public ConstraintFixture {
protected:
  PlaneCircleTangency() : c(options) {}
  QNT3DConPlaneCircleTangency c;
};

TEST_F(PlaneCircleTangency, FactoryCountersAndConstants) {
  int const before = c.nObjects();
  // A value other than the initial 0.0, so the clone can be seen to carry it over while the
  // factory's constraint starts at 0.0.
  c.setDotProduct(0.25);
  std::unique_ptr<QNT3DGeomIntConstraint> copy(c.cloneInt());
  EXPECT_EQ(0.25, dynamic_cast<QNT3DConPlaneCircleTangency&>(*copy).getDotProduct());
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_PLANE_CIRCLE_TANGENCY, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConPlaneCircleTangency*>(made.get()));
  EXPECT_EQ(0.0, dynamic_cast<QNT3DConPlaneCircleTangency&>(*made).getDotProduct());
  EXPECT_EQ(35, static_cast<int>(made->type()));
  // The two additional instances are the clone and the one from the factory, both still alive
  // here.
  EXPECT_EQ(before + 2, c.nObjects());
  EXPECT_EQ(30u, c.CMGetVarNum(false, tolerances));
  EXPECT_EQ(1u, c.DOFRREqsNumber(tolerances, 0));
  QNT3DTransformation out;
  QNT3DTransformation const drag = translation(Math3Vector(1, 0, 0));
  EXPECT_FALSE(c.calcMUCTransfo(0, nullptr, &drag, out, tolerances));
}

TEST_F(PlaneCircleTangency, DiscrepancyOfTheNearestPointItsTangentAndTheSide) {
  struct Case {
    Math3Point q;
    QNTOrientation o;
    double expected;
  };
  // Shifting the plane's point along CIRCLE_E2 slides it within the plane and adds no error.
  // Lowering the plane by 3 * LIN_TOL opens a gap of three tolerances, hence 3.0.
  const Case cases[] = {
      {LOWEST + CIRCLE_E2, 0, 0.0},
      {LOWEST + CIRCLE_E2, 2, 0.0},
      {LOWEST + CIRCLE_E2, 3, 2.0},  // the centre on the wrong side
      {LOWEST - 3 * LIN_TOL * TILTED, 2, 3.0},
  };
  for (Case const& test : cases) {
    QNT3DConPlaneCircleTangency constraint(options);
    bind(constraint, plane(test.q, TILTED, 0), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R));
    constraint.setOrient(1, test.o);
    EXPECT_NEAR(test.expected, constraint.calcDiscrepancy(tolerances), 1e-3) << test.expected;
  }
  EXPECT_EQ(2.0, c.calcDiscrepancy(tolerances));
}

// A small circle that touches its plane holds wherever it lies: the tangent at the contact is
// taken from the directions, not from the contact and the centre rounded far from the origin.
TEST_F(PlaneCircleTangency, ASmallCircleTouchingItsPlaneHoldsFarFromTheOrigin) {
  for (Math3Point const& centre : farCentres()) {
    Math3Point const lowest = centre - SMALL_R * unit(TILTED - (TILTED * CIRCLE_N) * CIRCLE_N);
    QNT3DConPlaneCircleTangency constraint(options);
    bind(constraint, plane(lowest, TILTED, 0), circle(centre, CIRCLE_N, SMALL_R));
    // The result is in units of the tolerance, so 1.0 is the largest value that still counts as
    // holding.
    EXPECT_LE(constraint.calcDiscrepancy(FINE), 1.0) << centre.getX();
  }
}

TEST_F(PlaneCircleTangency, OrientationsDotProductAndInconsistency) {
  bind(c, plane(LOWEST, TILTED, 0), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R));
  QNTOrientation o0 = 7, o1 = 7;
  c.setOrient(1, 1);
  ASSERT_TRUE(c.calcOrientations(o0, o1, tolerances));
  EXPECT_EQ(2, o1);  // the centre lies on the normal's side
  EXPECT_EQ(7, o0);
  // With the side left open and no help point in use there is no contact to work from, and both
  // calls return false.
  c.setOrient(1, 0);
  EXPECT_FALSE(c.calcOrientations(o0, o1, tolerances));
  EXPECT_FALSE(c.calcDotProduct(tolerances));
  // A contact above the centre puts the centre on the negative side.
  Math3Point const high = CIRCLE_C + CIRCLE_R * unit(TILTED - (TILTED * CIRCLE_N) * CIRCLE_N);
  c.setHelpPoint(1, high);
  c.setUseHelpPoint(1, 1);
  ASSERT_TRUE(c.calcOrientations(o0, o1, tolerances));
  EXPECT_EQ(3, o1);
  ASSERT_TRUE(c.calcDotProduct(tolerances));
  // The tangent direction crossed with the vector from the centre to the contact runs along
  // CIRCLE_N for the upper contact and against it for the lower one. The sign of the product
  // therefore tells the two extreme points apart; here it is positive.
  EXPECT_NEAR(CIRCLE_N * ((TILTED ^ CIRCLE_N) ^ (high - CIRCLE_C)), c.getDotProduct(), 1e-15);
  // The contact puts the centre on side 3, so asking for side 2 contradicts it, while 3 and the
  // open side 0 do not.
  c.setOrient(1, 2);
  EXPECT_TRUE(c.isInconsistent(tolerances));
  c.setOrient(1, 3);
  EXPECT_FALSE(c.isInconsistent(tolerances));
  c.setOrient(1, 0);
  EXPECT_FALSE(c.isInconsistent(tolerances));
}

TEST_F(PlaneCircleTangency, TheSideAddsItsSharpnessEquation) {
  struct Case {
    QNTOrientation o;
    int equations;
    unsigned int used;
  };
  // Demanding a side brings four more equations and four more reserved unknowns. The net effect
  // stays one degree of freedom, 10 - 9 and 14 - 13, which agrees with the single reduced
  // equation.
  const Case cases[] = {{0, 10, 9}, {2, 14, 13}, {3, 14, 13}};
  for (Case const& test : cases) {
    QNT3DConPlaneCircleTangency constraint(options);
    constraint.setOrient(1, test.o);
    bind(constraint, plane(LOWEST + CIRCLE_E2, TILTED, 0), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R));
    ASSERT_TRUE(generate(constraint)) << test.o;
    EXPECT_EQ(test.equations, equations()) << test.o;
    EXPECT_EQ(test.used, usedReserved()) << test.o;
  }
}

class PlaneCircleTangencyReduced : public ReducedFixture {};

TEST_F(PlaneCircleTangencyReduced, OnlyWithoutSideAndHelpPoint) {
  QNT3DConPlaneCircleTangency c(options);
  bind(c, plane(LOWEST, TILTED, 0), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, 0));
  c.setOrient(1, 2);
  EXPECT_FALSE(c.DOFRRGenEquations(data));
  c.setOrient(1, 0);
  ASSERT_TRUE(c.DOFRRGenEquations(data));
  // A count of one also shows that the refused call before it left no equation behind.
  EXPECT_EQ(1, equations());
  EXPECT_EQ(CIRCLE_R, context(0).dist());
  EXPECT_EQ(QNT3DDOFRREvalProc::PlaneCircleTangency, data.evalProc());
  c.setUseHelpPoint(1, 1);
  EXPECT_FALSE(c.DOFRRGenEquations(data));
}

}  // namespace
