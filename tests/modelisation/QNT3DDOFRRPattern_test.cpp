/*
 * Checks the table that maps a key, made of constraint type names joined by "_", to a placement
 * function and a DOF function. The first tests read the table directly: its entries in order, the
 * effect of the mask, keys without functions, and the agreement of names with constraint codes.
 * The fixture's tests then go the way a link goes: constraints are put in priority order, their
 * names are appended into a growing key, and the longest key found in the table decides the
 * function and the weight. The last test is separate and pins the unit of two distance checks.
 */
#include "modelisation/QNT3DDOFRRPattern.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/QNT3DResultCodes.h"
#include "modelisation/QNT3DCanonicalTransformations.h"

#include "PatternTestSupport.h"

namespace {

using namespace patterntest;
typedef QNT3DDOFRRPattern P;

// One expected entry: the key with the two functions that must be stored under it. The order of
// the rows matters, since row i is compared with table entry i + 1.
struct Row {
  char const* key;
  P::PlacementFunction placement;
  P::DOFFunction dof;
};

// The table in its order.
Row const kRows[] = {
    {"PointPointCoincidence", &P::pattern_PtPtCoin, &P::nbDOF_pattern_PtPtCoin},
    {"PointPointCoincidence_PointPointCoincidence", &P::pattern_PtPtCoin_PtPtCoin, &P::nbDOF_pattern_PtPtCoin_PtPtCoin},
    {"PointPointCoincidence_LineLineParallelism", &P::pattern_PtPtCoin_LnLnPar, &P::nbDOF_pattern_PtPtCoin_LnLnPar},
    {"PointPointCoincidence_SphereSphereCoincidence", &P::pattern_PtPtCoin_SphSphCoin,
     &P::nbDOF_pattern_PtPtCoin_SphSphCoin},
    {"PointLineCoincidence", &P::pattern_PtLnCoin, &P::nbDOF_pattern_PtLnCoin},
    {"LineLineCoincidence", &P::pattern_LnLnCoin, &P::nbDOF_pattern_LnLnCoin},
    {"LineLineCoincidence_LineLineCoincidence", &P::pattern_LnLnCoin_LnLnCoin, &P::nbDOF_pattern_LnLnCoin_LnLnCoin},
    {"LineLineCoincidence_PointPointCoincidence", &P::pattern_LnLnCoin_PtPtCoin, &P::nbDOF_pattern_LnLnCoin_PtPtCoin},
    {"LineLineCoincidence_LineLineParallelism", &P::pattern_LnLnCoin_LnLnPar, &P::nbDOF_pattern_LnLnCoin_LnLnPar},
    {"LineLineCoincidence_PlanePlaneDistance", &P::pattern_LnLnCoin_PlPlDis, &P::nbDOF_pattern_LnLnCoin_PlPlDis},
    {"LineLineCoincidence_SphereSphereCoincidence", &P::pattern_LnLnCoin_SphSphCoin,
     &P::nbDOF_pattern_LnLnCoin_SphSphCoin},
    {"LineLineParallelism", &P::pattern_LnLnPar, &P::nbDOF_pattern_LnLnPar},
    {"LineLineAngle", &P::pattern_LnLnAng, &P::nbDOF_pattern_LnLnAng},
    {"LineLineParallelism_LineLineParallelism", &P::pattern_LnLnPar_LnLnPar, &P::nbDOF_pattern_LnLnPar_LnLnPar},
    {"PlanePlaneDistance", &P::pattern_PlPlDis, &P::nbDOF_pattern_PlPlDis},
    {"PlanePlaneDistance_PlanePlaneDistance", &P::pattern_PlPlDis_PlPlDis, &P::nbDOF_pattern_PlPlDis_PlPlDis},
    {"PlanePlaneDistance_PointPointCoincidence", &P::pattern_PlPlDis_PtPtCoin, &P::nbDOF_pattern_PlPlDis_PtPtCoin},
    {"PlanePlaneDistance_LineLineParallelism", &P::pattern_PlPlDis_LnLnPar, &P::nbDOF_pattern_PlPlDis_LnLnPar},
    {"PlanePlaneDistance_LinePlaneDistance", &P::pattern_PlPlDis_LnPlDis, &P::nbDOF_pattern_PlPlDis_LnPlDis},
    {"PlanePlaneDistance_PointLineCoincidence", &P::pattern_PlPlDis_PtLnCoin, &P::nbDOF_pattern_PlPlDis_PtLnCoin},
    {"PlanePlaneDistance_CylinderConcentric", &P::pattern_PlPlDis_CyConcentric, &P::nbDOF_pattern_PlPlDis_CyConcentric},
    {"PlanePlaneDistance_SphereSphereCoincidence", &P::pattern_PlPlDis_SphSphCoin, &P::nbDOF_pattern_PlPlDis_SphSphCoin},
    {"SphereSphereCoincidence", &P::pattern_SphSphCoin, &P::nbDOF_pattern_SphSphCoin},
    {"SphereSphereCoincidence_SphereSphereCoincidence", &P::pattern_SphSphCoin_SphSphCoin,
     &P::nbDOF_pattern_SphSphCoin_SphSphCoin},
    {"SphereSphereCoincidence_LineLineParallelism", &P::pattern_SphSphCoin_LnLnPar,
     &P::nbDOF_pattern_SphSphCoin_LnLnPar},
    {"PlaneCircleCoincidence", &P::pattern_PlCiCoin, &P::nbDOF_pattern_PlCiCoin},
    {"PlaneCircleCoincidence_CircleConcentric", &P::pattern_PlCiCoin_CiConcentric,
     &P::nbDOF_pattern_PlCiCoin_CiConcentric},
    {"CircleConcentric", &P::pattern_CiConcentric, &P::nbDOF_pattern_CiConcentric},
    {"CylinderConcentric", &P::pattern_CyConcentric, &P::nbDOF_pattern_CyConcentric},
    {"SphereConcentric", &P::pattern_SphConcentric, &P::nbDOF_pattern_SphConcentric},
};

// Compares the table both by position and by lookup, so a pattern that is stored but cannot be
// found by its key fails as well. The counts are literals: a new pattern needs a row in kRows, and
// the 31 and 30 here and the 30 in the mask test raised with it.
TEST(QNT3DDOFRRPattern, TheTableHoldsThirtyPatternsAfterTheEmptyKey) {
  QNT3DDOFRRPattern const table(0);
  P::CVectorImp_CPairImp_patternMap const& entries = table.getPatternMap().getVector();
  // 30 rows and the empty key make 31. The check is fatal because the loop below indexes entries
  // up to 30.
  ASSERT_EQ(31u, entries.Count());
  EXPECT_TRUE(entries[0].key().isEmpty());
  // The entry under the empty key holds a default-constructed pair of functions.
  EXPECT_TRUE(entries[0].value() == P::Functions());
  for (unsigned int i = 0; i < 30; ++i) {
    // The message prints the index in the table, one more than the index of the row.
    EXPECT_EQ(QNTString(kRows[i].key), entries[i + 1].key()) << i + 1;
    EXPECT_TRUE(entries[i + 1].value().getPF() == kRows[i].placement) << kRows[i].key;
    EXPECT_TRUE(entries[i + 1].value().getDF() == kRows[i].dof) << kRows[i].key;
    EXPECT_TRUE(table.getPatternFunction(kRows[i].key) == kRows[i].placement) << kRows[i].key;
    EXPECT_TRUE(table.getNbDOFFunction(kRows[i].key) == kRows[i].dof) << kRows[i].key;
  }
  EXPECT_STREQ("_", table.delimiterPatternNames());
  EXPECT_FALSE(table.getPatternMap().isError());
}

TEST(QNT3DDOFRRPattern, TheMaskLeavesOutTheLineAngleOnly) {
  QNT3DDOFRRPattern const table(P::excludeLineAngle);
  // 31 entries less the one for the line angle; the entry with the empty key is still counted.
  EXPECT_EQ(30u, table.getPatternMap().getVector().Count());
  for (Row const& row : kRows) {
    // The key is wrapped in a std::string so that its characters are compared, not two pointers.
    bool const angle = std::string(row.key) == "LineLineAngle";
    // Tests both directions at once: the angle must be missing, and each other row must still be
    // found.
    EXPECT_EQ(angle, table.getPatternFunction(row.key) == nullptr) << row.key;
    EXPECT_EQ(angle, table.getNbDOFFunction(row.key) == nullptr) << row.key;
  }
}

TEST(QNT3DDOFRRPattern, UnknownKeysHaveNoFunctions) {
  QNT3DDOFRRPattern const table(0);
  // Lookup by key is exact. The empty key has an entry but no functions; the triple plane distance
  // is not shortened to its known two-name prefix, which is left to the find functions; a
  // different case or a trailing delimiter also misses.
  for (char const* key : {"", "PointPlaneDistance", "PlanePlaneDistance_PlanePlaneDistance_PlanePlaneDistance",
                          "planePlaneDistance", "PointPointCoincidence_"}) {
    EXPECT_TRUE(table.getPatternFunction(key) == nullptr) << key;
    EXPECT_TRUE(table.getNbDOFFunction(key) == nullptr) << key;
  }
}

// The table's names are the type names of the internal constraint classes.
TEST(QNT3DDOFRRPattern, KeysAreMadeOfClassNames) {
  struct Name {
    char const* name;
    QNT3DGeomConstraint::ConstraintType code;
  };
  Name const names[] = {{"PointPointCoincidence", QNT3DGeomConstraint::CON_POINT_POINT_COINCIDENCE},
                        {"PointLineCoincidence", QNT3DGeomConstraint::CON_POINT_LINE_COINCIDENCE},
                        {"LineLineCoincidence", QNT3DGeomConstraint::CON_LINE_LINE_COINCIDENCE},
                        {"LineLineParallelism", QNT3DGeomConstraint::CON_LINE_LINE_PARALLELISM},
                        {"LineLineAngle", QNT3DGeomConstraint::CON_LINE_LINE_ANGLE},
                        {"PlanePlaneDistance", QNT3DGeomConstraint::CON_PLANE_PLANE_DISTANCE},
                        {"LinePlaneDistance", QNT3DGeomConstraint::CON_LINE_PLANE_DISTANCE},
                        {"SphereSphereCoincidence", QNT3DGeomConstraint::CON_SPHERE_SPHERE_COINCIDENCE},
                        {"PlaneCircleCoincidence", QNT3DGeomConstraint::CON_PLANE_CIRCLE_COINCIDENCE},
                        {"CircleConcentric", QNT3DGeomConstraint::CON_CIRCLE_CONCENTRIC},
                        {"CylinderConcentric", QNT3DGeomConstraint::CON_CYLINDER_CONCENTRIC},
                        {"SphereConcentric", QNT3DGeomConstraint::CON_SPHERE_CONCENTRIC}};
  Bench bench;
  // Counts the codes that gave an object. A code without one is skipped silently, so without the
  // lower bound at the end the stype() check could pass having compared nothing.
  unsigned int built = 0;
  for (Name const& n : names) {
    QNT3DGeomConstraint::ConSType const* row = QNT3DGeomIntConstraint::findIntConSType(n.name);
    // Fatal, since row is dereferenced on the next line.
    ASSERT_NE(nullptr, row) << n.name;
    EXPECT_EQ(n.code, row->type) << n.name;
    // Where the class exists, its objects answer the name.
    if (QNT3DGeomIntConstraint* const c = bench.geometry().addConstraint(n.code)) {
      EXPECT_STREQ(n.name, c->stype());
      ++built;
    }
  }
  // The point, line and plane classes at least.
  EXPECT_LE(7u, built);
}

// A link's key and the DOF function of its longest known prefix, as the weighing finds them.
class RecognitionTest : public ::testing::Test {
protected:
  // Adds a constraint of the given kind to the bench's geometry. A null result is recorded as a
  // failure but still returned, because a fatal assertion cannot be used in a function that
  // returns a value.
  QNT3DGeomIntConstraint* make(QNT3DGeomConstraint::ConstraintType code) {
    QNT3DGeomIntConstraint* const c = bench.geometry().addConstraint(code);
    EXPECT_NE(nullptr, c) << code;
    return c;
  }
  // Adds an object that already exists, for the kinds that the tests get from a helper instead of
  // from a code.
  QNT3DGeomIntConstraint* adopt(QNT3DGeomIntConstraint* c) { return bench.geometry().addConstraint(c); }

