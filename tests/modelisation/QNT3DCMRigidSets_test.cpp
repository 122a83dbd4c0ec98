/*
 * Checks a table of rigid sets linked into parent trees: its tree numbering, the owner of each
 * model variable, the absolute motions and their first and second derivatives. Many tests start
 * from a Forest, which fills the table, links parents, builds the tree and numbers the variables;
 * ready() then evaluates the stored motions. With a tree, queries answer from those stored
 * motions, so the Forest helpers recalculate before they ask for a point, a vector or a
 * derivative. Derivatives are compared with central differences of the same helpers. Smaller
 * tables, built by hand, cover cycles, missing trees and indices out of range.
 */
#include "modelisation/QNT3DCMRigidSets.h"

#include "foundation/QNT3DTolerances.h"

#include "CanonicalTestHelpers.h"
#include "support/DerivativeChecker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using canonicaltest::motion;
using canonicaltest::RandomPoints;
using canonicaltest::TransformationNear;

typedef QNT3DCMRigidSet::DOFRRVariables Slot;

// A table returns this very object from getTolerances(), as the last test shows by comparing
// addresses, so it must outlive the tables built on it.
QNT3DTolerances const tolerances;

// How one set of a test forest is placed.
struct Placement {
  int parent;                       // -1: a root
  bool fixed;
  bool placed;                      // has a result transformation
  unsigned int elements;            // canonical transformations in its list
  std::vector<unsigned int> slots;  // its free slots, numbered in this order
};

// Root 0 free; 1 below it with two canonical transformations and free slots in both; 2 below 1;
// 3 a sibling of 1; 4 a fixed root with child 5; 6 a root without placement.
std::vector<Placement> mixedForest(bool six) {
  // Slots count nine places per canonical transformation in both forms. In the six-variable split
  // list, 3 and 0 therefore lie in the first transformation, while 12, 10 and 14 are places 3, 1
  // and 5 of the second.
  std::vector<unsigned int> const all = six ? std::vector<unsigned int>{0, 1, 2, 3, 4, 5}
                                            : std::vector<unsigned int>{0, 1, 2, 3, 4, 5, 6, 7, 8};
  std::vector<unsigned int> const split = six ? std::vector<unsigned int>{3, 0, 12, 10, 14}
                                              : std::vector<unsigned int>{3, 4, 0, 15, 16, 10};
  std::vector<unsigned int> const hinge = six ? std::vector<unsigned int>{4, 5, 1} : std::vector<unsigned int>{5, 6, 1};
  // Tests rely on these positions and counts. With six variables the sets have 6, 5, 3, 3, 0, 6
  // and 0 free slots, so their variables start at 0, 6, 11, 14, 17, 17 and 23. With nine the
  // counts are 9, 6, 3, 3, 0, 9 and 0, 30 in all.
  return {
      {-1, false, true, 1, all}, {0, false, true, 2, split}, {1, false, true, 1, hinge}, {0, false, true, 1, hinge},
      {-1, true, false, 1, {}},  {4, false, true, 1, all},   {-1, false, false, 1, {}},
  };
}

