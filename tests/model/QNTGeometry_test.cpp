/*
 * Checks the container that holds rigid sets, variables, objects and constraints, from filling it
 * to moving, normalizing and measuring what it holds. Items are addressed by their position in the
 * order of addition: an object names its rigid set that way and a constraint names its objects, so
 * sets come first, then objects, then constraints. The fixture supplies an empty geometry with
 * short builders. Calls with an index out of range are expected to fail and leave the contents as
 * they were.
 */
#include "model/QNTGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "GeometryTestConstraints.h"
#include "context/QNT3DContextOptions.h"
#include "foundation/QNT3DTransformation.h"
#include "foundation/QNT3DTransformations.h"
#include "model/QNT3DBlackBox.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DIntVariable.h"
#include "model/QNT3DObjIntCurve.h"

namespace {

class GeometryBase : public ::testing::Test {
protected:
  // An object of the kind in rigid set r with point p and vector v.
  QNT3DGeomObject* add(QNT3DGeomObject::ObjectType kind, unsigned int r, Math3Point const& p,
                       Math3Vector const& v = Math3Vector(0.0, 0.0, 1.0)) {
    // The point and the direction travel in one array of six, the point first. Kinds without a
    // direction are handed the default (0, 0, 1) as well.
    double const parameters[6] = {p.getX(), p.getY(), p.getZ(), v.getX(), v.getY(), v.getZ()};
    return geometry_.addObject(kind, r, parameters, nullptr);
  }
  void addRigidSets(unsigned int n) {
    // A failing ASSERT_NE leaves only this helper, not the calling test, and it compiles only
    // because the helper returns void.
    for (unsigned int i = 0; i < n; ++i) ASSERT_NE(geometry_.addRigidSet(), nullptr);
  }
  TestIntDistance* distance(unsigned int a, unsigned int b, double value) {
    double const parameters[2] = {value, 0.0};
    // The unchecked cast relies on TestGeometryCM building a TestIntDistance for this constraint
    // type. The -1 means no axis.
    return static_cast<TestIntDistance*>(
        geometry_.addConstraint(QNT3DGeomConstraint::CON_POINT_POINT_DISTANCE, a, b, 0, 0, 0, 0, 0, -1, parameters, 0));
  }

  // Must stay declared before geometry_, which keeps a reference to it: members are built in this
  // order and destroyed in the reverse one.
  QNT3DContextOptions options_;
  TestGeometryCM geometry_{QNT3DTolerances(1e-4, 1e-6), options_};
};

TEST_F(GeometryBase, RigidSetsAndVariablesAreNamedByTheirCountFromOne) {
  addRigidSets(10);
  // Indices count from 0 but names from 1, so the set at index 9 is r10. The global index is -1
  // until one is assigned.
  EXPECT_EQ(geometry_.getRigidSet(0)->idx(), 0);
  EXPECT_EQ(geometry_.getRigidSet(0)->name(), "r1");
  EXPECT_EQ(geometry_.getRigidSet(9)->name(), "r10");
  EXPECT_FALSE(geometry_.getRigidSet(9)->isFixed());
  EXPECT_EQ(geometry_.getRigidSet(9)->idxGlobal(), -1);
  EXPECT_EQ(geometry_.getRigidSet(10), nullptr);

  QNT3DIntVariable* v = geometry_.addVariable(2.5, 1);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->name(), "v1");
  EXPECT_EQ(v->idx(), 0);
  EXPECT_TRUE(v->isFixed());
  EXPECT_EQ(v->value(), 2.5);
  EXPECT_EQ(geometry_.addVariable(0.0, 0)->name(), "v2");
  EXPECT_EQ(geometry_.getVariable(2), nullptr);
}

