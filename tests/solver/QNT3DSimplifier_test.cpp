#include "solver/QNT3DSimplifier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <new>

#include "SimplifierTestSupport.h"
#include "foundation/QNTEPMemoryAllocator.h"
#include "foundation/QNTMath.h"

namespace {

using C = QNT3DGeomConstraint;

void expectNear(Math3Point const& a, Math3Point const& b) {
  EXPECT_NEAR((a - b).getNorm(), 0.0, 1e-9) << a.getX() << " " << a.getY() << " " << a.getZ();
}
void expectNear(Math3Vector const& a, Math3Vector const& b) {
  EXPECT_NEAR((a - b).getNorm(), 0.0, 1e-9) << a.getX() << " " << a.getY() << " " << a.getZ();
}

using Simplifier = SimplifierTest;

TEST_F(Simplifier, WithoutMethodsTheOutputIsAPlainCopy) {
  unsigned int const p = singlePoint(Math3Point(0.0, 0.0, 0.0));
  unsigned int const q = singlePoint(Math3Point(0.0, 0.0, 0.0));
  constrain(C::CON_POINT_POINT_COINCIDENCE, p, q);
  for (unsigned int mask : {0u, QNT3DSimplifier::MOVED_ITEMS}) {
    QNT3DGeometryCM output(tolerances_, options_);
    simplifier_.setMethods(mask);
    EXPECT_EQ(simplifier_.simplify(input_, output, nullptr, nullptr), QNT3DSimplifier::PLAIN_COPY);
    EXPECT_EQ(output.getNbOfRigidSets(), 2u);
    EXPECT_EQ(output.getNbOfObjects(), 2u);
    EXPECT_EQ(output.getNbOfConstraints(), 1u);
  }
}

TEST_F(Simplifier, IsCoincidenceConstraintTakesPlaneDistancesOfZeroOnly) {
  unsigned int const a = singlePlane(Math3Point(0.0, 0.0, 0.0), Math3Vector(0.0, 0.0, 1.0));
  unsigned int const b = singlePlane(Math3Point(0.0, 0.0, 0.0), Math3Vector(0.0, 0.0, 1.0));
  struct Case {
    Type type;
    double value;
    bool coincidence;
  };
  Case const cases[] = {
      {C::CON_POINT_POINT_COINCIDENCE, 0.0, true}, {C::CON_LINE_LINE_COINCIDENCE, 0.0, true},
      {C::CON_PLANE_PLANE_DISTANCE, 0.0, true},    {C::CON_PLANE_PLANE_DISTANCE, -0.5e-4, true},
      {C::CON_PLANE_PLANE_DISTANCE, 1e-4, false},  {C::CON_PLANE_PLANE_DISTANCE, 5.0, false},
      {C::CON_LINE_LINE_PARALLELISM, 0.0, false},  {C::CON_POINT_POINT_DISTANCE, 0.0, false},
  };
  for (Case const& c : cases) {
    TypedTestConstraint const* made = constrain(c.type, a, b, c.value);
    EXPECT_EQ(QNT3DSimplifier::isCoincidenceConstraint(*made, 1e-4), c.coincidence) << c.type << " " << c.value;
  }
}

// Three fixed sets (0, 2, 3) around two free ones (1, 4), one point each.
class FixedSets : public SimplifierTest {
protected:
  void SetUp() override {
    for (bool fixed : {true, false, true, true, false}) point(addSet(fixed), Math3Point(input_.getNbOfObjects(), 0.0, 0.0));
    input_.addVariable(7.0, 0);
  }
};

TEST_F(FixedSets, MergeIntoOneFixedSetBeforeTheFreeOnes) {
  constrain(C::CON_POINT_POINT_DISTANCE, 0, 2, 99.0);  // between fixed sets: dropped whatever its value
  constrain(C::CON_POINT_POINT_DISTANCE, 2, 3, 1.0)->setVariable(0, input_.getVariable(0));
  constrain(C::CON_POINT_POINT_DISTANCE, 0, 1, 1.0);
  EXPECT_EQ(simplify(QNT3DSimplifier::MERGE_FIXED_RIGID_SETS), QNT3DSimplifier::SIMPLIFIED);
  EXPECT_TRUE(simplifier_.isFixedMerged());
  ASSERT_EQ(output_.getNbOfRigidSets(), 3u);
  EXPECT_TRUE(output_.getRigidSet(0)->isFixed());
  EXPECT_FALSE(output_.getRigidSet(1)->isFixed());
  EXPECT_EQ(keptRigidSets(), (std::vector<int>{-1, 1, 4}));
  ASSERT_EQ(output_.getNbOfObjects(), 5u);
  int const sets[5] = {0, 1, 0, 0, 2};
  for (unsigned int i = 0; i < 5; ++i) EXPECT_EQ(output_.getObject(i)->idxRigidSet(), sets[i]);
  EXPECT_EQ(output_.getRigidSet(0)->getNbOfObjects(), 3u);
  // The one with a free variable stays; the others map back to their own indices.
  EXPECT_EQ(keptConstraints(), (std::vector<int>{1, 2}));
  EXPECT_EQ(output_.getConstraintInt(0)->getVariable(0), output_.getVariable(0));
}

TEST_F(FixedSets, SolutionOfTheMergedGeometryMapsBack) {
  constrain(C::CON_POINT_POINT_DISTANCE, 0, 2, 2.0);
  constrain(C::CON_POINT_POINT_DISTANCE, 1, 4, 3.0);
  ASSERT_EQ(simplify(QNT3DSimplifier::MERGE_FIXED_RIGID_SETS), QNT3DSimplifier::SIMPLIFIED);
  QNT3DSolution solved = solvedOutput({QNT3DTransformation(), translation(0.0, 1.0, 0.0), translation(0.0, 2.0, 0.0)});
  solved.SetVar(0, 8.0);
  solved.HelpPoint(0)->first[0] = 42.0;
  EXPECT_TRUE(simplifier_.keepsMotionNames());  // the solved motions are unnamed
  QNT3DSolution const out = mapBack(solved);
  ASSERT_EQ(out.getNbTransfo(), 5u);
  double const shifts[5] = {0.0, 1.0, 0.0, 0.0, 2.0};
  for (unsigned int r = 0; r < 5; ++r) {
    EXPECT_EQ(out[r], translation(0.0, shifts[r], 0.0)) << r;
    EXPECT_EQ(out[r].getName(), input_.getRigidSet(r)->name());
  }
  EXPECT_EQ(out.GetVar(0), 8.0);
  EXPECT_EQ(out.GetHelpPoint(1)->first[0], 42.0);
  EXPECT_EQ(out.getNbParams(), 5u);
}

// With one fixed set there is nothing to merge: whether the fixed-set pass runs alone or with
// the others and whether anything else changes, the output numbers the fixed set apart and
// the free ones by their own index, and the input stays as it was.
TEST_F(SimplifierTest, OneFixedSetIsNumberedApartInTheOutputOnly) {
  for (bool fixed : {false, true, false}) point(addSet(fixed), Math3Point(input_.getNbOfObjects(), 0.0, 0.0));
  constrain(C::CON_POINT_POINT_DISTANCE, 0, 1, 1.0);
  constrain(C::CON_POINT_POINT_DISTANCE, 1, 2, 1.0);
  struct Case {
    char const* name;
    unsigned int mask;
    bool merge;
  };
  Case const cases[] = {
      {"the fixed-set pass alone", QNT3DSimplifier::MERGE_FIXED_RIGID_SETS, false},
      {"every pass, nothing else to do", QNT3DSimplifier::ALL_METHODS, false},
      {"every pass, a point merged", QNT3DSimplifier::ALL_METHODS, true},
  };
  for (Case const& c : cases) {
    if (c.merge) constrain(C::CON_POINT_POINT_COINCIDENCE, 2, singlePoint(Math3Point(2.0, 0.0, 0.0)));
    QNT3DGeometryCM output(tolerances_, options_);
    simplifier_.setMethods(c.mask);
    EXPECT_EQ(simplifier_.simplify(input_, output, nullptr, nullptr), QNT3DSimplifier::SIMPLIFIED) << c.name;
    EXPECT_FALSE(simplifier_.isFixedMerged()) << c.name;
    std::vector<int> numbering;
    for (unsigned int r = 0; r < output.getNbOfRigidSets(); ++r)
      numbering.push_back(output.getRigidSet(r)->idxGlobal());
    EXPECT_EQ(numbering, c.merge ? (std::vector<int>{0, 1, 2}) : (std::vector<int>{0, -1, 2})) << c.name;
    EXPECT_EQ(output.getNbOfConstraints(), 2u) << c.name;
    for (unsigned int r = 0; r < input_.getNbOfRigidSets(); ++r)
      EXPECT_EQ(input_.getRigidSet(r)->idxGlobal(), -1) << c.name;
  }
}

TEST_F(FixedSets, StayApartWhileMoving) {
  CVectorImp_int moved(1, 1, 1);
  moved.Add(1);
  QNT3DTransformations motions(1);
  motions.Add(translation(1.0, 0.0, 0.0));
  EXPECT_EQ(simplify(QNT3DSimplifier::ALL_METHODS | QNT3DSimplifier::MOVED_ITEMS, &moved, &motions),
            QNT3DSimplifier::SIMPLIFIED);
  EXPECT_EQ(output_.getNbOfRigidSets(), 5u);
  EXPECT_FALSE(simplifier_.isFixedMerged());
}

TEST_F(FixedSets, AMovedFixedSetMustNotMove) {
  constrain(C::CON_POINT_POINT_COINCIDENCE, 1, 4);
  struct Case {
    int item;
    double shift;
    int expected;
  };
  Case const cases[] = {
      {5 + 2, 1.0, QNT3DSimplifier::INCONSISTENT},  // fixed rigid set 2
      {3, 1.0, QNT3DSimplifier::INCONSISTENT},      // the point of fixed set 3
      {5 + 2, 0.0, QNT3DSimplifier::SIMPLIFIED},
      {1, 1.0, QNT3DSimplifier::SIMPLIFIED},  // free
  };
  for (Case const& c : cases) {
    QNT3DGeometryCM output(tolerances_, options_);
    CVectorImp_int moved(1, 1, 1);
    moved.Add(c.item);
    QNT3DTransformations motions(1);
    motions.Add(translation(c.shift, 0.0, 0.0));
    simplifier_.setMethods(QNT3DSimplifier::ALL_METHODS | QNT3DSimplifier::MOVED_ITEMS);
    EXPECT_EQ(simplifier_.simplify(input_, output, &moved, &motions), c.expected) << c.item;
  }
  // A moved item without a motion, no moved list, an item that names nothing.
  CVectorImp_int moved(1, 1, 1);
  moved.Add(3);
  QNT3DTransformations none(0);
  unsigned int const mode = QNT3DSimplifier::ALL_METHODS | QNT3DSimplifier::MOVED_ITEMS;
  EXPECT_EQ(simplify(mode, &moved, &none), QNT3DSimplifier::FAILED);
  EXPECT_EQ(simplify(mode, nullptr, &none), QNT3DSimplifier::FAILED);
  moved.Flush();
  moved.Add(99);
  EXPECT_EQ(simplify(mode, &moved, &none), QNT3DSimplifier::FAILED);
}

// p0 and p1 coincide (p1 also at distance 1 from p2, which only p1 satisfies), each alone in a
// free rigid set.
class PointMerge : public SimplifierTest {
protected:
  void SetUp() override {
    p0 = singlePoint(Math3Point(0.0, 0.0, 0.0));
    p1 = singlePoint(Math3Point(0.5, 0.0, 0.0));
    p2 = singlePoint(Math3Point(1.5, 0.0, 0.0));
    constrain(C::CON_POINT_POINT_COINCIDENCE, p0, p1);
    constrain(C::CON_POINT_POINT_DISTANCE, p1, p2, 1.0);
  }
  unsigned int p0 = 0;
  unsigned int p1 = 0;
  unsigned int p2 = 0;
};

TEST_F(PointMerge, TheLessSatisfiedPointGoesWithItsRigidSet) {
  ASSERT_EQ(simplify(QNT3DSimplifier::ALL_METHODS), QNT3DSimplifier::SIMPLIFIED);
  EXPECT_TRUE(simplifier_.isObjectDeleted(p0));
  EXPECT_TRUE(simplifier_.isRigidSetDeleted(0));
  EXPECT_EQ(keptRigidSets(), (std::vector<int>{1, 2}));
  EXPECT_EQ(keptObjects(), (std::vector<int>{1, 2}));
  EXPECT_EQ(keptConstraints(), (std::vector<int>{1}));
  QNT3DGeomIntConstraint const* c = output_.getConstraintInt(0);
  EXPECT_EQ(c->getArgIdx(0), 0);
  EXPECT_EQ(c->getArgIdx(1), 1);
  EXPECT_EQ(output_.getObject(0)->getNbOfConstraints(), 1u);
}

TEST_F(PointMerge, TheMergedSetFollowsItsRepresentative) {
  ASSERT_EQ(simplify(QNT3DSimplifier::ALL_METHODS), QNT3DSimplifier::SIMPLIFIED);
  EXPECT_TRUE(simplifier_.keepsMotionNames());
  QNT3DSolution const out = mapBack(solvedOutput({turnAndShift()}));
  EXPECT_EQ(out[1], turnAndShift());
  EXPECT_EQ(out[2], QNT3DTransformation());
  // The merged point lands where its representative goes.
  expectNear(out[0] * input_.getObject(p0)->point(), turnAndShift() * input_.getObject(p1)->point());
  EXPECT_EQ(out[0].getName(), input_.getRigidSet(0)->name());
}

TEST_F(PointMerge, IntoAFixedSet) {
  unsigned int const fixedSet = addSet(true);
  unsigned int const q = point(fixedSet, Math3Point(5.0, 5.0, 0.0));
  point(fixedSet, Math3Point(6.0, 5.0, 0.0));
  constrain(C::CON_POINT_POINT_COINCIDENCE, p2, q);
  ASSERT_EQ(simplify(QNT3DSimplifier::ALL_METHODS), QNT3DSimplifier::SIMPLIFIED);
  EXPECT_TRUE(simplifier_.isObjectDeleted(p2));
  EXPECT_FALSE(simplifier_.isObjectDeleted(q));
  QNT3DSolution const out = mapBack(solvedOutput({}));
  expectNear(out[2] * input_.getObject(p2)->point(), input_.getObject(q)->point());
}

TEST_F(PointMerge, MovedItemsAreNeverMergedAndAreRenumbered) {
  // p3, p4 coincide too, p3 is moved; p0 and p1 still merge ahead of them.
  unsigned int const p3 = singlePoint(Math3Point(3.0, 0.0, 0.0));
  unsigned int const p4 = singlePoint(Math3Point(3.0, 0.0, 0.0));
  constrain(C::CON_POINT_POINT_COINCIDENCE, p3, p4);
  unsigned int const objects = input_.getNbOfObjects();
  CVectorImp_int moved(2, 1, 1);
  moved.Add(static_cast<int>(objects + 4));  // the rigid set of p4
  moved.Add(static_cast<int>(p3));
  QNT3DTransformations motions(2);
  motions.Add(translation(1.0, 0.0, 0.0));
  motions.Add(translation(1.0, 0.0, 0.0));
  ASSERT_EQ(simplify(QNT3DSimplifier::ALL_METHODS | QNT3DSimplifier::MOVED_ITEMS, &moved, &motions),
            QNT3DSimplifier::SIMPLIFIED);
  EXPECT_FALSE(simplifier_.isObjectDeleted(p3));
  EXPECT_FALSE(simplifier_.isObjectDeleted(p4));
  EXPECT_TRUE(simplifier_.isObjectDeleted(p0));
  ASSERT_EQ(moved.Count(), 2u);
  EXPECT_EQ(moved[0], static_cast<int>(output_.getNbOfObjects() + 3));
  EXPECT_EQ(moved[1], 2);
  EXPECT_EQ(output_.getObject(2)->idxGlobal(), static_cast<int>(p3));
  EXPECT_EQ(output_.getRigidSet(3)->idxGlobal(), 4);
}

TEST_F(PointMerge, OneMovedEndKeepsBothApart) {
  CVectorImp_int moved(1, 1, 1);
  moved.Add(static_cast<int>(p0));
  QNT3DTransformations motions(1);
  motions.Add(translation(1.0, 0.0, 0.0));
  ASSERT_EQ(simplify(QNT3DSimplifier::ALL_METHODS | QNT3DSimplifier::MOVED_ITEMS, &moved, &motions),
            QNT3DSimplifier::SIMPLIFIED);
  EXPECT_FALSE(simplifier_.isModified());
  EXPECT_EQ(output_.getNbOfObjects(), 3u);
  EXPECT_EQ(moved[0], static_cast<int>(p0));
}

TEST_F(SimplifierTest, ARedundantCoincidenceDoesNotMergeAPointIntoItself) {
  // p0-p1, p1-p2, p0-p2: the chain pass drops the last; the merge still sees it, when p0 and
  // p1 already stand for one object.
  for (int i = 0; i < 3; ++i) singlePoint(Math3Point(1.0, 2.0, 3.0));
  constrain(C::CON_POINT_POINT_COINCIDENCE, 0, 1);
  constrain(C::CON_POINT_POINT_COINCIDENCE, 1, 2);
  constrain(C::CON_POINT_POINT_COINCIDENCE, 0, 2);
  ASSERT_EQ(simplify(QNT3DSimplifier::ALL_METHODS), QNT3DSimplifier::SIMPLIFIED);
  EXPECT_EQ(output_.getNbOfObjects(), 1u);
  EXPECT_EQ(output_.getNbOfRigidSets(), 1u);
  EXPECT_EQ(output_.getNbOfConstraints(), 0u);
  QNT3DSolution const out = mapBack(solvedOutput({turnAndShift()}));
  for (unsigned int r = 0; r < 3; ++r) EXPECT_EQ(out[r], turnAndShift()) << r;
}

// A point p alone in its set coincides with q of a set that also holds r, 1 away from q.
TEST_F(SimplifierTest, AConstraintSettledByTheMergeIsCheckedOnce) {
  // p alone coincides with q, whose set holds r 1 away (or, apart, r sits in a second fixed
  // set with q in the first; the fixed sets are not merged here): the distance from p to r
  // can no longer change.
  struct Case {
    bool betweenFixedSets;
    double value;
    int expected;
  };
  Case const cases[] = {
      {false, 1.0 + 0.5e-4, QNT3DSimplifier::SIMPLIFIED},
      {false, 1.0 + 1.5e-4, QNT3DSimplifier::INCONSISTENT},
      {true, 1.0 - 0.5e-4, QNT3DSimplifier::SIMPLIFIED},
      {true, 1.0 - 1.5e-4, QNT3DSimplifier::INCONSISTENT},
  };
  for (Case const& c : cases) {
    input_ = QNT3DGeometryCM(tolerances_, options_);
    QNT3DGeometryCM output(tolerances_, options_);
    unsigned int const p = singlePoint(Math3Point(0.0, 0.0, 0.0));
    unsigned int const set = addSet(c.betweenFixedSets);
    unsigned int const q = point(set, Math3Point(0.0, 0.0, 0.0));
    unsigned int const r = point(c.betweenFixedSets ? addSet(true) : set, Math3Point(1.0, 0.0, 0.0));
    constrain(C::CON_POINT_POINT_COINCIDENCE, p, q);
    constrain(C::CON_POINT_POINT_DISTANCE, p, r, c.value);
    simplifier_.setMethods(QNT3DSimplifier::ALL_METHODS & ~QNT3DSimplifier::MERGE_FIXED_RIGID_SETS);
    ASSERT_EQ(simplifier_.simplify(input_, output, nullptr, nullptr), c.expected) << c.value;
    if (c.expected != 0) continue;
    EXPECT_TRUE(simplifier_.isConstraintDeleted(1));
    EXPECT_EQ(output.getNbOfConstraints(), 0u);
    EXPECT_EQ(output.getNbOfObjects(), 2u);
  }
}

// Lines l0 and l1 alone in free sets, joined by a line coincidence without alignment, and
// pointing opposite ways; l0 also parallel to l2.
class LineMerge : public SimplifierTest {
protected:
  void SetUp() override {
    l0 = singleLine(Math3Point(0.0, 0.5, 0.0), Math3Vector(1.0, 0.0, 0.0));
    l1 = singleLine(Math3Point(0.0, 0.0, 0.0), Math3Vector(-0.8, 0.6, 0.0));
    l2 = singleLine(Math3Point(0.0, 1.0, 0.0), Math3Vector(1.0, 0.0, 0.0));
    constrain(C::CON_LINE_LINE_COINCIDENCE, l0, l1);
  }
  unsigned int l0 = 0;
  unsigned int l1 = 0;
  unsigned int l2 = 0;
};

TEST_F(LineMerge, RefusedWhenTheLineThatGoesCarriesADistance) {
  constrain(C::CON_LINE_LINE_DISTANCE, l0, l2, 0.7);  // unsatisfied: l0 is the one to go
  ASSERT_EQ(simplify(QNT3DSimplifier::ALL_METHODS), QNT3DSimplifier::SIMPLIFIED);
  EXPECT_FALSE(simplifier_.isModified());
  EXPECT_EQ(output_.getNbOfRigidSets(), 3u);
  EXPECT_EQ(output_.getNbOfConstraints(), 2u);
}

TEST_F(LineMerge, WithParallelismsOnlyTheDirectionsDecide) {
  constrain(C::CON_LINE_LINE_PARALLELISM, l0, l2);
  ASSERT_EQ(simplify(QNT3DSimplifier::MERGE_RIGID_SETS), QNT3DSimplifier::SIMPLIFIED);
  ASSERT_TRUE(simplifier_.isObjectDeleted(l0));
  EXPECT_EQ(keptObjects(), (std::vector<int>{1, 2}));
  QNT3DSolution const out = mapBack(solvedOutput({turnAndShift()}));
  // l0 is turned onto l1 reversed and lands on it, then follows l1's motion.
  QNT3DGeomObject const* from = input_.getObject(l0);
  QNT3DGeomObject const* to = input_.getObject(l1);
  expectNear(out[0] * from->vector(), turnAndShift() * (-1.0 * to->vector()));
  Math3Point const landed = out[0] * from->point();
  Math3Point const onLine = turnAndShift() * to->point();
  Math3Vector const along = turnAndShift() * to->vector();
  EXPECT_NEAR(((landed - onLine) ^ along).getNorm(), 0.0, 1e-9);
  // The foot of l0's point on l1: its offset along l1 is kept.
  EXPECT_NEAR((landed - onLine) * along, (from->point() - to->point()) * to->vector(), 1e-9);
}

TEST_F(SimplifierTest, AMergedReversedLineTurnsAlignmentsAndOrientations) {
  // l0 alone, l1 in a set of two, coincident with opposite directions ('-').
  unsigned int const l0 = singleLine(Math3Point(0.0, 0.0, 0.0), Math3Vector(1.0, 0.0, 0.0));
  unsigned int const set = addSet();
  unsigned int const l1 = line(set, Math3Point(0.0, 0.0, 0.0), Math3Vector(-1.0, 0.0, 0.0));
  point(set, Math3Point(0.0, 0.0, 1.0));
  unsigned int const l2 = singleLine(Math3Point(0.0, 1.0, 0.0), Math3Vector(1.0, 0.0, 0.0));
  unsigned int const pl = singlePlane(Math3Point(0.0, 0.0, 5.0), Math3Vector(0.0, 0.0, 1.0));
  constrain(C::CON_LINE_LINE_COINCIDENCE, l0, l1, 0.0, MINUS);
  constrain(C::CON_LINE_LINE_PARALLELISM, l0, l2, 0.0, PLUS);
  unsigned int const sphere = addObject(QNT3DGeomObject::OBJ_INT_SPHERE, addSet(), Math3Point(0.0, 0.0, 9.0),
                                       Math3Vector(1.0, 0.0, 0.0));
  for (Type type : {C::CON_LINE_PLANE_DISTANCE, C::CON_LINE_SPHERE_DISTANCE}) {
    TypedTestConstraint* distance = constrain(type, l0, type == C::CON_LINE_PLANE_DISTANCE ? pl : sphere, 5.0);
    distance->setOrient(0, 3);
    distance->setOrient(1, 2);
  }
  ASSERT_EQ(simplify(QNT3DSimplifier::MERGE_RIGID_SETS), QNT3DSimplifier::SIMPLIFIED);
  ASSERT_TRUE(simplifier_.isObjectDeleted(l0));
  QNT3DGeomIntConstraint const* parallel = outputOf(1);
  ASSERT_NE(parallel, nullptr);
  EXPECT_EQ(parallel->getArgIdx(0), 0);  // l1 in the output
  EXPECT_EQ(parallel->alignment(), MINUS);
  // Only a reversed plane turns a line-plane distance; a reversed line turns the side of a sphere.
  QNT3DGeomIntConstraint const* toPlane = outputOf(2);
  QNT3DGeomIntConstraint const* toSphere = outputOf(3);
  ASSERT_NE(toPlane, nullptr);
  ASSERT_NE(toSphere, nullptr);
  EXPECT_EQ(toPlane->getOrient(0), 3);
  EXPECT_EQ(toPlane->getOrient(1), 2);
  EXPECT_EQ(toSphere->getOrient(0), 3);
  EXPECT_EQ(toSphere->getOrient(1), 3);
}

}  // namespace