// The mixed forest in one form, built the way the reduced model builds its table: placement,
// parents, tree, then numbering; x is a random variable vector.
class Forest {
public:
  Forest(unsigned char sixVars, unsigned int seed) : Forest(mixedForest(sixVars != 0), sixVars, seed) {}
  // The outcomes of building the tree and numbering the variables are only stored here, since a
  // constructor cannot return them; a test has to assert ready() before it trusts the table.
  Forest(std::vector<Placement> const& placements, unsigned char sixVars, unsigned int seed)
      : table_(static_cast<unsigned int>(placements.size()), tolerances), sixVars_(sixVars) {
    RandomPoints random(seed);
    for (unsigned int i = 0; i < placements.size(); ++i) {
      Placement const& p = placements[i];
      QNT3DCMRigidSet& set = table_[i];
      set.SetIndex(i);
      set.GetCanonicalTransformations().reallocate(p.elements);
      set.SetModelisation(sixVars);
      set.SetFixed(p.fixed ? 1 : 0);
      if (p.placed) set.CreateResultTransformation();
      for (unsigned int j = 0; j < p.elements; ++j) {
        // Both motions end with this pass of the loop, so the setters have to copy them.
        QNT3DTransformation const L = random.motion(), R = random.motion();
        set.GetCanonicalTransformations().transformation(j)->setLeftAdjustment(&L);
        set.GetCanonicalTransformations().transformation(j)->setRightAdjustment(&R);
      }
      // Numbers are local to the set at this point and start at 0; the shift added below makes
      // them model variables. Slot 10 of set 1 in the six-variable form gets 3 here and becomes 6
      // + 3 = 9.
      for (unsigned int k = 0; k < p.slots.size(); ++k) set.SetVariable(Slot(p.slots[k]), static_cast<int>(k));
      if (p.parent >= 0) set.SetParent(&table_[p.parent], nullptr);
    }
    built_ = table_.createParentStructure(1);
    // Each set is shifted by the count of variables before it, so nVars_ may grow only after it
    // has been used as the shift and recorded in first_. A set without free slots takes no numbers
    // and shares its start with the next one.
    for (unsigned int i = 0; i < placements.size(); ++i) {
      table_[i].AddShift(nVars_);
      first_.push_back(nVars_);
      nVars_ += table_[i].GetNbOfParameters();
    }
    // The owner map can be made only now: it needs the shifted indices and the final count.
    numbered_ = table_.calcVarsToRScorrespondence(static_cast<int>(nVars_));
    for (unsigned int v = 0; v < nVars_; ++v)
      x_.push_back(sixVars != 0 ? random.uniform(-2, 2) : random.uniform(-1.3, 1.3));
  }

  QNT3DCMRigidSets& table() { return table_; }
  // Built, numbered and evaluated at x.
  bool ready() { return built_ && numbered_ && table_.recalculateRStransformations(x_.data()); }
  std::vector<double> const& x() const { return x_; }
  unsigned int nVars() const { return nVars_; }
  // The model's variables of set i.
  std::vector<unsigned int> variablesOf(unsigned int i) {
    // A set's variables are contiguous from first_[i], in the order of its slot list rather than
    // in slot order. In the six-variable form variablesOf(1)[3] is variable 9, which drives slot
    // 10.
    std::vector<unsigned int> vars;
    for (unsigned int k = 0; k < table_[i].GetNbOfParameters(); ++k) vars.push_back(first_[i] + k);
    return vars;
  }

  // Placed point and vector of set i: six rows.
  void place(unsigned int i, double const* p, double const* v, std::vector<double> const& x, std::vector<double>& f) {
    // Stored motions do not follow the x passed to a query, so without this call a difference
    // quotient would see no change. The table stays evaluated at this x afterwards, which during a
    // check may be a shifted point and not x_.
    EXPECT_TRUE(table_.recalculateRStransformations(x.data()));
    Math3Point const P = table_.getPoint(i, p, x.data());
    Math3Vector const V = table_.getVector(i, v, x.data());
    f = {P.getX(), P.getY(), P.getZ(), V.getX(), V.getY(), V.getZ()};
  }
  // Takes a variable of the whole model and fills the same six rows as place(), so that the result
  // is directly one column of its Jacobian.
  void derivative(unsigned int i, unsigned int var, double const* p, double const* v, std::vector<double> const& x,
                  std::vector<double>& f) {
    EXPECT_TRUE(table_.recalculateRStransformations(x.data()));
    Math3Point const P = table_.getDerivPoint(i, var, p, x.data());
    Math3Vector const V = table_.getDerivVector(i, var, v, x.data());
    f = {P.getX(), P.getY(), P.getZ(), V.getX(), V.getY(), V.getZ()};
  }
  // Row order again matches place(), which lets a column of second derivatives be compared with
  // differences of derivative().
  void secondDerivative(unsigned int i, unsigned int var1, unsigned int var2, double const* p, double const* v,
                        std::vector<double> const& x, std::vector<double>& f) {
    EXPECT_TRUE(table_.recalculateRStransformations(x.data()));
    Math3Point const P = table_.getSecondDerivPoint(i, var1, var2, p, x.data());
    Math3Vector const V = table_.getSecondDerivVector(i, var1, var2, v, x.data());
    f = {P.getX(), P.getY(), P.getZ(), V.getX(), V.getY(), V.getZ()};
  }

private:
  QNT3DCMRigidSets table_;
  unsigned char sixVars_;
  bool built_ = false;
  bool numbered_ = false;
  // Serves as the running offset while the constructor numbers the sets and holds the model's
  // total after that.
  unsigned int nVars_ = 0;
  std::vector<unsigned int> first_;
  std::vector<double> x_;
};