TEST_F(GeometryBase, AddObjectPlacesNamesAndAttachesTheObject) {
  addRigidSets(2);
  QNT3DGeomObject* line = add(QNT3DGeomObject::OBJ_INT_LINE, 1, Math3Point(1.0, 2.0, 3.0), Math3Vector(0.0, 1.0, 0.0));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->idx(), 0);
  EXPECT_EQ(line->point(), Math3Point(1.0, 2.0, 3.0));
  EXPECT_EQ(line->vector(), Math3Vector(0.0, 1.0, 0.0));
  EXPECT_EQ(line->getRigidSet(), geometry_.getRigidSet(1));
  EXPECT_EQ(geometry_.getRigidSet(1)->getNbOfObjects(), 1u);
  EXPECT_EQ(line->name(), QNTString(line->prefix()) + QNTString(static_cast<unsigned int>(line->nObjects())));

  // Without parameters the object is placed at the origin.
  QNT3DGeomObject* point = geometry_.addObject(QNT3DGeomObject::OBJ_INT_POINT, 0, nullptr, nullptr);
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->idx(), 1);
  EXPECT_EQ(point->point(), Math3Point());
}

// Names are spelled out when first read; the count in them is the one at the addition.
TEST_F(GeometryBase, AnItemsNameHoldsItsClassCountAtItsAddition) {
  addRigidSets(1);
  QNT3DGeomObject* first = add(QNT3DGeomObject::OBJ_INT_LINE, 0, Math3Point(), Math3Vector(1.0, 0.0, 0.0));
  ASSERT_NE(first, nullptr);
  // Built before the second line is added, because nObjects() grows with it. The first line's name
  // is read only afterwards, so a name formed from the count at reading time would fail here.
  QNTString const expected = QNTString(first->prefix()) + QNTString(static_cast<unsigned int>(first->nObjects()));
  QNT3DGeomObject* second = add(QNT3DGeomObject::OBJ_INT_LINE, 0, Math3Point(), Math3Vector(0.0, 1.0, 0.0));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->name(), expected);
  EXPECT_FALSE(second->name() == expected);
}

TEST_F(GeometryBase, AddObjectRefusesAMissingRigidSetOrKindAndAddsNothing) {
  addRigidSets(1);
  // Only set 0 exists, so index 1 is refused; the next call names a valid set but a kind this
  // geometry does not build. Neither may leave an object in the geometry or in the set.
  EXPECT_EQ(geometry_.addObject(QNT3DGeomObject::OBJ_INT_POINT, 1, nullptr, nullptr), nullptr);
  EXPECT_EQ(geometry_.addObject(QNT3DGeomObject::OBJ_EXT_POINT, 0, nullptr, nullptr), nullptr);
  EXPECT_EQ(geometry_.getNbOfObjects(), 0u);
  EXPECT_EQ(geometry_.getRigidSet(0)->getNbOfObjects(), 0u);
}

TEST_F(GeometryBase, AddObjectGivesAFreeFormObjectItsOwnCopyOfTheBox) {
  addRigidSets(1);
  double const lower[1] = {-1.0}, upper[1] = {4.0};
  unsigned char const bounded[1] = {1};
  // The box lives on the test's stack and the curve must not depend on it, hence the check for a
  // different address with equal bounds.
  QNT3DBlackBox box(nullptr, nullptr, nullptr, 0);
  box.setBounds(lower, upper, bounded);
  QNT3DGeomObject* curve = geometry_.addObject(QNT3DGeomObject::OBJ_INT_CURVE, 0, nullptr, &box);
  ASSERT_NE(curve, nullptr);
  ASSERT_NE(curve->blackBox(), nullptr);
  EXPECT_NE(curve->blackBox(), &box);
  EXPECT_EQ(curve->blackBox()->getMaxBound()[0], 4.0);
  EXPECT_EQ(curve->blackBox()->getBounded(0), 1);

  // A kind without a box takes none (and the copy is not leaked).
  QNT3DGeomObject* point = geometry_.addObject(QNT3DGeomObject::OBJ_INT_POINT, 0, nullptr, &box);
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->blackBox(), nullptr);
}

