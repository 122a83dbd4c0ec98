/*
 * Checks a list of canonical transformations, whose motion is the product of its elements, against
 * independent calculations. Parameters lie in one flat array with nine slots for each element, in
 * the six-parameter form as well, so element j starts at slot 9 * j. Random adjusted pairs feed
 * the product and derivative tests, where each analytic derivative is compared with differences of
 * the function one order below it. The remaining tests fix the slot numbering, the results for
 * empty lists and foreign slots, the recovery of parameters from a motion, and copying.
 */
#include "modelisation/QNT3DCanonicalTransformations.h"

#include "foundation/QNT3x3Matrix.h"

#include "CanonicalTestHelpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using canonicaltest::CheckMotionDerivatives;
using canonicaltest::flatten;
using canonicaltest::motion;
using canonicaltest::RandomPoints;
using canonicaltest::TransformationNear;

typedef QNT3DCanonicalTransformation CT;
typedef QNT3DCanonicalTransformations CTs;

CT::Configuration const& sixForm = canonicaltest::sixForm();
CT::Configuration const& nineForm = canonicaltest::nineForm();
// Pointers are used because an array cannot hold references.
CT::Configuration const* const forms[] = {&sixForm, &nineForm};

// The parameter slots that belong to an element of a list of n.
std::vector<unsigned int> usedSlots(CT::Configuration const& conf, unsigned int n) {
  // With n = 2 the six-parameter form gives 0..5 and 9..14, leaving out 6..8 and 15..17, while the
  // nine-parameter form gives 0..17 without gaps.
  std::vector<unsigned int> slots;
  for (unsigned int j = 0; j < n; ++j)
    for (unsigned int q = 0; q < (conf.isSixParameterForm() ? 6u : 9u); ++q) slots.push_back(9 * j + q);
  return slots;
}

// Both elements adjusted on both sides, so that every zero-flag rule is exercised.
CTs adjustedPair(RandomPoints& random) {
  CTs list(2);
  for (unsigned int j = 0; j < 2; ++j) {
    // L and R end with each pass while the list is returned to the caller, so the elements must
    // not depend on these two addresses afterwards.
    QNT3DTransformation const L = random.motion(), R = random.motion();
    list.transformation(j)->setLeftAdjustment(&L);
    list.transformation(j)->setRightAdjustment(&R);
  }
  return list;
}

// Needs room for 18 doubles: the second element starts at 9 although this form uses only six
// values of each element.
void sixFormSlots(RandomPoints& random, double* p) {
  random.parameters(true, p);
  random.parameters(true, p + 9);
}

// Translates between the full 18-slot array that the list reads and the dense vector of used
// parameters that the derivative check varies. Entry i of the dense vector belongs to slots()[i];
// in the six-parameter form entry 6 is therefore slot 9, not slot 6.
class Slots {
public:
  Slots(CT::Configuration const& conf, RandomPoints& random) : slots_(usedSlots(conf, 2)), p_(18, 0.0) {
    random.parameters(conf.isSixParameterForm(), &p_[0]);
    random.parameters(conf.isSixParameterForm(), &p_[9]);
  }
  std::vector<unsigned int> const& slots() const { return slots_; }
  std::vector<double> point() const {
    std::vector<double> x;
    for (unsigned int s : slots_) x.push_back(p_[s]);
    return x;
  }
  // The 18 slots with the checked ones taken from x.
  std::vector<double> full(std::vector<double> const& x) const {
    // Starting from the stored point keeps the slots that the form does not use at their
    // constructed values, so only checked parameters differ between two evaluations.
    std::vector<double> p(p_);
    for (size_t i = 0; i < slots_.size(); ++i) p[slots_[i]] = x[i];
    return p;
  }

private:
  std::vector<unsigned int> slots_;
  std::vector<double> p_;
};

TEST(QNT3DCanonicalTransformations, ProductOfTheElements) {
  RandomPoints random(21);
  CTs const list = adjustedPair(random);
  double p[18];
  sixFormSlots(random, p);
  QNT3DTransformation T, T0, T1;
  list.Transformation(sixForm, p, T);
  list.transformation(0)->Transformation(sixForm, p, T0);
  list.transformation(1)->Transformation(sixForm, p + 9, T1);
  // The order of the factors matters, since motions do not commute in general: element 0 stands on
  // the left.
  EXPECT_TRUE(TransformationNear(T, T0 * T1, 1e-12));
}