double const localPoint[3] = {0.7, -1.2, 2.5};
double const localVector[3] = {-0.3, 0.8, 0.4};

// ---- tree ----

TEST(QNT3DCMRigidSets, ForestNumberingAndOrder) {
  struct Case {
    std::vector<int> parents;
    std::vector<unsigned int> order;
    std::vector<int> idxInTree;
    std::vector<int> minChild;
  };
  // The order lists parents before children, level by level within each root's tree. idxInTree
  // numbers children before their parent, and minChild is the lowest such number in the subtree.
  // In the second case set 4 gets 0, its parent 1 gets 1, set 2 gets 2, root 0 gets 3 and root 3
  // gets 4. The subtree of set 1 is then the range from 0 to 1, that of set 0 the range from 0 to
  // 3.
  Case const cases[] = {
      {{-1, 0, 0, -1}, {0, 1, 2, 3}, {2, 0, 1, 3}, {0, 0, 1, 3}},
      {{-1, 0, 0, -1, 1}, {0, 1, 2, 4, 3}, {3, 1, 2, 4, 0}, {0, 0, 2, 4, 0}},
      {{2, -1, 1, 1}, {1, 2, 3, 0}, {0, 3, 1, 2}, {0, 0, 0, 2}},
  };
  for (Case const& c : cases) {
    unsigned int const n = static_cast<unsigned int>(c.parents.size());
    QNT3DCMRigidSets table(n, tolerances);
    for (unsigned int i = 0; i < n; ++i) {
      table[i].SetIndex(i);
      if (c.parents[i] >= 0) table[i].SetParent(&table[c.parents[i]], nullptr);
    }
    // A failed build leaves getOrder() null, so the test must stop here before the range of n
    // entries is read.
    ASSERT_TRUE(table.createParentStructure(1));
    EXPECT_EQ(std::vector<unsigned int>(table.getOrder(), table.getOrder() + n), c.order);
    for (unsigned int i = 0; i < n; ++i) {
      EXPECT_EQ(table[i].GetIdxInTree(), c.idxInTree[i]) << "set " << i;
      EXPECT_EQ(table[i].GetMinChildIdxInTree(), c.minChild[i]) << "set " << i;
      EXPECT_NE(table[i].GetTransformationToRS(), nullptr);
      // Inverses are kept just for sets that are somebody's parent; a leaf has none, so callers
      // must expect null there.
      bool const hasChildren = std::find(c.parents.begin(), c.parents.end(), static_cast<int>(i)) != c.parents.end();
      EXPECT_EQ(table[i].GetInverseTransformationToRS() != nullptr, hasChildren) << "set " << i;
    }
  }
}