  // The key of the whole link, and the DOF function that the longest known prefix leads to.
  std::string recognise(QNT3DDOFRRPattern const& table, std::vector<QNT3DGeomIntConstraint const*> const& cs,
                        P::DOFFunction& found) {
    // From here on the order is that of links, which can differ from that of cs: a point-line
    // coincidence given before a plane distance comes out after it.
    SVectorImp_QNT3DDOFRRConstraintPriority links;
    link(links, cs);
    unsigned int eff = 1;
    QNT3DCanonicalTransformations none;
    QNT3DDOFRRPatternData data(links.Count(), eff, nullptr, 1, 0, none, bench.tolerances());
    QNTString key;
    for (unsigned int i = 0; i < links.Count(); ++i) {
      // The name goes into the key before the constraint is recorded with it, so constraint i is
      // stored with the prefix that ends in its own name. Two plane distances are recorded under
      // "PlanePlaneDistance" and then "PlanePlaneDistance_PlanePlaneDistance". Swapping the two
      // calls would pair each constraint with a key one name too short.
      table.appendPatternName(key, i, *links[i].getConstraint());
      EXPECT_TRUE(data.addConstraint(links[i].getConstraint(), 0, key));
    }
    found = table.findNbDOFFunction(data);
    // The two searches must agree: either both functions are found for the link or neither is.
    EXPECT_TRUE((found == nullptr) == (table.findPatternFunction(data) == nullptr));
    return key.c_str();
  }

