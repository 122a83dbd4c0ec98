/*
 * Checks a constraint that puts a point, line or circle on the axis of a second circle. The second
 * circle's measure mode can tighten a point from the axis to the centre, while for lines and
 * circles the alignment decides whether opposed directions pass. Cases set mode or alignment
 * before binding, then compare discrepancies, equation counts and drags. An argument of another
 * kind meets the same refusals as missing geometry. A final test reads the reduced equations and
 * their multipliers.
 */
#include "constraints/QNT3DConCircleConcentric.h"

#include <gtest/gtest.h>

#include <memory>

#include "CircleConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

class CircleConcentric : public ConstraintFixture {
protected:
  CircleConcentric() : c(options) {}
  QNT3DConCircleConcentric c;
};

TEST_F(CircleConcentric, FactoryCountersAndConstants) {
  int const before = c.nObjects();
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_CIRCLE_CONCENTRIC, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConCircleConcentric*>(made.get()));
  EXPECT_EQ(72, static_cast<int>(made->type()));
  EXPECT_STREQ("CircleConcentric", made->stype());
  EXPECT_EQ(before + 1, c.nObjects());
  EXPECT_EQ(3u, c.CMGetVarNum(false, tolerances));
  EXPECT_EQ(2.0, c.calcDiscrepancy(tolerances));
  EXPECT_FALSE(generate(c));
  EXPECT_FALSE(c.isInconsistent(tolerances));
}

// The circle's measure mode 3 holds a point at the centre; otherwise it may slide along the axis.
TEST_F(CircleConcentric, PointOnTheAxisOrAtTheCentre) {
  struct Case {
    Math3Point p;
    QNTMeasureMode mode;
    double discrepancy;
    int equations;
  };
  // The same 0.7 along the axis counts for nothing in modes 0 and 2 but gives 0.7 / LIN_TOL in
  // mode 3; an offset of 3 LIN_TOL across the axis reads 3.0.
  const Case cases[] = {
      {CIRCLE_C + 0.7 * CIRCLE_N, 0, 0.0, 3},
      {CIRCLE_C + 0.7 * CIRCLE_N + 3 * LIN_TOL * CIRCLE_E1, 2, 3.0, 3},
      {CIRCLE_C + 0.7 * CIRCLE_N, 3, 0.7 / LIN_TOL, 3},
      {CIRCLE_C, 3, 0.0, 3},
  };
  for (Case const& test : cases) {
    QNT3DConCircleConcentric constraint(options);
    constraint.setMMode(1, test.mode);
    bind(constraint, point(test.p), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R));
    SCOPED_TRACE(test.discrepancy);
    // The allowed error grows with the expected value, because 0.7 / LIN_TOL is far larger than
    // the other entries.
    EXPECT_NEAR(test.discrepancy, constraint.calcDiscrepancy(tolerances), 1e-6 * (1.0 + test.discrepancy));
    EXPECT_EQ(2u, constraint.DOFRREqsNumber(tolerances, 0));
    ASSERT_TRUE(generate(constraint));
    EXPECT_EQ(test.equations, equations());
    EXPECT_LE(usedReserved(), 3u);
  }
}

TEST_F(CircleConcentric, LinesAndCirclesAlongTheAxis) {
  struct Case {
    bool circleArgument;
    Math3Vector u;
    QNTAlignment alignment;
    double discrepancy;  // 0 or above 1
  };
  // Opposed normals pass with alignment 3 and fail with 2. The last line is tilted by about 0.01
  // radians, enough to count as a violation.
  const Case cases[] = {
      {false, CIRCLE_N, 0, 0.0}, {true, -1.0 * CIRCLE_N, 3, 0.0}, {true, -1.0 * CIRCLE_N, 2, 2.0},
      {false, unit(CIRCLE_N + 0.01 * CIRCLE_E1), 0, 2.0},
  };
  for (Case const& test : cases) {
    QNT3DConCircleConcentric constraint(options);
    constraint.setAlignment(test.alignment);
    // The two branches have different pointer types, so both are cast to the common base for the
    // conditional operator.
    QNT3DGeomIntObject* first = test.circleArgument
                                    ? static_cast<QNT3DGeomIntObject*>(circle(CIRCLE_C - CIRCLE_N, test.u, 0.4, 0))
                                    : static_cast<QNT3DGeomIntObject*>(line(CIRCLE_C - CIRCLE_N, test.u, 0));
    bind(constraint, first, circle(CIRCLE_C, CIRCLE_N, CIRCLE_R));
    SCOPED_TRACE(test.circleArgument);
    if (test.discrepancy == 0.0)
      EXPECT_LE(constraint.calcDiscrepancy(tolerances), 1e-9);
    else
      EXPECT_GT(constraint.calcDiscrepancy(tolerances), 1.0);
    EXPECT_EQ(4u, constraint.DOFRREqsNumber(tolerances, 0));
    // Equations are written for the violated cases too, since they describe where the geometry has
    // to go.
    EXPECT_TRUE(generate(constraint));
  }
}