TEST(QNT3DCMRigidSets, NoTreeBuildsNothing) {
  QNT3DCMRigidSets empty(0, tolerances);
  // An empty table fails with either argument, unlike the table of two below, for which 0
  // succeeds.
  EXPECT_FALSE(empty.createParentStructure(1));
  EXPECT_FALSE(empty.createParentStructure(0));
  EXPECT_TRUE(empty.getTransformation(0, nullptr) == identityTransformation());

  QNT3DCMRigidSets table(2, tolerances);
  table[1].SetParent(&table[0], nullptr);
  // With 0 the call succeeds but builds no tree: order and motions stay null and the tree index
  // stays -1. Success alone therefore does not mean that motions can be recalculated.
  EXPECT_TRUE(table.createParentStructure(0));
  EXPECT_EQ(table.getOrder(), nullptr);
  EXPECT_EQ(table[0].GetTransformationToRS(), nullptr);
  EXPECT_EQ(table[1].GetIdxInTree(), -1);
  double const x[1] = {0.0};
  EXPECT_FALSE(table.recalculateRStransformations(x));
}

TEST(QNT3DCMRigidSets, ParentsThatFormNoForestFail) {
  QNT3DCMRigidSets cycle(3, tolerances);
  // Set 0 is a proper root, so the failure comes from sets 1 and 2, which name each other as
  // parent and cannot be reached from any root.
  for (unsigned int i = 0; i < 3; ++i) cycle[i].SetIndex(i);
  cycle[1].SetParent(&cycle[2], nullptr);
  cycle[2].SetParent(&cycle[1], nullptr);
  EXPECT_FALSE(cycle.createParentStructure(1));
  EXPECT_EQ(cycle.getOrder(), nullptr);

  QNT3DCMRigidSets table(2, tolerances);
  QNT3DCMRigidSet stranger;
  table[0].SetIndex(0);
  table[1].SetIndex(1);
  table[1].SetParent(&stranger, nullptr);
  EXPECT_FALSE(table.createParentStructure(1)) << "a parent outside the table";

  QNT3DCMRigidSets twice(2, tolerances);
  // The first argument lists the children of each set, the second the roots. Set 1 would be
  // visited twice, once below set 0 and once as a root.
  std::vector<std::vector<unsigned int> > const children = {{1}, {}};
  EXPECT_FALSE(twice.setChildrenIndices(children, {0, 1})) << "set 1 both a root and a child";
}

// ---- variables ----

TEST(QNT3DCMRigidSets, VariableOwners) {
  Forest forest(1, 31);
  ASSERT_TRUE(forest.ready());
  QNT3DCMRigidSets& table = forest.table();
  EXPECT_EQ(forest.nVars(), 6u + 5u + 3u + 3u + 6u);
  for (unsigned int i = 0; i < table.size(); ++i)
    for (unsigned int v : forest.variablesOf(i)) EXPECT_EQ(table.getOwner(v), &table[i]) << v;
  EXPECT_EQ(table.getOwner(forest.nVars()), nullptr);

  // Each call replaces the owner map, so these come after the ownership checks. A count of 4 is
  // refused because the sets use indices up to 22; a count of 0 is accepted and leaves no owners.
  EXPECT_FALSE(table.calcVarsToRScorrespondence(-1));
  EXPECT_FALSE(table.calcVarsToRScorrespondence(4)) << "indices beyond the model's count";
  EXPECT_TRUE(table.calcVarsToRScorrespondence(0));
  EXPECT_EQ(table.getOwner(0), nullptr);
}

