/*
 * Checks how a coincidence constraint between two circles judges, writes and moves its geometry. A
 * case builds a constraint, binds two circles and then reads the discrepancy, which is counted in
 * tolerances, so a value above 1 is a violation. Equations are generated after binding and are
 * refused for fixed radii that lie too far apart. The fixture's own constraint stays unbound and
 * gives the answers for missing geometry, while the last test covers the reduced equation form.
 */
#include "constraints/QNT3DConCircleCircleCoincidence.h"

#include <gtest/gtest.h>

#include <memory>

#include "CircleConstraintTestSupport.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

class CircleCircleCoincidence : public ConstraintFixture {
protected:
  CircleCircleCoincidence() : c(options) {}
  QNT3DConCircleCircleCoincidence c;
};

TEST_F(CircleCircleCoincidence, FactoryCountersAndConstants) {
  // The count already includes the fixture's constraint, so the clone and the factory's object
  // bring it to before + 2, and releasing one takes it back to before + 1.
  int const before = c.nObjects();
  std::unique_ptr<QNT3DGeomIntConstraint> copy(c.cloneInt());
  std::unique_ptr<QNT3DGeomIntConstraint> made(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_CIRCLE_CIRCLE_COINCIDENCE, options));
  ASSERT_NE(nullptr, dynamic_cast<QNT3DConCircleCircleCoincidence*>(made.get()));
  EXPECT_EQ(67, static_cast<int>(made->type()));
  EXPECT_STREQ("CircleCircleCoincidence", made->stype());
  EXPECT_EQ(before + 2, c.nObjects());
  made.reset();
  EXPECT_EQ(before + 1, c.nObjects());
  EXPECT_EQ(1u, c.CMGetVarNum(false, tolerances));  // the proportion of the normals
  // With alignment 2 the unknown for the proportion is no longer reserved, so the count falls from
  // 1 to 0.
  c.setAlignment(2);
  EXPECT_EQ(0u, c.CMGetVarNum(false, tolerances));
  EXPECT_EQ(5u, c.DOFRREqsNumber(tolerances, 0));
  // No circles are bound here: the constraint reports a violation and writes no equations, yet is
  // not called inconsistent.
  EXPECT_EQ(2.0, c.calcDiscrepancy(tolerances));
  EXPECT_FALSE(c.isInconsistent(tolerances));
  EXPECT_FALSE(generate(c));
}

// Fixed radii that differ: just above the tolerance nothing can make them one, just below no
// radius equation is written at all. A free radius gets its equation.
TEST_F(CircleCircleCoincidence, RadiiDecideConsistencyAndTheRadiusEquation) {
  struct Case {
    double difference;  // in linear tolerances
    bool free0, free1;
    bool inconsistent, generated;
    int equations;
  };
  const Case cases[] = {
      {0.0, false, false, false, true, 6},  {1.5, false, false, true, false, 0},
      {0.5, false, false, false, true, 6},  {1.5, true, false, false, true, 7},
      {1.5, false, true, false, true, 7},   {0.0, true, true, false, true, 7},
  };
  for (Case const& test : cases) {
    QNT3DConCircleCircleCoincidence constraint(options);
    // The normals are opposed while the alignment keeps its default, which the full model accepts.
    bind(constraint, circle(CIRCLE_C, -1.0 * CIRCLE_N, CIRCLE_R + test.difference * LIN_TOL, 0, test.free0),
         circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, 1, test.free1));
    SCOPED_TRACE(test.difference);
    EXPECT_EQ(test.inconsistent, constraint.isInconsistent(tolerances));
    // A radius gap of 1.5 LIN_TOL reads 1.5 whether or not a radius is free; freedom changes
    // consistency, not the measure.
    EXPECT_NEAR(test.difference, constraint.calcDiscrepancy(tolerances), 1e-9);
    EXPECT_EQ(test.generated, generate(constraint));
    if (!test.generated) continue;
    EXPECT_EQ(test.equations, equations());
    EXPECT_EQ(1u, usedReserved());
    // The radius equation says rA - rB: the difference itself.
    if (test.equations == 7) { EXPECT_NEAR(test.difference * LIN_TOL, std::fabs(residual(0, startPoint())), 1e-12); }
  }
}

TEST_F(CircleCircleCoincidence, TranslationOnlyNeedsNormalsThatAlreadyAgree) {
  struct Case {
    Math3Vector n0;
    QNTAlignment alignment;
    bool generated;
  };
  // Without rotation the normals cannot be changed, so opposed ones are refused with alignment 3
  // as well as 0, though alignment 0 accepted them in the test above.
  const Case cases[] = {
      {CIRCLE_N, 0, true}, {CIRCLE_N, 2, true}, {-1.0 * CIRCLE_N, 3, false}, {-1.0 * CIRCLE_N, 0, false}};
  for (Case const& test : cases) {
    QNT3DConCircleCircleCoincidence constraint(options);
    constraint.setAlignment(test.alignment);
    bind(constraint, circle(CIRCLE_C + CIRCLE_E1, test.n0, CIRCLE_R, 0), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R));
    EXPECT_EQ(test.generated, generate(constraint, true)) << int(test.alignment);
    if (test.generated) { EXPECT_EQ(3, equations()); }
  }
}

TEST_F(CircleCircleCoincidence, TheOtherCircleFollowsTheDraggedOne) {
  for (unsigned int i : {0u, 1u}) {
    QNT3DConCircleCircleCoincidence constraint(options);
    bind(constraint, circle(CIRCLE_C, -1.0 * CIRCLE_N, CIRCLE_R, 0), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R));
    EXPECT_LE(afterMove(constraint, i, turnAboutZ(0.4, Math3Vector(1, -2, 0.5)), tolerances), 1e-6) << i;
  }
}

class CircleCircleCoincidenceReduced : public ReducedFixture {};

TEST_F(CircleCircleCoincidenceReduced, CentresAndTwoParallelismsWithTheLinearScale) {
  QNT3DConCircleCircleCoincidence c(options);
  bind(c, circle(CIRCLE_C, -1.0 * CIRCLE_N, CIRCLE_R, 0), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, 1));
  ASSERT_TRUE(c.DOFRRGenEquations(data));
  EXPECT_EQ(5, equations());
  // Indices 3 and 4 are the last two of the five equations, the parallelisms; they take the linear
  // coefficient as their multiplier.
  EXPECT_EQ(data.coefLin(), context(3).multiplier());
  EXPECT_EQ(data.coefLin(), context(4).multiplier());
  EXPECT_EQ(QNT3DDOFRREvalProc::Parallelism, data.evalProc());
  QNT3DConCircleCircleCoincidence apart(options);
  // Fixed radii two tolerances apart are refused here too, as in the full model.
  bind(apart, circle(CIRCLE_C, CIRCLE_N, CIRCLE_R + 2 * LIN_TOL, 0), circle(CIRCLE_C, CIRCLE_N, CIRCLE_R, 1));
  EXPECT_FALSE(apart.DOFRRGenEquations(data));
}

}  // namespace
