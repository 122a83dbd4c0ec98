/*
 * Checks the growable vector through its public interface: growth, insertion, removal, search,
 * iteration, copying and failure. Its constructor takes a size n, a growth step d, where 0 means
 * doubling, and a flag for copying elements as bytes. Capacity has no accessor and is inferred
 * from a failed search, while element copies are counted through a static counter that tests read
 * before and after a step. Where a rule should hold for both ways of copying, the test loops over
 * the flag. Failed allocations are confined to an inner scope and checked after it.
 */
#include "foundation/CVectorImp.h"
#include "foundation/CVectorImp_QNTBool.h"
#include "foundation/CVectorImp_double.h"
#include "foundation/CVectorImp_int.h"

#include "ContainerTestTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using containertest::Counted;
using containertest::FailingAllocations;
using containertest::RawCounted;

// The capacity shows through a failed search: it answers the capacity + 1.
unsigned int capacityOf(CVectorImp_int const& v) { return v.Find(-12345) - 1; }

// Reads just the counted elements. Slots between the count and the capacity can be read too, but
// tests look at them separately.
std::vector<int> elementsOf(CVectorImp_int const& v) {
  std::vector<int> out;
  for (unsigned int i = 0; i < v.Count(); ++i) out.push_back(v[i]);
  return out;
}

// With the defaults the vector starts with one slot and steps by 10, so two to eleven values end
// in a capacity of 11. Tests that need a full vector pass n as one less than the number of values.
CVectorImp_int filled(std::vector<int> const& values, unsigned int n = 0, unsigned int d = 10, int raw = 1) {
  CVectorImp_int v(n, d, raw);
  for (int x : values) v.Add(x);
  return v;
}

TEST(CVectorImp, DefaultConstructedHasNoStorage) {
  CVectorImp_int v;
  EXPECT_EQ(v.Good(), 1);
  EXPECT_EQ(v.Count(), 0u);
  EXPECT_EQ(v.Top(), 0u);
  EXPECT_EQ(v.IsEmpty(), 1);
  EXPECT_EQ(v.GetDelta(), 0u);
  // No slots means capacity 0, so the failed search answers 1.
  EXPECT_EQ(v.Find(0), 1u);
  EXPECT_EQ(v.Detach(0), 0);
  EXPECT_EQ(v.DetachAt(0, 1), 0);
}

