/*
 * Builds lists of motions and checks how they grow, copy, resize and compose. The lists mostly
 * come from listOf, which names and flags its motions so that later checks can tell which element
 * survived and which fields were reset. Capacity is read indirectly, from the answer of a search
 * that misses. Expected values come from single-motion products, from a copy taken before the
 * change, or from a second list built step by step.
 */
#include "foundation/QNT3DTransformations.h"

#include "foundation/Math3Point.h"
#include "foundation/Math3Vector.h"
#include "foundation/QNT3DTransformation.h"
#include "foundation/QNT3x3Matrix.h"
#include "foundation/QNTMath.h"
#include "foundation/QNTString.h"

#include <gtest/gtest.h>

namespace {

// Holds a turn about z by the angle and the translation t. A non-zero flag marks a derivative,
// whose product drops the translation of the left factor.
QNT3DTransformation motion(double angle, Math3Vector const& t, char const* name, unsigned char zero = 0) {
  QNT3DTransformation m{QNTString(name)};
  QNT3x3Matrix r;
  r.setRotation(Math3Vector(0, 0, 1), angle);
  m.setMatrix(r, 0);
  m.setVector(t);
  m.setZero(zero);
  return m;
}

// A motion that no list below holds, so that Find answers the capacity + 1.
QNT3DTransformation const absent = motion(2.5, Math3Vector(-9, -9, -9), "absent");

// Element i gets the angle 0.1 * (i + 1), the translation (i, 1, 2), the name rs followed by i,
// and the flag 1 for odd i. listOf(3) thus holds rs0, rs1 and rs2 with the flags 0, 1, 0.
QNT3DTransformations listOf(unsigned int n) {
  QNT3DTransformations list(0);
  for (unsigned int i = 0; i < n; ++i) {
    QNTString name("rs");
    name += static_cast<int>(i);
    list.Add(motion(0.1 * (i + 1), Math3Vector(i, 1, 2), name.c_str(), i % 2 == 0 ? 0 : 1));
  }
  return list;
}

// Room 4 gives capacity 5, so a miss answers 6. Five Adds fill it and the sixth grows it by the
// step of 10 to 15, so a miss then answers 16.
TEST(QNT3DTransformations, StartsEmptyWithRoomForOneMoreAndGrowsByTen) {
  QNT3DTransformations list(4);
  EXPECT_EQ(list.Count(), 0u);
  EXPECT_EQ(list.GetDelta(), 10u);
  EXPECT_EQ(list.Find(absent), 6u) << "capacity 5";
  for (int i = 0; i < 6; ++i) ASSERT_EQ(list.Add(motion(0.0, Math3Vector(i, 0, 0), "x")), 1);
  EXPECT_EQ(list.Count(), 6u);
  EXPECT_EQ(list.Find(absent), 16u) << "capacity 15";
  EXPECT_EQ(list[5].getVector(), Math3Vector(5, 0, 0));
}

TEST(QNT3DTransformations, CopiesCarryEveryField) {
  QNT3DTransformations const source = listOf(3);
  QNT3DTransformations copy(source);
  EXPECT_EQ(copy == source, 1);
  EXPECT_EQ(copy[1].getZero(), 1);
  EXPECT_EQ(copy[2].getName(), "rs2");
  // The target starts with capacity 1, so taking three elements also makes the assignment enlarge
  // it.
  QNT3DTransformations assigned(0);
  assigned = source;
  EXPECT_EQ(assigned.Count(), 3u);
  EXPECT_EQ(assigned == source, 1);
  EXPECT_EQ(assigned[0].getName(), "rs0");
  // Element-wise copies: changing the copy leaves the source.
  copy[0].setVector(7, 7, 7);
  EXPECT_EQ(source[0].getVector(), Math3Vector(0, 1, 2));
}

TEST(QNT3DTransformations, MultiplyAllAppliesTheMotionAfterEachElement) {
  QNT3DTransformations list = listOf(4);
  QNT3DTransformations const before = list;
  QNT3DTransformation const after = motion(QNTPIBY2, Math3Vector(1, 0, 0), "after");
  list.multiplyAll(after);
  ASSERT_EQ(list.Count(), 4u);
  Math3Point const p(0.5, -1, 2);
  for (unsigned int i = 0; i < list.Count(); ++i) {
    EXPECT_EQ(list[i], after * before[i]);
    EXPECT_TRUE(list[i].getName().isEmpty());
    EXPECT_EQ(list[i].getZero(), before[i].getZero());
    if (before[i].getZero() != 0) continue;  // a derivative drops the translation of `after`
    // Compares one composed motion with two applied in turn; their roundings can differ, so a tiny
    // gap is allowed.
    Math3Vector const gap = (list[i] * p) - (after * (before[i] * p));
    EXPECT_LE(gap.getNorm(), 1e-15);
  }
}

TEST(QNT3DTransformations, MultiplyAllByOneOfItsElementsUsesItsValueBefore) {
  QNT3DTransformations list = listOf(3);
  QNT3DTransformations const before = list;
  // The argument is an element that the call itself overwrites. Read again after element 0 went
  // from angle 0.1 to 0.2, it would turn rs1 to 0.4 instead of 0.1 + 0.2 = 0.3.
  list.multiplyAll(list[0]);
  for (unsigned int i = 0; i < list.Count(); ++i) EXPECT_EQ(list[i], before[0] * before[i]);
}

TEST(QNT3DTransformations, InitTruncatesAndResetsKeepingFlagsAndNames) {
  QNT3DTransformations list = listOf(5);
  // The kept elements lose their matrix and translation but not their name and flag.
  list.Init(3);
  ASSERT_EQ(list.Count(), 3u);
  for (unsigned int i = 0; i < 3; ++i) {
    EXPECT_TRUE(list[i].isMatrixIdentical());
    EXPECT_TRUE(list[i].isVectorNull());
    QNTString name("rs");
    name += static_cast<int>(i);
    EXPECT_EQ(list[i].getName(), name);
    EXPECT_EQ(list[i].getZero(), i % 2 == 0 ? 0 : 1);
  }
  list.Init(0);
  EXPECT_EQ(list.Count(), 0u);
}

TEST(QNT3DTransformations, InitAppendsDefaultMotions) {
  QNT3DTransformations empty(0);
  empty.Init(3);
  ASSERT_EQ(empty.Count(), 3u);
  for (unsigned int i = 0; i < 3; ++i) {
    EXPECT_EQ(empty[i], QNT3DTransformation());
    EXPECT_TRUE(empty[i].getName().isEmpty());
  }
  QNT3DTransformations some = listOf(2);
  some.Init(4);
  ASSERT_EQ(some.Count(), 4u);
  EXPECT_EQ(some[1].getName(), "rs1");
  EXPECT_EQ(some[1].getZero(), 1);
  EXPECT_TRUE(some[1].isMatrixIdentical());
  EXPECT_EQ(some[3], QNT3DTransformation());
}

// Reserve takes exactly the room asked for (seen through Find), keeps the elements and the step,
// and a later Init within that room does not grow.
TEST(QNT3DTransformations, ReserveTakesExactlyTheRoomAskedFor) {
  QNT3DTransformations list(0);
  ASSERT_EQ(list.Add(motion(0.3, Math3Vector(1, 1, 2), "kept", 1)), 1);
  EXPECT_EQ(list.Find(absent), 2u) << "capacity 1";
  list.Reserve(0);
  EXPECT_EQ(list.Find(absent), 2u) << "never shrinks";
  list.Reserve(3);
  EXPECT_EQ(list.Find(absent), 4u) << "capacity 3";
  ASSERT_EQ(list.Count(), 1u);
  EXPECT_EQ(list[0], motion(0.3, Math3Vector(1, 1, 2), "kept", 1));
  EXPECT_EQ(list[0].getName(), "kept");
  list.Init(3);
  EXPECT_EQ(list.Find(absent), 4u) << "no growth within the room";
  ASSERT_EQ(list.Count(), 3u);
  EXPECT_EQ(list[0].getName(), "kept");
  EXPECT_EQ(list[0].getZero(), 1);
  EXPECT_EQ(list[2], QNT3DTransformation());
  ASSERT_EQ(list.Add(absent), 1);
  EXPECT_EQ(list.GetDelta(), 10u);
  // The motion is now held, so Find answers its index 3; a miss would answer 14, for the capacity
  // 3 + 10.
  EXPECT_EQ(list.Find(absent), 3u);
  EXPECT_EQ(list[1], QNT3DTransformation());
}

// Deleting through the base pointer needs a virtual destructor in the base; without one the
// behaviour is undefined.
TEST(QNT3DTransformations, DeletesThroughTheValueVector) {
  CVectorImp_QNT3DTransformation* list = new QNT3DTransformations(2);
  list->Add(motion(1.0, Math3Vector(1, 2, 3), "owned"));
  EXPECT_EQ(list->Count(), 1u);
  delete list;
}

// Init grows once, yet to the very capacity (seen through Find) that appending the identities
// one at a time by steps of ten reaches, with the same elements.
TEST(QNT3DTransformations, InitGrowsToTheCapacityOfStepwiseAppends) {
  struct Case {
    unsigned int room, held, n;
  };
  // {4, 3, 37} starts at capacity 5 and passes 15, 25 and 35 to reach 45, so both lists must
  // answer 46. {0, 0, 11} just fits 1 + 10, while {0, 0, 12} needs 21.
  const Case cases[] = {{0, 0, 1}, {0, 0, 2}, {0, 0, 11}, {0, 0, 12}, {0, 0, 250}, {4, 3, 37}, {4, 6, 16}, {9, 2, 10}};
  for (Case const& c : cases) {
    QNT3DTransformations initialised(c.room), appended(c.room);
    for (unsigned int i = 0; i < c.held; ++i) {
      initialised.Add(motion(0.2, Math3Vector(i, 0, 0), "kept"));
      appended.Add(motion(0.2, Math3Vector(i, 0, 0), "kept"));
    }
    initialised.Init(c.n);
    // Turns the held motions into identities without growing, so that further growth comes from
    // the single Adds below.
    appended.Init(c.held < c.n ? c.held : c.n);
    QNT3DTransformation const identity;
    while (appended.Count() < c.n) ASSERT_EQ(appended.Add(identity), 1);
    EXPECT_EQ(initialised.Count(), c.n);
    EXPECT_EQ(initialised.Find(absent), appended.Find(absent)) << c.room << " " << c.held << " " << c.n;
    EXPECT_EQ(initialised == appended, 1);
    for (unsigned int i = 0; i < c.n; ++i) EXPECT_EQ(initialised[i].getName(), appended[i].getName()) << i;
  }
}

}  // namespace
