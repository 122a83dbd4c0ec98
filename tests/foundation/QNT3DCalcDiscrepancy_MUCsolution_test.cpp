/*
 * Checks the verdict on a solution that should carry chosen objects and rigid sets to target
 * transformations: 0 accepts it, 2 rejects it. The first two tests take the building blocks alone,
 * namely the angle and distance between two placements, and the sums and flags that compare one
 * solved motion with one target. The fixture then builds a small geometry, and its helpers turn
 * the rows of a case table into an item list, a target list and a solution for MUCsolution or
 * MUCvalidatorCase2. Items and targets are paired by position, so both lists must be filled in the
 * same order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "context/QNT3DContextOptions.h"
#include "foundation/CVectorImp_int.h"
#include "foundation/QNT3DCalcDiscrepancy.h"
#include "foundation/QNT3DTransformations.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DGeometryCM.h"
#include "model/QNT3DObjIntPoint.h"
#include "solver/QNT3DSolution.h"

namespace {

typedef QNT3DCalcDiscrepancy D;
QNT3DTolerances const kTolerances;  // 1e-6 linear and angular

QNT3DTransformation shift(double x, double y, double z) {
  QNT3DTransformation t;
  t.setVector(x, y, z);
  return t;
}

// The quarter turn about the z axis through the point.
QNT3DTransformation quarterTurn(Math3Point const& through) {
  QNT3x3Matrix m;
  m.setRotation(Math3Vector(0, 0, 1), QNTPIBY2);
  QNT3DTransformation t;
  t.setMatrix(m, 0);
  // With c the given point, the vector c - m*c keeps c in place, since m*c + (c - m*c) = c. If m
  // takes (1, 0, 0) to (0, 1, 0), the vector for that point is (1, -1, 0).
  t.setVector(Math3Vector(through) - m * Math3Vector(through));
  return t;
}

QNT3DTransformation const kIdentity;

TEST(QNT3DCalcDiscrepancyPositions, ByTheKindOfObject) {
  Math3Vector const z(0, 0, 1);
  struct Case {
    char const* name;
    int type;
    Math3Point p, other;
    Math3Vector v, vOther;
    double angle, distance;
  };
  // The kind decides which part of a displacement counts. A line along z moved by (2, 0, 9)
  // reports only the 2 across itself, and a plane only the height, so (0, 0, 3) against (5, 5, 0)
  // gives 3. A point or a circle's centre reports the whole distance, 5 for (3, 4, 0).
  Case const cases[] = {
      {"point", QNT3DGeomObject::OBJ_INT_POINT, Math3Point(0, 0, 0), Math3Point(3, 4, 0), Math3Vector(),
       Math3Vector(), 0, 5},
      {"line slid along itself", QNT3DGeomObject::OBJ_INT_LINE, Math3Point(0, 0, 0), Math3Point(0, 0, 9), z, z, 0, 0},
      {"line moved across", QNT3DGeomObject::OBJ_EXT_LINE, Math3Point(0, 0, 0), Math3Point(2, 0, 9), z, z, 0, 2},
      {"cylinder turned", QNT3DGeomObject::OBJ_INT_CYLINDER, Math3Point(0, 0, 0), Math3Point(0, 0, 0), z,
       Math3Vector(0, 1, 0), QNTPIBY2, 0},
      {"plane slid within itself", QNT3DGeomObject::OBJ_INT_PLANE, Math3Point(0, 0, 0), Math3Point(5, 5, 0), z, z, 0,
       0},
      {"plane lifted", QNT3DGeomObject::OBJ_EXT_PLANE, Math3Point(0, 0, 3), Math3Point(5, 5, 0), z, z, 0, 3},
      {"circle by its centre", QNT3DGeomObject::OBJ_INT_CIRCLE, Math3Point(0, 0, 0), Math3Point(0, 0, 9), z, z, 0, 9},
      // Both within tolerance: nothing moved.
      {"within tolerance", QNT3DGeomObject::OBJ_INT_POINT, Math3Point(0, 0, 0), Math3Point(0.5e-6, 0, 0), z,
       Math3Vector(std::sin(0.5e-6), 0, std::cos(0.5e-6)), 0, 0},
      // Only one within tolerance: both kept.
      {"turned beyond tolerance", QNT3DGeomObject::OBJ_INT_POINT, Math3Point(0, 0, 0), Math3Point(0.5e-6, 0, 0), z,
       Math3Vector(std::sin(2e-6), 0, std::cos(2e-6)), 2e-6, 0.5e-6},
  };
  for (Case const& c : cases) {
    // No row expects -1, so a result the call leaves unwritten fails even where 0 is expected.
    double angle = -1, distance = -1;
    D::getObjectPositionDiscrepancies(c.p, c.v, c.other, c.vOther, angle, distance, c.type, kTolerances);
    // cos(2e-6) is 1 - 2e-12, and a rounding of about 1e-16 there shifts the recovered angle by
    // 1e-16 / 2e-6 = 5e-11. The bound has to be wider than the one for the distance.
    EXPECT_NEAR(angle, c.angle, 1e-10) << c.name;  // an arc cosine near 1
    EXPECT_NEAR(distance, c.distance, 1e-12) << c.name;
  }
}

TEST(QNT3DCalcDiscrepancyCase2Sums, ComparesTheMotions) {
  Math3Point const p(1, 0, 0);
  struct Case {
    char const* name;
    QNT3DTransformation solution, target;
    // sumA is the size of the motion asked for and sumB the part the solution misses, both counted
    // in tolerances: a target shift of 1 gives 1 / 1e-6 = 1e6.
    double sumA, sumB;
    // flagA is true when nothing was asked for, flagB when nothing is missing.
    bool flagA, flagB;
  };
  // In the row with a turn, quarterTurn(p) leaves p where it is, so the shift after it still
  // displaces p by exactly (1, 0, 0). The extra quarter turn adds nothing to sumB.
  Case const cases[] = {
      {"reached", shift(1, 0, 0), shift(1, 0, 0), 1e6, 0, false, true},
      {"missed", shift(0, 0, 0), shift(1, 0, 0), 1e6, 1e6, false, false},
      // A target without a turn asks only for the point's displacement.
      {"displacement reached with a turn", shift(1, 0, 0) * quarterTurn(p), shift(1, 0, 0), 1e6, 0, false, true},
      // A target without a shift asks for no shift.
      {"turn reached", quarterTurn(Math3Point(0, 0, 0)), quarterTurn(Math3Point(0, 0, 0)) * shift(0, 0, 0),
       QNTPIBY2 * 1e6, 0, false, true},
      {"nothing asked, nothing done", kIdentity, kIdentity, 0, 0, true, true},
  };
  for (Case const& c : cases) {
    double sumA = 0, sumB = 0;
    // Both flags start true, so an expected false can only come from the call.
    bool flagA = true, flagB = true;
    D::getMUCdiscrepanciesCase2(c.solution, c.target, p, kTolerances, sumA, sumB, flagA, flagB);
    // A rotation angle read back from a trace near 3 is good to about 1e-8 only.
    EXPECT_NEAR(sumA, c.sumA, 0.1) << c.name;
    // The sums are in tolerances, so an angle error of 1e-8 becomes 1e-8 / 1e-6 = 0.01, well under
    // the 0.1 allowed.
    EXPECT_NEAR(sumB, c.sumB, 0.1) << c.name;
    EXPECT_EQ(flagA, c.flagA) << c.name;
    EXPECT_EQ(flagB, c.flagB) << c.name;
  }
}

// Rigid set 0 holds a point at the origin and a point at (2, 0, 0), rigid set 1 a point at
// (0, 5, 0); object 3 at (7, 0, 0) belongs to no rigid set. Items 0-3 name the objects,
// 4 and 5 the rigid sets.
class MoveValidation : public ::testing::Test {
protected:
  void SetUp() override {
    geometry_.addRigidSet();
    geometry_.addRigidSet();
    addPoint(0, Math3Point(0, 0, 0));
    addPoint(0, Math3Point(2, 0, 0));
    addPoint(1, Math3Point(0, 5, 0));
    // The loose point goes in last, which gives it index 3. The test never deletes it after
    // handing it to addObject.
    QNT3DObjIntPoint* loose = new QNT3DObjIntPoint(options_);
    loose->setPoint(Math3Point(7, 0, 0));
    ASSERT_NE(geometry_.addObject(loose), nullptr);
    // Item numbers run through the objects first and the rigid sets after them, so items 4 and 5
    // mean the rigid sets only while there are exactly four objects.
    ASSERT_EQ(geometry_.getNbOfObjects(), 4u);
    ASSERT_EQ(geometry_.getObject(3)->idxRigidSet(), -1);
  }

  // ASSERT macros need a void function and leave only that function. After a failure here SetUp
  // still runs on, but gtest then skips the test body.
  void addPoint(unsigned int rigidSet, Math3Point const& p) {
    double const parameters[3] = {p.getX(), p.getY(), p.getZ()};
    ASSERT_NE(geometry_.addObject(QNT3DGeomObject::OBJ_INT_POINT, rigidSet, parameters, nullptr), nullptr);
  }

  // The solution moving rigid set 0 and 1 as given.
  QNT3DSolution solution(QNT3DTransformation const& set0, QNT3DTransformation const& set1) const {
    // Init comes before the transformations are set, and both rigid sets get one. A
    // default-constructed solution, used further down, has no motion for either.
    QNT3DSolution s(2, 0, 0, 4);
    s.Init(&geometry_);
    s.SetTransformation(0, set0);
    s.SetTransformation(1, set1);
    return s;
  }

  double validate(std::vector<int> const& moved, std::vector<QNT3DTransformation> const& targetList,
                  QNT3DSolution const& s) const {
    CVectorImp_int items(4, 0, 0);
    for (int k : moved) items.Add(k);
    QNT3DTransformations targets(4);
    for (QNT3DTransformation const& t : targetList) targets.Add(t);
    return D::MUCsolution(&geometry_, items, &targets, s);
  }

  QNT3DContextOptions options_;
  // Must stay declared after options_, because its initializer uses options_ and members are built
  // in declaration order.
  QNT3DGeometryCM geometry_{kTolerances, options_};
};

TEST_F(MoveValidation, DecidesBySumsAndMotions) {
  QNT3DTransformation const toRight = shift(1, 0, 0);
  QNT3DTransformation const turn = quarterTurn(Math3Point(1, 0, 0));  // about the set's centre
  struct Case {
    char const* name;
    std::vector<int> items;
    std::vector<QNT3DTransformation> targets;
    QNT3DTransformation set0, set1;
    double expected;
  };
  // The rows mark out the rule. A miss is accepted when it is smaller than the motion asked for:
  // half way leaves 0.5 of 1. Moving away leaves 2 of 1 and is rejected. A miss as large as the
  // target is rejected when nothing moves, but accepted when another set moves. Item 1 stands for
  // an object of rigid set 0 and item 5 for rigid set 1 itself.
  Case const cases[] = {
      {"no moved items", {}, {}, kIdentity, kIdentity, 0},
      {"point reached its target", {0}, {toRight}, toRight, kIdentity, 0},
      {"point brought half way", {0}, {toRight}, shift(0.5, 0, 0), kIdentity, 0},
      {"point left behind", {0}, {toRight}, kIdentity, kIdentity, 2},
      {"point moved away", {0}, {toRight}, shift(-1, 0, 0), kIdentity, 2},
      {"identity targets, nothing moves", {0, 2}, {kIdentity, kIdentity}, kIdentity, kIdentity, 0},
      {"left behind while another set moves", {0}, {toRight}, kIdentity, shift(0, 0, 1), 0},
      {"rigid set turned as asked", {4}, {turn}, turn, kIdentity, 0},
      {"rigid set not turned", {4}, {turn}, kIdentity, kIdentity, 2},
      {"both sets where asked", {1, 5}, {toRight, shift(0, 0, 3)}, toRight, shift(0, 0, 3), 0},
  };
  for (Case const& c : cases)
    EXPECT_EQ(validate(c.items, c.targets, solution(c.set0, c.set1)), c.expected) << c.name;
}

TEST_F(MoveValidation, MissingInputsRaiseNoObjection) {
  CVectorImp_int items(4, 0, 0);
  items.Add(0);
  QNT3DTransformations targets(4);
  targets.Add(shift(1, 0, 0));
  // With all inputs present this solution would be rejected with 2, like the row "point left
  // behind" above. The zeros below therefore come from the null arguments.
  QNT3DSolution const s = solution(kIdentity, kIdentity);
  EXPECT_EQ(D::MUCsolution(nullptr, items, &targets, s), 0.0);
  EXPECT_EQ(D::MUCsolution(&geometry_, items, nullptr, s), 0.0);
  EXPECT_EQ(D::MUCvalidatorCase2(nullptr, items, &targets, s), 0.0);
  EXPECT_EQ(D::MUCvalidatorCase2(&geometry_, items, nullptr, s), 0.0);
}

TEST_F(MoveValidation, ItemsThatCannotBeReadReject) {
  QNT3DTransformation const toRight = shift(1, 0, 0);
  QNT3DSolution const moved = solution(toRight, toRight);
  QNT3DSolution const empty;  // no motion for any rigid set
  struct Case {
    char const* name;
    std::vector<int> items;
    std::vector<QNT3DTransformation> targets;
    QNT3DSolution const* solution;
  };
  // Valid items are 0 to 5, so 6 is the first one past the end. The solution "moved" meets the
  // target toRight for both rigid sets, so the first three rows are rejected for their lists and
  // not for a missed target.
  Case const cases[] = {
      {"rigid set that does not exist", {6}, {toRight}, &moved},
      {"negative item", {-1}, {toRight}, &moved},
      {"fewer targets than items", {0, 1}, {toRight}, &moved},
      {"no motion for the item's rigid set", {0}, {toRight}, &empty},
      {"no motion for the moved rigid set", {4}, {toRight}, &empty},
  };
  for (Case const& c : cases) {
    CVectorImp_int items(4, 0, 0);
    for (int k : c.items) items.Add(k);
    QNT3DTransformations targets(4);
    for (QNT3DTransformation const& t : c.targets) targets.Add(t);
    EXPECT_EQ(D::MUCsolution(&geometry_, items, &targets, *c.solution), 2.0) << c.name;
    EXPECT_EQ(D::MUCvalidatorCase2(&geometry_, items, &targets, *c.solution), 2.0) << c.name;
  }
}

TEST_F(MoveValidation, ObjectWithoutRigidSetStaysWhereItIs) {
  // The loose point cannot be moved by any rigid motion of the solution.
  QNT3DSolution const s = solution(shift(1, 0, 0), kIdentity);
  // With no rigid set to carry it, the loose point's displacement is always zero: a shifted target
  // is missed, an identity target is met. The solution without motions is accepted too, because no
  // motion has to be looked up for this item.
  EXPECT_EQ(validate({3}, {shift(1, 0, 0)}, solution(kIdentity, kIdentity)), 2.0);
  EXPECT_EQ(validate({3}, {kIdentity}, s), 0.0);
  EXPECT_EQ(validate({3}, {kIdentity}, QNT3DSolution()), 0.0);
}

TEST_F(MoveValidation, SecondStageOnItsOwn) {
  QNT3DTransformation const toRight = shift(1, 0, 0);
  CVectorImp_int items(4, 0, 0);
  items.Add(4);
  QNT3DTransformations targets(4);
  targets.Add(toRight);
  EXPECT_EQ(D::MUCvalidatorCase2(&geometry_, items, &targets, solution(toRight, kIdentity)), 0.0);
  EXPECT_EQ(D::MUCvalidatorCase2(&geometry_, items, &targets, solution(kIdentity, kIdentity)), 2.0);
  // A miss no larger than the target itself is let through when something moves.
  EXPECT_EQ(D::MUCvalidatorCase2(&geometry_, items, &targets, solution(kIdentity, shift(0, 0, 1))), 0.0);
  // A turn about the set's centre (1, 0, 0), solved as asked.
  targets.DetachAt(0, 1);
  // The old target was removed first, so this one takes index 0 and is paired with item 4, the
  // only item in the list.
  targets.Add(quarterTurn(Math3Point(1, 0, 0)));
  EXPECT_EQ(D::MUCvalidatorCase2(&geometry_, items, &targets, solution(quarterTurn(Math3Point(1, 0, 0)), kIdentity)),
            0.0);
}

}  // namespace
