/*
 * Drives the redundancy passes one method bit at a time and checks which constraints they drop,
 * which they only relax, and which combinations they report as contradictory. Many tests walk a
 * table of cases, and each case starts from new input_ and output_ geometries so that indices
 * begin at zero again. Constraints are numbered in the order they are added, and the expected
 * survivors are listed by those numbers. Survivors are compared just where the constraints are
 * expected to agree. In several tests the placement does not meet the constraints, so the verdict
 * rests on their values and signs.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "SimplifierTestSupport.h"
#include "foundation/QNTMath.h"

namespace {

using C = QNT3DGeomConstraint;
using Redundancy = SimplifierTest;

struct Link {
  unsigned int a;
  unsigned int b;
  QNTAlignment alignment;
};

TEST_F(Redundancy, PointCoincidencesThatCloseACycleGo) {
  struct Case {
    char const* name;
    unsigned int points;
    std::vector<Link> links;
    std::vector<int> kept;
  };
  // A coincidence goes when earlier ones already join its two points. In the second row 0-1 and
  // 1-2 join three points, 0-2 goes, 2-3 brings in point 3 and 3-0 goes, which leaves 0, 1 and 3.
  Case const cases[] = {
      {"triangle", 3, {{0, 1, 0}, {1, 2, 0}, {0, 2, 0}}, {0, 1}},
      {"a fourth point closing a second cycle", 4, {{0, 1, 0}, {1, 2, 0}, {0, 2, 0}, {2, 3, 0}, {3, 0, 0}}, {0, 1, 3}},
      {"labels change on the way", 6, {{5, 3, 0}, {1, 3, 0}, {3, 5, 0}}, {0, 1}},
      {"a chain without cycle", 4, {{0, 1, 0}, {1, 2, 0}, {2, 3, 0}}, {0, 1, 2}},
  };
  for (Case const& c : cases) {
    input_ = QNT3DGeometryCM(tolerances_, options_);
    output_ = QNT3DGeometryCM(tolerances_, options_);
    for (unsigned int i = 0; i < c.points; ++i) singlePoint(Math3Point(0.0, 0.0, 0.0));
    for (Link const& l : c.links) constrain(C::CON_POINT_POINT_COINCIDENCE, l.a, l.b);
    ASSERT_EQ(simplify(QNT3DSimplifier::REMOVE_POINT_CHAINS), QNT3DSimplifier::SIMPLIFIED) << c.name;
    EXPECT_EQ(output_.getNbOfConstraints(), c.kept.size()) << c.name;
    // Without a change the output is a plain copy, whose constraints keep their own origin.
    if (simplifier_.isModified()) {
      EXPECT_EQ(keptConstraints(), c.kept) << c.name;
    }
    EXPECT_EQ(output_.getNbOfObjects(), c.points) << c.name;
  }
}

TEST_F(Redundancy, DistancesThatNoPlacementMeetsAreInconsistent) {
  struct Distance {
    unsigned int a;
    unsigned int b;
    double value;
  };
  struct Case {
    char const* name;
    std::vector<Distance> distances;
    bool lastBound;  // the last distance bound to a variable
    int expected;
  };
  // Linear tolerance 1e-4: two values meet within 2e-4, a triangle's sides within 3e-4.
  Case const cases[] = {
      {"two values between the same points", {{0, 1, 2.0}, {1, 0, 3.0}}, false, QNT3DSimplifier::INCONSISTENT},
      {"two values within twice the tolerance", {{0, 1, 2.0}, {0, 1, 2.0 + 1.5e-4}}, false, QNT3DSimplifier::SIMPLIFIED},
      {"two values beyond twice the tolerance", {{0, 1, 2.0}, {0, 1, 2.0 + 2.5e-4}}, false, QNT3DSimplifier::INCONSISTENT},
      {"the same value twice", {{0, 1, 2.0}, {0, 1, 2.0}}, false, QNT3DSimplifier::SIMPLIFIED},
      {"the second value bound to a variable", {{0, 1, 2.0}, {0, 1, 3.0}}, true, QNT3DSimplifier::SIMPLIFIED},
      {"a side longer than the other two", {{0, 1, 1.0}, {1, 2, 1.0}, {0, 2, 2.5}}, false, QNT3DSimplifier::INCONSISTENT},
      {"the long side first", {{2, 1, 2.5}, {0, 1, 1.0}, {0, 2, 1.0}}, false, QNT3DSimplifier::INCONSISTENT},
      {"a flat triangle", {{0, 1, 1.0}, {1, 2, 1.0}, {0, 2, 2.0}}, false, QNT3DSimplifier::SIMPLIFIED},
      {"flat within three tolerances", {{0, 1, 1.0}, {1, 2, 1.0}, {0, 2, 2.0 + 2.5e-4}}, false, QNT3DSimplifier::SIMPLIFIED},
      {"flat beyond three tolerances", {{0, 1, 1.0}, {1, 2, 1.0}, {0, 2, 2.0 + 3.5e-4}}, false, QNT3DSimplifier::INCONSISTENT},
      {"a triangle beside a longer chain", {{0, 1, 1.0}, {1, 2, 1.0}, {0, 2, 1.5}, {2, 3, 9.0}, {3, 4, 9.0}}, false, QNT3DSimplifier::SIMPLIFIED},
      {"a side longer than the other three", {{0, 1, 1.0}, {1, 2, 1.0}, {2, 3, 1.0}, {3, 0, 3.5}}, false, QNT3DSimplifier::INCONSISTENT},
      {"a flat quadrilateral within four tolerances", {{0, 1, 1.0}, {1, 2, 1.0}, {2, 3, 1.0}, {3, 0, 3.0 + 3.5e-4}}, false, QNT3DSimplifier::SIMPLIFIED},
      {"the shorter of two chains decides", {{0, 1, 1.0}, {1, 2, 1.0}, {0, 3, 5.0}, {3, 2, 5.0}, {0, 2, 2.5}}, false, QNT3DSimplifier::INCONSISTENT},
      {"a long side bound to a variable", {{0, 1, 1.0}, {1, 2, 1.0}, {0, 2, 2.5}}, true, QNT3DSimplifier::SIMPLIFIED},
  };
  // A distance contradicts when it exceeds the shortest chain joining its ends by more than one
  // tolerance per side. With sides 1, 1, 1 and 3 + 3.5e-4 the slack is 4e-4, so the four-sided
  // case passes, while 2 + 3.5e-4 against 1 + 1 exceeds the 3e-4 of a triangle. With chains of 2
  // and 10 between points 0 and 2, a distance of 2.5 fails against the shorter.
  for (Case const& c : cases) {
    input_ = QNT3DGeometryCM(tolerances_, options_);
    output_ = QNT3DGeometryCM(tolerances_, options_);
    for (unsigned int i = 0; i < 5; ++i) singlePoint(Math3Point(i, 0.5 * i * i, 0.0));
    TypedTestConstraint* last = nullptr;
    for (Distance const& d : c.distances) last = constrain(C::CON_POINT_POINT_DISTANCE, d.a, d.b, d.value);
    // A distance bound to a variable can still change in the solve, so its present value proves no
    // contradiction: 2.0 against 3.0 passes.
    if (c.lastBound) last->setVariable(0, input_.addVariable(last->getParam(0), 0));
    EXPECT_EQ(simplify(QNT3DSimplifier::REMOVE_DUPLICATES), c.expected) << c.name;
    // Nothing is deleted: distances with the same value stay for the solve.
    if (c.expected == QNT3DSimplifier::SIMPLIFIED) {
      EXPECT_EQ(output_.getNbOfConstraints(), c.distances.size()) << c.name;
    }
  }
}

// A point held by many distances: every search for a shorter chain passes through it, and
// must cost what it settles, not the point's many links.
TEST_F(Redundancy, AHubOfManyDistancesIsSearchedInLinearTime) {
  struct Case {
    char const* name;
    double leafToLeaf;  // between the two nearest leaves, 0 for none
    int expected;
  };
  // The nearest leaves lie 1 + 1/n and 1 + 2/n from the hub.
  Case const cases[] = {
      {"only the hub's distances", 0.0, QNT3DSimplifier::SIMPLIFIED},
      {"two leaves within their chain through the hub", 2.0, QNT3DSimplifier::SIMPLIFIED},
      {"two leaves beyond their chain through the hub", 2.5, QNT3DSimplifier::INCONSISTENT},
  };
  unsigned int const n = 20000;
  for (Case const& c : cases) {
    input_ = QNT3DGeometryCM(tolerances_, options_);
    output_ = QNT3DGeometryCM(tolerances_, options_);
    unsigned int const hub = singlePoint(Math3Point(0.0, 0.0, 0.0));
    for (unsigned int i = 1; i <= n; ++i) {
      double const length = 1.0 + double(i) / n;
      double const angle = 0.001 * i;
      unsigned int const leaf = singlePoint(Math3Point(length * std::cos(angle), length * std::sin(angle), 0.0));
      constrain(C::CON_POINT_POINT_DISTANCE, hub, leaf, length);
    }
    // The hub is object 0 and leaf i is object i, so 1 and 2 are the nearest leaves. Their chain
    // is 1.00005 + 1.0001 = 2.00015 long: 2.0 fits under it and 2.5 does not.
    if (c.leafToLeaf > 0.0) constrain(C::CON_POINT_POINT_DISTANCE, 1, 2, c.leafToLeaf);
    auto const start = std::chrono::steady_clock::now();
    EXPECT_EQ(simplify(QNT3DSimplifier::REMOVE_DUPLICATES), c.expected) << c.name;
    double const seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // If each of the 20000 distances made a search walk all of the hub's 20000 links, that would
    // take 4e8 steps; the bound is there to catch such growth.
    EXPECT_LT(seconds, 2.0) << c.name;
  }
}

TEST_F(Redundancy, AlignedLineChainsMustAgreeAroundACycle) {
  struct Case {
    QNTAlignment third;
    int expected;
  };
  Case const cases[] = {{PLUS, QNT3DSimplifier::SIMPLIFIED}, {MINUS, QNT3DSimplifier::INCONSISTENT}};
  for (Case const& c : cases) {
    input_ = QNT3DGeometryCM(tolerances_, options_);
    output_ = QNT3DGeometryCM(tolerances_, options_);
    for (int i = 0; i < 3; ++i) singleLine(Math3Point(0.0, 0.0, 0.0), Math3Vector(1.0, 0.0, 0.0));
    constrain(C::CON_LINE_LINE_COINCIDENCE, 0, 1, 0.0, PLUS);
    constrain(C::CON_LINE_LINE_COINCIDENCE, 1, 2, 0.0, PLUS);
    constrain(C::CON_LINE_LINE_COINCIDENCE, 2, 0, 0.0, c.third);
    ASSERT_EQ(simplify(QNT3DSimplifier::REMOVE_LINE_CHAINS), c.expected);
    if (c.expected == 0) {
      EXPECT_EQ(keptConstraints(), (std::vector<int>{0, 1}));
    }
  }
}

TEST_F(Redundancy, LineAndPlaneChainsFollowTheSignsAndThenTheUnaligned) {
  // Planes 0-3: 0 '-' 1, 1 '-' 2, 2 '+' 0 agree (0 and 2 point the same way); 2 ~ 3 and 3 ~ 0
  // unaligned close a cycle; a distance of 5 is no coincidence and stays.
  for (int i = 0; i < 4; ++i) singlePlane(Math3Point(0.0, 0.0, 0.0), Math3Vector(0.0, 0.0, 1.0));
  constrain(C::CON_PLANE_PLANE_DISTANCE, 0, 1, 0.0, MINUS);
  constrain(C::CON_PLANE_PLANE_DISTANCE, 3, 0, 0.0, NONE);
  constrain(C::CON_PLANE_PLANE_DISTANCE, 1, 2, 0.0, MINUS);
  constrain(C::CON_PLANE_PLANE_DISTANCE, 2, 0, 0.0, PLUS);
  constrain(C::CON_PLANE_PLANE_DISTANCE, 2, 3, 0.0, NONE);
  constrain(C::CON_PLANE_PLANE_DISTANCE, 1, 3, 5.0, PLUS);
  ASSERT_EQ(simplify(QNT3DSimplifier::REMOVE_PLANE_CHAINS), QNT3DSimplifier::SIMPLIFIED);
  // Among the signed coincidences, 0 and 2 join planes 0, 1 and 2, and constraint 3 closes that
  // cycle. The unaligned constraint 1 then brings in plane 3, so constraint 4 closes the second
  // cycle and goes too.
  EXPECT_EQ(keptConstraints(), (std::vector<int>{0, 1, 2, 5}));
  // Only the bit of its kind runs.
  input_.getConstraintInt(3)->setAlignment(MINUS);
  output_ = QNT3DGeometryCM(tolerances_, options_);
  // Planes 0 and 2 are alike through two '-' signs, so constraint 3 as '-' now contradicts them.
  // The line pass ignores planes and keeps all six constraints; the plane pass below reports the
  // conflict.
  EXPECT_EQ(simplify(QNT3DSimplifier::REMOVE_LINE_CHAINS), QNT3DSimplifier::SIMPLIFIED);
  EXPECT_EQ(output_.getNbOfConstraints(), 6u);
  output_ = QNT3DGeometryCM(tolerances_, options_);
  EXPECT_EQ(simplify(QNT3DSimplifier::REMOVE_PLANE_CHAINS), QNT3DSimplifier::INCONSISTENT);
}

TEST_F(Redundancy, DuplicatesShareTypeArgumentsAlignmentAndAxis) {
  struct Case {
    char const* name;
    Type type;
    bool reversed;  // the second with its arguments the other way round
    QNTAlignment secondAlignment;
    bool secondAxis;
    unsigned int kept;
  };
  Case const cases[] = {
      {"identical perpendicularities", C::CON_LINE_LINE_PERPENDICULARITY, false, NONE, false, 1},
      {"in the other argument order", C::CON_LINE_LINE_PERPENDICULARITY, true, NONE, false, 1},
      {"another alignment", C::CON_LINE_LINE_PARALLELISM, false, PLUS, false, 2},
      {"another axis", C::CON_LINE_LINE_PERPENDICULARITY, false, NONE, true, 2},
      {"dimensions are never duplicates", C::CON_POINT_POINT_DISTANCE, false, NONE, false, 2},
  };
  for (Case const& c : cases) {
    input_ = QNT3DGeometryCM(tolerances_, options_);
    output_ = QNT3DGeometryCM(tolerances_, options_);
    for (int i = 0; i < 3; ++i) singleLine(Math3Point(0.0, 0.0, i), Math3Vector(1.0, 0.0, 0.0));
    TypedTestConstraint* first = constrain(c.type, 0, 1);
    static_cast<QNT3DGeomConstraint*>(first)->setAxis(input_.getObjectInt(2));
    TypedTestConstraint* second = constrain(c.type, c.reversed ? 1 : 0, c.reversed ? 0 : 1, 0.0, c.secondAlignment);
    if (!c.secondAxis) static_cast<QNT3DGeomConstraint*>(second)->setAxis(input_.getObjectInt(2));
    ASSERT_EQ(simplify(QNT3DSimplifier::REMOVE_DUPLICATES), QNT3DSimplifier::SIMPLIFIED) << c.name;
    EXPECT_EQ(output_.getNbOfConstraints(), c.kept) << c.name;
  }
}

TEST_F(Redundancy, ManyDuplicatesOfOnePairLeaveOneOfEachKind) {
  for (int i = 0; i < 2; ++i) singleLine(Math3Point(0.0, 0.0, i), Math3Vector(1.0, 0.0, 0.0));
  for (int k = 0; k < 50; ++k) {
    constrain(C::CON_LINE_LINE_PERPENDICULARITY, k % 2, 1 - k % 2);
    // The 50 perpendicularities alternate their argument order and still count as one. PLUS falls
    // on 17 of the parallelisms and NONE on 33, which leaves one of each: 3 constraints out of
    // 100.
    constrain(C::CON_LINE_LINE_PARALLELISM, 0, 1, 0.0, k % 3 == 0 ? PLUS : NONE);
  }
  ASSERT_EQ(simplify(QNT3DSimplifier::REMOVE_DUPLICATES), QNT3DSimplifier::SIMPLIFIED);
  EXPECT_EQ(output_.getNbOfConstraints(), 3u);
}

TEST_F(Redundancy, AClosingAlignedPlaneDistanceKeepsItsDistanceOnly) {
  for (int i = 0; i < 3; ++i) singlePlane(Math3Point(0.0, 0.0, 5.0 * i), Math3Vector(0.0, 0.0, 1.0));
  constrain(C::CON_PLANE_PLANE_DISTANCE, 0, 1, 5.0, PLUS);
  constrain(C::CON_PLANE_PLANE_DISTANCE, 1, 2, 5.0, PLUS);
  constrain(C::CON_PLANE_PLANE_DISTANCE, 0, 2, 10.0, PLUS);
  ASSERT_EQ(simplify(QNT3DSimplifier::REMOVE_REDUNDANT_ANGLES), QNT3DSimplifier::SIMPLIFIED);
  ASSERT_EQ(output_.getNbOfConstraints(), 3u);
  EXPECT_EQ(output_.getConstraint(0)->alreadyPerpendecular(), 0);
  EXPECT_EQ(output_.getConstraint(1)->alreadyPerpendecular(), 0);
  // Planes 0 and 2 are already aligned through plane 1, so the third constraint loses its
  // direction part, yet its distance of 10 still has to be met and the constraint stays.
  EXPECT_EQ(output_.getConstraint(2)->alreadyPerpendecular(), 1);
  EXPECT_TRUE(simplifier_.isDirectionRedundant(2));
}

TEST_F(Redundancy, ParallelismsClosingACycleGoAndContradictionsAreFound) {
  struct Case {
    QNTAlignment first;
    QNTAlignment second;
    QNTAlignment third;
    int expected;
    std::vector<int> kept;
  };
  Case const cases[] = {
      {PLUS, MINUS, MINUS, QNT3DSimplifier::SIMPLIFIED, {0, 1}},
      {PLUS, MINUS, PLUS, QNT3DSimplifier::INCONSISTENT, {}},
      {NONE, PLUS, MINUS, QNT3DSimplifier::SIMPLIFIED, {1, 2}},  // the unaligned one closes it
  };
  for (Case const& c : cases) {
    input_ = QNT3DGeometryCM(tolerances_, options_);
    output_ = QNT3DGeometryCM(tolerances_, options_);
    for (int i = 0; i < 3; ++i) singleLine(Math3Point(0.0, 0.0, i), Math3Vector(1.0, 0.0, 0.0));
    constrain(C::CON_LINE_LINE_PARALLELISM, 0, 1, 0.0, c.first);
    constrain(C::CON_LINE_LINE_PARALLELISM, 1, 2, 0.0, c.second);
    constrain(C::CON_LINE_LINE_PARALLELISM, 2, 0, 0.0, c.third);
    ASSERT_EQ(simplify(QNT3DSimplifier::REMOVE_REDUNDANT_ANGLES), c.expected);
    if (c.expected == 0) {
      EXPECT_EQ(keptConstraints(), c.kept);
    }
  }
}

// Line 0 with angle-type constraints to lines 1-3 and to the plane 4; lines 1-3 parallel
// through unaligned parallelisms (1 || 2, 2 || 3).
class AnglesAroundALine : public SimplifierTest {
protected:
  // The five objects take indices 0 to 4 and the two parallelisms are constraints 0 and 1, so the
  // constraints a test adds start at 2.
  void SetUp() override {
    for (int i = 0; i < 4; ++i) singleLine(Math3Point(0.0, 0.0, i), Math3Vector(1.0, 0.0, 0.0));
    singlePlane(Math3Point(0.0, 0.0, 9.0), Math3Vector(0.0, 0.0, 1.0));
    constrain(C::CON_LINE_LINE_PARALLELISM, 1, 2);
    constrain(C::CON_LINE_LINE_PARALLELISM, 2, 3);
  }
  int run() { return simplify(QNT3DSimplifier::REMOVE_REDUNDANT_ANGLES); }
};

TEST_F(AnglesAroundALine, RightAnglesToParallelLinesAfterTheFirstGo) {
  for (unsigned int x : {1u, 2u, 3u}) constrain(C::CON_LINE_LINE_PERPENDICULARITY, 0, x);
  ASSERT_EQ(run(), QNT3DSimplifier::SIMPLIFIED);
  EXPECT_EQ(keptConstraints(), (std::vector<int>{0, 1, 2}));
}

TEST_F(AnglesAroundALine, TwoRightAnglesAloneStay) {
  for (unsigned int x : {1u, 2u}) constrain(C::CON_LINE_LINE_PERPENDICULARITY, 0, x);
  ASSERT_EQ(run(), QNT3DSimplifier::SIMPLIFIED);
  EXPECT_FALSE(simplifier_.isModified());
  EXPECT_EQ(output_.getNbOfConstraints(), 4u);
}

TEST_F(AnglesAroundALine, SupplementaryAnglesAlignTheParallelism) {
  constrain(C::CON_LINE_LINE_ANGLE, 0, 1, QNTPI / 6.0);
  constrain(C::CON_LINE_LINE_ANGLE, 0, 2, 5.0 * QNTPI / 6.0);
  constrain(C::CON_LINE_PLANE_DISTANCE, 0, 4, 0.0);  // the third entry, in a class of its own
  ASSERT_EQ(run(), QNT3DSimplifier::SIMPLIFIED);
  EXPECT_EQ(keptConstraints(), (std::vector<int>{0, 1, 2, 4}));
  EXPECT_EQ(simplifier_.getAlignmentOverride(0), -1);
  EXPECT_EQ(outputOf(0)->alignment(), MINUS);
  EXPECT_EQ(outputOf(1)->alignment(), NONE);
}

TEST_F(AnglesAroundALine, AnglesToParallelLinesMustBeEqualOrSupplementary) {
  struct Case {
    Type second;
    double value;
    int expected;
  };
  // The first angle is 30 degrees, so the second may be 30 or 150. An angle of 50 fits neither,
  // and nor does a perpendicularity, which stands for 90.
  Case const cases[] = {
      {C::CON_LINE_LINE_ANGLE, 50.0 * QNTPI / 180.0, QNT3DSimplifier::INCONSISTENT},
      {C::CON_LINE_LINE_PERPENDICULARITY, 0.0, QNT3DSimplifier::INCONSISTENT},
      {C::CON_LINE_LINE_ANGLE, QNTPI / 6.0, QNT3DSimplifier::SIMPLIFIED},
  };
  for (Case const& c : cases) {
    input_ = QNT3DGeometryCM(tolerances_, options_);
    output_ = QNT3DGeometryCM(tolerances_, options_);
    // The new input_ is empty, so the lines, the plane and the two parallelisms have to be built
    // again before the case's own constraints.
    SetUp();
    constrain(C::CON_LINE_LINE_ANGLE, 0, 1, QNTPI / 6.0);
    constrain(c.second, 0, 2, c.value);
    constrain(C::CON_LINE_PLANE_DISTANCE, 0, 4, 0.0);
    EXPECT_EQ(run(), c.expected) << c.value;
  }
}

TEST_F(AnglesAroundALine, EqualAnglesToAlignedLinesAgreeWithTheirSigns) {
  // 1 and 2 aligned the same way: equal angles are redundant, supplementary ones contradict.
  input_.getConstraintInt(0)->setAlignment(PLUS);
  constrain(C::CON_LINE_LINE_ANGLE, 0, 1, QNTPI / 6.0);
  constrain(C::CON_LINE_LINE_ANGLE, 0, 2, QNTPI / 6.0);
  constrain(C::CON_LINE_PLANE_DISTANCE, 0, 4, 0.0);
  ASSERT_EQ(run(), QNT3DSimplifier::SIMPLIFIED);
  EXPECT_EQ(keptConstraints(), (std::vector<int>{0, 1, 2, 4}));
  input_.getConstraintInt(3)->setParam(0, 5.0 * QNTPI / 6.0);
  output_ = QNT3DGeometryCM(tolerances_, options_);
  EXPECT_EQ(run(), QNT3DSimplifier::INCONSISTENT);
}

TEST_F(AnglesAroundALine, LinePlaneDistancesKeepTheirDistance) {
  // Planes 4 and 5 parallel: the second distance from line 0 only loses its direction.
  unsigned int const other = singlePlane(Math3Point(0.0, 0.0, 12.0), Math3Vector(0.0, 0.0, 1.0));
  constrain(C::CON_PLANE_PLANE_DISTANCE, 4, other, 3.0);
  constrain(C::CON_LINE_PLANE_DISTANCE, 0, 4, 9.0);
  constrain(C::CON_LINE_PLANE_DISTANCE, 0, other, 12.0);
  constrain(C::CON_LINE_LINE_PERPENDICULARITY, 0, 1);
  ASSERT_EQ(run(), QNT3DSimplifier::SIMPLIFIED);
  // All six stay: the parallel planes make one direction redundant, but the distances 9 and 12
  // each still have to be met.
  EXPECT_EQ(output_.getNbOfConstraints(), 6u);
  EXPECT_EQ(outputOf(3)->alreadyPerpendecular(), 0);
  EXPECT_EQ(outputOf(4)->alreadyPerpendecular(), 1);
}

}  // namespace
