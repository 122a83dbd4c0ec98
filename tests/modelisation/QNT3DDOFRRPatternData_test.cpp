/*
 * Checks the record that carries a link's constraints into the pattern functions and their results
 * out again. Constraints are kept in the order of adding, and reads past the end give neutral
 * values. Free slots, the number of effective links and the transformations are written straight
 * into the caller's objects, which must therefore outlive the data. The adjustment accessors work
 * on the first transformation of the caller's list.
 */
#include "modelisation/QNT3DDOFRRPatternData.h"

#include <gtest/gtest.h>

#include <memory>

#include "context/QNT3DContextOptions.h"
#include "foundation/QNT3DTolerances.h"
#include "model/QNT3DGeomIntConstraintFactory.h"
#include "modelisation/QNT3DCanonicalTransformations.h"

#include "CanonicalTestHelpers.h"

namespace {

using canonicaltest::TransformationNear;

class PatternDataTest : public ::testing::Test {
protected:
  // Room for 2 constraints, use6vars 1 and typeRight 3. The data is declared last because it is
  // handed the members before it.
  PatternDataTest() : transformations(1), data(2, effLinks, variables, 1, 3, transformations, tolerances) {
    for (int& v : variables) v = -1;
  }

  QNT3DContextOptions options;
  QNT3DTolerances tolerances;
  unsigned int effLinks = 1;
  int variables[18];
  QNT3DCanonicalTransformations transformations;
  QNT3DDOFRRPatternData data;
};

TEST_F(PatternDataTest, ReadsPastTheEndAreNeutral) {
  std::unique_ptr<QNT3DGeomIntConstraint> c(
      QNT3DCreateGeomIntConstraint(QNT3DGeomConstraint::CON_POINT_POINT_COINCIDENCE, options));
  // The 1 marks the arguments as inverted. The same constraint is added three times in this test,
  // and each time makes a link of its own.
  ASSERT_TRUE(data.addConstraint(c.get(), 1, "PointPointCoincidence"));
  EXPECT_EQ(1u, data.getLinksCount());
  EXPECT_EQ(c.get(), data.getConstraint(0));
  EXPECT_TRUE(data.isArgInverted(0));
  EXPECT_EQ(QNTString("PointPointCoincidence"), data.getPatternName(0));
  EXPECT_EQ(nullptr, data.getConstraint(1));
  EXPECT_FALSE(data.isArgInverted(5));
  ASSERT_TRUE(data.addConstraint(c.get(), 0, "PointPointCoincidence_PointPointCoincidence"));
  EXPECT_FALSE(data.isArgInverted(1));
  EXPECT_TRUE(data.getPatternName(2).isEmpty());
  // The list grows past the room it was made with.
  ASSERT_TRUE(data.addConstraint(c.get(), 0, "third"));
  EXPECT_EQ(3u, data.getLinksCount());
}

TEST_F(PatternDataTest, RecordsCompareAllThreeFields) {
  int const dummy = 0;
  // Only the address serves, as an identity to compare; the pointer is never dereferenced, since
  // no constraint lies behind it.
  QNT3DGeomIntConstraint const* const c = reinterpret_cast<QNT3DGeomIntConstraint const*>(&dummy);
  QNT3DDOFRRPatternData::ConInfo const a(c, 0, "k"), b(c, 1, "k"), d(c, 0, "l"), e(c, 0, "k");
  EXPECT_FALSE(a == b);
  EXPECT_FALSE(a == d);
  EXPECT_TRUE(a == e);
  QNT3DDOFRRPatternData::ConInfo f;
  EXPECT_EQ(nullptr, f.constraint());
  f = b;
  EXPECT_TRUE(f == b);
}

// The outputs are the caller's: the free slots and the absorbed links.
TEST_F(PatternDataTest, OutputsGoToTheCaller) {
  // Index 17 is the last of the 18 slots, so 18 is refused below.
  EXPECT_TRUE(data.setVariable(17, 4));
  EXPECT_EQ(4, variables[17]);
  EXPECT_FALSE(data.setVariable(18, 5));
  data.setEffLinks(2);
  EXPECT_EQ(2u, effLinks);
  EXPECT_EQ(1, data.use6vars());
  EXPECT_EQ(3, data.typeRight());
  EXPECT_EQ(&tolerances, &data.tolerances());

  unsigned int links = 1;
  QNT3DCanonicalTransformations none;
  // A null variable array and an empty transformation list: even slot 0 is refused then.
  QNT3DDOFRRPatternData weighing(1, links, nullptr, 0, 0, none, tolerances);
  EXPECT_FALSE(weighing.setVariable(0, 0));
  // Without a transformation the adjustments read as the identity and take nothing.
  EXPECT_EQ(nullptr, weighing.leftAdjust());
  weighing.setVectorL(Math3Vector(1, 2, 3));
  EXPECT_TRUE(weighing.getTransfoL() == identityTransformation());
}

TEST_F(PatternDataTest, EveryAdjustmentAccessMarksItPresent) {
  QNT3DCanonicalTransformation const& first = *transformations.transformation(0);
  ASSERT_FALSE(first.hasRightAdjustment());
  QNT3DDOFRRPatternData const& constant = data;
  // A mere read through a const reference is enough to mark the right adjustment as present, while
  // the left one stays absent until it is touched itself.
  EXPECT_TRUE(constant.getMatrixR() == QNT3x3Matrix());
  EXPECT_TRUE(first.hasRightAdjustment());
  EXPECT_FALSE(first.hasLeftAdjustment());
  data.setVectorL(Math3Vector(1, 2, 3));
  EXPECT_TRUE(first.hasLeftAdjustment());
  EXPECT_TRUE(first.getLeftAdjustment().getVector() == Math3Vector(1, 2, 3));
  data.makeVectorNullL();
  EXPECT_TRUE(first.getLeftAdjustment().isVectorNull());
  QNT3x3Matrix turn;
  turn.setRotation(0.3, 0.0, 0.0);
  data.setMatrixR(turn);
  data.setVectorR(Math3Vector(4, 5, 6));
  double t[3];
  data.getVectorR(t);
  EXPECT_EQ(6.0, t[2]);
  EXPECT_TRUE(data.getVectorR() == Math3Vector(4, 5, 6));
  // Rotation and vector were set one after the other, so this shows that setting the vector kept
  // the rotation of 0.3.
  EXPECT_TRUE(TransformationNear(data.getTransfoR(), canonicaltest::motion(0.3, 0, 0, 4, 5, 6), 1e-15));
  data.setTransfoL(canonicaltest::motion(0, 0.2, 0, 1, 1, 1));
  // Only the matrix is reset, so the rotation by 0.2 just stored is gone.
  data.makeMatrixIdenticalL();
  EXPECT_TRUE(data.getMatrixL() == QNT3x3Matrix());
}

TEST_F(PatternDataTest, ANewListReplacesTheCallersAndTheAdjustmentsReferToItsFirst) {
  QNT3DCanonicalTransformations two(2);
  QNT3DTransformation const L0 = canonicaltest::motion(0.1, 0, 0, 1, 0, 0),
                            R0 = canonicaltest::motion(0, 0.2, 0, 0, 2, 0);
  QNT3DTransformation const L1 = canonicaltest::motion(0, 0, 0.3, 0, 0, 3);
  two.transformation(0)->setLeftAdjustment(&L0);
  two.transformation(0)->setRightAdjustment(&R0);
  two.transformation(1)->setLeftAdjustment(&L1);
  // The caller's own list grows from 1 to 2 transformations. Afterwards the data's accessors read
  // element 0, with L0 and R0, so L1 of the second has to be read from the list directly.
  data.setTransformations(two);
  ASSERT_EQ(2u, transformations.size());
  EXPECT_TRUE(data.getTransfoL() == L0);
  EXPECT_TRUE(data.getTransfoR() == R0);
  EXPECT_TRUE(transformations.transformation(1)->getLeftAdjustment() == L1);
}

}  // namespace