// A plane is no concentric argument.
TEST_F(CircleConcentric, OtherKindsAreRefused) {
  bind(c, plane(CIRCLE_C, CIRCLE_N, 0), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R));
  EXPECT_EQ(2.0, c.calcDiscrepancy(tolerances));
  EXPECT_FALSE(generate(c));
  QNT3DTransformation out;
  QNT3DTransformation const drag = translation(CIRCLE_E1);
  // A drag is supplied, so the false answer is due to the plane, unlike the null motions in the
  // next test.
  EXPECT_FALSE(c.calcMUCTransfo(0, nullptr, &drag, out, tolerances));
}

// Each drag keeps the constraint (the point's move keeps it on the axis, also when it is held
// at the centre); a move that cannot be made (no motion) is no success.
TEST_F(CircleConcentric, MovesKeepTheAxisAndAnswerTheirOwnSuccess) {
  QNT3DTransformation const drag = turnAboutZ(0.3, Math3Vector(0.5, -1.0, 2.0));
  for (unsigned int i : {0u, 1u}) {
    for (QNTMeasureMode mode : {QNTMeasureMode(0), QNTMeasureMode(3)}) {
      QNT3DConCircleConcentric onAxis(options);
      onAxis.setMMode(1, mode);
      // In mode 3 the point begins at the centre, so that the constraint holds before the drag.
      bind(onAxis, point(mode == 3 ? CIRCLE_C : CIRCLE_C + 0.7 * CIRCLE_N), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R));
      QNT3DTransformation out;
      EXPECT_FALSE(onAxis.calcMUCTransfo(i, nullptr, nullptr, out, tolerances)) << i;
      double const after = afterMove(onAxis, i, drag, tolerances);
      // Mode 3 also measures the position along the axis, which the point's move does not promise
      // to keep, so the bound applies to mode 0.
      if (mode == 0) { EXPECT_LE(after, 1.0) << i; }
    }
    QNT3DConCircleConcentric axes(options);
    bind(axes, circle(CIRCLE_C - CIRCLE_N, CIRCLE_N, 0.4, 0), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R));
    QNT3DTransformation out;
    EXPECT_FALSE(axes.calcMUCTransfo(i, nullptr, nullptr, out, tolerances));
    EXPECT_LE(afterMove(axes, i, drag, tolerances), 1.0) << i;
  }
}

class CircleConcentricReduced : public ReducedFixture {};

TEST_F(CircleConcentricReduced, PointOnAxisAndParallelismWithThePlainMultiplier) {
  QNT3DConCircleConcentric c(options);
  bind(c, circle(CIRCLE_C - CIRCLE_N, CIRCLE_N, 0.4, 0), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, 1));
  ASSERT_TRUE(c.DOFRRGenEquations(data));
  EXPECT_EQ(4, equations());
  // The equations at 0 and 2 show the two scales: the axis part takes the linear coefficient,
  // while the parallelism has a multiplier of 1, unlike in the circle coincidence.
  EXPECT_EQ(data.coefLin(), context(0).multiplier());
  EXPECT_EQ(1.0, context(2).multiplier());
  EXPECT_EQ(QNT3DDOFRREvalProc::Parallelism, data.evalProc());
  QNT3DConCircleConcentric centre(options);
  centre.setMMode(1, 3);
  bind(centre, point(CIRCLE_C, 0), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, 1));
  EXPECT_FALSE(centre.DOFRRGenEquations(data));
  // The refused point-at-centre form adds nothing: these are the four equations written before it.
  EXPECT_EQ(4, equations());
}

}  // namespace
