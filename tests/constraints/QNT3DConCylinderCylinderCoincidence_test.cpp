/*
 * Exercises the constraint that makes two cylinders coincide, which takes a common axis and equal
 * radii. The place helper keeps the first cylinder on (O, Z) and varies the second one's axis,
 * both radii and whether each radius is fixed. That flag decides much of the behaviour: two fixed
 * radii must agree beforehand, while a free one gets an equation of its own. Further tests cover
 * the text form, the motion that follows a drag, and the reduced equations, which are made only
 * for equal radii.
 */
#include "constraints/QNT3DConCylinderCylinderCoincidence.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "SurfaceConstraintTestSupport.h"
#include "equations/QNTEPStream.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

Math3Point const O(1, -2, 0.5);
Math3Vector const Z(0, 0, 1);
// Equals (0.6, 0.8, 0), orthogonal to Z, so an offset of d * X is a distance of exactly d between
// the axes.
Math3Vector const X = unit(Math3Vector(3, 4, 0));
Math3Vector const TILTED = unit(Z + 0.05 * X);

constexpr QNTAlignment NONE = 0, SAME = 2, OPPOSITE = 3;

class CylinderCylinderCoincidence : public SurfaceFixture {
protected:
  // By default the second cylinder lies on the first one's axis, which leaves the radii as the
  // only possible difference.
  void place(QNT3DConCylinderCylinderCoincidence& c, QNTAlignment alignment, double r0, double r1, bool fixed0,
             bool fixed1, Math3Point const& p1 = O, Math3Vector const& u1 = Z) {
    c.setAlignment(alignment);
    bind(c, cylinder(O, Z, r0, fixed0, 0), cylinder(p1, u1, r1, fixed1, 1));
  }
};

TEST_F(CylinderCylinderCoincidence, FactoryCountersAndConstants) {
  int const before = QNT3DConCylinderCylinderCoincidence::_nCylCylCoincidences;
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_CYLINDER_CYLINDER_COINCIDENCE, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConCylinderCylinderCoincidence*>(made.get()));
  EXPECT_EQ(70, static_cast<int>(made->type()));
  EXPECT_STREQ("CylinderCylinderCoincidence", made->stype());
  EXPECT_EQ(before + 1, QNT3DConCylinderCylinderCoincidence::_nCylCylCoincidences);
  EXPECT_EQ(3u, made->CMGetVarNum(false, tolerances));
  EXPECT_EQ(4u, made->DOFRREqsNumber(tolerances, 0));
  // Once the directions are marked as settled their two equations drop out, taking the reduced
  // count from 4 to the 2 that place the axis.
  made->setAlreadyPerpendecular(1);
  EXPECT_EQ(2u, made->DOFRREqsNumber(tolerances, 0));
  EXPECT_EQ(2.0, made->calcDiscrepancy(tolerances));
  EXPECT_FALSE(made->isInconsistent(tolerances));
}

// The common text form with the class's type name, byte for byte.
TEST_F(CylinderCylinderCoincidence, TextForm) {
  QNT3DConCylinderCylinderCoincidence c(options);
  place(c, SAME, 5, 5, true, true);
  c.setName(QNTString("k"));
  // The arguments can be named only after place has bound them. In the expected text the names
  // stand in argument order and [+] marks the alignment SAME.
  c.getArgInt(0)->setName(QNTString("a"));
  c.getArgInt(1)->setName(QNTString("b"));
  std::ostringstream out;
  QNTEPStream stream(out);
  c.write(stream);
  EXPECT_EQ("CylinderCylinderCoincidence: k (a, b) [+]", out.str());
}

TEST_F(CylinderCylinderCoincidence, RadiiAndAxesMeasuredTogether) {
  struct Case {
    QNTAlignment alignment;
    double r1;
    Math3Point p1;
    Math3Vector u1;
    double expected;
  };
  // Each case departs from coincidence in at most one way, so the expected value belongs to that
  // departure alone: a radius 2 * LIN_TOL too large gives 2.0, an axis half of LIN_TOL aside gives
  // 0.5. A shift of 3 along Z leaves the axis where it is and gives 0.
  const Case cases[] = {
      {SAME, 5.0, O + 3.0 * Z, Z, 0.0},
      {NONE, 5.0, O, -1.0 * Z, 0.0},
      {SAME, 5.0, O, -1.0 * Z, M_PI / ANG_TOL},
      {OPPOSITE, 5.0, O, -1.0 * Z, 0.0},
      {SAME, 5.0 + 2 * LIN_TOL, O, Z, 2.0},
      {SAME, 5.0, O + 0.5 * LIN_TOL * X, Z, 0.5},
  };
  for (Case const& test : cases) {
    QNT3DConCylinderCylinderCoincidence c(options);
    place(c, test.alignment, 5.0, test.r1, true, true, test.p1, test.u1);
    EXPECT_NEAR(test.expected, c.calcDiscrepancy(tolerances), 1e-3) << test.alignment << " r1 " << test.r1;
  }
}

