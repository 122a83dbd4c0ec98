#ifndef REDUCEDMODELTESTSUPPORT_H
#define REDUCEDMODELTESTSUPPORT_H

// A small reduced model for the tests of contexts and evaluation procedures: a rigid-set table
// whose variables start at 1 (variable 0 is a constraint's value variable, owned by no set), and
// calls of a procedure with the table's transformations made current for each x.

#include "foundation/QNT3DTolerances.h"
#include "modelisation/QNT3DCMRigidSets.h"
#include "modelisation/QNT3DDOFRRContext.h"
#include "modelisation/QNT3DDOFRREqData.h"

#include "CanonicalTestHelpers.h"
#include "support/DerivativeChecker.h"

#include <gtest/gtest.h>

#include <vector>

namespace reducedtest {

typedef QNT3DDOFRREqData::EvalProc Procedure;

// Sets: 0 a free root, 1 without two of its slots (below 0 when chained, else a root), 2 another
// root with three slots, 3 fixed. Every canonical transformation has random adjustments. The
// table counts second derivatives by variables of two sets of one chain as zero, so only the
// unchained table has exact second derivatives throughout.
class PlacedTable {
public:
  static unsigned int const sets = 4;

  PlacedTable(unsigned char sixVars, unsigned int seed, QNT3DTolerances const& tolerances = QNT3DTolerances(),
              bool chained = false)
      : tolerances_(tolerances), table_(sets, tolerances_), random_(seed) {
    std::vector<std::vector<unsigned int> > const slots =
        sixVars != 0 ? std::vector<std::vector<unsigned int> >{{0, 1, 2, 3, 4, 5}, {0, 2, 3, 4, 5}, {1, 3, 5}, {}}
                     : std::vector<std::vector<unsigned int> >{{0, 1, 2, 3, 4, 5, 6, 7, 8}, {0, 2, 3, 4, 7, 8}, {1, 5, 6}, {}};
    int const parents[sets] = {-1, chained ? 0 : -1, -1, -1};
    for (unsigned int i = 0; i < sets; ++i) {
      QNT3DCMRigidSet& set = table_[i];
      set.SetIndex(i);
      set.GetCanonicalTransformations().reallocate(1);
      set.SetModelisation(sixVars);
      set.SetFixed(i == 3 ? 1 : 0);
      set.CreateResultTransformation();
      QNT3DTransformation const L = random_.motion(), R = random_.motion();
      set.GetCanonicalTransformations().transformation(0)->setLeftAdjustment(&L);
      set.GetCanonicalTransformations().transformation(0)->setRightAdjustment(&R);
      for (unsigned int k = 0; k < slots[i].size(); ++k)
        set.SetVariable(QNT3DCMRigidSet::DOFRRVariables(slots[i][k]), static_cast<int>(k));
      if (parents[i] >= 0) set.SetParent(&table_[parents[i]], nullptr);
    }
    built_ = table_.createParentStructure(1);
    nVars_ = 1;
    for (unsigned int i = 0; i < sets; ++i) {
      table_[i].AddShift(nVars_);
      nVars_ += table_[i].GetNbOfParameters();
    }
    built_ = built_ && table_.calcVarsToRScorrespondence(static_cast<int>(nVars_));
    x_.push_back(random_.uniform(0.5, 2.0));
    for (unsigned int v = 1; v < nVars_; ++v) x_.push_back(sixVars != 0 ? random_.uniform(-2, 2) : random_.uniform(-1.3, 1.3));
  }

  bool built() const { return built_; }
  QNT3DCMRigidSets& table() { return table_; }
  unsigned int nVars() const { return nVars_; }
  std::vector<double> const& x() const { return x_; }
  void setValueVariable(double value) { x_[0] = value; }
  canonicaltest::RandomPoints& random() { return random_; }

  // A context over this table and its whole variable vector.
  void attach(QNT3DDOFRRContext& context) const {
    context.setRigidSets(&table_);
    context.setDomainDim(nVars_);
  }

  // What the procedure writes for mode at x; out starts at `before`.
  double call(Procedure procedure, QNT3DDOFRRContext& context, std::vector<double> const& x, int mode,
              double before = 0.0) {
    EXPECT_TRUE(table_.recalculateRStransformations(x.data()));
    std::vector<double> values(x);
    double out = before;
    EXPECT_EQ(procedure(&context, 0, nVars_, values.data(), &out, mode), 0);
    return out;
  }
  double value(Procedure p, QNT3DDOFRRContext& c, std::vector<double> const& x) { return call(p, c, x, 0); }
  double first(Procedure p, QNT3DDOFRRContext& c, std::vector<double> const& x, unsigned int i) {
    return call(p, c, x, static_cast<int>(i + 1));
  }
  double second(Procedure p, QNT3DDOFRRContext& c, std::vector<double> const& x, unsigned int i, unsigned int j) {
    return call(p, c, x, static_cast<int>(nVars_ + 1 + i * nVars_ + j));
  }