TEST(QNT3DCanonicalTransformations, DerivativesOfTheProductAgreeWithCentralDifferences) {
  RandomPoints random(22);
  for (CT::Configuration const* conf : forms) {
    SCOPED_TRACE(conf->isSixParameterForm() ? "six" : "nine");
    for (int trial = 0; trial < 3; ++trial) {
      CTs const list = adjustedPair(random);
      Slots const at(*conf, random);
      std::vector<unsigned int> const& slots = at.slots();
      EXPECT_TRUE(CheckMotionDerivatives(
          [&](std::vector<double> const& x, QNT3DTransformation& T) {
            // The vector returned by full() lives until the end of this statement, so the pointer
            // stays valid for the whole call.
            list.Transformation(*conf, at.full(x).data(), T);
          },
          [&](std::vector<double> const& x, unsigned int c, QNT3DTransformation& D) {
            // The check counts columns of the dense vector, while Derivation expects a slot of the
            // list, hence slots[c].
            list.Derivation(*conf, at.full(x).data(), slots[c], D);
          },
          at.point()));
      // Here the first derivative by slot k is itself the function being differentiated, so its
      // derivative by column c must be the second derivative by k and slots[c]. Running over all k
      // and c covers both orders of each pair, within one element and across the two: 12 * 12
      // pairs in the six-parameter form and 18 * 18 in the nine-parameter form.
      for (unsigned int k : slots) {
        EXPECT_TRUE(CheckMotionDerivatives(
            [&](std::vector<double> const& x, QNT3DTransformation& D) {
              list.Derivation(*conf, at.full(x).data(), k, D);
            },
            [&](std::vector<double> const& x, unsigned int c, QNT3DTransformation& H) {
              list.SecondDerivation(*conf, at.full(x).data(), k, slots[c], H);
            },
            at.point()))
            << "slot " << k;
      }
    }
  }
}

TEST(QNT3DCanonicalTransformations, MixedSecondDerivativeIsTheProductOfFirstDerivatives) {
  RandomPoints random(23);
  CTs const list = adjustedPair(random);
  double p[18];
  sixFormSlots(random, p);
  QNT3DTransformation H, D0, D1;
  // Slot 4 is offset 4 of element 0 and slot 10 is offset 10 - 9 = 1 of element 1. Each factor
  // depends on its own slots only, so the product rule leaves a single term, D0 * D1.
  list.SecondDerivation(sixForm, p, 4, 10, H);
  list.transformation(0)->Derivation(sixForm, p, CT::dofAngleY, D0);
  list.transformation(1)->Derivation(sixForm, p + 9, CT::dofTy, D1);
  EXPECT_TRUE(TransformationNear(H, D0 * D1, 1e-12));
  // The motion is linear in a translation parameter, so differentiating twice by the same one
  // gives exactly zero in all twelve entries.
  list.SecondDerivation(sixForm, p, 10, 10, H);
  EXPECT_EQ(flatten(H), std::vector<double>(12, 0.0));
}

TEST(QNT3DCanonicalTransformations, NumberingAcrossTheList) {
  struct Case {
    unsigned int n;
    unsigned int k;
    int sixIndex, nineIndex;
    int sixType, nineType;
  };
  // The element index is k / 9, or -1 when the form has no parameter there. For n = 2, slot 15 = 9
  // + 6 is unused in the six-parameter form (-1, type 3) but belongs to element 1 in the other (1,
  // type 2). Slot 9 is valid with two elements and foreign with one.
  Case const cases[] = {
      {2, 0, 0, 0, 0, 0},   {2, 4, 0, 0, 1, 2},    {2, 6, -1, 0, 3, 2},   {2, 9, 1, 1, 0, 0},
      {2, 12, 1, 1, 1, 2},  {2, 15, -1, 1, 3, 2},  {2, 17, -1, 1, 3, 2},  {2, 18, -1, -1, 3, 3},
      {1, 9, -1, -1, 3, 3}, {1, 12, -1, -1, 3, 3}, {0, 0, -1, -1, 3, 3},
  };
  for (Case const& c : cases) {
    CTs list(c.n);
    EXPECT_EQ(list.transIndexByVarIndex(sixForm, c.k), c.sixIndex) << c.n << ": " << c.k;
    EXPECT_EQ(list.transIndexByVarIndex(nineForm, c.k), c.nineIndex) << c.n << ": " << c.k;
    EXPECT_EQ(list.parameterType(sixForm, c.k), c.sixType) << c.n << ": " << c.k;
    EXPECT_EQ(list.parameterType(nineForm, c.k), c.nineType) << c.n << ": " << c.k;
    EXPECT_EQ(list.isParameterRotational(sixForm, c.k), c.sixType == 1) << c.k;
    EXPECT_FALSE(list.isParameterRotational(nineForm, c.k)) << "a cosine or sine is no angle";
  }
  CTs list(2);
  // The slot is counted over the whole list: 12 - 9 = 3 is the first angle, 17 - 9 = 8 the last
  // sine, and 16 - 9 = 7 has no meaning in the six-parameter form.
  EXPECT_EQ(list.getDoffrVarForTrans(sixForm, 1, 12), CT::dofAngleX);
  EXPECT_EQ(list.getDoffrVarForTrans(nineForm, 1, 17), CT::dofSinZ);
  EXPECT_EQ(list.getDoffrVarForTrans(sixForm, 1, 16), CT::dofNone);
}