TEST(QNT3DCMRigidSets, VariablesOfTheChain) {
  Forest forest(0, 32);
  ASSERT_TRUE(forest.ready());
  QNT3DCMRigidSet& deepest = forest.table()[2];
  // The caller provides the buffer, sized by this count: 3 variables of set 2, 6 of set 1 and 9 of
  // the root.
  ASSERT_EQ(deepest.GetNbOfAllVariables(), 3u + 6u + 9u);
  std::vector<int> all(deepest.GetNbOfAllVariables());
  deepest.GetAllPresentVariablesIdx(all.data());
  // Each set's in slot order: set 2 drives slots 5, 6, 1 by 15, 16, 17; set 1 slots 3, 4, 0, 15, 16, 10 by 9 to 14.
  std::vector<int> const expected = {17, 15, 16, 11, 9, 10, 14, 12, 13, 0, 1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(all, expected) << "own first, then up to the root";
}

// ---- motions and derivatives ----

TEST(QNT3DCMRigidSets, AbsoluteMotionsComposeDownTheTree) {
  Forest forest(1, 33);
  ASSERT_TRUE(forest.ready());
  QNT3DCMRigidSets& table = forest.table();
  double const* x = forest.x().data();
  // The argument 1 asks for the set's own factor without its ancestors. The parent's motion is
  // multiplied on the left, so a point of set 2 passes through its own factor first and the root's
  // last.
  QNT3DTransformation const M0 = table[0].GetTransformation(x, 1);
  QNT3DTransformation const M1 = M0 * table[1].GetTransformation(x, 1);
  QNT3DTransformation const M2 = M1 * table[2].GetTransformation(x, 1);
  EXPECT_TRUE(TransformationNear(table.getTransformation(2, x), M2, 1e-11));
  EXPECT_TRUE(TransformationNear(table.getTransformation(3, x), M0 * table[3].GetTransformation(x, 1), 1e-11));
  EXPECT_TRUE(table.getTransformation(4, x) == identityTransformation()) << "fixed";
  // Tolerance 0 demands the exact numbers: the identity of the fixed parent must not bring in any
  // rounding.
  EXPECT_TRUE(TransformationNear(table.getTransformation(5, x), table[5].GetTransformation(x, 1), 0.0))
      << "a fixed parent contributes nothing";
  EXPECT_TRUE(table.getTransformation(6, x) == identityTransformation()) << "not placed";
  QNT3DTransformation inverse;
  ASSERT_TRUE(M1.inverse(inverse));
  // Set 1 has set 2 as a child, so its inverse exists and can be dereferenced.
  EXPECT_TRUE(TransformationNear(*table[1].GetInverseTransformationToRS(), inverse, 1e-11));
}

TEST(QNT3DCMRigidSets, StoredAbsoluteMotionIgnoresX) {
  Forest forest(1, 34);
  ASSERT_TRUE(forest.ready());
  QNT3DCMRigidSets& table = forest.table();
  std::vector<double> x = forest.x();
  ASSERT_TRUE(table.recalculateRStransformations(x.data()));
  QNT3DTransformation const before = table.getTransformation(2, x.data());
  // Changes a copy, so the forest keeps its own vector; the stored motions change only with the
  // recalculation that follows.
  for (double& value : x) value += 0.5;
  EXPECT_TRUE(table.getTransformation(2, x.data()) == before) << "until recalculated";
  ASSERT_TRUE(table.recalculateRStransformations(x.data()));
  EXPECT_FALSE(table.getTransformation(2, x.data()) == before);
}

TEST(QNT3DCMRigidSets, FirstDerivativesAgreeWithCentralDifferences) {
  for (unsigned char six : {1, 0}) {
    Forest forest(six, 35 + six);
    ASSERT_TRUE(forest.ready());
    for (unsigned int i = 0; i < forest.table().size(); ++i) {
      SCOPED_TRACE("set " + std::to_string(i) + (six != 0 ? " six" : " nine"));
      // Columns run over all variables of the model, including those of other sets, whose columns
      // must be zero. The fixed set 4 and the unplaced set 6 are checked the same way.
      EXPECT_TRUE(CheckJacobianByColumns(
          [&](std::vector<double> const& x, std::vector<double>& f) { forest.place(i, localPoint, localVector, x, f); },
          [&](std::vector<double> const& x, unsigned int var, std::vector<double>& d) {
            forest.derivative(i, var, localPoint, localVector, x, d);
          },
          forest.x(), 6));
    }
  }
}

TEST(QNT3DCMRigidSets, VariablesMoveOnlyTheirSubtree) {
  Forest forest(1, 37);
  ASSERT_TRUE(forest.ready());
  QNT3DCMRigidSets& table = forest.table();
  double const* x = forest.x().data();
  struct Case {
    unsigned int set;
    unsigned int owner;
  };
  // Below, beside or outside: a variable of the owner does not move the set.
  Case const still[] = {{1, 2}, {0, 1}, {2, 3}, {3, 1}, {5, 0}, {4, 5}, {6, 0}};
  // Exact comparison is meant here: such a derivative is a plain zero, not a small remainder of a
  // product.
  for (Case const& c : still)
    for (unsigned int var : forest.variablesOf(c.owner)) {
      EXPECT_EQ(table.getDerivPoint(c.set, var, localPoint, x), Math3Point()) << c.set << " by " << var;
      EXPECT_EQ(table.getDerivVector(c.set, var, localVector, x), Math3Vector()) << c.set << " by " << var;
    }
  // Translations of an ancestor move the point but never a vector.
  unsigned int const tx = forest.variablesOf(0)[0];
  EXPECT_FALSE(table.getDerivPoint(2, tx, localPoint, x) == Math3Point());
  EXPECT_EQ(table.getDerivVector(2, tx, localVector, x), Math3Vector());
}

TEST(QNT3DCMRigidSets, SecondDerivativesWithinOneSetAgreeWithCentralDifferences) {
  for (unsigned char six : {1, 0}) {
    Forest forest(six, 38 + six);
    ASSERT_TRUE(forest.ready());
    struct Case {
      unsigned int set;
      unsigned int owner;
    };
    Case const cases[] = {{0, 0}, {1, 1}, {2, 2}, {2, 1}, {2, 0}, {3, 0}, {5, 5}};
    for (Case const& c : cases) {
      SCOPED_TRACE("set " + std::to_string(c.set) + " by " + std::to_string(c.owner) + (six != 0 ? " six" : " nine"));
      std::vector<unsigned int> const vars = forest.variablesOf(c.owner);
      // Only the owner's variables vary: the checked derivatives are those within one set.
      auto full = [&](std::vector<double> const& y) {
        // Starts from the full vector and overwrites just the owner's entries, because y is
        // indexed by position in vars and the table expects model indices.
        std::vector<double> x = forest.x();
        for (size_t k = 0; k < vars.size(); ++k) x[vars[k]] = y[k];
        return x;
      };
      std::vector<double> start;
      for (unsigned int v : vars) start.push_back(forest.x()[v]);
      for (unsigned int first : vars) {
        // Differences of the first derivative by one variable are compared with the second
        // derivatives by that variable and each vars[k], so every ordered pair within the owner is
        // covered.
        EXPECT_TRUE(CheckJacobianByColumns(
            [&](std::vector<double> const& y, std::vector<double>& f) {
              forest.derivative(c.set, first, localPoint, localVector, full(y), f);
            },
            [&](std::vector<double> const& y, unsigned int k, std::vector<double>& h) {
              forest.secondDerivative(c.set, first, vars[k], localPoint, localVector, full(y), h);
            },
            start, 6))
            << "first variable " << first;
      }
    }
  }
}

TEST(QNT3DCMRigidSets, MixedSecondDerivativesAcrossSetsCountAsZero) {
  Forest forest(1, 40);
  ASSERT_TRUE(forest.ready());
  QNT3DCMRigidSets& table = forest.table();
  double const* x = forest.x().data();
  // Variable 3 belongs to the root and variable 6 to set 1, both ancestors of set 2. For such a
  // pair the call returns false and the table answers zero, which is why the difference test above
  // varies one owner at a time.
  unsigned int const ofRoot = forest.variablesOf(0)[3], ofChild = forest.variablesOf(1)[0];
  QNT3DTransformation T;
  EXPECT_FALSE(table[2].GetSecondDerivative(ofRoot, ofChild, x, T, 0));
  EXPECT_EQ(table.getSecondDerivPoint(2, ofRoot, ofChild, localPoint, x), Math3Point());
  EXPECT_EQ(table.getSecondDerivVector(2, ofRoot, ofChild, localVector, x), Math3Vector());
  // Two variables of one ancestor: the chain with that factor differentiated twice.
  unsigned int const a = forest.variablesOf(1)[0], b = forest.variablesOf(1)[3];
  ASSERT_TRUE(table[2].GetSecondDerivative(a, b, x, T, 0));
  QNT3DTransformation H;
  // This call takes slots, not model variables: a is variable 6 in slot 3, b is variable 9 in slot
  // 10. They lie in different canonical transformations of set 1, so each of the two is
  // differentiated once.
  table[1].GetCanonicalTransformations().SecondDerivation(table[1].GetConfiguration(), table[1].GetValues(), 3, 10, H);
  QNT3DTransformation const expected =
      table[0].GetTransformation(x, 1) * H * table[2].GetTransformation(x, 1);
  EXPECT_TRUE(TransformationNear(T, expected, 1e-11));
  // thisOnly keeps the set's own factor.
  ASSERT_FALSE(table[2].GetSecondDerivative(a, b, x, T, 1));
  // Neither variable belongs to set 2, so the call returns false, yet T still receives the
  // undifferentiated own factor.
  EXPECT_TRUE(TransformationNear(T, table[2].GetTransformation(x, 1), 0.0));
}

TEST(QNT3DCMRigidSets, WithoutTreeEachSetMovesByItsOwnParameters) {
  QNT3DCMRigidSets table(3, tolerances);
  for (unsigned int i = 0; i < 3; ++i) {
    table[i].SetIndex(i);
    table[i].SetModelisation(1);
  }
  table[0].CreateResultTransformation();
  table[0].freeAllVariables();
  table[1].CreateResultTransformation();
  table[1].freeAllVariables();
  // Set 0 owns variables 0 to 5, and the shift gives set 1 the variables 6 to 11, which makes up
  // the 12 below.
  table[1].AddShift(6);
  table[1].SetParent(&table[0], nullptr);
  table[2].SetNumberFixedObjects(2);  // two fixed objects: no placement
  ASSERT_TRUE(table.createParentStructure(0));
  ASSERT_TRUE(table.calcVarsToRScorrespondence(12));
  std::vector<double> const x0 = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 1.0, -1.0, 0.5, -0.2, 0.9, 0.3};
  EXPECT_TRUE(CheckJacobianByColumns(
      [&](std::vector<double> const& x, std::vector<double>& f) {
        // No recalculation is needed without a tree: the point is computed from the x passed in,
        // and the parent set above has no influence.
        Math3Point const P = table.getPoint(1, localPoint, x.data());
        f = {P.getX(), P.getY(), P.getZ()};
      },
      [&](std::vector<double> const& x, unsigned int var, std::vector<double>& d) {
        Math3Point const D = table.getDerivPoint(1, var, localPoint, x.data());
        d = {D.getX(), D.getY(), D.getZ()};
      },
      x0, 3));
  EXPECT_EQ(table.getDerivPoint(1, 0, localPoint, x0.data()), Math3Point()) << "the parent's variable";
  // Set 2 never got a result transformation, so it stays at the identity and no variable moves it.
  for (unsigned int var = 0; var < 12; ++var) {
    EXPECT_EQ(table.getDerivPoint(2, var, localPoint, x0.data()), Math3Point());
    EXPECT_EQ(table.getSecondDerivPoint(2, var, var, localPoint, x0.data()), Math3Point());
  }
  EXPECT_TRUE(table.getTransformation(2, x0.data()) == identityTransformation());
}

TEST(QNT3DCMRigidSets, OutOfRangeQueriesAreNeutral) {
  QNT3DCMRigidSets table(1, tolerances);
  double const x[1] = {0.0};
  // Index 5 lies beyond the single set. Queries answer with the identity or zero instead of
  // failing, so a caller cannot tell a bad index from a set that does not move.
  EXPECT_TRUE(table.getTransformation(5, x) == identityTransformation());
  EXPECT_EQ(table.getDerivPoint(5, 0, localPoint, x), Math3Point());
  EXPECT_EQ(table.getSecondDerivVector(5, 0, 0, localVector, x), Math3Vector());
  EXPECT_EQ(&table.getTolerances(), &tolerances);
}

}  // namespace
