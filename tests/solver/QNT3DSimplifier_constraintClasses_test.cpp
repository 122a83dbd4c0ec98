/*
 * Runs the simplifier on small hand-placed geometries and checks which constraints, objects and
 * rigid sets survive. Each test fills input_, calls simplify with a mask of methods, and then
 * reads output_ beside the records of simplifier_. Survivors are named by their index in the
 * input, so the order in which a test adds things fixes the numbers it expects. After a merge the
 * output is also moved, mapped back and applied to the input, whose constraints must then hold.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SimplifierTestSupport.h"
#include "foundation/QNTMath.h"

// The simplifier on the point, line and plane constraint classes that the factory makes.

namespace {

using C = QNT3DGeomConstraint;

class WithConstraintClasses : public SimplifierTest {
protected:
  QNT3DGeomIntConstraint* add(Type type, unsigned int a, unsigned int b, double value = 0.0,
                              QNTAlignment alignment = NONE) {
    double const values[2] = {value, 0.0};
    QNT3DGeomConstraint* c = input_.addConstraint(type, a, b, 0, 0, alignment, 0, 0, -1, values, 0);
    EXPECT_NE(c, nullptr) << type;
    return static_cast<QNT3DGeomIntConstraint*>(c);
  }

  // Every output rigid set moved alike, mapped back and applied: what held still holds.
  void expectMotionMapsBackOntoASolution() {
    std::vector<QNT3DTransformation> const motions(output_.getNbOfRigidSets(), turnAndShift());
    QNT3DSolution const out = mapBack(solvedOutput(motions));
    // An input rigid set still at the identity would mean that it did not follow the output set
    // that stands for it.
    for (unsigned int r = 0; r < out.getNbTransfo(); ++r) EXPECT_NE(out[r], QNT3DTransformation()) << r;
    ASSERT_EQ(input_.applySolution(out), 1);
    EXPECT_LE(input_.calcDiscrepancy(0), 1.0);
  }
};

TEST_F(WithConstraintClasses, CoincidentPointsMergeAndFollowTheirRepresentative) {
  unsigned int const p0 = singlePoint(Math3Point(0.0, 0.0, 0.0));
  unsigned int const p1 = singlePoint(Math3Point(0.0, 0.0, 0.0));
  unsigned int const p2 = singlePoint(Math3Point(1.0, 0.0, 0.0));
  unsigned int const p3 = singlePoint(Math3Point(0.0, 0.0, 0.0));
  add(C::CON_POINT_POINT_COINCIDENCE, p0, p1);
  add(C::CON_POINT_POINT_DISTANCE, p1, p2, 1.0);
  add(C::CON_POINT_POINT_COINCIDENCE, p1, p3);
  add(C::CON_POINT_POINT_COINCIDENCE, p3, p0);  // closes a cycle
  add(C::CON_POINT_POINT_DISTANCE, p3, p2, 1.0);
  ASSERT_EQ(simplify(QNT3DSimplifier::ALL_METHODS), QNT3DSimplifier::SIMPLIFIED);
  EXPECT_TRUE(simplifier_.isConstraintDeleted(3));
  // p0, p1 and p3 become one point, which leaves it and p2, each in a rigid set of its own.
  EXPECT_EQ(output_.getNbOfObjects(), 2u);
  EXPECT_EQ(output_.getNbOfRigidSets(), 2u);
  // Both distances now join the one remaining point to p2: each is kept, bound to the output.
  EXPECT_EQ(keptConstraints(), (std::vector<int>{1, 4}));
  for (unsigned int i = 0; i < 2; ++i) {
    QNT3DGeomIntConstraint const* c = output_.getConstraintInt(i);
    // The stored pointer and the stored index must name the same output object; an argument still
    // pointing into the input would fail here.
    EXPECT_EQ(c->getArg(0), output_.getObject(static_cast<unsigned int>(c->getArgIdx(0))));
    EXPECT_EQ(output_.getObject(static_cast<unsigned int>(c->getArgIdx(1)))->idxGlobal(), static_cast<int>(p2));
  }
  EXPECT_LE(output_.calcDiscrepancy(0), 1.0);
  expectMotionMapsBackOntoASolution();
}

TEST_F(WithConstraintClasses, OppositeCoincidentLinesMergeThroughTheirDirections) {
  struct Case {
    QNTAlignment coincidence;
    QNTAlignment parallelism;
    QNTAlignment parallelismAfter;  // between the representative and l2
  };
  // Without signs nothing is known to turn, so the parallelism stays unaligned although l0 and l1
  // point opposite ways. With signs, l0 is opposite to l1 and along l2, so l1 is opposite to l2
  // and PLUS becomes MINUS.
  Case const cases[] = {{NONE, NONE, NONE}, {MINUS, PLUS, MINUS}};
  for (Case const& c : cases) {
    input_ = QNT3DGeometryCM(tolerances_, options_);
    output_ = QNT3DGeometryCM(tolerances_, options_);
    unsigned int const l0 = singleLine(Math3Point(0.0, 0.0, 0.0), Math3Vector(1.0, 0.0, 0.0));
    unsigned int const l1 = singleLine(Math3Point(2.0, 0.0, 0.0), Math3Vector(-1.0, 0.0, 0.0));
    unsigned int const l2 = singleLine(Math3Point(0.0, 1.0, 0.0), Math3Vector(1.0, 0.0, 0.0));
    unsigned int const pl = singlePlane(Math3Point(0.0, 0.0, -3.0), Math3Vector(0.0, 0.0, 1.0));
    add(C::CON_LINE_LINE_COINCIDENCE, l0, l1, 0.0, c.coincidence);
    add(C::CON_LINE_LINE_PARALLELISM, l0, l2, 0.0, c.parallelism);
    add(C::CON_LINE_LINE_DISTANCE, l1, l2, 1.0);
    add(C::CON_LINE_PLANE_DISTANCE, l1, pl, 3.0);
    ASSERT_EQ(simplify(QNT3DSimplifier::ALL_METHODS), QNT3DSimplifier::SIMPLIFIED);
    ASSERT_TRUE(simplifier_.isObjectDeleted(l0));
    EXPECT_EQ(keptObjects(), (std::vector<int>{1, 2, 3}));
    QNT3DGeomIntConstraint const* parallel = outputOf(1);
    ASSERT_NE(parallel, nullptr);
    EXPECT_EQ(output_.getObject(static_cast<unsigned int>(parallel->getArgIdx(0)))->idxGlobal(), static_cast<int>(l1));
    EXPECT_EQ(parallel->alignment(), c.parallelismAfter);
    EXPECT_LE(output_.calcDiscrepancy(0), 1.0);
    expectMotionMapsBackOntoASolution();
  }
}

TEST_F(WithConstraintClasses, SupplementaryAnglesToUnalignedParallelLines) {
  // All four lines point the same way and do not meet the angles below, so the expected results
  // come from the constraints, not from the placement.
  for (int i = 0; i < 4; ++i) singleLine(Math3Point(0.0, 0.0, i), Math3Vector(1.0, 0.0, 0.0));
  add(C::CON_LINE_LINE_PARALLELISM, 1, 2);
  add(C::CON_LINE_LINE_ANGLE, 0, 1, QNTPI / 6.0);
  add(C::CON_LINE_LINE_ANGLE, 0, 2, 5.0 * QNTPI / 6.0);
  add(C::CON_LINE_LINE_PERPENDICULARITY, 0, 3);
  ASSERT_EQ(simplify(QNT3DSimplifier::REMOVE_REDUNDANT_ANGLES), QNT3DSimplifier::SIMPLIFIED);
  EXPECT_EQ(keptConstraints(), (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(outputOf(0)->alignment(), MINUS);

  // 50 degrees is neither 30 nor 180 - 30 = 150, so no choice of sign reconciles the two angles.
  input_.getConstraintInt(2)->setParam(0, 50.0 * QNTPI / 180.0);
  output_ = QNT3DGeometryCM(tolerances_, options_);
  EXPECT_EQ(simplify(QNT3DSimplifier::REMOVE_REDUNDANT_ANGLES), QNT3DSimplifier::INCONSISTENT);
}

TEST_F(WithConstraintClasses, AnImpliedPlaneDirectionLeavesOneEquation) {
  for (int i = 0; i < 3; ++i) singlePlane(Math3Point(0.0, 0.0, 5.0 * i), Math3Vector(0.0, 0.0, 1.0));
  add(C::CON_PLANE_PLANE_DISTANCE, 0, 1, 5.0, PLUS);
  add(C::CON_PLANE_PLANE_DISTANCE, 1, 2, 5.0, PLUS);
  // 5 + 5 = 10 along one normal: the first two constraints already align planes 0 and 2, so this
  // one adds just its distance.
  add(C::CON_PLANE_PLANE_DISTANCE, 0, 2, 10.0, PLUS);
  ASSERT_EQ(simplify(QNT3DSimplifier::ALL_METHODS), QNT3DSimplifier::SIMPLIFIED);
  ASSERT_EQ(output_.getNbOfConstraints(), 3u);
  QNT3DGeomIntConstraint const* implied = outputOf(2);
  ASSERT_NE(implied, nullptr);
  EXPECT_EQ(implied->alreadyPerpendecular(), 1);
  EXPECT_EQ(implied->DOFRREqsNumber(tolerances_, 0), 1u);
  EXPECT_GT(outputOf(0)->DOFRREqsNumber(tolerances_, 0), 1u);
}

TEST_F(WithConstraintClasses, DuplicatePerpendicularitiesInEitherOrder) {
  for (int i = 0; i < 2; ++i) singleLine(Math3Point(0.0, 0.0, i), Math3Vector(i, 1.0 - i, 0.0));
  add(C::CON_LINE_LINE_PERPENDICULARITY, 0, 1);
  add(C::CON_LINE_LINE_PERPENDICULARITY, 1, 0);
  add(C::CON_LINE_LINE_DISTANCE, 0, 1, 1.0);
  add(C::CON_LINE_LINE_DISTANCE, 0, 1, 1.0);
  ASSERT_EQ(simplify(QNT3DSimplifier::REMOVE_DUPLICATES), QNT3DSimplifier::SIMPLIFIED);
  EXPECT_EQ(output_.getNbOfConstraints(), 3u);
  // Comparing the two flags with != is an exclusive or: exactly one perpendicularity goes,
  // whichever it is, while the repeated distances both stay.
  EXPECT_TRUE(simplifier_.isConstraintDeleted(0) != simplifier_.isConstraintDeleted(1));
}

}  // namespace