TEST(QNT3DCanonicalTransformations, ElementAccess) {
  CTs empty;
  EXPECT_EQ(empty.size(), 0u);
  EXPECT_EQ(empty.transformation(0), nullptr);
  CTs list(2);
  EXPECT_EQ(list.size(), 2u);
  EXPECT_NE(list.transformation(1), list.transformation(0));
  // A null result therefore reveals an empty list but not an index that is too large; callers have
  // to compare with size() for that.
  EXPECT_EQ(list.transformation(2), list.transformation(0)) << "past the end gives the first";
  list.reallocate(1);
  EXPECT_EQ(list.size(), 1u);
  EXPECT_FALSE(list.transformation(0)->hasLeftAdjustment());
}

TEST(QNT3DCanonicalTransformations, EmptyListOrForeignSlotLeavesTheTransformationUntouched) {
  double const p[18] = {1, 2, 3, 0.1, 0.2, 0.3, 0, 0, 0, 1, 2, 3, 0.1, 0.2, 0.3, 0, 0, 0};
  // A start value that is neither zero nor the identity makes an unwanted reset visible. All calls
  // share T, so the one comparison at the end covers them together.
  QNT3DTransformation const before = motion(0.5, 0.6, 0.7, 7, 8, 9);
  QNT3DTransformation T = before;
  CTs().Transformation(sixForm, p, T);
  CTs().Derivation(sixForm, p, 0, T);
  CTs one(1);
  // Slot 9 would belong to a second element, which this list lacks; slot 6 lies within the element
  // but outside the six-parameter form. In the second derivative one foreign slot of the two is
  // enough.
  one.Derivation(sixForm, p, 9, T);
  one.Derivation(sixForm, p, 6, T);
  one.SecondDerivation(sixForm, p, 0, 9, T);
  EXPECT_EQ(T, before);
}

TEST(QNT3DCanonicalTransformations, ParametersOnlyForASingleElement) {
  QNT3DTransformation const M = motion(0.2, -0.3, 0.4, 1, 2, 3);
  double p[9];
  // A motion can be split into two factors in many ways, so it does not determine the parameters
  // of a pair; an empty list has none to fill.
  EXPECT_FALSE(CTs(2).parametersByTransformation(sixForm, M, p));
  EXPECT_FALSE(CTs().parametersByTransformation(sixForm, M, p));
  CTs one(1);
  // The test must stop here on failure, because p has no values until this call succeeds and is
  // read just below.
  ASSERT_TRUE(one.parametersByTransformation(nineForm, M, p));
  QNT3DTransformation T;
  one.Transformation(nineForm, p, T);
  EXPECT_TRUE(TransformationNear(T, M, 1e-12));
}

TEST(QNT3DCanonicalTransformations, AssignmentCopiesCountAndAdjustments) {
  RandomPoints random(24);
  CTs const source = adjustedPair(random);
  CTs copy(1);
  copy = source;
  // The target began with one element, so the count has to grow. Without this stop,
  // transformation(1) on a shorter list would quietly give element 0.
  ASSERT_EQ(copy.size(), 2u);
  for (unsigned int j = 0; j < 2; ++j) {
    EXPECT_TRUE(copy.transformation(j)->hasLeftAdjustment());
    EXPECT_EQ(copy.transformation(j)->getRightAdjustment(), source.transformation(j)->getRightAdjustment());
  }
  CTs constructed(source);
  EXPECT_EQ(constructed.transformation(1)->getLeftAdjustment(), source.transformation(1)->getLeftAdjustment());
  CTs& self = copy;
  copy = self;
  ASSERT_EQ(copy.size(), 2u) << "self-assignment keeps the elements";
  EXPECT_EQ(copy.transformation(0)->getLeftAdjustment(), source.transformation(0)->getLeftAdjustment());
}

}  // namespace
