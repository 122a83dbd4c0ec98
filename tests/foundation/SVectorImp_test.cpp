/*
 * Checks a vector that keeps its elements in ascending priority, with priority 0 sorted last. Each
 * element has an id beside its priority, so tests can tell elements of equal priority apart and
 * see their stored order. Searches report a miss as capacity + 1, and the helper capacityOf relies
 * on this to learn the capacity. The tests build vectors through Add, then cover searches, growth,
 * failed growth, positions, iteration and copies.
 */
#include "foundation/SVectorImp.h"

#include "ContainerTestTypes.h"

#include <gtest/gtest.h>

#include <vector>

using containertest::Priority;

// Every operation compiles for the test element type, also those no test calls.
template class SVectorImp<Priority>;

namespace {

using containertest::FailingAllocations;

typedef SVectorImp<Priority> Sorted;

// No test stores an element with id -1, so the search misses and returns capacity + 1. A stored
// element equal to this one would make the result wrong.
unsigned int capacityOf(Sorted const& v) { return v.Find(Priority(-1, 1)) - 1; }

std::vector<int> idsOf(Sorted const& v) {
  std::vector<int> out;
  for (unsigned int i = 0; i < v.Count(); ++i) out.push_back(v[i].id);
  return out;
}

std::vector<unsigned int> prioritiesOf(Sorted const& v) {
  std::vector<unsigned int> out;
  for (unsigned int i = 0; i < v.Count(); ++i) out.push_back(v[i].priority);
  return out;
}

// Elements with the given priorities, ids 1, 2, ... in the order given.
Sorted sortedOf(std::vector<unsigned int> const& priorities) {
  Sorted v;
  int id = 0;
  for (unsigned int p : priorities) EXPECT_EQ(v.Add(Priority(++id, p)), 1);
  return v;
}

TEST(SVectorImp, AddKeepsAscendingOrder) {
  struct Case {
    char const* name;
    std::vector<unsigned int> added;
    std::vector<int> ids;  // stored order
  };
  // Ids follow the order of adding. Priorities 3, 1, 2 get ids 1, 2, 3, and sorting by priority
  // stores them as 2, 3, 1. In the second case the priorities 1, 5, 9 come first as ids 3, 2, 5,
  // then the two zeros as ids 1 and 4.
  const Case cases[] = {
      {"3, 1, 2", {3, 1, 2}, {2, 3, 1}},
      {"priority 0 after every non-zero one", {0, 5, 1, 0, 9}, {3, 2, 5, 1, 4}},
      {"equal priorities in the order of their Add", {2, 1, 2, 1, 2}, {2, 4, 1, 3, 5}},
      {"already ascending", {1, 2, 3, 4}, {1, 2, 3, 4}},
      {"descending", {4, 3, 2, 1}, {4, 3, 2, 1}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Sorted v = sortedOf(c.added);
    EXPECT_EQ(idsOf(v), c.ids);
    EXPECT_EQ(v.Count(), c.added.size());
  }
}

TEST(SVectorImp, GrowsLikeADefaultValueVector) {
  Sorted v;
  EXPECT_EQ(v.Good(), 1);
  EXPECT_EQ(v.GetDelta(), 0u);
  // With a delta of 0 a full vector doubles: the third element finds capacity 2 used up and gets
  // 4, the fifth gets 8 and the ninth 16.
  const unsigned int capacities[] = {1, 2, 4, 4, 8, 8, 8, 8, 16};
  int id = 0;
  for (unsigned int expected : capacities) {
    ++id;
    // Priorities run from 9 down to 1, so each new element goes to the front and the stored ones
    // have to move up.
    v.Add(Priority(id, 10u - static_cast<unsigned int>(id)));
    EXPECT_EQ(capacityOf(v), expected) << "after " << id << " elements";
  }
  EXPECT_EQ(prioritiesOf(v), (std::vector<unsigned int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(SVectorImp, AnEmptyVectorFindsNothing) {
  Sorted v;
  Priority const p(1, 4);
  // The capacity is still 0, so a miss is 1, which is not a valid index here.
  EXPECT_EQ(v.Find(p), 1u);
  EXPECT_EQ(v.ClusteredFind(p), 1u);
  EXPECT_EQ(v.FindLowerBound(p, 0), 1u);
  EXPECT_EQ(v.FindUpperBound(p, 1), 1u);
  EXPECT_EQ(v.Detach(p), 0);
  EXPECT_EQ(v.IsEmpty(), 1);
  EXPECT_EQ(v.AddUnique(p), 1);
  EXPECT_EQ(idsOf(v), (std::vector<int>{1}));
  // Flush drops the element but keeps the capacity of 1, so a miss is now 2.
  v.Flush();
  EXPECT_EQ(v.FindLowerBound(p, 0), 2u) << "capacity + 1 after Flush too";
}

TEST(SVectorImp, BoundsOfAnAbsentElement) {
  struct Case {
    unsigned int priority;
    unsigned int lower, upper;
  };
  unsigned int const none = 5;  // capacity 4 + 1
  // Priorities 2, 4, 6 at indices 0 to 2; priority 0 counts as greater than all.
  const Case cases[] = {
      {5, 1, 2}, {1, none, 0}, {7, 2, none}, {0, 2, none}, {3, 0, 1}, {4, 0, 1}, {6, 2, 2}, {2, 0, 0},
  };
  Sorted v = sortedOf({2, 4, 6});
  ASSERT_EQ(capacityOf(v), 4u);
  for (Case const& c : cases) {
    SCOPED_TRACE(c.priority);
    // Id 99 is not stored, so even for priorities 2, 4 and 6 Find misses, while the bounds go by
    // priority alone.
    Priority const searched(99, c.priority);
    EXPECT_EQ(v.FindLowerBound(searched, 0), c.lower);
    EXPECT_EQ(v.FindUpperBound(searched, 0), c.upper);
    EXPECT_EQ(v.FindLowerBound(searched, 1), c.lower);
    EXPECT_EQ(v.Find(searched), none) << "no element is this one";
  }
}

TEST(SVectorImp, FindReachesStoredElements) {
  Sorted v = sortedOf({2, 4, 6, 8, 10, 12, 14});
  for (unsigned int i = 0; i < v.Count(); ++i) {
    Priority const stored = v[i];
    EXPECT_EQ(v.Find(stored), i);
    EXPECT_EQ(v.ClusteredFind(stored), i);
    EXPECT_EQ(v.FindLowerBound(stored, 0), i);
    EXPECT_EQ(v.FindUpperBound(stored, 0), i);
  }
}

TEST(SVectorImp, AddUniqueStoresAnElementOnce) {
  Sorted v = sortedOf({2, 4, 6, 8});  // ids 1 to 4
  Priority const stored = v[1];
  // The result is 1 whether the element was inserted or already there, so only the count tells the
  // two apart.
  EXPECT_EQ(v.AddUnique(stored), 1);
  EXPECT_EQ(v.Count(), 4u) << "found: nothing inserted";
  EXPECT_EQ(v.AddUnique(Priority(5, 5)), 1);
  EXPECT_EQ(v.AddUnique(Priority(6, 1)), 1);
  EXPECT_EQ(v.AddUnique(Priority(7, 9)), 1);
  EXPECT_EQ(prioritiesOf(v), (std::vector<unsigned int>{1, 2, 4, 5, 6, 8, 9}));
  EXPECT_EQ(idsOf(v), (std::vector<int>{6, 1, 2, 5, 3, 4, 7}));
}

TEST(SVectorImp, AddOfAStoredElementMakesACluster) {
  Sorted v = sortedOf({2, 4, 6, 8});
  Priority const second = v[1];
  // The copy goes behind its equal, so indices 1 and 2 now hold the same element.
  ASSERT_EQ(v.Add(second), 1);
  EXPECT_EQ(idsOf(v), (std::vector<int>{1, 2, 2, 3, 4}));
  EXPECT_EQ(v.Find(second), 2u) << "the halving reaches the second copy";
  EXPECT_EQ(v.ClusteredFind(second), 1u) << "moved back to the first copy";
  EXPECT_EQ(v.FindLowerBound(second, 0), 2u);
  // A second argument of 1 asks for the first element of an equal run; with 0 the search may stop
  // at another copy.
  EXPECT_EQ(v.FindLowerBound(second, 1), 1u);
  EXPECT_EQ(v.FindUpperBound(second, 1), 1u);
  // Only one of the two copies is removed.
  EXPECT_EQ(v.Detach(second), 1);
  EXPECT_EQ(idsOf(v), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(v.Detach(Priority(9, 4)), 0) << "same priority, another element";
  EXPECT_EQ(v.Count(), 4u);
}

TEST(SVectorImp, ClusteredBoundsMoveToTheFirstOfTheRun) {
  Sorted v;
  Priority const a(1, 3);
  // The four copies fill indices 0 to 3 and priority 5 follows at 4. The plain lower bound of 4 is
  // therefore index 3, and the clustered one walks back to 0.
  for (int k = 0; k < 4; ++k) v.Add(a);
  v.Add(Priority(2, 5));
  EXPECT_EQ(v.FindLowerBound(Priority(9, 4), 0), 3u);
  EXPECT_EQ(v.FindLowerBound(Priority(9, 4), 1), 0u);
  EXPECT_EQ(v.FindUpperBound(Priority(9, 2), 1), 0u);
  EXPECT_EQ(v.ClusteredFind(a), 0u);
}

TEST(SVectorImp, FailedGrowthLeavesTheVectorAsItWas) {
  Sorted v = sortedOf({1, 3});  // full: capacity 2
  int added, unique;
  {
    // Failure is limited to the two insertions, because idsOf below needs memory for its own
    // vector.
    FailingAllocations failing;
    added = v.Add(Priority(7, 2));
    unique = v.AddUnique(Priority(8, 2));
  }
  EXPECT_EQ(added, 0);
  EXPECT_EQ(unique, 0);
  EXPECT_EQ(idsOf(v), (std::vector<int>{1, 2}));
  EXPECT_EQ(capacityOf(v), 2u);
  // The same Add succeeds once memory is available and puts priority 2 between 1 and 3.
  EXPECT_EQ(v.Add(Priority(7, 2)), 1);
  EXPECT_EQ(idsOf(v), (std::vector<int>{1, 7, 2}));
}

TEST(SVectorImp, AddAtAndDetachAtAreThoseOfTheValueVectors) {
  Sorted v = sortedOf({1, 2, 3});
  EXPECT_EQ(v.AddAt(Priority(9, 9), 0), 1) << "inserts where told, order or not";
  EXPECT_EQ(idsOf(v), (std::vector<int>{9, 1, 2, 3}));
  // Index 6 is past the count of 4, so the vector is extended to 7 elements, with indices 4 and 5
  // filling the gap.
  EXPECT_EQ(v.AddAt(Priority(8, 8), 6), 1);
  EXPECT_EQ(v.Count(), 7u);
  EXPECT_EQ(v[6].id, 8);
  EXPECT_EQ(v.DetachAt(0, 1), 1);
  // Six elements are left at this point. The count of 100 is cut to what follows index 3, which
  // removes both fillers and id 8.
  EXPECT_EQ(v.DetachAt(3, 100), 1);
  EXPECT_EQ(idsOf(v), (std::vector<int>{1, 2, 3}));
  // An index at or past the capacity is refused, while one merely past the count is accepted and
  // removes nothing.
  EXPECT_EQ(v.DetachAt(capacityOf(v), 1), 0);
  EXPECT_EQ(v.DetachAt(5, 1), 1) << "between the count and the capacity: no change";
  EXPECT_EQ(v.Count(), 3u);
}

TEST(SVectorImp, AddOfItsOwnElementSurvivesGrowth) {
  Sorted v = sortedOf({1, 2});  // full
  // The argument refers into the array that growth replaces, so its value must be taken before the
  // old array goes.
  ASSERT_EQ(v.Add(v[0]), 1);
  EXPECT_EQ(idsOf(v), (std::vector<int>{1, 1, 2}));
  // This time there is room, with three elements in a capacity of 4, so the insertion happens
  // without growth.
  ASSERT_EQ(v.Add(v[2]), 1);
  EXPECT_EQ(idsOf(v), (std::vector<int>{1, 1, 2, 2}));
}

int hasPriority(Priority const& p, void* data) { return p.priority == *static_cast<unsigned int*>(data); }
// Changes the id only; changing a priority in place could break the sorted order.
void bump(Priority& p, void*) { p.id += 100; }

TEST(SVectorImp, Iteration) {
  Sorted v = sortedOf({2, 1, 2, 3});  // ids 2, 1, 3, 4
  unsigned int two = 2;
  EXPECT_EQ(v.FirstThat(hasPriority, &two), &v[1]);
  EXPECT_EQ(v.LastThat(hasPriority, &two), &v[2]);
  // The range includes its first index and excludes its last: 2 to 4 starts at the second match,
  // and 0 to 2 ends before it.
  EXPECT_EQ(v.FirstThat(hasPriority, &two, 2, 4), &v[2]);
  EXPECT_EQ(v.LastThat(hasPriority, &two, 0, 2), &v[1]);
  unsigned int five = 5;
  EXPECT_EQ(v.FirstThat(hasPriority, &five), nullptr);
  // Touches indices 1 and 2 only, so ids 1 and 3 become 101 and 103; the full pass below adds 100
  // to all four.
  v.ForEach(bump, nullptr, 1, 3);
  EXPECT_EQ(idsOf(v), (std::vector<int>{2, 101, 103, 4}));
  v.ForEach(bump, nullptr);
  EXPECT_EQ(idsOf(v), (std::vector<int>{102, 201, 203, 104}));
}

TEST(SVectorImp, CopyAssignmentAndEquality) {
  Sorted v = sortedOf({3, 1, 2});
  Sorted copy(v);
  EXPECT_EQ(copy == v, 1);
  // The new element goes behind the stored one of priority 2, giving ids 2, 3, 9, 1. The original
  // keeps its three elements, so the copy has its own storage.
  copy.Add(Priority(9, 2));
  EXPECT_EQ(copy == v, 0);
  EXPECT_EQ(v.Count(), 3u);
  Sorted assigned;
  assigned = copy;
  EXPECT_EQ(assigned == copy, 1);
  EXPECT_EQ(idsOf(assigned), (std::vector<int>{2, 3, 9, 1}));
  Sorted other = sortedOf({3, 1, 2});
  EXPECT_EQ(other == v, 1) << "pairwise by operator==";
  Sorted& alias = assigned;
  // Assigning a vector to itself must not release the elements before they are read.
  assigned = alias;
  EXPECT_EQ(assigned.Count(), 4u);
}

}  // namespace
