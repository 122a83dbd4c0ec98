#include "constraints/QNT3DConCircleSphereTangency.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SurfaceConstraintTestSupport.h"
#include "foundation/QNT3DCircleHelpPoints.h"
#include "foundation/QNT3DSphereCylinderHelpPoints.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

Math3Point const O(1, -2, 0.5);
Math3Vector const N = unit(Math3Vector(2, 1, -2));
Math3Vector const E = unit(Math3Vector(1, -2, 0));  // orthogonal to N
// A circle of radius 3 about O touching, from outside its section, a sphere of radius 5 whose
// centre lies 3 above the circle's plane: the section has radius 4, the centres 7 apart in plane.
Math3Point const CONTACT = O + 3.0 * E;
Math3Point centreAt(double inPlane) { return O + inPlane * E + 3.0 * N; }

class CircleSphereTangency : public SurfaceFixture {
protected:
  void place(QNT3DConCircleSphereTangency& c, double inPlane) {
    bind(c, circle(O, N, 3.0, 0), sphere(centreAt(inPlane), 5.0));
  }
};

TEST_F(CircleSphereTangency, FactoryMakesItWithoutAReducedForm) {
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_CIRCLE_SPHERE_TANGENCY, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConCircleSphereTangency*>(made.get()));
  EXPECT_STREQ("CircleSphereTangency", made->stype());
  EXPECT_EQ(2.0, made->calcDiscrepancy(tolerances));
}

TEST_F(CircleSphereTangency, DiscrepancyAcceptsBothContactsWithoutHelpPoints) {
  struct Case {
    double inPlane;
    double discrepancy;
  };
  // b + r = 7 outside, |b - r| = 1 inside; 2 linTol off.
  const Case cases[] = {{7.0, 0.0}, {1.0, 0.0}, {7.0 + 2.0 * LIN_TOL, 2.0}};
  for (Case const& test : cases) {
    QNT3DConCircleSphereTangency c(options);
    place(c, test.inPlane);
    EXPECT_NEAR(test.discrepancy, c.calcDiscrepancy(tolerances), 1e-6) << test.inPlane;
  }
  // A sphere that does not reach the circle's plane, on either side.
  for (double side : {1.0, -1.0}) {
    QNT3DConCircleSphereTangency c(options);
    bind(c, circle(O, N, 3.0, 0), sphere(O + 7.0 * E + side * 5.5 * N, 5.0));
    EXPECT_EQ(2.0, c.calcDiscrepancy(tolerances)) << side;
  }
}

TEST_F(CircleSphereTangency, HelpPointSeedsAtTheContact) {
  QNT3DConCircleSphereTangency c(options);
  place(c, 7.0);
  c.calcHelpParam(tolerances);
  EXPECT_TRUE(near(c.getHelpPoint(0), CONTACT, 1e-12));
  EXPECT_TRUE(near(c.getHelpPoint(1), CONTACT, 1e-12));
}

TEST_F(CircleSphereTangency, LayoutsAreSoundAndZeroWhereSatisfied) {
  struct Case {
    char const* name;
    bool help0, help1;
    unsigned int reserved;
    int equations;
    bool startHolds;  // help point 1 is refined towards the circle's centre, off the contact
  };
  const Case cases[] = {{"no help point", false, false, 3, 4, true},
                        {"help point 0", true, false, 9, 11, false},
                        {"help point 1", false, true, 9, 12, false},
                        {"both help points", true, true, 9, 13, false}};
  for (Case const& test : cases) {
    for (bool normalise : {false, true}) {
      SCOPED_TRACE(std::string(test.name) + (normalise ? " normalised" : ""));
      QNT3DConCircleSphereTangency c(options);
      c.setUseHelpPoint(0, test.help0);
      c.setUseHelpPoint(1, test.help1);
      place(c, 7.0);
      c.calcHelpParam(tolerances);
      rigidSet(0).setFixed(1);
      rigidSet(1).setFixed(1);
      EXPECT_LE(c.calcDiscrepancy(tolerances), 1e-6);
      ASSERT_TRUE(generatesSoundly(c, normalise));
      EXPECT_EQ(test.reserved, reserved);
      EXPECT_EQ(test.equations, equations());
      if (test.startHolds) { EXPECT_NEAR(0.0, largestResidual(startPoint()), 1e-9); }
      rigidSet(0).setFixed(0);
      rigidSet(1).setFixed(0);
    }
  }
}

// The equations move the sphere until the circle touches it, at help point 0 when that is in use.
TEST_F(CircleSphereTangency, SolvedCircleTouchesTheSphere) {
  for (bool help0 : {false, true}) {
    QNT3DConCircleSphereTangency c(options);
    c.setUseHelpPoint(0, help0);
    place(c, 7.6);
    c.calcHelpParam(tolerances);
    rigidSet(0).setFixed(1);
    EXPECT_GT(c.calcDiscrepancy(tolerances), 1.0);
    EXPECT_LE(solvedDiscrepancy(c, true), 1.0) << help0;
    rigidSet(0).setFixed(0);
  }
}

// With help point 1 alone, the fixed sphere's contact (refined to its point nearest to the
// circle's centre) stays put and the free copy on the circle follows it: the circle moves to
// touch the sphere there.
TEST_F(CircleSphereTangency, FreeCopyFollowsTheSpheresHelpPoint) {
  QNT3DConCircleSphereTangency c(options);
  c.setUseHelpPoint(1, 1);
  place(c, 7.6);
  c.calcHelpParam(tolerances);
  Math3Point contact = c.getHelpPoint(1);
  QNT3DRefineHelpPointForPointSphere(c.getArg(0)->point(), c.getArg(1)->point(), 5.0, contact, LIN_TOL);
  c.setHelpPoint(1, contact);
  rigidSet(1).setFixed(1);
  EXPECT_GT(c.calcDiscrepancy(tolerances), 1.0);
  EXPECT_LE(solvedDiscrepancy(c, true), 1.0);
  EXPECT_NEAR(0.0, QNT3DCalcPointCircleDistance(contact, c.getArg(0)->point(), c.getArg(0)->vector(), 3.0, LIN_TOL),
              1e-6);
  rigidSet(1).setFixed(0);
}

}  // namespace