namespace {

TEST_F(SimplifierTest, ALongChainOfCoincidentPointsBecomesOnePoint) {
  // Large models must not cost more than their size (nor the host's stack).
  unsigned int const n = 20000;
  for (unsigned int i = 0; i < n; ++i) singlePoint(Math3Point(0.0, 0.0, 0.0));
  for (unsigned int i = 0; i + 1 < n; ++i) constrain(QNT3DGeomConstraint::CON_POINT_POINT_COINCIDENCE, i, i + 1);
  for (unsigned int i = 0; i + 2 < n; i += 2) constrain(QNT3DGeomConstraint::CON_POINT_POINT_COINCIDENCE, i, i + 2);
  ASSERT_EQ(simplify(QNT3DSimplifier::ALL_METHODS), QNT3DSimplifier::SIMPLIFIED);
  EXPECT_EQ(output_.getNbOfObjects(), 1u);
  EXPECT_EQ(output_.getNbOfRigidSets(), 1u);
  EXPECT_EQ(output_.getNbOfConstraints(), 0u);
  QNT3DSolution const out = mapBack(solvedOutput({translation(1.0, 0.0, 0.0)}));
  EXPECT_EQ(out[0].getVector().getX(), 1.0);
  EXPECT_EQ(out[n / 2].getVector().getX(), 1.0);
}

}  // namespace