TEST(CVectorImp, CapacityAfterEachAppend) {
  // Each row lists the capacity after each append, which shows both when the vector grows and by
  // how much.
  struct Case {
    char const* name;
    unsigned int n, d;
    std::vector<unsigned int> capacities;  // after the first, second, ... Add
  };
  const Case cases[] = {
      {"doubling from nothing", 0, 0, {1, 2, 4, 4, 8, 8, 8, 8, 16}},
      {"doubling from n + 1", 2, 0, {3, 3, 3, 6, 6, 6, 12}},
      {"step 10 from one slot", 0, 10, {1, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 21, 21}},
      {"step 1", 1, 1, {2, 2, 3, 4, 5}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    CVectorImp_int v;
    // A row with n and d both 0 keeps the default-constructed vector, which starts with no slot at
    // all; the three-argument constructor would already give it one.
    if (c.n != 0 || c.d != 0) v = CVectorImp_int(c.n, c.d, 1);
    for (unsigned int k = 0; k < c.capacities.size(); ++k) {
      // Multiples of 3 are all different and never negative, so the search below has one right
      // index for each and the capacity probe cannot hit a stored value.
      ASSERT_EQ(v.Add(static_cast<int>(k) * 3), 1);
      EXPECT_EQ(capacityOf(v), c.capacities[k]) << "after append " << k + 1;
      EXPECT_EQ(v.Count(), k + 1);
    }
    for (unsigned int k = 0; k < c.capacities.size(); ++k) EXPECT_EQ(v.Find(static_cast<int>(k) * 3), k);
  }
}

TEST(CVectorImp, ConstructorAsksForOneSlotMore) {
  CVectorImp_int v(5, 100, 1);
  // n is the last index that fits rather than the number of slots: 5 gives slots 0 to 5.
  EXPECT_EQ(capacityOf(v), 6u);
  EXPECT_EQ(v.GetDelta(), 100u);
  EXPECT_EQ(v.Count(), 0u);
  EXPECT_EQ(v.IsEmpty(), 1);
}

TEST(CVectorImp, AddAtBeyondTheCapacityGrowsInOneStep) {
  struct Case {
    char const* name;
    unsigned int n, d;
    unsigned int at;
    unsigned int capacity;
  };
  // Stepping rounds the missing slots up to whole steps: index 23 needs 24 slots, 23 more than the
  // one present, so 30 are added and 31 result. Doubling repeats until the index fits: index 12
  // needs 13, so 3 goes through 6 and 12 to 24.
  const Case cases[] = {
      {"step growth raises the missing slots to the step", 0, 10, 20, 21},
      {"step growth, missing not a multiple", 0, 10, 23, 31},
      {"doubling from one slot", 0, 0, 5, 8},
      {"doubling from three slots", 2, 0, 12, 24},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    CVectorImp_int v(c.n, c.d, 1);
    ASSERT_EQ(v.AddAt(77, c.at), 1);
    EXPECT_EQ(capacityOf(v), c.capacity);
    // The count jumps to the index plus one, so the slots skipped over count as elements.
    EXPECT_EQ(v.Count(), c.at + 1);
    EXPECT_EQ(v[c.at], 77);
    // The gap is counted but was never written: fresh plain slots start at zero.
    for (unsigned int i = 0; i < c.at; ++i) EXPECT_EQ(v[i], 0) << "slot " << i;
  }
}

TEST(CVectorImp, AddAtOnAnEmptyVectorLeavesAGap) {
  CVectorImp_int v(10, 10, 1);
  ASSERT_EQ(capacityOf(v), 11u);
  EXPECT_EQ(v.AddAt(4, 5), 1);
  // Index 5 fits in the 11 slots, so nothing grows, yet five unwritten elements now precede the 4.
  EXPECT_EQ(v.Count(), 6u);
  EXPECT_EQ(v[5], 4);
  EXPECT_EQ(capacityOf(v), 11u);
}

TEST(CVectorImp, AddAtInsideShiftsTheLaterElementsUp) {
  // Elements are shifted by assignment or as bytes depending on the flag, and both must give the
  // same order.
  for (int raw : {0, 1}) {
    SCOPED_TRACE(raw);
    CVectorImp_int v = filled({1, 2, 3}, 2, 10, raw);  // full: capacity 3
    ASSERT_EQ(capacityOf(v), 3u);
    EXPECT_EQ(v.AddAt(9, 1), 1);
    EXPECT_EQ(elementsOf(v), (std::vector<int>{1, 9, 2, 3}));
    EXPECT_EQ(capacityOf(v), 13u) << "a full vector grows by the step first";
    EXPECT_EQ(v.AddAt(8, 0), 1);
    // Index 5 equals the count at this point, so this is an append and nothing moves.
    EXPECT_EQ(v.AddAt(7, 5), 1);
    EXPECT_EQ(elementsOf(v), (std::vector<int>{8, 1, 9, 2, 3, 7}));
  }
}

TEST(CVectorImp, AddAtJustBeyondTheCountAppendsWithoutGap) {
  CVectorImp_int v = filled({1, 2});
  EXPECT_EQ(v.AddAt(3, 2), 1);
  EXPECT_EQ(elementsOf(v), (std::vector<int>{1, 2, 3}));
}

// Whether an index is refused depends on the capacity, not the count: with 4 elements in 11 slots,
// indexes 4 to 10 report success and change nothing, while 11 reports 0. A result of 1 therefore
// does not prove that something was removed.
TEST(CVectorImp, DetachAt) {
  struct Case {
    char const* name;
    unsigned int i, n;
    int result;
    std::vector<int> after;
  };
  // Four elements in a vector of capacity 11.
  const Case cases[] = {
      {"first element", 0, 1, 1, {2, 3, 4}},
      {"middle pair", 1, 2, 1, {1, 4}},
      {"last element", 3, 1, 1, {1, 2, 3}},
      {"range beyond the count stops at the count", 2, 100, 1, {1, 2}},
      {"huge range from 0 empties", 0, 4294967295u, 1, {}},
      {"zero elements", 1, 0, 1, {1, 2, 3, 4}},
      {"at the count: no change", 4, 1, 1, {1, 2, 3, 4}},
      {"between count and capacity: no change", 10, 3, 1, {1, 2, 3, 4}},
      {"at the capacity: refused", 11, 1, 0, {1, 2, 3, 4}},
      {"far beyond: refused", 1000, 1, 0, {1, 2, 3, 4}},
  };
  for (int raw : {0, 1}) {
    for (Case const& c : cases) {
      SCOPED_TRACE(c.name);
      // n = 10 gives the 11 slots the table relies on, and removal must not shrink them.
      CVectorImp_int v = filled({1, 2, 3, 4}, 10, 10, raw);
      EXPECT_EQ(v.DetachAt(c.i, c.n), c.result);
      EXPECT_EQ(elementsOf(v), c.after);
      EXPECT_EQ(capacityOf(v), 11u);
    }
  }
}

TEST(CVectorImp, RemovedSlotsKeepStaleCopies) {
  CVectorImp_int v = filled({1, 2, 3, 4});
  ASSERT_EQ(v.DetachAt(1, 1), 1);
  EXPECT_EQ(elementsOf(v), (std::vector<int>{1, 3, 4}));
  // Moving 3 and 4 down one place leaves the slots as 1, 3, 4, 4, and only the count hides the
  // last one.
  EXPECT_EQ(v[3], 4) << "the slot after the new count is not cleared";
}

TEST(CVectorImp, DetachRemovesTheFirstOccurrence) {
  CVectorImp_int v = filled({5, 6, 5, 7});
  EXPECT_EQ(v.Detach(5), 1);
  EXPECT_EQ(elementsOf(v), (std::vector<int>{6, 5, 7}));
  EXPECT_EQ(v.Detach(42), 0);
  EXPECT_EQ(elementsOf(v), (std::vector<int>{6, 5, 7}));
  // The later 5 was at index 2 and moved down to 1 when the first one went.
  EXPECT_EQ(v.Find(5), 1u);
  EXPECT_EQ(v.Find(42), capacityOf(v) + 1);
}

TEST(CVectorImp, FlushKeepsTheStorage) {
  CVectorImp_int v = filled({1, 2, 3});
  unsigned int const capacity = capacityOf(v);
  v.Flush();
  EXPECT_EQ(v.Count(), 0u);
  EXPECT_EQ(v.IsEmpty(), 1);
  EXPECT_EQ(capacityOf(v), capacity);
  // Flush resets just the count, so old values can be read until new ones overwrite them.
  EXPECT_EQ(v[1], 2) << "slot contents stay";
  EXPECT_EQ(v.Add(9), 1);
  EXPECT_EQ(v[0], 9);
  EXPECT_EQ(capacityOf(v), capacity);
}

TEST(CVectorImp, WritingASlotBeyondTheCountDoesNotCountIt) {
  // n = 5 gives six slots, so index 3 is within the storage though beyond the single counted
  // element.
  CVectorImp_int v = filled({1}, 5);
  v[3] = 8;
  EXPECT_EQ(v.Count(), 1u);
  // The search stops at the count, so it misses the 8 and answers 7.
  EXPECT_EQ(v.Find(8), capacityOf(v) + 1);
}

// Iteration callbacks: the data pointer carries a log of the visited values.
struct Visit {
  std::vector<int> seen;
  int wanted;
};
void record(int& x, void* data) { static_cast<Visit*>(data)->seen.push_back(x); }
void doubleIt(int& x, void*) { x *= 2; }
// Logs each value before testing it, so the log shows how far a search went and not just what it
// found.
int isWanted(int const& x, void* data) {
  Visit* visit = static_cast<Visit*>(data);
  visit->seen.push_back(x);
  return x == visit->wanted;
}

TEST(CVectorImp, ForEachVisitsTheRange) {
  CVectorImp_int v = filled({1, 2, 3, 4, 5});
  Visit all;
  v.ForEach(record, &all);
  EXPECT_EQ(all.seen, (std::vector<int>{1, 2, 3, 4, 5}));
  Visit some;
  // The end index is exclusive: 1 to 4 visits indexes 1, 2 and 3.
  v.ForEach(record, &some, 1, 4);
  EXPECT_EQ(some.seen, (std::vector<int>{2, 3, 4}));
  Visit none;
  v.ForEach(record, &none, 3, 3);
  EXPECT_TRUE(none.seen.empty());
  v.ForEach(doubleIt, nullptr, 0, 2);
  EXPECT_EQ(elementsOf(v), (std::vector<int>{2, 4, 3, 4, 5}));
}

TEST(CVectorImp, FirstThatStopsAndLastThatVisitsEverything) {
  // The 7 stands at indexes 0, 2 and 4, so first and last match differ. The vector is const, so
  // the searches have to work on one.
  CVectorImp_int const v = filled({7, 3, 7, 5, 7, 1});
  Visit first{{}, 7};
  EXPECT_EQ(v.FirstThat(isWanted, &first), &v[0]);
  EXPECT_EQ(first.seen, (std::vector<int>{7}));

  Visit last{{}, 7};
  EXPECT_EQ(v.LastThat(isWanted, &last), &v[4]);
  // The log runs from front to back, so LastThat remembers the latest match instead of starting at
  // the end, and its callback sees every element of the range.
  EXPECT_EQ(last.seen, (std::vector<int>{7, 3, 7, 5, 7, 1}));

  Visit ranged{{}, 7};
  EXPECT_EQ(v.FirstThat(isWanted, &ranged, 1, 4), &v[2]);
  // Index 1 holds 3 and index 2 holds 7, where the search stops before reaching index 3.
  EXPECT_EQ(ranged.seen, (std::vector<int>{3, 7}));
  Visit rangedLast{{}, 7};
  EXPECT_EQ(v.LastThat(isWanted, &rangedLast, 0, 3), &v[2]);
  EXPECT_EQ(rangedLast.seen, (std::vector<int>{7, 3, 7}));

  Visit missing{{}, 9};
  EXPECT_EQ(v.FirstThat(isWanted, &missing), nullptr);
  EXPECT_EQ(missing.seen.size(), 6u);
  EXPECT_EQ(v.LastThat(isWanted, &missing, 2, 4), nullptr);
}

TEST(CVectorImp, EqualityComparesElementsOnly) {
  CVectorImp_int stepped = filled({1, 2, 3}, 0, 10, 1);
  CVectorImp_int doubling;
  for (int x : {1, 2, 3}) doubling.Add(x);
  // The two differ in step, and in capacity with 11 slots against 4, and neither may count.
  EXPECT_EQ(stepped == doubling, 1);
  EXPECT_EQ(doubling == stepped, 1);
  doubling.Add(4);
  EXPECT_EQ(stepped == doubling, 0);
  doubling.DetachAt(3, 1);
  // After the removal both have three elements again, so this difference must come from comparing
  // values.
  doubling[2] = 30;
  EXPECT_EQ(stepped == doubling, 0);
  // A vector without storage equals one with 21 unused slots, as both have no elements.
  EXPECT_EQ(CVectorImp_int() == CVectorImp_int(20, 5, 0), 1);
}

TEST(CVectorImp, DoubleFindNeverFindsANaN) {
  CVectorImp_double v(3, 10, 1);
  double const nan = std::nan("");
  v.Add(1.5);
  v.Add(nan);
  v.Add(-0.0);
  // A NaN compares unequal to itself, so the search fails although one is stored; the capacity is
  // 4, hence 5.
  EXPECT_EQ(v.Find(nan), 5u) << "capacity + 1";
  EXPECT_EQ(v.Find(0.0), 2u) << "floating equality: -0 equals 0";
  EXPECT_EQ(v.Find(1.5), 0u);
  EXPECT_EQ(v.Detach(nan), 0);
  EXPECT_EQ(v.Count(), 3u);
  CVectorImp_double copy(v);
  // Equality compares values with ==, so one stored NaN makes even an exact copy unequal.
  EXPECT_EQ(copy == v, 0) << "a stored NaN equals nothing, not even its copy";
}

TEST(CVectorImp, BoolVectorHoldsBytes) {
  CVectorImp_QNTBool flags;
  flags.Add(1);
  flags.Add(0);
  flags.Add(255);
  EXPECT_EQ(flags.Count(), 3u);
  // 255 is stored as it is and not reduced to 1, so it can be told apart from the 1 before it.
  EXPECT_EQ(flags.Find(255), 2u);
  // Three appends doubled the capacity from 1 through 2 to 4, so a failed search answers 5.
  EXPECT_EQ(flags.Find(2), 5u);
  EXPECT_EQ(sizeof(flags[0]), 1u);
}

TEST(CVectorImp, CopyConstructorCopiesTheCountedElementsOnly) {
  CVectorImp_int source = filled({4, 5, 6}, 6, 3, 1);
  source[5] = 99;  // beyond the count: not copied
  CVectorImp_int copy(source);
  EXPECT_EQ(copy.Good(), 1);
  EXPECT_EQ(elementsOf(copy), (std::vector<int>{4, 5, 6}));
  // The copy takes over the source's 7 slots, not just room for its three elements.
  EXPECT_EQ(capacityOf(copy), 7u);
  EXPECT_EQ(copy.GetDelta(), 3u);
  // The copy's uncounted slot is a fresh zero, which shows that the 99 in the source was left
  // behind.
  EXPECT_EQ(copy[5], 0);
  copy.Add(7);
  EXPECT_EQ(source.Count(), 3u) << "the copy has storage of its own";
  // The step and the growth rule are carried over.
  for (int x = 0; x < 4; ++x) copy.Add(x);
  // With the 7 added above the copy holds four elements, and four more make eight. That is one
  // over 7 slots, so a single step of 3 gives 10.
  EXPECT_EQ(capacityOf(copy), 10u);

  CVectorImp_int empty;
  CVectorImp_int emptyCopy(empty);
  EXPECT_EQ(emptyCopy.Good(), 1);
  // Copying a vector without storage gives another one without storage that still counts as good.
  EXPECT_EQ(emptyCopy.Find(0), 1u);
  emptyCopy.Add(1);
  emptyCopy.Add(2);
  emptyCopy.Add(3);
  EXPECT_EQ(capacityOf(emptyCopy), 4u) << "doubling carried over";
}

TEST(CVectorImp, AssignmentReplacesEverything) {
  CVectorImp_int target = filled({1, 2, 3, 4, 5, 6}, 20, 1, 1);
  CVectorImp_int source = filled({8, 9}, 1, 0, 0);
  target = source;
  EXPECT_EQ(target.Good(), 1);
  EXPECT_EQ(elementsOf(target), (std::vector<int>{8, 9}));
  // The target's 21 slots give way to the source's 2, so assignment can shrink the storage.
  EXPECT_EQ(capacityOf(target), 2u);
  EXPECT_EQ(target.GetDelta(), 0u);
  target.Add(10);
  // The step of 0 came along: the third element doubles 2 to 4, where the target's former step of
  // 1 would have given 3.
  EXPECT_EQ(capacityOf(target), 4u) << "doubling carried over";

  CVectorImp_int& alias = target;
  // A self-assignment: the elements must survive, so the storage may not be dropped before they
  // are copied.
  target = alias;
  EXPECT_EQ(elementsOf(target), (std::vector<int>{8, 9, 10}));
}

// Element copies: by assignment one by one, or as bytes when the flag is set and the type allows.
TEST(CVectorImp, RawCopyFlagDecidesBetweenBytesAndAssignment) {
  struct Case {
    char const* name;
    int raw;
    bool bytes;  // whether the flag takes effect for the element type
  };
  const Case cases[] = {{"flag clear", 0, false}, {"flag set", 1, true}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    CVectorImp<RawCounted> v(3, 10, c.raw);  // capacity 4
    for (int x = 1; x <= 4; ++x) v.Add(RawCounted(x));

    // The counter is static and never reset, so only the difference across a step means anything.
    int before = Counted::assignments;
    CVectorImp<RawCounted> copy(v);
    EXPECT_EQ(Counted::assignments - before, c.bytes ? 0 : 4) << "copy";
    EXPECT_EQ(copy[3].value, 4);

    before = Counted::assignments;
    ASSERT_EQ(v.AddAt(RawCounted(9), 1), 1);  // grows 4 -> 14, then moves 3 up
    // Assigning one by one takes 4 to move into the larger storage, 3 to shift 2, 3 and 4 up, and
    // 1 for the new element, 8 in all. As bytes, just the new element is assigned.
    EXPECT_EQ(Counted::assignments - before, c.bytes ? 1 : 4 + 3 + 1) << "growth, shift, insert";
    EXPECT_EQ(v[0].value, 1);
    EXPECT_EQ(v[1].value, 9);
    EXPECT_EQ(v[4].value, 4);

    before = Counted::assignments;
    ASSERT_EQ(v.DetachAt(0, 2), 1);
    // Two of five elements go, so the remaining 2, 3 and 4 each move down once.
    EXPECT_EQ(Counted::assignments - before, c.bytes ? 0 : 3) << "removal";
    EXPECT_EQ(v[0].value, 2);
    EXPECT_EQ(v[2].value, 4);
  }
}

TEST(CVectorImp, RawCopyFlagIsIgnoredForTypesThatAreNotBytes) {
  CVectorImp<Counted> v(1, 10, 1);
  v.Add(Counted(1));
  v.Add(Counted(2));
  int const before = Counted::assignments;
  CVectorImp<Counted> copy(v);
  // The flag is 1, yet both elements are assigned, because the element type decides whether bytes
  // may be copied. Otherwise types that own memory would end up sharing it.
  EXPECT_EQ(Counted::assignments - before, 2);
}

TEST(CVectorImp, VectorsOfVectorsCopyElementByElement) {
  CVectorImp<CVectorImp_double> params(0, 0, 0);
  for (int object = 0; object < 5; ++object) {
    CVectorImp_double p(2, 10, 1);
    for (int k = 0; k <= object; ++k) p.Add(object + k * 0.5);
    ASSERT_EQ(params.Add(p), 1);
  }
  EXPECT_EQ(params.Count(), 5u);
  EXPECT_EQ(params[4].Count(), 5u);
  // Object 4 holds 4, 4.5, 5, 5.5 and 6, so growth of the outer vector has kept the inner ones
  // whole.
  EXPECT_EQ(params[4][4], 6.0);

  CVectorImp<CVectorImp_double> copy(params);
  copy[0][0] = -1.0;
  EXPECT_EQ(params[0][0], 0.0) << "deep copy through the element's assignment";
  EXPECT_EQ(copy == params, 0);
  copy[0][0] = 0.0;
  EXPECT_EQ(copy == params, 1);
  // Searching for a vector uses its own equality, so an equal element in another container is
  // found.
  EXPECT_EQ(copy.Find(params[2]), 2u);

  // Inserts a vector's own last element at its front. Eight slots hold the six elements, so
  // nothing grows, but the source moves from index 4 to 5 during the shift.
  ASSERT_EQ(params.AddAt(params[4], 0), 1);
  EXPECT_EQ(params[0] == params[5], 1);
  ASSERT_EQ(params.DetachAt(0, 2), 1);
  // Removing the inserted element and object 0 leaves object 1 in front.
  EXPECT_EQ(params[0] == copy[1], 1);
}

TEST(CVectorImp, AddOfItsOwnElementSurvivesGrowthAndShift) {
  CVectorImp_int v = filled({1, 2, 3}, 2, 10, 1);  // full
  // The vector is full, so the storage that holds the argument is replaced during the call; its
  // value must be secured before the old storage goes.
  ASSERT_EQ(v.Add(v[0]), 1);
  EXPECT_EQ(elementsOf(v), (std::vector<int>{1, 2, 3, 1}));
  // The argument stands at index 2, and the shift puts a 2 there. Inserting 3 is right only if the
  // value was taken before the elements moved.
  ASSERT_EQ(v.AddAt(v[2], 0), 1);
  EXPECT_EQ(elementsOf(v), (std::vector<int>{3, 1, 2, 3, 1}));
  CVectorImp<Counted> c(0, 0, 0);  // one slot
  c.Add(Counted(5));
  // The same hazard with a type copied by assignment: the single slot is taken, so this append
  // grows.
  ASSERT_EQ(c.Add(c[0]), 1);
  EXPECT_EQ(c[1].value, 5);
}

TEST(CVectorImp, GrowthFailureLeavesTheVectorUnchanged) {
  CVectorImp_int v = filled({1, 2, 3}, 2, 10, 1);  // full
  int added, insertedFar, insertedNear;
  {
    FailingAllocations failing;
    added = v.Add(4);
    // Index 30 needs growth because it lies beyond the storage, index 0 because the vector is
    // full. Neither may move an element before the new storage exists.
    insertedFar = v.AddAt(4, 30);
    insertedNear = v.AddAt(4, 0);
  }
  EXPECT_EQ(added, 0);
  EXPECT_EQ(insertedFar, 0);
  EXPECT_EQ(insertedNear, 0);
  EXPECT_EQ(elementsOf(v), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(capacityOf(v), 3u);
  // A refused insertion does not block later ones: with memory available the same append succeeds
  // and adds a step of 10 to the 3 slots.
  EXPECT_EQ(v.Add(4), 1);
  EXPECT_EQ(capacityOf(v), 13u);
}

TEST(CVectorImp, WithoutStorageTheGoodFlagIsCleared) {
  CVectorImp_int target = filled({1, 2});
  unsigned int const capacity = capacityOf(target);
  int constructedGood, addWithoutStorage, copiedGood;
  {
    FailingAllocations failing;
    CVectorImp_int noStorage(4, 10, 1);
    constructedGood = noStorage.Good();
    // A vector whose construction failed must refuse the append, since it has no slot to write to.
    addWithoutStorage = noStorage.Add(1);
    CVectorImp_int copy(target);
    copiedGood = copy.Good();
    // Done inside the scope because noStorage ends with it; the effect on target is checked
    // afterwards.
    target = noStorage;
  }
  EXPECT_EQ(constructedGood, 0);
  EXPECT_EQ(addWithoutStorage, 0) << "no slots: nothing is written through a null storage";
  EXPECT_EQ(copiedGood, 0);
  // Assignment from a vector whose good flag is 0 takes the flag and changes nothing else.
  EXPECT_EQ(target.Good(), 0);
  EXPECT_EQ(elementsOf(target), (std::vector<int>{1, 2}));
  EXPECT_EQ(capacityOf(target), capacity);
  EXPECT_EQ(target.GetDelta(), 10u);
}

// Internal calls go through the virtual interface, so a member may narrow what they see.
class FirstTwoOnly : public CVectorImp_int {
public:
  using CVectorImp_int::CVectorImp_int;
  // Hides all but the first two elements while the base class still stores the rest.
  unsigned int Count() const override { return CVectorImp_int::Count() < 2 ? CVectorImp_int::Count() : 2; }
  unsigned int Find(int const& v) const override {
    // Counts the calls to show that a member of the base class reaches this override.
    ++finds;
    return CVectorImp_int::Find(v);
  }
  // Mutable because Find is const and still has to count.
  mutable int finds = 0;
};

TEST(CVectorImp, InternalCallsUseTheVirtualInterface) {
  FirstTwoOnly v(5, 5, 1);
  for (int x : {1, 2, 3}) v.Add(x);
  Visit visit;
  v.ForEach(record, &visit);
  EXPECT_EQ(visit.seen, (std::vector<int>{1, 2}));
  // The 3 is stored at index 2, beyond the narrowed count, so ForEach skipped it, yet Detach
  // removes it. The one counted call shows that Detach searches through the overridden Find.
  EXPECT_EQ(v.Detach(3), 1);
  EXPECT_EQ(v.finds, 1);
  CVectorImp_int plain = filled({1, 2});
  EXPECT_EQ(plain == v, 1) << "equality uses Count of both";
}

}  // namespace