TEST_F(GeometryBase, AddConstraintChecksItsIndicesAndSetsEveryField) {
  addRigidSets(1);
  for (int i = 0; i < 3; ++i) add(QNT3DGeomObject::OBJ_INT_POINT, 0, Math3Point(i, 0.0, 0.0));
  unsigned int const none = QNTGeometry::NO_SECOND_ARGUMENT;
  // The fixed arguments are, in order, the two orientations 2 and 3, the alignment 2, the two
  // measure modes 1 and 4 and, at the end, the perpendicular flag 1. They differ where they could
  // be mixed up, so swapped fields show in the checks below.
  auto addWith = [&](unsigned int first, unsigned int second, int axis) {
    return geometry_.addConstraint(QNT3DGeomConstraint::CON_POINT_POINT_DISTANCE, first, second, 2, 3, 2, 1, 4, axis,
                                   nullptr, 1);
  };
  // With three objects 3 is the first index out of range, for either argument, and with three axes
  // the same holds for the axis index.
  EXPECT_EQ(addWith(3, 1, -1), nullptr);
  EXPECT_EQ(addWith(0, 3, -1), nullptr);
  EXPECT_EQ(addWith(0, 1, 3), nullptr);
  EXPECT_EQ(geometry_.getNbOfConstraints(), 0u);

  QNT3DGeomConstraint* single = addWith(1, none, -1);
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->getArgIdx(0), 1);
  EXPECT_EQ(single->getArg(1), nullptr);

  QNT3DGeomConstraint* c = addWith(0, 2, 1);
  ASSERT_NE(c, nullptr);
  // The index is 1 since only the single-argument constraint came before; the three refused calls
  // used up no index.
  EXPECT_EQ(c->idx(), 1);
  EXPECT_EQ(c->getArgIdx(1), 2);
  EXPECT_EQ(c->idxAxis(), 1);
  EXPECT_EQ(c->getOrient(0), 2);
  EXPECT_EQ(c->getOrient(1), 3);
  EXPECT_EQ(c->alignment(), 2);
  EXPECT_EQ(c->getMMode(0), 1);
  EXPECT_EQ(c->getMMode(1), 4);
  EXPECT_EQ(c->alreadyPerpendecular(), 1);
  EXPECT_EQ(c->getParam(0), 0.0);
  EXPECT_EQ(c->name(), QNTString("c") + QNTString(static_cast<unsigned int>(c->nObjects())));

  // Any negative axis index passes the check and sets no axis.
  QNT3DGeomConstraint* noAxis = addWith(0, 1, -7);
  ASSERT_NE(noAxis, nullptr);
  EXPECT_EQ(noAxis->idxAxis(), -1);
}

TEST_F(GeometryBase, TheCodeFormMapsTheInterfaceCodesAndSwapsOrientationsOnReverse) {
  addRigidSets(1);
  for (int i = 0; i < 2; ++i) add(QNT3DGeomObject::OBJ_INT_POINT, 0, Math3Point(i, 0.0, 0.0));
  struct Case {
    unsigned int codes[5];
    int count;
    unsigned char reverse;
    int orient0, orient1, alignment, mode0, mode1;
  };
  // The codes are two orientations, the alignment and two modes. Orientation codes 1, 2 and 3
  // become 2, 3 and 1, and 7 becomes 0; alignment codes 1 and 2 become 2 and 3; mode codes 0, 1, 2
  // and 5 become 2, 1, 3 and 2. Reverse turns the pair 2, 3 into 3, 2. Codes beyond the count are
  // ignored, so the last row gives zeros although its array is filled.
  Case const cases[] = {
      {{1, 2, 0, 0, 0}, 2, 1, 3, 2, 0, 0, 0}, {{1, 2, 0, 0, 0}, 2, 0, 2, 3, 0, 0, 0},
      {{3, 7, 2, 1, 2}, 5, 0, 1, 0, 3, 1, 3}, {{0, 0, 1, 0, 5}, 5, 0, 0, 0, 2, 2, 2},
      {{1, 1, 1, 1, 1}, 0, 1, 0, 0, 0, 0, 0},
  };
  for (Case const& k : cases) {
    QNT3DGeomConstraint* c = geometry_.addConstraint(QNT3DGeomConstraint::CON_POINT_POINT_DISTANCE, 0, 1, k.codes,
                                                     k.count, k.reverse, -1, nullptr, 0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getOrient(0), k.orient0) << "codes " << k.count;
    EXPECT_EQ(c->getOrient(1), k.orient1) << "codes " << k.count;
    EXPECT_EQ(c->alignment(), k.alignment) << "codes " << k.count;
    EXPECT_EQ(c->getMMode(0), k.mode0) << "codes " << k.count;
    EXPECT_EQ(c->getMMode(1), k.mode1) << "codes " << k.count;
  }
}