namespace {

TEST_F(SimplifierTest, AnUnalignedCoincidenceThroughAMergedLineKeepsTrueDirections) {
  // l0 merges into l1 (opposite, '-'); then l2, alone and pointing like l0, coincides with l0
  // without alignment and merges into l1 too: it must turn onto l1 reversed, that is not at all.
  unsigned int const set = addSet();
  unsigned int const l1 = line(set, Math3Point(0.0, 0.0, 0.0), Math3Vector(-1.0, 0.0, 0.0));
  point(set, Math3Point(0.0, 0.0, 1.0));
  unsigned int const l0 = singleLine(Math3Point(0.0, 0.0, 0.0), Math3Vector(1.0, 0.0, 0.0));
  unsigned int const l2 = singleLine(Math3Point(0.0, 0.0, 0.0), Math3Vector(1.0, 0.0, 0.0));
  constrain(QNT3DGeomConstraint::CON_LINE_LINE_COINCIDENCE, l0, l1, 0.0, MINUS);
  constrain(QNT3DGeomConstraint::CON_LINE_LINE_COINCIDENCE, l0, l2);
  ASSERT_EQ(simplify(QNT3DSimplifier::MERGE_RIGID_SETS), QNT3DSimplifier::SIMPLIFIED);
  ASSERT_TRUE(simplifier_.isObjectDeleted(l0));
  ASSERT_TRUE(simplifier_.isObjectDeleted(l2));
  QNT3DSolution const out = mapBack(solvedOutput({turnAndShift()}));
  for (unsigned int r : {1u, 2u}) EXPECT_EQ(out[r], turnAndShift()) << r;
}

}  // namespace