  // First derivatives against central differences of the values at x.
  ::testing::AssertionResult checkFirstDerivatives(Procedure p, QNT3DDOFRRContext& c, std::vector<double> const& x,
                                                   DerivativeCheckOptions const& options = DerivativeCheckOptions()) {
    return CheckGradient([&](std::vector<double> const& y) { return value(p, c, y); },
                         [&](std::vector<double> const& y, std::vector<double>& g) {
                           for (unsigned int i = 0; i < y.size(); ++i) g[i] = first(p, c, y, i);
                         },
                         x, options);
  }

  // Value, first and second derivatives against central differences at x.
  ::testing::AssertionResult checkDerivatives(Procedure p, QNT3DDOFRRContext& c, std::vector<double> const& x,
                                              DerivativeCheckOptions const& options = DerivativeCheckOptions()) {
    return CheckSecondOrder([&](std::vector<double> const& y) { return value(p, c, y); },
                            [&](std::vector<double> const& y, unsigned int i) { return first(p, c, y, i); },
                            [&](std::vector<double> const& y, unsigned int i, unsigned int j) {
                              return second(p, c, y, i, j);
                            },
                            x, options);
  }

  // The local vector of set rs that is placed on v at x.
  Math3Vector localVector(unsigned int rs, Math3Vector const& v) {
    EXPECT_TRUE(table_.recalculateRStransformations(x_.data()));
    QNT3DTransformation inverse;
    EXPECT_TRUE(table_.getTransformation(rs, x_.data()).inverse(inverse));
    return inverse * v;
  }

  Math3Point randomPoint() { return Math3Point(random_.uniform(-3, 3), random_.uniform(-3, 3), random_.uniform(-3, 3)); }
  Math3Vector randomUnit() {
    Math3Vector v(random_.uniform(-1, 1), random_.uniform(-1, 1), random_.uniform(-1, 1));
    v.normalize(0);
    return v;
  }

private:
  QNT3DTolerances tolerances_;
  QNT3DCMRigidSets table_;
  canonicaltest::RandomPoints random_;
  bool built_ = false;
  unsigned int nVars_ = 0;
  std::vector<double> x_;
};

// Three rigid sets that stay where they are, so that placed geometry is the local geometry, over
// n variables (0 may serve as a value variable); procedures are called at x.
class IdentityTable {
public:
  explicit IdentityTable(unsigned int n = 4, QNT3DTolerances const& tolerances = QNT3DTolerances())
      : tolerances_(tolerances), table_(3, tolerances_), x_(n, 0.0) {
    for (unsigned int i = 0; i < 3; ++i) table_[i].SetIndex(i);
    built_ = table_.createParentStructure(1) && table_.calcVarsToRScorrespondence(static_cast<int>(n)) &&
             table_.recalculateRStransformations(x_.data());
  }

  bool built() const { return built_; }
  std::vector<double>& x() { return x_; }
  void attach(QNT3DDOFRRContext& context) const {
    context.setRigidSets(&table_);
    context.setDomainDim(static_cast<unsigned int>(x_.size()));
  }
  double call(Procedure procedure, QNT3DDOFRRContext& context, int mode) {
    double out = 0.0;
    EXPECT_EQ(procedure(&context, 0, static_cast<unsigned int>(x_.size()), x_.data(), &out, mode), 0);
    return out;
  }
  double value(Procedure p, QNT3DDOFRRContext& c) { return call(p, c, 0); }
  double first(Procedure p, QNT3DDOFRRContext& c, unsigned int i) { return call(p, c, static_cast<int>(i + 1)); }
  double second(Procedure p, QNT3DDOFRRContext& c, unsigned int i, unsigned int j) {
    unsigned int const n = static_cast<unsigned int>(x_.size());
    return call(p, c, static_cast<int>(n + 1 + i * n + j));
  }

private:
  QNT3DTolerances tolerances_;
  QNT3DCMRigidSets table_;
  bool built_ = false;
  std::vector<double> x_;
};

// The scale the tests give their contexts.
double const multiplier = 1.7;

// A context on an identity table, its objects on sets 0, 1 and 2, scaled by the multiplier.
class IdentityContextTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(t.built());
    t.attach(c);
    c.setMultiplier(multiplier);
    c.setRS(0, 1, 2);
  }

  IdentityTable t;
  QNT3DDOFRRContext c;
};

}  // namespace reducedtest

#endif