TEST_F(GeometryBase, FindRigidSetByPositionOrGlobalIndex) {
  addRigidSets(3);
  struct Case {
    int global;
    int expected;
  };
  // As long as no set has a global index, the argument is taken as a position; negative or too
  // large values give -1.
  Case const byPosition[] = {{0, 0}, {2, 2}, {3, -1}, {5, -1}, {-1, -1}, {-5, -1}};
  for (Case const& k : byPosition) EXPECT_EQ(geometry_.findRigidSet(k.global), k.expected) << k.global;

  geometry_.getRigidSet(0)->setIdxGlobal(7);
  geometry_.getRigidSet(1)->setIdxGlobal(5);
  geometry_.getRigidSet(2)->setIdxGlobal(9);
  // With global indices assigned, positions no longer count: 0 and 2 are valid positions but match
  // no global index.
  Case const byGlobal[] = {{5, 1}, {9, 2}, {7, 0}, {0, -1}, {2, -1}, {-1, -1}};
  for (Case const& k : byGlobal) EXPECT_EQ(geometry_.findRigidSet(k.global), k.expected) << k.global;

  // A set without global index must not answer for -1.
  geometry_.getRigidSet(1)->setIdxGlobal(-1);
  EXPECT_EQ(geometry_.findRigidSet(-1), -1);
}

TEST_F(GeometryBase, DiscrepancyIsTheLargestOrTheFirstAboveOne) {
  EXPECT_EQ(geometry_.calcDiscrepancy(0), 0.0);
  addRigidSets(1);
  for (int i = 0; i < 2; ++i) add(QNT3DGeomObject::OBJ_INT_POINT, 0, Math3Point(i, 0.0, 0.0));
  // Violations in multiples of 1e-4: 0.5, -3 (too long), 5.
  distance(0, 1, 1.0 - 0.5e-4);
  distance(0, 1, 1.0 + 3e-4);
  distance(0, 1, 1.0 - 5e-4);
  // Violations are compared by size, whatever their sign. With 0 the largest of 0.5, 3 and 5 is
  // returned; with 1 the search ends at the second constraint, the first above one tolerance, and
  // returns 3.
  EXPECT_NEAR(geometry_.calcDiscrepancy(0), 5.0, 1e-6);
  EXPECT_NEAR(geometry_.calcDiscrepancy(1), 3.0, 1e-6);
}