  Bench bench;
};

TEST_F(RecognitionTest, TheLongestKnownPrefixOfTheSortedLinkWins) {
  QNT3DGeomIntConstraint const* const plPl1 = make(QNT3DGeomConstraint::CON_PLANE_PLANE_DISTANCE);
  QNT3DGeomIntConstraint const* const plPl2 = make(QNT3DGeomConstraint::CON_PLANE_PLANE_DISTANCE);
  QNT3DGeomIntConstraint const* const plPl3 = make(QNT3DGeomConstraint::CON_PLANE_PLANE_DISTANCE);
  QNT3DGeomIntConstraint const* const ptLn = make(QNT3DGeomConstraint::CON_POINT_LINE_COINCIDENCE);
  QNT3DGeomIntConstraint const* const lnPar = make(QNT3DGeomConstraint::CON_LINE_LINE_PARALLELISM);
  QNT3DGeomIntConstraint const* const ptPl = make(QNT3DGeomConstraint::CON_POINT_PLANE_DISTANCE);
  QNT3DGeomIntConstraint const* const angle = make(QNT3DGeomConstraint::CON_LINE_LINE_ANGLE);
  QNT3DGeomIntConstraint const* const sphSph = adopt(sphereCoincidence(bench.options()));
  QNT3DGeomIntConstraint const* const plCi = adopt(planeCircleCoincidence(bench.options()));
  // A link in the geometry's order, the full key expected after sorting, and the DOF function
  // expected from its longest known prefix, null where no prefix is in the table.
  struct Case {
    std::vector<QNT3DGeomIntConstraint const*> link;
    char const* key;
    P::DOFFunction found;
  };
  // With three plane distances the full key has no entry, so the search falls back to the first
  // two names and finds the function of the pair. A lone point-plane distance has no shorter
  // prefix to fall back to and gives null.
  Case const cases[] = {
      {{plPl1}, "PlanePlaneDistance", &P::nbDOF_pattern_PlPlDis},
      {{plPl1, plPl2}, "PlanePlaneDistance_PlanePlaneDistance", &P::nbDOF_pattern_PlPlDis_PlPlDis},
      {{plPl1, plPl2, plPl3},
       "PlanePlaneDistance_PlanePlaneDistance_PlanePlaneDistance",
       &P::nbDOF_pattern_PlPlDis_PlPlDis},
      // Priorities 5 and 2: the plane distance leads whatever the geometry's order.
      {{ptLn, plPl1}, "PlanePlaneDistance_PointLineCoincidence", &P::nbDOF_pattern_PlPlDis_PtLnCoin},
      // Priority 0 after 4: the sphere pattern's own key is never formed.
      {{sphSph, lnPar}, "LineLineParallelism_SphereSphereCoincidence", &P::nbDOF_pattern_LnLnPar},
      // Equal priorities keep the geometry's order.
      {{plPl1, plCi}, "PlanePlaneDistance_PlaneCircleCoincidence", &P::nbDOF_pattern_PlPlDis},
      {{plCi, plPl1}, "PlaneCircleCoincidence_PlanePlaneDistance", &P::nbDOF_pattern_PlCiCoin},
      {{ptPl}, "PointPlaneDistance", nullptr},
      {{angle}, "LineLineAngle", &P::nbDOF_pattern_LnLnAng},
  };
  QNT3DDOFRRPattern const table(0);
  for (Case const& c : cases) {
    P::DOFFunction found = nullptr;
    EXPECT_EQ(c.key, recognise(table, c.link, found));
    EXPECT_TRUE(found == c.found) << c.key;
  }
  // Starts non-null, so the null expected below must have been written by the search in the table
  // without the line angle.
  P::DOFFunction found = &P::nbDOF_pattern_LnLnAng;
  recognise(QNT3DDOFRRPattern(P::excludeLineAngle), {angle}, found);
  EXPECT_TRUE(found == nullptr);
}

// The weight matches the degrees of freedom a link takes away. Two parallel planes at a distance
// remove two rotations and one translation, 3 in all. A second pair with normals perpendicular to
// the first removes the last rotation and one more translation, 5 in all.
TEST_F(RecognitionTest, ALinkWeighsByItsLongestKnownPrefix) {
  unsigned int const a = bench.add(PLANE, 0, Math3Point(0, 0, 0), Math3Vector(0, 0, 1));
  unsigned int const b = bench.add(PLANE, 1, Math3Point(0, 0, 1), Math3Vector(0, 0, 1));
  unsigned int const c = bench.add(PLANE, 0, Math3Point(0, 0, 0), Math3Vector(1, 0, 0));
  unsigned int const d = bench.add(PLANE, 1, Math3Point(1, 0, 0), Math3Vector(1, 0, 0));
  unsigned int const p = bench.add(POINT, 0, Math3Point(0, 0, 0));
  QNT3DGeomIntConstraint const* const first = bench.constrain(QNT3DGeomConstraint::CON_PLANE_PLANE_DISTANCE, a, b);
  QNT3DGeomIntConstraint const* const second = bench.constrain(QNT3DGeomConstraint::CON_PLANE_PLANE_DISTANCE, c, d);
  QNT3DGeomIntConstraint const* const other = bench.constrain(QNT3DGeomConstraint::CON_POINT_PLANE_DISTANCE, p, b);
  QNT3DDOFRRPattern const table(0);
  struct Case {
    std::vector<QNT3DGeomIntConstraint const*> link;
    unsigned int weight;
  };
  // The point-plane distance adds nothing as a third constraint, because the three-name key is
  // unknown and the two-name prefix decides: still 5. Alone it has no known prefix and weighs 0.
  Case const cases[] = {{{first}, 3}, {{first, second}, 5}, {{first, second, other}, 5}, {{other}, 0}};
  for (Case const& k : cases) {
    SVectorImp_QNT3DDOFRRConstraintPriority links;
    link(links, k.link);
    // A value that no case expects, so a call that leaves the weight unwritten fails, also where 0
    // is expected.
    unsigned int weight = 99;
    EXPECT_TRUE(table.weighLink(links, bench.tolerances(), weight));
    EXPECT_EQ(k.weight, weight) << k.link.size();
  }
  SVectorImp_QNT3DDOFRRConstraintPriority empty;
  // An empty link succeeds but leaves the weight as it was, unlike a link of unknown pattern,
  // which sets it to 0. A caller must therefore initialise the weight.
  unsigned int weight = 7;
  EXPECT_TRUE(table.weighLink(empty, bench.tolerances(), weight));
  EXPECT_EQ(7u, weight);
}

// The result is the absolute deviation from the wanted distance divided by the linear tolerance.
// Building the offsets from the tolerance itself keeps the expected numbers independent of its
// value.
TEST(QNT3DDOFRRPattern, DistanceChecksCountInLinearTolerances) {
  QNT3DTolerances const tol;
  double const lt = tol.getLinearTolerance();
  // Centres 3 + 2 lt apart against a wanted 3 deviate by 2 lt, which counts as 2. The next check
  // is too short by the same amount and also gives +2, so the sign is dropped. Rounding in the
  // coordinates is magnified by the division, hence the allowance of 1e-6.
  EXPECT_NEAR(2.0, checkSphereSphereDistance(Math3Point(0, 0, 0), Math3Point(3 + 2 * lt, 0, 0), 3.0, tol), 1e-6);
  EXPECT_NEAR(2.0, checkSphereSphereDistance(Math3Point(0, 0, 0), Math3Point(3 - 2 * lt, 0, 0), 3.0, tol), 1e-6);
  // The point lies on the line through (1, 0, 0) along x, so its distance is exactly 0 although it
  // is 3 away from the line's base point.
  EXPECT_EQ(0.0, checkPointLineDistance(Math3Point(4, 0, 0), Math3Point(1, 0, 0), Math3Vector(1, 0, 0), 0.0, tol));
  // The point is 2 away from the line and 2 + lt / 2 is wanted, so the deviation is half a
  // tolerance.
  EXPECT_NEAR(0.5,
              checkPointLineDistance(Math3Point(4, 2, 0), Math3Point(1, 0, 0), Math3Vector(1, 0, 0), 2.0 + lt / 2, tol),
              1e-6);
}

}  // namespace
