/*
 * Tests the key and value pair and the map that keeps such pairs in a vector in order of arrival.
 * Pair 0 doubles as the default entry: a const lookup of an absent key answers its value, so tests
 * that rely on this store the default key first. On a non-const map operator[] adds an absent key,
 * which is why many tests read through a const reference. Tests of failed growth force it in an
 * inner scope and check the outcome after that scope, when allocation works again.
 */
#include "foundation/CMapImp.h"
#include "foundation/CMapImp_alignMap.h"
#include "foundation/CMapImp_mesModeMap.h"
#include "foundation/CMapImp_orientMap.h"
#include "foundation/CMapImp_radiusMap.h"
#include "foundation/CPairImp.h"
#include "foundation/QNTString.h"
#include "foundation/SVectorImp.h"

#include "ContainerTestTypes.h"

#include <gtest/gtest.h>

#include <vector>

using containertest::Priority;

// A map with class-type keys and values, the shape of the modelisation's maps.
typedef CPairImp<QNTString, SVectorImp<Priority> > NamedPriorities;
template class CPairImp<QNTString, SVectorImp<Priority> >;
// Explicit instantiation compiles each member of the template for class types, also those no test
// calls.
template class CMapImp<NamedPriorities>;

namespace {

using containertest::FailingAllocations;

// Lists the keys by position in the vector, so a comparison checks order as well as content.
std::vector<unsigned int> keysOf(CMapImp_orientMap const& m) {
  std::vector<unsigned int> out;
  for (unsigned int i = 0; i < m.getVector().Count(); ++i) out.push_back(m.getVector()[i].key());
  return out;
}

TEST(CPairImp, KeyAndValue) {
  CPairImp_orientMap empty;
  EXPECT_EQ(empty.key(), 0u);
  EXPECT_EQ(empty.value(), 0);
  CPairImp_orientMap pair(7u);
  EXPECT_EQ(pair.key(), 7u);
  EXPECT_EQ(pair.value(), 0) << "a fresh value starts at zero";
  pair.value() = 1;
  CPairImp_orientMap copy;
  copy = pair;
  EXPECT_EQ(copy.key(), 7u);
  EXPECT_EQ(copy.value(), 1);
  EXPECT_TRUE(copy == pair);
  copy.value() = 0;
  EXPECT_FALSE(copy == pair) << "keys and values both count";
  CPairImp_orientMap& alias = pair;
  // Assigning through the reference makes this a self-assignment, which must leave key and value
  // alone.
  pair = alias;
  EXPECT_EQ(pair.key(), 7u);
  EXPECT_EQ(pair.value(), 1);
  CPairImp_orientMap const& constant = pair;
  EXPECT_EQ(constant.key(), 7u);
  EXPECT_EQ(constant.value(), 1);
}

TEST(CMapImp, ANewMapHasNoPairs) {
  CMapImp_orientMap m(10, 10);
  CMapImp_orientMap const& c = m;
  EXPECT_EQ(m.isError(), 0);
  EXPECT_EQ(m.getVector().Count(), 0u);
  EXPECT_EQ(m.find(0), nullptr);
  EXPECT_EQ(c.find(5), nullptr);
  // With no pair 0 to fall back on, the const lookup still has to return a valid value.
  EXPECT_EQ(c[5], 0) << "nothing to answer with but a zero value";
  EXPECT_EQ(m.getVector().Count(), 0u) << "the const lookup never adds";
}

TEST(CMapImp, TheDefaultEntryAnswersAbsentKeys) {
  CMapImp_orientMap m(0, 0);
  unsigned char& zero = m[0];
  EXPECT_EQ(m.getVector().Count(), 1u);
  // operator[] returns a reference to the stored value itself, so assigning through it changes the
  // map.
  EXPECT_EQ(&zero, &m.find(0)->value());
  zero = 0;
  m[7] = 1;
  CMapImp_orientMap const& c = m;
  EXPECT_EQ(c[7], 1);
  EXPECT_EQ(c[8], 0);
  // The largest 32-bit key is an ordinary absent key, not a reserved marker.
  EXPECT_EQ(c[4294967295u], 0);
  EXPECT_EQ(&c[8], &m.getVector()[0].value()) << "pair 0 itself";
  // Changing key 0 changes the answer for every absent key, so callers must treat that entry as
  // the map's default.
  m[0] = 1;
  EXPECT_EQ(c[8], 1) << "whatever pair 0 holds";
  EXPECT_EQ(m.getVector().Count(), 2u);
}

TEST(CMapImp, ARepeatedKeyAddsOnePair) {
  CMapImp_orientMap m(2, 0);
  m[0] = 0;
  unsigned char& first = m[3];
  first = 1;
  unsigned char& second = m[3];
  // The second lookup finds the pair instead of adding one, and so answers the same slot with the
  // 1 written before.
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(m.getVector().Count(), 2u);
}

TEST(CMapImp, PairsKeepTheirInsertionOrderThroughGrowth) {
  CMapImp_orientMap m(0, 2);  // one slot, growing by 2
  const unsigned int keys[] = {0, 9, 4, 12, 1, 7, 3};
  // Seven pairs take the storage through 1, 3, 5 and 7 slots, so pairs are carried over three
  // times.
  for (unsigned int k : keys) m[k] = static_cast<unsigned char>(k % 2);
  EXPECT_EQ(keysOf(m), std::vector<unsigned int>(std::begin(keys), std::end(keys)));
  CMapImp_orientMap const& c = m;
  for (unsigned int k : keys) EXPECT_EQ(c[k], k % 2) << k;
  // Key 12 came fourth and therefore sits at index 3: find answers the address of the pair in the
  // vector, not a copy.
  EXPECT_EQ(c.find(12), &m.getVector()[3]);
  EXPECT_EQ(m.find(3), &m.getVector()[6]);
}

TEST(CMapImp, AllFourAttributeMapsBehaveAlike) {
  CMapImp_orientMap orient(10, 10);
  CMapImp_alignMap align(10, 10);
  CMapImp_mesModeMap mesMode(10, 10);
  CMapImp_radiusMap radius(10, 10);
  orient[0] = 0;
  align[0] = 0;
  mesMode[0] = 0;
  radius[0] = 0;
  orient[2] = 1;
  align[3] = 1;
  mesMode[1] = 1;
  radius[5] = 1;
  // The cast to const selects the lookup that does not add. Without it, reading an absent key
  // would insert a pair and change the counts.
  EXPECT_EQ(static_cast<CMapImp_orientMap const&>(orient)[2], 1);
  EXPECT_EQ(static_cast<CMapImp_alignMap const&>(align)[3], 1);
  EXPECT_EQ(static_cast<CMapImp_mesModeMap const&>(mesMode)[1], 1);
  EXPECT_EQ(static_cast<CMapImp_radiusMap const&>(radius)[5], 1);
  EXPECT_EQ(static_cast<CMapImp_alignMap const&>(align)[2], 0);
  EXPECT_EQ(radius.getVector().Count(), 2u);
}

// Growth of the pairs fails: the flag is set for good and pair 0 answers every key.
TEST(CMapImp, AFailedInsertionSetsTheErrorFlag) {
  CMapImp_orientMap m(1, 0);  // two slots, doubling
  m[0] = 0;
  m[5] = 1;
  unsigned char* answer;
  {
    FailingAllocations failing;
    // Keys 0 and 5 fill both slots, so key 9 needs growth, which fails here. The call still has to
    // return a usable reference.
    answer = &m[9];
  }
  EXPECT_EQ(m.isError(), 1);
  EXPECT_EQ(answer, &m.getVector()[0].value()) << "the caller's assignment lands in pair 0";
  EXPECT_EQ(m.getVector().Count(), 2u);
  *answer = 1;
  // Once the flag is set, operator[] no longer searches. A caller has to test isError, since the
  // reference alone does not show that its key was ignored.
  EXPECT_EQ(&m[5], &m.getVector()[0].value()) << "even a stored key answers pair 0";
  EXPECT_EQ(static_cast<CMapImp_orientMap const&>(m)[5], 1) << "pair 0's value";
  EXPECT_EQ(&m[77], &m.getVector()[0].value());
  EXPECT_EQ(m.getVector().Count(), 2u) << "nothing is added any more";
  EXPECT_EQ(m.isError(), 1);
  EXPECT_NE(m.find(5), nullptr) << "find still tells what is stored";
}

// Appending fills as operator[] does for new keys, growth and failure included.
TEST(CMapImp, AppendAddsPairsInOrderWithoutLooking) {
  CMapImp_orientMap m(0, 2);  // one slot, growing by 2
  const unsigned int keys[] = {0, 9, 4, 12, 1};
  // append does not look for the key, so the caller must know that it is new; the keys here are
  // all different.
  for (unsigned int k : keys) m.append(k, static_cast<unsigned char>(k % 2));
  EXPECT_EQ(keysOf(m), std::vector<unsigned int>(std::begin(keys), std::end(keys)));
  CMapImp_orientMap const& c = m;
  for (unsigned int k : keys) EXPECT_EQ(c[k], k % 2) << k;
  EXPECT_EQ(c[33], 0) << "the default entry";
  EXPECT_EQ(m.isError(), 0);
  {
    FailingAllocations failing;
    // One slot growing by 2 gives 1, 3 and then 5 slots. The five pairs fill them exactly, so this
    // sixth one has to grow and fails.
    m.append(40, 1);
  }
  EXPECT_EQ(m.isError(), 1);
  EXPECT_EQ(m.getVector().Count(), 5u);
  // Allocation works again here, yet the flag still blocks the addition.
  m.append(41, 1);
  EXPECT_EQ(m.getVector().Count(), 5u) << "nothing is added after a failure";
}

TEST(CMapImp, AMapWithoutStorageAnswersWithoutReadingASlot) {
  // Results are kept in locals declared outside the scope, so that the test framework runs its
  // checks only when allocation works again.
  int error;
  unsigned char value;
  {
    FailingAllocations failing;
    // The constructor itself gets no storage, so there is not even a pair 0 to answer with.
    CMapImp_orientMap m(3, 3);
    value = m[4];
    error = m.isError();
    m[4] = 1;
    // Keys 4 and 6 share one fallback value: the first read gave 0, the assignment made it 1, and
    // the const read of 6 adds that 1, for a total of 1.
    value = static_cast<unsigned char>(value + static_cast<CMapImp_orientMap const&>(m)[6]);
  }
  EXPECT_EQ(error, 1);
  EXPECT_EQ(value, 1) << "0 first, then the default entry the caller assigned";
}

TEST(CMapImp, ClassKeysAndValues) {
  CMapImp<NamedPriorities> m(0, 0);
  m[QNTString()];  // the default entry: an empty vector
  m["first"].Add(Priority(1, 3));
  m["first"].Add(Priority(2, 1));
  m["second"].Add(Priority(3, 2));
  // Twenty keys made from numbers join the default entry, "first" and "second", which makes 23
  // pairs.
  for (int k = 0; k < 20; ++k) m[QNTString(k)].Add(Priority(k, static_cast<unsigned int>(k)));
  EXPECT_EQ(m.getVector().Count(), 23u);
  CMapImp<NamedPriorities> const& c = m;
  EXPECT_EQ(c["first"].Count(), 2u);
  // The value vector orders its elements itself: id 2 with 1 comes before id 1 with 3, although it
  // was added later.
  EXPECT_EQ(c["first"][0].id, 2) << "sorted inside";
  EXPECT_EQ(c["second"][0].id, 3);
  EXPECT_EQ(c["absent"].Count(), 0u) << "the default entry";
  EXPECT_EQ(c[QNTString(19)][0].id, 19);
  NamedPriorities probe(QNTString("second"));
  probe.value().Add(Priority(3, 2));
  // The probe must hold the same priorities as the stored pair, since a matching key alone is not
  // enough for Find. "second" is the third pair, hence index 2.
  EXPECT_EQ(m.getVector().Find(probe), 2u) << "pair equality: key and value";
  probe.value().Add(Priority(4, 2));
  // The probe now has one priority more and matches nothing. From one slot, doubling reached 32
  // for the 23 pairs, and a failed search answers one more than the capacity.
  EXPECT_EQ(m.getVector().Find(probe), 33u) << "capacity 32 + 1";
  CMapImp<NamedPriorities> copy(m);
  // Emptying a value in the copy must not reach the original, so the copy has to be deep down to
  // the elements of each value.
  copy["first"].Flush();
  EXPECT_EQ(c["first"].Count(), 2u) << "a copied map has pairs of its own";
}

}  // namespace