TEST_F(CylinderCylinderCoincidence, FixedRadiiMustAlreadyAgree) {
  struct Case {
    double r1;
    bool fixed1;
    bool inconsistent, generated;
    int radiusEquations;
  };
  // Two fixed radii that differ by two tolerances can never be made equal, so generation is
  // refused. Half a tolerance passes without a radius equation, and a free radius of 7 gets one,
  // making 6 + 1 = 7 equations.
  const Case cases[] = {
      {5.0 + 2 * LIN_TOL, true, true, false, 0},
      {5.0 + 0.5 * LIN_TOL, true, false, true, 0},
      {7.0, false, false, true, 1},
  };
  for (Case const& test : cases) {
    QNT3DConCylinderCylinderCoincidence c(options);
    place(c, SAME, 5.0, test.r1, true, test.fixed1);
    EXPECT_EQ(test.inconsistent, c.isInconsistent(tolerances)) << test.r1;
    if (test.inconsistent) {
      EXPECT_GE(c.calcDiscrepancy(tolerances), 2.0);
    }
    ASSERT_EQ(test.generated, generate(c)) << test.r1;
    // After a refused generation there is no system whose equations could be counted.
    if (!test.generated) continue;
    // The axis coincidence alone: three directions and three point equations.
    EXPECT_EQ(6 + test.radiusEquations, equations()) << test.r1;
  }
}

TEST_F(CylinderCylinderCoincidence, BothModelsHold) {
  struct Case {
    QNTAlignment alignment;
    bool fixed0, fixed1;
    Math3Vector u1;
  };
  const Case cases[] = {
      {SAME, true, true, Z}, {NONE, true, true, -1.0 * Z}, {OPPOSITE, true, false, -1.0 * Z}, {NONE, false, false, Z}};
  for (Case const& test : cases) {
    QNT3DConCylinderCylinderCoincidence c(options);
    // The second point is 2 along its own direction, so it lies on the common axis for Z and for
    // -Z alike.
    place(c, test.alignment, 5.0, 5.0, test.fixed0, test.fixed1, O + 2.0 * test.u1, test.u1);
    // Scaled and plain alike.
    ASSERT_TRUE(generatesSoundly(c, true)) << test.alignment;
    ASSERT_TRUE(generatesSoundly(c));
    EXPECT_TRUE(keepsToItsReservation(startPoint()));
    EXPECT_TRUE(vanishesAtStart()) << test.alignment;
    QNT3DConCylinderCylinderCoincidence moved(options);
    // The second radius starts at 6 only where it is free to change. Fixed at 6 against a first
    // radius of 5, the pair would be inconsistent and no solution could bring the discrepancy
    // down.
    place(moved, test.alignment, 5.0, test.fixed1 ? 5.0 : 6.0, test.fixed0, test.fixed1, O + 0.3 * X, test.u1);
    EXPECT_LE(solvedDiscrepancy(moved), 1.0) << test.alignment;
  }
}

TEST_F(CylinderCylinderCoincidence, TheFollowerTakesTheDraggedAxis) {
  QNT3DConCylinderCylinderCoincidence c(options);
  place(c, SAME, 5.0, 5.0, true, true, O + 2.0 * Z, Z);
  // A turn about Z leaves the direction Z unchanged, which is why the check below can use Z itself
  // as the direction of the dragged axis.
  QNT3DTransformation const drag = turnAboutZ(0.3, Math3Vector(1.0, 2.0, 0.0));
  QNT3DTransformation out;
  ASSERT_TRUE(c.calcMUCTransfo(0, nullptr, &drag, out, tolerances));
  // Measures only the distance from the axis, so the follower may slide along it.
  EXPECT_NEAR(0.0, QNT3DCalcPointLineDistance(out * (O + 2.0 * Z), drag * O, Z), 1e-9);
}

class CylinderCylinderCoincidenceReduced : public SurfaceReducedFixture {};

TEST_F(CylinderCylinderCoincidenceReduced, DirectionsThenAxisOnlyForEqualRadii) {
  struct Case {
    double r1;
    unsigned char perpendicular;
    bool forDiffMUC;
    bool made;
  };
  // The first and second cases differ just in the settled directions, and the third shows that the
  // equations are also made with forDiffMUC set. In the last case the radii are two tolerances
  // apart and generation has to fail.
  const Case cases[] = {{5.0, 0, false, true}, {5.0, 1, false, true}, {5.0, 0, true, true}, {5.0 + 2 * LIN_TOL, 0, false, false}};
  for (Case const& test : cases) {
    QNT3DConCylinderCylinderCoincidence c(options);
    c.setAlignment(SAME);
    c.setAlreadyPerpendecular(test.perpendicular);
    bind(c, cylinder(O, Z, 5.0, true, 0), cylinder(O + 2.0 * Z, Z, test.r1, true, 0));
    // Set on each pass because data outlives the loop body; otherwise the true of the third case
    // would carry over into the fourth.
    data.setForDiffMUC(test.forDiffMUC);
    if (test.made)
      EXPECT_TRUE(addsWhatItCounts(c)) << test.r1 << int(test.perpendicular);
    else
      EXPECT_FALSE(c.DOFRRGenEquations(data)) << test.r1;
  }
}

}  // namespace