TEST_F(GeometryBase, CentreOfGravityProjectsLinesAndPlanesTowardsThePoints) {
  addRigidSets(3);
  add(QNT3DGeomObject::OBJ_INT_POINT, 0, Math3Point(0.0, 0.0, 0.0));
  add(QNT3DGeomObject::OBJ_INT_POINT, 0, Math3Point(2.0, 0.0, 0.0));
  add(QNT3DGeomObject::OBJ_INT_LINE, 0, Math3Point(5.0, 5.0, 0.0), Math3Vector(1.0, 0.0, 0.0));
  add(QNT3DGeomObject::OBJ_INT_PLANE, 1, Math3Point(1.0, 0.0, 0.0), Math3Vector(0.0, 0.0, 1.0));
  add(QNT3DGeomObject::OBJ_INT_PLANE, 1, Math3Point(3.0, 4.0, 2.0), Math3Vector(1.0, 0.0, 0.0));
  add(QNT3DGeomObject::OBJ_INT_POINT, 2, Math3Point(0.0, 0.0, 4.0));
  add(QNT3DGeomObject::OBJ_INT_PLANE, 2, Math3Point(9.0, 9.0, 1.0), Math3Vector(0.0, 0.0, 1.0));

  Math3Point centre(-1.0);
  // Neither 0 nor 1, so the check below proves that the call sets the flag.
  unsigned char pointLike = 7;
  // The two points have their mean at (1, 0, 0), whose foot on the line is (1, 5, 0). Averaging
  // the three gives (1, 5/3, 0); the line's own point (5, 5, 0) would have pulled x to 7/3.
  ASSERT_EQ(geometry_.calcRScenterOfGravity(0, centre, pointLike), 1);
  EXPECT_EQ(pointLike, 1);
  EXPECT_NEAR((centre - Math3Point(1.0, 5.0 / 3.0, 0.0)).getNorm(), 0.0, 1e-12);

  // Without a point in the set there is nothing to project, so the planes' own points are averaged
  // and the flag is 0.
  ASSERT_EQ(geometry_.calcRScenterOfGravity(1, centre, pointLike), 1);
  EXPECT_EQ(pointLike, 0);
  EXPECT_NEAR((centre - Math3Point(2.0, 2.0, 1.0)).getNorm(), 0.0, 1e-12);

  // The plane contributes the foot of the point on it, (0, 0, 1).
  ASSERT_EQ(geometry_.calcRScenterOfGravity(2, centre, pointLike), 1);
  EXPECT_NEAR((centre - Math3Point(0.0, 0.0, 2.5)).getNorm(), 0.0, 1e-12);

  EXPECT_EQ(geometry_.calcRScenterOfGravity(3, centre, pointLike), 0);
  EXPECT_EQ(geometry_.calcRScenterOfGravity(-1, centre, pointLike), 0);
}

TEST_F(GeometryBase, CentreOfGravityOfAnEmptyRigidSetIsTheOrigin) {
  addRigidSets(1);
  // Both outputs start with wrong values to show that the call overwrites them; an empty set
  // counts as success, not as an error.
  Math3Point centre(3.0);
  unsigned char pointLike = 1;
  ASSERT_EQ(geometry_.calcRScenterOfGravity(0, centre, pointLike), 1);
  EXPECT_EQ(centre, Math3Point());
  EXPECT_EQ(pointLike, 0);
}

TEST_F(GeometryBase, NormalizeObjectsStopsAtTheFirstNullDirection) {
  addRigidSets(1);
  add(QNT3DGeomObject::OBJ_INT_LINE, 0, Math3Point(), Math3Vector(0.0, 3.0, 0.0));
  add(QNT3DGeomObject::OBJ_INT_LINE, 0, Math3Point(), Math3Vector(1e-9, 0.0, 0.0));
  add(QNT3DGeomObject::OBJ_INT_LINE, 0, Math3Point(), Math3Vector(0.0, 0.0, 2.0));
  // The second line's direction, of length 1e-9, counts as null and ends the pass. Work already
  // done stays: the first line is normalized, while the third keeps its length of 2.
  EXPECT_EQ(geometry_.normalizeObjects(), 0);
  EXPECT_EQ(geometry_.getObject(0)->vector(), Math3Vector(0.0, 1.0, 0.0));
  EXPECT_EQ(geometry_.getObject(2)->vector(), Math3Vector(0.0, 0.0, 2.0));
}

