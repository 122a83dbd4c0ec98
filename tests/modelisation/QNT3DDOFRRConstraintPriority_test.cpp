/*
 * Checks how constraints are ranked by priority. The fixture creates real constraints through the
 * factory, and the tests wrap them to read the priority of their class, compare pairs, and fill a
 * sorted vector. Priorities above zero sort ascending, and 0 stands for no rank and comes last, so
 * the order is not plain numeric order.
 */
#include "modelisation/QNT3DDOFRRConstraintPriority.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "context/QNT3DContextOptions.h"
#include "model/QNT3DGeomIntConstraintFactory.h"
#include "modelisation/SVectorImp_QNT3DDOFRRConstraintPriority.h"

namespace {

typedef QNT3DGeomConstraint::ConstraintType Code;

class ConstraintPriorityTest : public ::testing::Test {
protected:
  // Returns a borrowed pointer that is valid until the fixture ends. Growth of the vector moves
  // only the owning pointers, not the constraints. A failed creation is reported but does not stop
  // the test, and null is returned.
  QNT3DGeomIntConstraint const* make(Code code) {
    owned.emplace_back(QNT3DCreateGeomIntConstraint(code, options));
    EXPECT_NE(nullptr, owned.back()) << code;
    return owned.back().get();
  }

  // Declared before owned so that it is destroyed after the constraints created with it.
  QNT3DContextOptions options;
  std::vector<std::unique_ptr<QNT3DGeomIntConstraint> > owned;
};

// The classes that lead a link, and two that never do.
TEST_F(ConstraintPriorityTest, PriorityIsTheConstraintClasssOwn) {
  struct Case {
    Code code;
    int priority;
  };
  Case const cases[] = {
      {QNT3DGeomConstraint::CON_LINE_LINE_COINCIDENCE, 1},   {QNT3DGeomConstraint::CON_PLANE_PLANE_DISTANCE, 2},
      {QNT3DGeomConstraint::CON_POINT_POINT_COINCIDENCE, 3}, {QNT3DGeomConstraint::CON_LINE_LINE_PARALLELISM, 4},
      {QNT3DGeomConstraint::CON_POINT_LINE_COINCIDENCE, 5},  {QNT3DGeomConstraint::CON_POINT_POINT_DISTANCE, 0},
      {QNT3DGeomConstraint::CON_LINE_LINE_ANGLE, 0}};
  for (Case const& c : cases) EXPECT_EQ(c.priority, QNT3DDOFRRConstraintPriority(make(c.code)).getPriority()) << c.code;
  // A wrapper without a constraint also has priority 0, so it ranks with the classes that have no
  // rank.
  EXPECT_EQ(0, QNT3DDOFRRConstraintPriority().getPriority());
}

// Priority 0 goes last; equal priorities are not ordered.
TEST_F(ConstraintPriorityTest, ZeroSortsAfterEveryOtherPriority) {
  QNT3DDOFRRConstraintPriority const lnLn(make(QNT3DGeomConstraint::CON_LINE_LINE_COINCIDENCE));
  QNT3DDOFRRConstraintPriority const ptLn(make(QNT3DGeomConstraint::CON_POINT_LINE_COINCIDENCE));
  QNT3DDOFRRConstraintPriority const dist(make(QNT3DGeomConstraint::CON_POINT_POINT_DISTANCE));
  QNT3DDOFRRConstraintPriority const none;
  struct Case {
    QNT3DDOFRRConstraintPriority const& a;
    QNT3DDOFRRConstraintPriority const& b;
    bool less;
  };
  // Pairs appear in both directions, as a strict ordering requires: 1 before 5 holds one way only,
  // 5 comes before 0, and two zeros are less in neither direction. Comparing lnLn with itself must
  // give false too.
  Case const cases[] = {{lnLn, ptLn, true},  {ptLn, lnLn, false}, {ptLn, dist, true},  {dist, ptLn, false},
                        {dist, none, false}, {none, dist, false}, {lnLn, lnLn, false}, {lnLn, none, true}};
  for (unsigned int i = 0; i < sizeof cases / sizeof cases[0]; ++i)
    EXPECT_EQ(cases[i].less, cases[i].a < cases[i].b) << i;
  EXPECT_EQ(lnLn, QNT3DDOFRRConstraintPriority(lnLn.getConstraint()));
  EXPECT_FALSE(lnLn == ptLn);
}

// A link's vector: non-zero priorities ascending, then priority 0; ties in the order of adding.
TEST_F(ConstraintPriorityTest, ALinkSortsStably) {
  QNT3DGeomIntConstraint const* const dist1 = make(QNT3DGeomConstraint::CON_POINT_POINT_DISTANCE);
  QNT3DGeomIntConstraint const* const ptLn = make(QNT3DGeomConstraint::CON_POINT_LINE_COINCIDENCE);
  QNT3DGeomIntConstraint const* const plPl1 = make(QNT3DGeomConstraint::CON_PLANE_PLANE_DISTANCE);
  QNT3DGeomIntConstraint const* const dist2 = make(QNT3DGeomConstraint::CON_POINT_PLANE_DISTANCE);
  QNT3DGeomIntConstraint const* const plPl2 = make(QNT3DGeomConstraint::CON_PLANE_PLANE_DISTANCE);
  QNT3DGeomIntConstraint const* const lnLn = make(QNT3DGeomConstraint::CON_LINE_LINE_COINCIDENCE);
  SVectorImp_QNT3DDOFRRConstraintPriority links;
  // No separate sort follows, so Add alone has to put each entry in its place.
  for (QNT3DGeomIntConstraint const* c : {dist1, ptLn, plPl1, dist2, plPl2, lnLn})
    ASSERT_TRUE(links.Add(QNT3DDOFRRConstraintPriority(c)));
  // Added with priorities 0, 5, 2, 0, 2, 1, the entries come out as 1, 2, 2, 5, 0, 0, with plPl1
  // still before plPl2 and dist1 before dist2.
  std::vector<QNT3DGeomIntConstraint const*> const expected = {lnLn, plPl1, plPl2, ptLn, dist1, dist2};
  // The counts must agree before the loop, which indexes expected up to links.Count().
  ASSERT_EQ(expected.size(), links.Count());
  for (unsigned int i = 0; i < links.Count(); ++i) EXPECT_EQ(expected[i], links[i].getConstraint()) << i;
}

}  // namespace
