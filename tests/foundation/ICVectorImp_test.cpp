/*
 * Exercises a growable vector of pointers through its count, its capacity and the slots between
 * them, which can be written directly. Most tests fill a vector with heap shapes, apply one
 * operation, then compare the slot contents and the number of shapes deleted. The vector leaves
 * its objects alone on destruction, so tests end with Flush(1) or delete the shapes themselves. A
 * process-wide counter of live circles, read against a baseline taken before each test, shows what
 * was released.
 */
#include "foundation/ICVectorImp.h"
#include "foundation/ICVectorImp_CVectorImp_int.h"

#include "ContainerTestTypes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using containertest::Circle;
using containertest::FailingAllocations;
using containertest::Shape;

typedef ICVectorImp<Shape> Shapes;

// Ids of the slots 0 to `upto` - 1, with -1 for a null slot.
std::vector<int> slotsOf(Shapes const& v, unsigned int upto) {
  std::vector<int> out;
  for (unsigned int i = 0; i < upto; ++i) out.push_back(v[i] != nullptr ? v[i]->id() : -1);
  return out;
}

// Owns what the test creates, so that every object is released whatever the vector did; the
// live-instance counter shows what the vector deleted itself.
class ICVectorImpTest : public ::testing::Test {
protected:
  // The counter is shared by the whole process, so each test measures against its own starting
  // value.
  void SetUp() override { aliveBefore_ = Circle::alive; }

  // Makes circles, not plain shapes, so that a deletion is counted only when the derived
  // destructor runs through the base pointer.
  Shape* make(int id) { return new Circle(id); }
  // Created minus still alive: with 5 created and 2 more alive than at the start, 3 were deleted.
  // Objects the test deletes itself count as well, and created must include every circle made so
  // far.
  int deletedSinceCreated(int created) const { return created - (Circle::alive - aliveBefore_); }

  // Adds shapes with the given ids and answers how many were created.
  int fill(Shapes& v, std::vector<int> const& ids) {
    for (int id : ids) EXPECT_EQ(v.Add(make(id)), 1);
    return static_cast<int>(ids.size());
  }

  int aliveBefore_ = 0;
};

TEST_F(ICVectorImpTest, ConstructionGivesExactlyNNullSlots) {
  // The first argument is the number of slots, the second the step by which the capacity grows.
  Shapes v(3, 7);
  EXPECT_EQ(v.Good(), 1);
  EXPECT_EQ(v.Limit(), 3u);
  EXPECT_EQ(v.Count(), 0u);
  EXPECT_EQ(v.Top(), 0u);
  EXPECT_EQ(v.IsEmpty(), 1);
  EXPECT_EQ(v.GetDelta(), 7u);
  EXPECT_EQ(slotsOf(v, 3), (std::vector<int>{-1, -1, -1}));
}