TEST_F(GeometryBase, NormalizeObjectsBringsConstraintAnglesIntoRange) {
  addRigidSets(1);
  add(QNT3DGeomObject::OBJ_INT_LINE, 0, Math3Point(), Math3Vector(0.0, 3.0, 0.0));
  add(QNT3DGeomObject::OBJ_INT_POINT, 0, Math3Point());
  TestIntDistance* angle = distance(0, 1, 3.0 * M_PI - 0.5);
  // Marks the parameter as an angle, so that it is reduced by full turns: 3 pi - 0.5 less 2 pi is
  // pi - 0.5.
  angle->setAngle(true);
  EXPECT_EQ(geometry_.normalizeObjects(), 1);
  EXPECT_EQ(geometry_.getObject(0)->vector(), Math3Vector(0.0, 1.0, 0.0));
  EXPECT_NEAR(angle->getParam(0), M_PI - 0.5, 1e-12);
}

// Three sets whose objects are interleaved, and one object in no set.
void buildInterleaved(QNTGeometry& g) {
  for (int k = 0; k < 3; ++k) g.addRigidSet();
  struct Item {
    QNT3DGeomObject::ObjectType kind;
    unsigned int set;
    double parameters[6];
  };
  const Item items[] = {
      {QNT3DGeomObject::OBJ_INT_POINT, 2, {1.0, 2.0, 3.0, 0.0, 0.0, 1.0}},
      {QNT3DGeomObject::OBJ_INT_LINE, 0, {0.5, -1.0, 2.0, 0.6, 0.0, 0.8}},
      {QNT3DGeomObject::OBJ_INT_POINT, 1, {-2.0, 0.25, 1.0, 0.0, 0.0, 1.0}},
      {QNT3DGeomObject::OBJ_INT_LINE, 2, {3.0, 1.0, -1.0, 0.0, 1.0, 0.0}},
      {QNT3DGeomObject::OBJ_INT_POINT, 0, {0.0, 0.0, 7.0, 0.0, 0.0, 1.0}},
  };
  for (Item const& item : items) g.addObject(item.kind, item.set, item.parameters, nullptr);
  // Detached only after it was added, because addObject accepts no object without an existing
  // rigid set.
  g.getObject(2)->setRigidSet(nullptr);
}

QNT3DTransformations threeMotions() {
  QNT3DTransformations motions(0);
  for (int k = 0; k < 3; ++k) {
    QNT3x3Matrix turn;
    // Axis, angle and shift differ for each k, so a motion applied to the wrong set changes the
    // result.
    turn.setRotation(Math3Vector(k, 1.0, 2.0 - k), 0.3 + 0.4 * k);
    motions.Add(QNT3DTransformation(turn, Math3Vector(1.0 + k, -0.5 * k, 0.25), QNTString("m")));
  }
  return motions;
}

TEST_F(GeometryBase, AWholeSetOfMotionsMovesExactlyAsOneSetAtATime) {
  buildInterleaved(geometry_);
  TestGeometryCM expected{QNT3DTolerances(1e-4, 1e-6), options_};
  buildInterleaved(expected);
  QNT3DTransformations const motions = threeMotions();
  // Both geometries are built alike and compared with exact equality, so the combined call must
  // round just as the single calls do. A change in the order of its arithmetic can break this
  // test.
  ASSERT_EQ(geometry_.applyTransfosToRigidSets(motions), 1);
  for (unsigned int k = 0; k < 3; ++k) ASSERT_EQ(expected.applyTransfoToRigidSet(k, motions[k]), 1);
  for (unsigned int i = 0; i < expected.getNbOfObjects(); ++i) {
    EXPECT_EQ(geometry_.getObject(i)->point(), expected.getObject(i)->point()) << i;
    EXPECT_EQ(geometry_.getObject(i)->vector(), expected.getObject(i)->vector()) << i;
  }
  EXPECT_EQ(geometry_.getObject(2)->point(), Math3Point(-2.0, 0.25, 1.0)) << "in no set: not moved";
  for (unsigned int k = 0; k < 3; ++k)
    EXPECT_EQ(geometry_.getRigidSet(k)->getShift(), expected.getRigidSet(k)->getShift()) << k;
  EXPECT_FALSE(geometry_.getObject(0)->point() == Math3Point(1.0, 2.0, 3.0)) << "moved";

  QNT3DTransformations shorter(motions);
  shorter.DetachAt(2, 1);
  // Two motions for three sets are refused before the first object moves, not after the first two
  // sets.
  EXPECT_EQ(geometry_.applyTransfosToRigidSets(shorter), 0);
  EXPECT_EQ(geometry_.getObject(0)->point(), expected.getObject(0)->point()) << "nothing moved";
}

