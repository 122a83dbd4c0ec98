/*
 * Drives a record of one geometric object or constraint through its public calls and checks what
 * it stores, reports and forgets. initialiseObject fills it with a type, an axis, parameters,
 * argument handles and optional attributes; the getters read these back, and clearObject returns
 * the tested fields to their initial values. Argument lists may grow and shrink in between, with
 * checks on order and on time spent. Failure is reported differently from call to call: by false,
 * by a non-zero code, or by a neutral 0 or -1. The last test covers free functions that translate
 * and filter type bits.
 */
#include "context/QNT3DIntObject.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "context/QNT3DTypeBits.h"

namespace {

TEST(QNT3DIntObject, NewRecordIsAFreeSlotWithInitialFields) {
  QNT3DIntObject r;
  EXPECT_EQ(r.getType(), 0u);
  EXPECT_EQ(r.getId(), -1);
  EXPECT_EQ(r.getRSetId(), -1);
  EXPECT_EQ(r.getAxis(), -1);
  EXPECT_EQ(r.getIdxVarConstraint(), -1);
  EXPECT_EQ(r.getAxisIsNeeded(), 1);
  EXPECT_EQ(r.getLastTransfo(), nullptr);
  // Slots 0 to 6 are readable, one more than the six entries of the flag and value arrays passed
  // to initialiseObject below.
  for (unsigned int s = 0; s < 7; ++s) EXPECT_EQ(r.getAttribute(s), -1);
}

TEST(QNT3DIntObject, InitialiseCopiesParametersArgumentsAndPresentAttributes) {
  QNT3DIntObject r;
  double const params[2] = {1.5, -2.0};
  unsigned int const args[2] = {4, 7};
  // A non-zero flag selects the value at the same index: slots 1 and 3 take 2 and 1, while the 9s
  // are ignored and their slots keep reading -1.
  unsigned char const flags[6] = {0, 1, 0, 1, 0, 0};
  unsigned int const values[6] = {9, 2, 9, 1, 9, 9};
  ASSERT_EQ(r.initialiseObject(QNT3D_DISTANCE, -5, 2, params, 2, args, flags, values), 0);
  EXPECT_EQ(r.getType(), QNT3D_DISTANCE);
  EXPECT_EQ(r.getAxis(), -1);  // below -1 is stored as -1
  double v = 0;
  ASSERT_TRUE(r.getParam(1, v));
  EXPECT_EQ(v, -2.0);
  // Past the end, getParam reports false but getArg just returns 0, so a caller must use
  // getArgsCount to know where the handles end.
  EXPECT_FALSE(r.getParam(2, v));
  EXPECT_EQ(r.getArg(1), 7u);
  EXPECT_EQ(r.getArg(2), 0u);
  EXPECT_EQ(r.getAttributesCount(), 2u);
  EXPECT_EQ(r.getAttribute(0), -1);
  EXPECT_EQ(r.getAttribute(1), 2);
  EXPECT_EQ(r.getAttribute(3), 1);
}

TEST(QNT3DIntObject, NullSourcesGiveZerosAndClearingForgetsEverything) {
  QNT3DIntObject r;
  // The counts hold even without source arrays: three parameters and one argument exist
  // afterwards, all zero.
  ASSERT_EQ(r.initialiseObject(QNT3D_POINT, -1, 3, nullptr, 1, nullptr, nullptr, nullptr), 0);
  double v = 1;
  ASSERT_TRUE(r.getParam(2, v));
  EXPECT_EQ(v, 0.0);
  EXPECT_EQ(r.getArg(0), 0u);
  r.setAttribute(4, 2);
  r.setIdxVarConstraint(12);
  r.setRSetId(3);
  r.resetLastTransfo();
  EXPECT_EQ(r.clearObject(), 1);
  EXPECT_EQ(r.getType(), 0u);
  EXPECT_EQ(r.getParamsCount(), 0u);
  EXPECT_EQ(r.getAttribute(4), -1);
  EXPECT_EQ(r.getIdxVarConstraint(), -1);
  EXPECT_EQ(r.getRSetId(), -1);
  EXPECT_EQ(r.getLastTransfo(), nullptr);
  // Reused after clearing: an attribute never set reads -1 again.
  ASSERT_EQ(r.initialiseObject(QNT3D_CIRCLE, -1, 7, nullptr, 0, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(r.getAttribute(4), -1);
}

TEST(QNT3DIntObject, RemovingArguments) {
  struct Case {
    char const* name;
    unsigned int n;
    unsigned int list[3];
    bool ok;
    unsigned int count;
    unsigned int first;
  };
  // A count of at least the list's length empties the list without matching handles, which is why
  // three 9s succeed on {1, 2}. A shorter request has to find its handle, or it fails and changes
  // nothing.
  Case const cases[] = {
      {"three handles empty a list of two", 3, {9, 9, 9}, true, 0, 0},
      {"an absent handle fails and keeps both", 1, {5}, false, 2, 1},
      {"a present handle is removed", 1, {1}, true, 1, 2},
      {"nothing to remove", 0, {0}, true, 2, 1},
  };
  for (Case const& c : cases) {
    // A fresh record for each case keeps one removal from affecting the next.
    QNT3DIntObject r;
    unsigned int const args[2] = {1, 2};
    ASSERT_EQ(r.initialiseObject(QNT3D_RIGID_SET, -1, 0, nullptr, 2, args, nullptr, nullptr), 0);
    EXPECT_EQ(r.removeArguments(c.n, c.list), c.ok) << c.name;
    EXPECT_EQ(r.getArgsCount(), c.count) << c.name;
    EXPECT_EQ(r.getArg(0), c.first) << c.name;
  }
  QNT3DIntObject r;
  // A null list is refused when the count is non-zero, but accepted with a count of 0 because
  // there is nothing to read.
  EXPECT_FALSE(r.removeArguments(1, nullptr));
  EXPECT_FALSE(r.addArguments(1, nullptr));
  EXPECT_TRUE(r.addArguments(0, nullptr));
}

// Few arguments live in the record, more on the heap: every step across that border keeps the
// handles and their order (the sanitizer build sees a wrong release).
TEST(QNT3DIntObject, ArgumentsKeepTheirOrderAcrossTheRecordsOwnRoom) {
  struct Step {
    char const* name;
    bool add;
    unsigned int n;
    unsigned int list[3];
    unsigned int count;
    unsigned int expected[5];
  };
  // The steps run in sequence on one record, so each expected list depends on the rows before it.
  // The step that removes all passes a count of 5 with an array of three, relying on the list
  // being emptied without its handles being read.
  Step const steps[] = {
      {"two more beyond the room", true, 2, {2, 3}, 3, {1, 2, 3}},
      {"two removed, one left", false, 2, {1, 3}, 1, {2}},
      {"one more, back within the room", true, 1, {4}, 2, {2, 4}},
      {"three more beyond it again", true, 3, {5, 6, 7}, 5, {2, 4, 5, 6, 7}},
      {"all removed", false, 5, {2, 4, 5}, 0, {}},
      {"one into an empty list", true, 1, {8}, 1, {8}},
  };
  QNT3DIntObject r;
  unsigned int const first[1] = {1};
  ASSERT_EQ(r.initialiseObject(QNT3D_RIGID_SET, -1, 0, nullptr, 1, first, nullptr, nullptr), 0);
  for (Step const& s : steps) {
    EXPECT_TRUE(s.add ? r.addArguments(s.n, s.list) : r.removeArguments(s.n, s.list)) << s.name;
    ASSERT_EQ(r.getArgsCount(), s.count) << s.name;
    for (unsigned int i = 0; i < s.count; ++i) EXPECT_EQ(r.getArg(i), s.expected[i]) << s.name << " " << i;
  }
  // Parameters beyond the record's room, then within it again.
  double const many[7] = {1, 2, 3, 4, 5, 6, 7};
  double v = 0;
  ASSERT_EQ(r.initialiseObject(QNT3D_CIRCLE, -1, 7, many, 0, nullptr, nullptr, nullptr), 0);
  ASSERT_TRUE(r.getParam(6, v));
  EXPECT_EQ(v, 7.0);
  unsigned int const pair[2] = {3, 9};
  // The record is refilled without being cleared first. many + 4 starts at the value 5, so reading
  // 5 at index 0 shows that the seven earlier parameters were replaced.
  ASSERT_EQ(r.initialiseObject(QNT3D_DISTANCE, -1, 1, many + 4, 2, pair, nullptr, nullptr), 0);
  ASSERT_TRUE(r.getParam(0, v));
  EXPECT_EQ(v, 5.0);
  EXPECT_EQ(r.getArg(1), 9u);
}

// A large rigid set built one member at a time, then half of it let go of in one call: each
// step costs the list's length, not its square (a list copied at every addition, or each
// member looked for through the whole list of those let go of, takes many seconds here).
TEST(QNT3DIntObject, ALongArgumentListGrowsAndShrinksInLinearTime) {
  unsigned int const n = 100000;
  std::vector<unsigned int> odd;
  QNT3DIntObject r;
  ASSERT_EQ(r.initialiseObject(QNT3D_RIGID_SET, -1, 0, nullptr, 0, nullptr, nullptr, nullptr), 0);
  auto const start = std::chrono::steady_clock::now();
  for (unsigned int h = 1; h <= n; ++h) {
    ASSERT_TRUE(r.addArguments(1, &h));
    if (h % 2 == 1) odd.push_back(h);
  }
  double const added = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(added, 0.5);
  auto const middle = std::chrono::steady_clock::now();
  // Half the handles go in one call. Comparing 100000 members with 50000 handles one by one could
  // take 5 billion comparisons, far beyond the time limit.
  ASSERT_TRUE(r.removeArguments(static_cast<unsigned int>(odd.size()), odd.data()));
  double const removed = std::chrono::duration<double>(std::chrono::steady_clock::now() - middle).count();
  EXPECT_LT(removed, 0.5);
  ASSERT_EQ(r.getArgsCount(), n / 2);
  // The even handles remain in order: index 0 holds 2 and index 49999 holds 100000.
  for (unsigned int i = 0; i < n / 2; ++i) ASSERT_EQ(r.getArg(i), 2 * (i + 1)) << i;
  // What is left grows again in place of what went, in order.
  unsigned int const more[3] = {n + 1, n + 2, n + 3};
  ASSERT_TRUE(r.addArguments(3, more));
  ASSERT_EQ(r.getArgsCount(), n / 2 + 3);
  EXPECT_EQ(r.getArg(n / 2 - 1), n);
  EXPECT_EQ(r.getArg(n / 2 + 2), n + 3);
}

TEST(QNT3DIntObject, HelpPointsCountTheirUse) {
  QNT3DIntObject r;
  double const p[3] = {1, 2, 3};
  double out[3] = {0, 0, 0};
  // Index 0, and index 2 in the next call, give 4; a null array at index 1 gives 1, and success
  // gives 0.
  EXPECT_EQ(r.getHelpPoint(0, out), 4);
  EXPECT_EQ(r.modifyHelpPoint(2, p), 4);
  EXPECT_EQ(r.modifyHelpPoint(1, nullptr), 1);
  // A successful write also marks the point as in use, which raises the count from 0 to 1.
  EXPECT_EQ(r.modifyHelpPoint(1, p), 0);
  EXPECT_EQ(r.getHelpPointsCount(), 1u);
  EXPECT_EQ(r.getHelpPoint(1, nullptr), 1);
  EXPECT_EQ(r.getHelpPoint(1, out), 0);
  EXPECT_EQ(out[2], 3.0);
  EXPECT_EQ(r.setUseHP(1, 1), 1);  // already in use: no double count
  EXPECT_EQ(r.getHelpPointsCount(), 1u);
  EXPECT_EQ(r.setUseHP(1, 0), 1);
  EXPECT_EQ(r.getHelpPointsCount(), 0u);
  // setUseHP has the opposite convention to the calls above: 1 means accepted and 0 refused.
  EXPECT_EQ(r.setUseHP(5, 1), 0);
}

TEST(QNT3DIntObject, LastMotionIsCopiedResetAndDeleted) {
  QNT3DIntObject r;
  QNT3DTransformation t;
  t.setVector(1, 2, 3);
  r.setLastTransfo(&t);
  ASSERT_NE(r.getLastTransfo(), nullptr);
  EXPECT_EQ(r.getLastTransfo()->getVector().getY(), 2.0);
  // Resetting leaves a transformation in place with a null vector, whereas setting a null pointer
  // removes it.
  r.resetLastTransfo();
  EXPECT_TRUE(r.getLastTransfo()->isVectorNull());
  r.setLastTransfo(nullptr);
  EXPECT_EQ(r.getLastTransfo(), nullptr);
}

TEST(QNT3DIntObject, RecordsAreEqualOnlyToThemselves) {
  QNT3DIntObject a;
  QNT3DIntObject b;
  EXPECT_TRUE(a == a);
  // Both records hold the same initial values and still differ, so equality does not compare
  // contents.
  EXPECT_FALSE(a == b);
}

TEST(QNT3DTypeBits, RespectiveCodesAndFilters) {
  struct Case {
    unsigned int bit;
    int object;
    int constraint;
  };
  // Each row gives a bit, its object code and its constraint code, with 0 for none. Codes do not
  // follow bit order (0x400 gives 4, 0x800 gives 2), and the four bits 0x1000 to 0x8000 share code
  // 1. The combined value 0x3 gives 0 although each of its bits has a code.
  Case const cases[] = {{0x1, 1, 0},     {0x2, 2, 0},     {0x4, 3, 0},     {0x8, 4, 0},      {0x10, 5, 0},
                        {0x20, 6, 0},    {0x40, 7, 0},    {0x80, 8, 0},    {0x100, 0, 0},    {0x200, 0, 0},
                        {0x400, 0, 4},   {0x800, 0, 2},   {0x1000, 0, 1},  {0x2000, 0, 1},   {0x4000, 0, 1},
                        {0x8000, 0, 1},  {0x10000, 0, 5}, {0x20000, 0, 3}, {0x40000, 0, 6},  {0x80000, 0, 7},
                        {0x100000, 0, 0}, {0x3, 0, 0}};
  for (Case const& c : cases) {
    EXPECT_EQ(getRespectiveObjType(c.bit), c.object) << c.bit;
    EXPECT_EQ(getRespectiveCnstrType(c.bit), c.constraint) << c.bit;
  }
  // The type 0x20 lies within the mask 0xE0 and 0x10 meets the required 0x10. Sharing a bit is not
  // enough for the second pair: 0x10 fails against 0x11. A type outside the mask, such as 0x1,
  // fails regardless.
  EXPECT_TRUE(matches(0x20, 0x10, 0xE0, 0x10));
  EXPECT_FALSE(matches(0x20, 0x10, 0xE0, 0x11));
  EXPECT_FALSE(matches(0x1, 0, 0xE0, 0));
  EXPECT_TRUE(isConstraintSupportHelpParameters(QNT3D_DISTANCE));
  EXPECT_FALSE(isConstraintSupportHelpPoints(QNT3D_DISTANCE));
  EXPECT_TRUE(isObjectSupportHelpParameters(QNT3D_SURFACE));
  EXPECT_TRUE(isObjectSupportHelpPoints(QNT3D_CIRCLE));
}

}  // namespace