TEST_F(ICVectorImpTest, CapacityAfterEachAdd) {
  struct Case {
    char const* name;
    unsigned int n, d;
    std::vector<unsigned int> limits;  // after the first, second, ... Add
  };
  // Growth happens only when an Add finds no free slot. With two slots and step 3, the third Add
  // goes from 2 to 5 and the sixth from 5 to 8.
  const Case cases[] = {
      {"no slots, step 100", 0, 100, {100, 100, 100}},
      {"two slots, step 3", 2, 3, {2, 2, 5, 5, 5, 8}},
      {"step 1", 1, 1, {1, 2, 3, 4}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Shapes v(c.n, c.d);
    for (unsigned int k = 0; k < c.limits.size(); ++k) {
      ASSERT_EQ(v.Add(make(static_cast<int>(k))), 1);
      EXPECT_EQ(v.Limit(), c.limits[k]) << "after add " << k + 1;
      EXPECT_EQ(v.Count(), k + 1);
    }
    for (unsigned int i = v.Count(); i < v.Limit(); ++i) EXPECT_EQ(v[i], nullptr) << "fresh slot " << i;
    // Needed before the vector goes out of scope, because its destructor would leave the shapes
    // alive and upset the final count.
    v.Flush(1);
  }
  EXPECT_EQ(Circle::alive, aliveBefore_);
}

// With a step of 0 an insertion into a full vector is refused at any index, and so is an explicit
// Resize. The refused shape still belongs to the caller, which is why the test deletes it.
TEST_F(ICVectorImpTest, StepZeroFixesTheCapacity) {
  Shapes v(3, 0);
  int const created = fill(v, {1, 2, 3});
  Shape* extra = make(4);
  EXPECT_EQ(v.Add(extra), 0);
  EXPECT_EQ(v.AddAt(extra, 0), 0);
  EXPECT_EQ(v.AddAt(extra, 5), 0);
  EXPECT_EQ(v.Count(), 3u);
  EXPECT_EQ(v.Limit(), 3u);
  EXPECT_EQ(slotsOf(v, 3), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(v.Resize(10), 0);
  delete extra;
  v.Flush(1);
  EXPECT_EQ(deletedSinceCreated(created), created);
}

TEST_F(ICVectorImpTest, AddStepsOverSlotsWrittenAtTheCount) {
  Shapes v(10, 10);
  int created = fill(v, {1});
  v[1] = make(2);
  v[2] = make(3);
  created += 2;
  EXPECT_EQ(v.Count(), 1u) << "a direct write does not count";
  // The count is 1, but slots 1 and 2 are taken, so the new shape lands in slot 3 and the count
  // jumps to 4, taking in the two direct writes.
  EXPECT_EQ(v.Add(make(4)), 1);
  ++created;
  EXPECT_EQ(v.Count(), 4u);
  EXPECT_EQ(slotsOf(v, 5), (std::vector<int>{1, 2, 3, 4, -1}));
  v.Flush(1);
  EXPECT_EQ(deletedSinceCreated(created), created);
}

// Inserting below the count shifts the later shapes up by one. Inserting beyond it moves nothing,
// and the skipped slots stay null but are counted.
TEST_F(ICVectorImpTest, AddAt) {
  struct Case {
    char const* name;
    unsigned int at;
    unsigned int limit;
    std::vector<int> slots;  // the first seven slots after inserting id 9
  };
  // Three shapes 1, 2, 3 in a vector of four slots growing by 3.
  const Case cases[] = {
      {"front", 0, 4, {9, 1, 2, 3, -1, -1, -1}},
      {"middle", 2, 4, {1, 2, 9, 3, -1, -1, -1}},
      {"at the count", 3, 4, {1, 2, 3, 9, -1, -1, -1}},
      {"beyond the count leaves null slots", 5, 7, {1, 2, 3, -1, -1, 9, -1}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Shapes v(4, 3);
    int const created = fill(v, {1, 2, 3}) + 1;
    ASSERT_EQ(v.AddAt(make(9), c.at), 1);
    EXPECT_EQ(v.Limit(), c.limit);
    // Below the old count of 3 one slot is added, giving 4; from there on the new shape is the
    // last one counted, so index 5 gives 6.
    EXPECT_EQ(v.Count(), c.at < 3 ? 4u : c.at + 1);
    // Only as many slots as the capacity may be read, so the expected list is cut to the same
    // length.
    EXPECT_EQ(slotsOf(v, c.limit), std::vector<int>(c.slots.begin(), c.slots.begin() + c.limit));
    v.Flush(1);
    EXPECT_EQ(deletedSinceCreated(created), created);
  }
  Shapes full(2, 5);
  int const created = fill(full, {1, 2}) + 1;
  ASSERT_EQ(full.AddAt(make(9), 1), 1);
  EXPECT_EQ(full.Limit(), 7u) << "a full vector grows by the step first";
  EXPECT_EQ(slotsOf(full, 4), (std::vector<int>{1, 9, 2, -1}));
  full.Flush(1);
  EXPECT_EQ(deletedSinceCreated(created), created);
}

TEST_F(ICVectorImpTest, FindComparesObjectsAndSkipsNullSlots) {
  Shapes v(6, 6);
  int created = fill(v, {1, 2, 3});
  v.AddAt(nullptr, 1);
  v.AddAt(nullptr, 3);  // slots: 1, null, 2, null, 3
  // A plain Shape on the stack does not touch the circle counter, so it cannot disturb the
  // deletion check below.
  Shape twin(3);
  int const before = Shape::comparisons;
  // Slot 4 holds the match. A failed search answers the capacity plus one, here 7, which can never
  // be a valid index.
  EXPECT_EQ(v.Find(&twin), 4u) << "an equal object, not the same one";
  EXPECT_EQ(Shape::comparisons - before, 3) << "the equality is never called for a null slot";
  EXPECT_EQ(v.FindPtr(&twin), 7u) << "addresses only";
  EXPECT_EQ(v.FindPtr(v[2]), 2u);
  EXPECT_EQ(v.FindPtr(nullptr), 7u) << "null slots are never found";
  EXPECT_EQ(v.Find(nullptr), 7u);
  Shape stranger(8);
  EXPECT_EQ(v.Find(&stranger), 7u);
  v.Flush(1);
  EXPECT_EQ(deletedSinceCreated(created), created);
}

TEST_F(ICVectorImpTest, SearchesStopAtTheCount) {
  Shapes v(4, 4);
  int const created = fill(v, {1});
  // Slot 2 is written while the count stays 1, so both searches miss it and answer 4 + 1. Flush
  // still reaches it, hence the extra one in the last check.
  v[2] = make(2);
  EXPECT_EQ(v.FindPtr(v[2]), 5u);
  EXPECT_EQ(v.Find(v[2]), 5u);
  v.Flush(1);
  EXPECT_EQ(deletedSinceCreated(created + 1), created + 1);
}

// Removing n slots from i closes the gap by shifting the later shapes down and lowers the count by
// n. The flag decides whether the removed objects are deleted or handed back to the caller.
TEST_F(ICVectorImpTest, DetachAtBelowTheCount) {
  struct Case {
    char const* name;
    unsigned int i, n;
    int del;
    int deleted;
    std::vector<int> slots;  // the first six slots afterwards
  };
  // Shapes 1 to 5 in a vector of eight slots.
  const Case cases[] = {
      {"one, deleted", 1, 1, 1, 1, {1, 3, 4, 5, -1, -1}},
      {"one, kept", 1, 1, 0, 0, {1, 3, 4, 5, -1, -1}},
      {"first two, deleted", 0, 2, 1, 2, {3, 4, 5, -1, -1, -1}},
      {"last, deleted", 4, 1, 1, 1, {1, 2, 3, 4, -1, -1}},
      {"none", 2, 0, 1, 0, {1, 2, 3, 4, 5, -1}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Shapes v(8, 8);
    int const created = fill(v, {1, 2, 3, 4, 5});
    std::vector<Shape*> kept;
    // Taken before the removal, since afterwards these slots hold other shapes or null.
    for (unsigned int j = c.i; j < c.i + c.n; ++j) kept.push_back(v[j]);
    EXPECT_EQ(v.DetachAt(c.i, c.n, c.del), 1);
    EXPECT_EQ(v.Count(), 5u - c.n);
    EXPECT_EQ(slotsOf(v, 6), c.slots);
    EXPECT_EQ(deletedSinceCreated(created), c.deleted);
    if (!c.del)
      for (Shape* s : kept) delete s;
    v.Flush(1);
    EXPECT_EQ(deletedSinceCreated(created), created);
  }
}

// Slots past the count are outside the ordered part: removing them only nulls them, with no shift
// and no change of the count.
TEST_F(ICVectorImpTest, DetachAtBetweenTheCountAndTheCapacity) {
  Shapes v(6, 6);
  // The 2 stands for shapes 3 and 4, which are created by the direct writes below.
  int const created = fill(v, {1, 2}) + 2;
  v[3] = make(3);
  v[4] = make(4);
  EXPECT_EQ(v.DetachAt(3, 2, 1), 1);
  EXPECT_EQ(v.Count(), 2u);
  EXPECT_EQ(slotsOf(v, 6), (std::vector<int>{1, 2, -1, -1, -1, -1}));
  EXPECT_EQ(deletedSinceCreated(created), 2);
  // Without the flag the slots are nulled but the objects stay.
  Shape* loose = make(5);
  v[5] = loose;
  // A length of 100 from slot 5 runs past the six slots and is cut at the capacity.
  EXPECT_EQ(v.DetachAt(5, 100, 0), 1);
  EXPECT_EQ(v[5], nullptr);
  // Shapes 1 and 2 and the loose one are still alive.
  EXPECT_EQ(Circle::alive - aliveBefore_, 3);
  delete loose;
  v.Flush(1);
  EXPECT_EQ(deletedSinceCreated(created), created);
}

// A range that starts below the count and reaches beyond it: every object of the range that the
// removal deletes leaves its slot null, so that no later Flush or Add sees a deleted pointer.
TEST_F(ICVectorImpTest, DetachAtAcrossTheCountNullsEveryDeletedSlot) {
  Shapes v(8, 8);
  int created = fill(v, {1, 2, 3}) + 2;
  v[3] = make(4);
  v[5] = make(6);
  // The range covers slots 1 to 4, of which slot 4 is null, so three objects go. The 6 in slot 5
  // lies outside the range and does not move.
  EXPECT_EQ(v.DetachAt(1, 4, 1), 1) << "deletes 2, 3 and the 4 beyond the count";
  EXPECT_EQ(v.Count(), 1u);
  EXPECT_EQ(deletedSinceCreated(created), 3);
  EXPECT_EQ(slotsOf(v, 8), (std::vector<int>{1, -1, -1, -1, -1, 6, -1, -1}));
  created += fill(v, {7, 8, 9});
  EXPECT_EQ(v.Count(), 4u) << "Add never steps over the slot of a deleted object";
  EXPECT_EQ(slotsOf(v, 6), (std::vector<int>{1, 7, 8, 9, -1, 6}));
  v.Flush(1);  // would delete 4 a second time if its slot had kept it
  EXPECT_EQ(deletedSinceCreated(created), created);

  Shapes whole(4, 4);
  int const more = fill(whole, {1, 2}) + 1;
  whole[3] = make(4);
  EXPECT_EQ(whole.DetachAt(0, 4294967295u, 1), 1) << "a range as long as it gets";
  EXPECT_EQ(slotsOf(whole, 4), (std::vector<int>{-1, -1, -1, -1}));
  EXPECT_EQ(whole.Count(), 0u);
  // Both vectors feed the same counter, and v has already been flushed, so the totals are added.
  EXPECT_EQ(deletedSinceCreated(created + more), created + more);
}

// A start index at or past the capacity is an error that changes nothing, unlike one between the
// count and the capacity, which succeeds.
TEST_F(ICVectorImpTest, DetachAtTheCapacityIsRefused) {
  Shapes v(3, 3);
  int const created = fill(v, {1, 2, 3});
  EXPECT_EQ(v.DetachAt(3, 1, 1), 0);
  EXPECT_EQ(v.DetachAt(100, 1, 1), 0);
  EXPECT_EQ(deletedSinceCreated(created), 0);
  EXPECT_EQ(v.Count(), 3u);
  v.Flush(1);
}

TEST_F(ICVectorImpTest, DetachAndDetachPtr) {
  Shapes v(5, 5);
  int const created = fill(v, {1, 2, 3, 2});
  Shape twin(2);
  // Two shapes have id 2; the one in slot 1 goes and the other moves from slot 3 to slot 2.
  EXPECT_EQ(v.Detach(&twin, 1), 1) << "the first equal object";
  EXPECT_EQ(slotsOf(v, 4), (std::vector<int>{1, 3, 2, -1}));
  EXPECT_EQ(deletedSinceCreated(created), 1);
  EXPECT_EQ(v.DetachPtr(&twin, 1), 0) << "not this address";
  // The pointer is saved because a removal without the flag leaves the caller as the only holder
  // of the object.
  Shape* three = v[1];
  EXPECT_EQ(v.DetachPtr(three, 0), 1);
  EXPECT_EQ(slotsOf(v, 3), (std::vector<int>{1, 2, -1}));
  EXPECT_EQ(deletedSinceCreated(created), 1);
  delete three;
  Shape stranger(9);
  EXPECT_EQ(v.Detach(&stranger, 1), 0);
  EXPECT_EQ(v.Count(), 2u);
  v.Flush(1);
  EXPECT_EQ(deletedSinceCreated(created), created);
}

TEST_F(ICVectorImpTest, FlushWithTheFlagDeletesBeyondTheCountToo) {
  Shapes v(6, 6);
  int const created = fill(v, {1, 2}) + 1;
  v.AddAt(nullptr, 2);
  // Slot 5 is past every counted slot, so a flush that ended at the count would leave this shape
  // alive.
  v[5] = make(6);
  v.Flush(1);
  EXPECT_EQ(v.Count(), 0u);
  EXPECT_EQ(v.Limit(), 6u);
  EXPECT_EQ(slotsOf(v, 6), (std::vector<int>(6, -1)));
  EXPECT_EQ(deletedSinceCreated(created), created);
}

// The upper bound comes before the lower one and is exclusive: bounds 3 and 1 clear slots 1 and 2.
// Nothing is shifted, and the count drops to 0 even when shapes remain in slots outside the range.
TEST_F(ICVectorImpTest, FlushOfARange) {
  struct Case {
    char const* name;
    int del;
    unsigned int to, from;
    std::vector<int> slots;
  };
  // Shapes 1 to 4 in a vector of five slots.
  const Case cases[] = {
      {"middle, kept", 0, 3, 1, {1, -1, -1, 4, -1}},
      {"middle, deleted", 1, 3, 1, {1, -1, -1, 4, -1}},
      {"upper bound past the capacity", 1, 100, 2, {1, 2, -1, -1, -1}},
      {"empty range", 1, 2, 2, {1, 2, 3, 4, -1}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Shapes v(5, 5);
    int const created = fill(v, {1, 2, 3, 4});
    std::vector<Shape*> all;
    for (unsigned int i = 0; i < 4; ++i) all.push_back(v[i]);
    v.Flush(c.del, c.to, c.from);
    EXPECT_EQ(v.Count(), 0u) << "whatever the range";
    EXPECT_EQ(slotsOf(v, 5), c.slots);
    // Only slots 0 to 3 hold shapes, so the upper bound is cut to 4: the range from 2 to 100
    // deletes two.
    int const rangeSize = static_cast<int>((c.to < 4 ? c.to : 4) - c.from);
    EXPECT_EQ(deletedSinceCreated(created), c.del ? rangeSize : 0);
    // Releases what the flush left, either because the flag was off or because the slot was
    // outside the range.
    for (unsigned int i = 0; i < 4; ++i)
      if (!c.del || i < c.from || i >= c.to) delete all[i];
    EXPECT_EQ(deletedSinceCreated(created), created);
  }
}

// The start index comes first here, the reverse of Flush. Slots are nulled without releasing
// anything, so the test saves the pointers beforehand to delete the shapes later.
TEST_F(ICVectorImpTest, ZeroKeepsTheCountAndStopsAtTheCapacity) {
  Shapes v(4, 4);
  int const created = fill(v, {1, 2, 3, 4});
  std::vector<Shape*> all;
  for (unsigned int i = 0; i < 4; ++i) all.push_back(v[i]);
  v.Zero(2, 1000);
  EXPECT_EQ(v.Count(), 4u);
  EXPECT_EQ(slotsOf(v, 4), (std::vector<int>{1, 2, -1, -1}));
  v.Zero(0, 1);
  EXPECT_EQ(slotsOf(v, 4), (std::vector<int>{-1, 2, -1, -1}));
  EXPECT_EQ(deletedSinceCreated(created), 0) << "Zero deletes nothing";
  for (Shape* s : all) delete s;
}

TEST_F(ICVectorImpTest, TheDestructorLeavesTheObjects) {
  Shape* kept;
  {
    Shapes v(2, 2);
    kept = make(1);
    v.Add(kept);
  }
  EXPECT_EQ(Circle::alive - aliveBefore_, 1);
  delete kept;
}

TEST_F(ICVectorImpTest, DelObjDeletesThroughTheVirtualDestructor) {
  Shape* circle = make(1);
  // Called with a Shape reference to a circle, so the counter returns to its baseline only if the
  // destructor is dispatched virtually.
  Shapes::DelObj(*circle, nullptr);
  EXPECT_EQ(Circle::alive, aliveBefore_);  // and the circle's own array is released (no leak)
}

// Iteration callbacks: the data pointer carries a log of the visited ids.
struct Visit {
  std::vector<int> seen;
  int wanted;
};
void record(Shape& s, void* data) { static_cast<Visit*>(data)->seen.push_back(s.id()); }
int isWanted(Shape const& s, void* data) {
  Visit* visit = static_cast<Visit*>(data);
  // Logged before the test, so a search that stops at a match has that match as its last entry.
  visit->seen.push_back(s.id());
  return s.id() == visit->wanted;
}

TEST_F(ICVectorImpTest, IterationSkipsNullSlots) {
  Shapes v(8, 8);
  int const created = fill(v, {1, 7, 3, 7, 5});
  v.AddAt(nullptr, 2);  // 1, 7, null, 3, 7, 5
  Visit all;
  v.ForEach(record, &all);
  EXPECT_EQ(all.seen, (std::vector<int>{1, 7, 3, 7, 5}));
  Visit some;
  // Slots 1 to 3 are visited, the upper bound being exclusive; the null in slot 2 is never passed
  // to the callback.
  v.ForEach(record, &some, 1, 4);
  EXPECT_EQ(some.seen, (std::vector<int>{7, 3}));

  Visit first{{}, 7};
  EXPECT_EQ(v.FirstThat(isWanted, &first), v[1]) << "the stored pointer";
  EXPECT_EQ(first.seen, (std::vector<int>{1, 7}));
  Visit last{{}, 7};
  EXPECT_EQ(v.LastThat(isWanted, &last), v[4]);
  // The search runs forward over all slots and keeps the latest match; it does not scan backwards
  // from the end.
  EXPECT_EQ(last.seen, (std::vector<int>{1, 7, 3, 7, 5}));
  Visit rangedFirst{{}, 7};
  EXPECT_EQ(v.FirstThat(isWanted, &rangedFirst, 2, 6), v[4]);
  EXPECT_EQ(rangedFirst.seen, (std::vector<int>{3, 7}));
  Visit rangedLast{{}, 7};
  EXPECT_EQ(v.LastThat(isWanted, &rangedLast, 0, 3), v[1]);
  Visit missing{{}, 9};
  EXPECT_EQ(v.FirstThat(isWanted, &missing), nullptr);
  EXPECT_EQ(v.LastThat(isWanted, &missing), nullptr);
  // Each failed search visits all five shapes, and both write to the same log.
  EXPECT_EQ(missing.seen.size(), 10u);
  v.Flush(1);
  EXPECT_EQ(deletedSinceCreated(created), created);
}

// Passes over the whole capacity stop at the last slot ever written; a slot written through
// the index operator anywhere, before or after a growth, is still reached by every one of them.
TEST_F(ICVectorImpTest, WholeCapacityPassesReachEverySlotEverWritten) {
  Shapes v(1000, 1000);
  int created = fill(v, {1});
  v[700] = make(7);
  ++created;
  Visit all;
  // The explicit bound takes the pass past the count of 1 to the shape in slot 700.
  v.ForEach(record, &all, 0, v.Limit());
  EXPECT_EQ(all.seen, (std::vector<int>{1, 7}));
  Visit last{{}, 7};
  EXPECT_EQ(v.LastThat(isWanted, &last, 0, v.Limit()), v[700]);
  EXPECT_TRUE(v.Resize(1500));
  v[1400] = make(9);
  ++created;
  Visit grown{{}, 9};
  EXPECT_EQ(v.FirstThat(isWanted, &grown, 0, v.Limit()), v[1400]);
  EXPECT_EQ(grown.seen, (std::vector<int>{1, 7, 9}));
  // The range covers slots 600 to 799, all past the count, so shape 1 stays in place and the 9 in
  // slot 1400 is not touched.
  EXPECT_EQ(v.DetachAt(600, 200, 1), 1) << "deletes the object at 700, beyond the count";
  EXPECT_EQ(v[700], nullptr);
  EXPECT_EQ(deletedSinceCreated(created), 1);
  v.Flush(1);
  EXPECT_EQ(deletedSinceCreated(created), created);
  EXPECT_EQ(v[1400], nullptr);
}

// A failed growth must leave the vector as it was, so that the same Add succeeds once allocations
// work again. The answers are stored and checked after the scope, which keeps the failing period
// to the vector calls alone.
TEST_F(ICVectorImpTest, GrowthFailureAnswersZero) {
  Shapes v(2, 2);
  int const created = fill(v, {1, 2}) + 1;
  Shape* extra = make(3);
  int added, inserted;
  {
    FailingAllocations failing;
    added = v.Add(extra);
    inserted = v.AddAt(extra, 7);
  }
  EXPECT_EQ(added, 0);
  EXPECT_EQ(inserted, 0);
  EXPECT_EQ(v.Count(), 2u);
  EXPECT_EQ(v.Limit(), 2u);
  EXPECT_EQ(v.Add(extra), 1);
  // Back to normal growth: two slots plus the step of 2.
  EXPECT_EQ(v.Limit(), 4u);
  v.Flush(1);
  EXPECT_EQ(deletedSinceCreated(created), created);

  int good, addedWithoutSlots;
  unsigned int limit;
  Shape local(0);
  {
    FailingAllocations failing;
    // A constructor whose allocation fails does not throw; it leaves a vector with capacity 0 that
    // reports itself through Good and refuses Add.
    Shapes noSlots(5, 5);
    good = noSlots.Good();
    limit = noSlots.Limit();
    addedWithoutSlots = noSlots.Add(&local);
  }
  EXPECT_EQ(good, 0);
  EXPECT_EQ(limit, 0u) << "no slots: nothing is written through a null storage";
  EXPECT_EQ(addedWithoutSlots, 0);
}

// Internal calls go through the virtual interface, so a member may narrow what they see.
class NoGrowth : public Shapes {
public:
  using Shapes::Shapes;
  // Overrides the step of 2 given to the constructor, so a full vector refuses to grow.
  unsigned int GetDelta() const override { return 0; }
  // Hides all slots but the first from searches, so the shape in slot 1 is not found.
  unsigned int Top() const override { return 1; }
};

TEST_F(ICVectorImpTest, InternalCallsUseTheVirtualInterface) {
  NoGrowth v(2, 2);
  int const created = fill(v, {1, 2});
  Shape* extra = make(3);
  EXPECT_EQ(v.Add(extra), 0) << "Resize asks GetDelta";
  Shape twin(2);
  // The miss is still reported as the capacity plus one, 2 + 1, not as a value derived from Top.
  EXPECT_EQ(v.Find(&twin), 3u) << "Find scans below Top";
  delete extra;
  v.Flush(1);
  EXPECT_EQ(deletedSinceCreated(created), created);
}

TEST(ICVectorImp_CVectorImp_int, ListsOfIndexLists) {
  ICVectorImp_CVectorImp_int lists;
  EXPECT_EQ(lists.Limit(), 0u);
  EXPECT_EQ(lists.GetDelta(), 10u);
  for (int k = 0; k < 3; ++k) {
    CVectorImp_int* list = new CVectorImp_int(0, 10, 1);
    // The lists become {0}, {0, 1} and {0, 1, 2}, so the probe {0, 1} equals the second one only.
    for (int x = 0; x <= k; ++x) list->Add(x);
    lists.Add(list);
  }
  EXPECT_EQ(lists.Limit(), 10u);
  CVectorImp_int probe;
  probe.Add(0);
  probe.Add(1);
  EXPECT_EQ(lists.Find(&probe), 1u) << "element-wise equality of the lists";
  EXPECT_EQ(lists.FindPtr(&probe), 11u);
  EXPECT_EQ(lists.Detach(&probe, 1), 1);
  EXPECT_EQ(lists.Count(), 2u);
  // Removing list 1 moves {0, 1, 2} down to index 1, and its element 2 is the value 2.
  EXPECT_EQ((*lists[1])[2], 2);
  lists.Flush(1);  // the sanitizer build reports any list left behind
  EXPECT_EQ(lists.Count(), 0u);

  ICVectorImp_CVectorImp_int sized(0, 20);
  EXPECT_EQ(sized.Limit(), 0u);
  EXPECT_EQ(sized.GetDelta(), 20u);
}

}  // namespace