TEST_F(GeometryBase, RigidSetMotionMovesOnlyItsOwnObjects) {
  addRigidSets(2);
  add(QNT3DGeomObject::OBJ_INT_POINT, 0, Math3Point(1.0, 0.0, 0.0));
  add(QNT3DGeomObject::OBJ_INT_POINT, 1, Math3Point(1.0, 0.0, 0.0));
  add(QNT3DGeomObject::OBJ_INT_LINE, 0, Math3Point(0.0, 1.0, 0.0), Math3Vector(1.0, 0.0, 0.0));
  QNT3x3Matrix const quarterTurn(0.0, -1.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0);  // about z
  // The turn comes before the shift: (1, 0, 0) goes to (0, 1, 0) and then (0, 1, 5). Directions
  // are only turned, so the line's (1, 0, 0) becomes (0, 1, 0) without the 5.
  QNT3DTransformation motion(quarterTurn, Math3Vector(0.0, 0.0, 5.0), QNTString("m"));

  EXPECT_EQ(geometry_.applyTransfoToRigidSet(2, motion), 0);
  ASSERT_EQ(geometry_.applyTransfoToRigidSet(0, motion), 1);
  EXPECT_NEAR((geometry_.getObject(0)->point() - Math3Point(0.0, 1.0, 5.0)).getNorm(), 0.0, 1e-12);
  EXPECT_EQ(geometry_.getObject(1)->point(), Math3Point(1.0, 0.0, 0.0));
  EXPECT_NEAR((geometry_.getObject(2)->vector() - Math3Vector(0.0, 1.0, 0.0)).getNorm(), 0.0, 1e-12);
  EXPECT_EQ(geometry_.applyTransfoToObject(3, motion), 0);

  double coordinates[6] = {1.0, 0.0, 0.0, 1.0, 0.0, 0.0};
  QNTGeometry::applyTransfoToParams(&motion, coordinates);
  double const expected[6] = {0.0, 1.0, 5.0, 0.0, 1.0, 0.0};
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(coordinates[k], expected[k], 1e-12) << k;
  // A null motion leaves the coordinates as they are, so z is still 5 and not 10.
  QNTGeometry::applyTransfoToParams(nullptr, coordinates);
  EXPECT_NEAR(coordinates[2], 5.0, 1e-12);

  double out[6] = {9.0, 9.0, 9.0, 9.0, 9.0, 9.0};
  geometry_.getObjectCoord(2, out);
  EXPECT_NEAR(out[0], -1.0, 1e-12);
  EXPECT_NEAR(out[4], 1.0, 1e-12);
  double untouched[6] = {9.0, 9.0, 9.0, 9.0, 9.0, 9.0};
  // There is no object 3, and the caller's buffer is left unwritten.
  geometry_.getObjectCoord(3, untouched);
  EXPECT_EQ(untouched[0], 9.0);
}

TEST_F(GeometryBase, ToleranceAccessorsForwardToTheGeometrysCopy) {
  geometry_.setLinearTolerance(2e-3);
  geometry_.setAngularTolerance(3e-5);
  geometry_.setAdditionalCoefTolerance(4.0);
  EXPECT_EQ(geometry_.getLinearTolerance(), 2e-3);
  EXPECT_EQ(geometry_.getTolerances().getAngularTolerance(), 3e-5);
  EXPECT_EQ(geometry_.getTolerances().getAdditionalCoef(), 4.0);
  // Unlike the tolerances, which are copied, the options are shared with the caller, as the equal
  // address shows.
  EXPECT_EQ(&geometry_.getContextOptions(), &options_);
}

}  // namespace