namespace {

// While alive, array allocations (above SMALL bytes) fail from the failAt-th on. Small blocks,
// such as the texts of names, are left alone.
class ArraysFailFrom {
public:
  static constexpr unsigned long SMALL = 64;

  explicit ArraysFailFrom(long failAt) {
    remaining_ = failAt;
    QNTEPMemoryAllocator::setFunctions({allocate, std::free});
  }
  ~ArraysFailFrom() { QNTEPMemoryAllocator::setFunctions({nullptr, nullptr}); }
  ArraysFailFrom(ArraysFailFrom const&) = delete;
  ArraysFailFrom& operator=(ArraysFailFrom const&) = delete;

private:
  static void* allocate(unsigned long size) {
    if (size > SMALL && remaining_-- <= 0) throw std::bad_alloc();
    return std::malloc(size);
  }
  static inline long remaining_ = 0;
};

TEST_F(SimplifierTest, RunningOutOfMemoryAnywhereFailsCleanly) {
  // Two fixed sets, a long chain of coincident points into one of them, a chain of lines and
  // duplicates: every step needs arrays of more than a few bytes.
  unsigned int const fixedA = addSet(true);
  unsigned int const fixedB = addSet(true);
  unsigned int const q = point(fixedA, Math3Point(0.0, 0.0, 0.0));
  point(fixedB, Math3Point(1.0, 0.0, 0.0));
  unsigned int const n = 100;
  unsigned int previous = q;
  for (unsigned int i = 0; i < n; ++i) {
    unsigned int const p = singlePoint(Math3Point(0.0, 0.0, 0.0));
    constrain(QNT3DGeomConstraint::CON_POINT_POINT_COINCIDENCE, previous, p);
    previous = p;
  }
  unsigned int const l0 = singleLine(Math3Point(0.0, 0.0, 0.0), Math3Vector(1.0, 0.0, 0.0));
  for (unsigned int i = 0; i < n; ++i) {
    unsigned int const l = singleLine(Math3Point(0.0, 0.0, 0.0), Math3Vector(1.0, 0.0, 0.0));
    constrain(QNT3DGeomConstraint::CON_LINE_LINE_COINCIDENCE, l0, l, 0.0, PLUS);
    constrain(QNT3DGeomConstraint::CON_LINE_LINE_PERPENDICULARITY, l, q);
    constrain(QNT3DGeomConstraint::CON_LINE_LINE_PERPENDICULARITY, q, l);
  }
  ASSERT_EQ(simplify(QNT3DSimplifier::ALL_METHODS), QNT3DSimplifier::SIMPLIFIED);
  int code = QNT3DSimplifier::FAILED;
  long failAt = 0;
  for (; code == QNT3DSimplifier::FAILED && failAt < 100000; ++failAt) {
    QNT3DGeometryCM output(tolerances_, options_);
    {
      ArraysFailFrom failing(failAt);
      code = simplifier_.simplify(input_, output, nullptr, nullptr);
    }
    // A failed run leaves nothing to map back.
    if (code == QNT3DSimplifier::FAILED) {
      EXPECT_FALSE(simplifier_.isModified());
    }
    if (code == QNT3DSimplifier::SIMPLIFIED) {
      EXPECT_EQ(output.getNbOfObjects(), output_.getNbOfObjects());
    }
  }
  EXPECT_GT(failAt, 10);
  EXPECT_EQ(code, QNT3DSimplifier::SIMPLIFIED);
}

}  // namespace

namespace {

TEST_F(SimplifierTest, AStarOfCoincidentPointsBecomesOnePoint) {
  // Every coincidence reaches the hub: the work per merge must not grow with the hub's links.
  unsigned int const n = 20000;
  unsigned int const hub = singlePoint(Math3Point(0.0, 0.0, 0.0));
  for (unsigned int i = 0; i < n; ++i)
    constrain(QNT3DGeomConstraint::CON_POINT_POINT_COINCIDENCE, hub, singlePoint(Math3Point(0.0, 0.0, 0.0)));
  ASSERT_EQ(simplify(QNT3DSimplifier::ALL_METHODS), QNT3DSimplifier::SIMPLIFIED);
  EXPECT_EQ(output_.getNbOfObjects(), 1u);
  EXPECT_EQ(output_.getNbOfConstraints(), 0u);
  EXPECT_EQ(output_.getNbOfRigidSets(), 1u);
}

}  // namespace
