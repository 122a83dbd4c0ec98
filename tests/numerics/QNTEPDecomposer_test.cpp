#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "ProcessorTestSupport.h"
#include "numerics/QNTEPDecomposer.h"
#include "numerics/QNTEPDecomposerImp.h"

namespace {

// The variables (0-based) and equations of one subsystem, as sets.
struct Block {
  std::set<unsigned int> equations;
  std::set<unsigned int> variables;
  bool operator==(Block const& other) const { return equations == other.equations && variables == other.variables; }
};

std::vector<Block> blocksOf(QNTEPDecomposerImp const& d, unsigned int m) {
  std::vector<Block> blocks;
  for (unsigned int k = 0; k < d.GetNumberOfSubSystems(); ++k) {
    Block b;
    for (unsigned int v : d.GetSubSystemVertices(k))
      (v < m ? b.equations : b.variables).insert(v < m ? v : v - m);
    blocks.push_back(b);
  }
  return blocks;
}

class Decomposer : public ::testing::Test {
protected:
  void decompose(SystemPtr const& system, std::vector<double> const& start) {
    ASSERT_EQ(0, d.SetSystem(system.get()));
    ASSERT_EQ(0, d.SetRedundantVariables(nullptr));
    ASSERT_EQ(0, d.Decompose());
    ASSERT_EQ(0, d.SetStartPoint(start.data()));
    ASSERT_EQ(0, d.SetPriorityList(nullptr));
  }
  QNTEPDecomposerImp d;
};

TEST_F(Decomposer, TriangularSystemGivesOneByOneBlocksInOrder) {
  // x = 1; x + y = 3; y + z = 5
  SystemPtr system = makeSystem(3, {&Q(3).x(1, 0).c(-1), &Q(3).x(1, 0).x(1, 1).c(-3), &Q(3).x(1, 1).x(1, 2).c(-5)});
  decompose(system, {0, 0, 0});
  EXPECT_TRUE(d.GetPartVertices(0).empty());
  EXPECT_EQ(6u, d.GetPartVertices(1).size());
  EXPECT_TRUE(d.GetPartVertices(2).empty());
  EXPECT_EQ((std::vector<Block>{{{0}, {0}}, {{1}, {1}}, {{2}, {2}}}), blocksOf(d, 3));
  EXPECT_EQ(0u, d.GetFirstWellSubSystem());
  EXPECT_EQ(3u, d.GetFirstUnderSubSystem());

  // Each subsystem sees the solved values of the earlier ones.
  double start[3], solution[1];
  int priorities[3];
  QNTEPSystem* sub = nullptr;
  double const answers[] = {1, 2, 3};
  ASSERT_EQ(0, d.GenerateFirstSubSystem(sub, start, priorities));
  for (double answer : answers) {
    ASSERT_NE(nullptr, sub);
    ASSERT_EQ(1u, sub->GetNumberOfVariables());
    solution[0] = answer;
    double residual = sub->GetEquation(0)->Eval(solution);
    EXPECT_EQ(0.0, residual) << answer;
    RemoveQNTEPSystem(sub);
    EXPECT_EQ(answer < 3 ? 5 : 0, d.GetSolution(start));
    ASSERT_EQ(0, d.GenerateNextSubSystem(solution, sub, start, priorities));
  }
  EXPECT_EQ(nullptr, sub);
  double full[3];
  EXPECT_EQ(0, d.GetSolution(full));
  EXPECT_EQ((std::vector<double>{1, 2, 3}), std::vector<double>(full, full + 3));
}

TEST_F(Decomposer, SmallStructures) {
  // Two copies of one equation in one variable: the unmatched copy joins the block.
  SystemPtr twice = makeSystem(1, {&Q(1).x(1, 0).c(-1), &Q(1).x(2, 0).c(-2)});
  decompose(twice, {0});
  EXPECT_EQ(3u, d.GetPartVertices(0).size());
  EXPECT_EQ((std::vector<Block>{{{0, 1}, {0}}}), blocksOf(d, 2));

  // One equation in two variables: one 1x2 block of the under part.
  SystemPtr under = makeSystem(2, {&Q(2).xy(1, 0, 1).c(-1)});
  decompose(under, {0, 0});
  EXPECT_EQ(3u, d.GetPartVertices(2).size());
  EXPECT_EQ((std::vector<Block>{{{0}, {0, 1}}}), blocksOf(d, 1));
  EXPECT_EQ(0u, d.GetFirstUnderSubSystem());

  // A variable in no equation is in no part and keeps its start value.
  SystemPtr loose = makeSystem(2, {&Q(2).x(1, 0).c(-4)});
  decompose(loose, {7, 8});
  EXPECT_EQ((std::vector<Block>{{{0}, {0}}}), blocksOf(d, 1));
  EXPECT_TRUE(d.GetPartVertices(2).empty());
  double start[2], solution[1] = {4};
  int priorities[2];
  QNTEPSystem* sub = nullptr;
  ASSERT_EQ(0, d.GenerateFirstSubSystem(sub, start, priorities));
  EXPECT_EQ(7.0, start[0]);
  RemoveQNTEPSystem(sub);
  EXPECT_EQ(0, d.GenerateNextSubSystem(solution, sub, start, priorities));
  double full[2];
  EXPECT_EQ(0, d.GetSolution(full));
  EXPECT_EQ((std::vector<double>{4, 8}), std::vector<double>(full, full + 2));
}

TEST_F(Decomposer, RegeneratingAFailedWellBlockSkipsTheRestOfThePart) {
  // Well: x0 = 1, x0 + x1 = 2; under: x1 + x2 + x3 = 0.
  SystemPtr system = makeSystem(4, {&Q(4).x(1, 0).c(-1), &Q(4).x(1, 0).x(1, 1).c(-2), &Q(4).x(1, 1).x(1, 2).x(1, 3)});
  decompose(system, {5, 6, 7, 8});
  ASSERT_EQ(3u, d.GetNumberOfSubSystems());
  EXPECT_EQ(2u, d.GetFirstUnderSubSystem());
  double start[4];
  int priorities[4];
  QNTEPSystem* sub = nullptr;
  ASSERT_EQ(0, d.GenerateFirstSubSystem(sub, start, priorities));
  RemoveQNTEPSystem(sub);
  ASSERT_EQ(0, d.RegenerateSubSystem(sub, start, priorities));
  ASSERT_NE(nullptr, sub);
  EXPECT_EQ(2u, sub->GetNumberOfEquations());
  EXPECT_EQ(2u, sub->GetNumberOfVariables());
  EXPECT_EQ((std::vector<double>{5, 6}), std::vector<double>(start, start + 2));
  RemoveQNTEPSystem(sub);
  double solution[2] = {1, 1};
  ASSERT_EQ(0, d.GenerateNextSubSystem(solution, sub, start, priorities));
  ASSERT_NE(nullptr, sub);
  EXPECT_EQ(1u, sub->GetNumberOfEquations());
  EXPECT_EQ(2u, sub->GetNumberOfVariables());  // the first under subsystem, x3 and x4
  double point[2] = {-1, 0};
  EXPECT_EQ(0.0, sub->GetEquation(0)->Eval(point));
  RemoveQNTEPSystem(sub);
}

TEST_F(Decomposer, FailuresAreReported) {
  QNTEPDecomposerImp unbound;
  EXPECT_EQ(2, unbound.Decompose());
  EXPECT_EQ(2, unbound.SetStartPoint(nullptr));
  EXPECT_EQ(2, unbound.SetPriorityList(nullptr));
  EXPECT_EQ(2, unbound.SetRedundantVariables(nullptr));
  QNTEPSystem* sub = reinterpret_cast<QNTEPSystem*>(1);
  EXPECT_EQ(3, unbound.GenerateFirstSubSystem(sub, nullptr, nullptr));
  EXPECT_EQ(nullptr, sub);
  EXPECT_EQ(3, unbound.GetSolution(nullptr));

  // An empty slot is refused, never read.
  SystemPtr holed = makeSystem(2, {&Q(2).x(1, 0).c(-1), nullptr});
  EXPECT_EQ(0, d.SetSystem(holed.get()));
  EXPECT_EQ(QNTEP_DECOMP_EMPTY_SLOT, d.Decompose());
  EXPECT_EQ(3, d.GenerateFirstSubSystem(sub, nullptr, nullptr));

  // An equation that cannot be copied over the subsystem's variables.
  SineEquation* sine = new SineEquation(1, 1.0, 0, 0.0, QNTEP_NO_VARIABLE, -0.5);
  sine->mapFails = true;
  SystemPtr uncopyable = makeSystem(1, std::vector<QNTEPEquation*>{sine});
  decompose(uncopyable, {0});
  double start[1];
  int priorities[1];
  EXPECT_EQ(4, d.GenerateFirstSubSystem(sub, start, priorities));
  EXPECT_EQ(nullptr, sub);
  RemoveQNTEPDecomposer(nullptr);
}

TEST_F(Decomposer, SystemWithAnEquationWiderThanItsSpaceIsRefused) {
  SystemPtr wide = widenedSystem();
  EXPECT_EQ(0, d.SetSystem(wide.get()));
  EXPECT_EQ(2, d.Decompose());  // as without a system
}

TEST_F(Decomposer, RedundantVariableLeavesItsEquationsOutOfTheMatching) {
  // x0 = 1, x0 + x1 = 2 (x1 redundant), x0 x2 = 3.
  SystemPtr system = makeSystem(3, {&Q(3).x(1, 0).c(-1), &Q(3).x(1, 0).x(1, 1).c(-2), &Q(3).xy(1, 0, 2).c(-3)});
  ASSERT_EQ(0, d.SetSystem(system.get()));
  bool redundant[] = {false, true, false};
  ASSERT_EQ(0, d.SetRedundantVariables(redundant));
  ASSERT_EQ(0, d.Decompose());
  // Well x0 (eq 0), under x2 (eq 2); the excluded equation and x1 join x0's block.
  EXPECT_EQ((std::vector<Block>{{{0, 1}, {0, 1}}, {{2}, {2}}}), blocksOf(d, 3));
}

// Subsystems are solved in order, so an equation's variables, its redundant ones included,
// must belong to its own subsystem or an earlier one, whichever excluded equation is met
// first: one redundant variable shared by excluded equations of two parts, and of two
// blocks of one part.
TEST_F(Decomposer, ExcludedEquationsNeedOnlyVariablesOfTheirOrEarlierSubsystems) {
  struct Case {
    char const* name;
    SystemPtr system;
    std::vector<bool> redundant;
  };
  Case cases[] = {
      // Over x0 (x0 = 1, 2 x0 = 2), under x1 x2 (x1 + x2 = 1); x3 redundant.
      {"two parts",
       makeSystem(4, {&Q(4).x(1, 1).x(1, 3).c(-2), &Q(4).x(1, 0).x(1, 3).c(-2), &Q(4).x(1, 0).c(-1),
                      &Q(4).x(2, 0).c(-2), &Q(4).x(1, 1).x(1, 2).c(-1)}),
       {false, false, false, true}},
      // Well blocks x1 (x1 = 1), then x0 (x0 + x1 = 2); x2 redundant.
      {"two blocks",
       makeSystem(3, {&Q(3).x(1, 1).c(-1), &Q(3).x(1, 0).x(1, 1).c(-2), &Q(3).x(1, 0).x(1, 2).c(-3),
                      &Q(3).x(1, 1).x(1, 2).c(-2)}),
       {false, false, true}},
  };
  for (Case& c : cases) {
    unsigned int m = c.system->GetNumberOfEquations(), n = c.system->GetNumberOfVariables();
    ASSERT_EQ(0, d.SetSystem(c.system.get()));
    std::unique_ptr<bool[]> flags(new bool[n]());
    for (unsigned int i = 0; i < n; ++i)
      flags[i] = c.redundant[i];
    ASSERT_EQ(0, d.SetRedundantVariables(flags.get()));
    ASSERT_EQ(0, d.Decompose());
    std::vector<Block> blocks = blocksOf(d, m);
    std::set<unsigned int> known;
    for (Block const& block : blocks) {
      known.insert(block.variables.begin(), block.variables.end());
      for (unsigned int e : block.equations) {
        std::vector<unsigned int> present(n);
        present.resize(c.system->GetEquation(e)->GetPresentVariables(present.data()));
        for (unsigned int v : present)
          EXPECT_EQ(1u, known.count(v)) << c.name << ": equation " << e << " needs x" << v << " of a later subsystem";
      }
    }
  }
}

// Well-constrained: no over- and no under-determined part, so every block is square. A
// variable in no equation does not count; a redundant variable makes its blocks non-square.
TEST_F(Decomposer, WellConstrainedOnlyWithoutOverAndUnderParts) {
  struct Case {
    char const* name;
    SystemPtr system;
    std::vector<bool> redundant;
    bool well;
  };
  Case cases[] = {
      {"triangular", makeSystem(3, {&Q(3).x(1, 0).c(-1), &Q(3).xy(1, 0, 1).c(-3), &Q(3).x(1, 1).sq(1, 2).c(-5)}),
       {}, true},
      {"two copies of one equation", makeSystem(1, {&Q(1).x(1, 0).c(-1), &Q(1).x(2, 0).c(-2)}), {}, false},
      {"one equation, two variables", makeSystem(2, {&Q(2).xy(1, 0, 1).c(-1)}), {}, false},
      {"well beside under", makeSystem(3, {&Q(3).x(1, 0).c(-1), &Q(3).x(1, 1).x(1, 2).c(-2)}), {}, false},
      {"a variable in no equation", makeSystem(2, {&Q(2).x(1, 0).c(-4)}), {}, true},
      {"redundant variable", makeSystem(2, {&Q(2).x(1, 0).c(-1), &Q(2).x(1, 0).x(1, 1).c(-2)}), {false, true}, false},
  };
  EXPECT_FALSE(d.IsWellConstrained());  // nothing decomposed
  for (Case& c : cases) {
    ASSERT_EQ(0, d.SetSystem(c.system.get()));
    std::unique_ptr<bool[]> flags(new bool[c.redundant.size() + 1]());
    for (unsigned int i = 0; i < c.redundant.size(); ++i)
      flags[i] = c.redundant[i];
    ASSERT_EQ(0, d.SetRedundantVariables(c.redundant.empty() ? nullptr : flags.get()));
    EXPECT_FALSE(d.IsWellConstrained()) << c.name;  // bound, not decomposed yet
    ASSERT_EQ(0, d.Decompose());
    EXPECT_EQ(c.well, d.IsWellConstrained()) << c.name;
  }
}

// Block-triangular structures built first: K blocks, each a cycle of its equations and
// variables (so irreducible), with random couplings to variables of earlier blocks only,
// under a random renumbering. Optionally the first block gets a surplus equation (an over
// part) and the last one a surplus variable (an under part). The decomposition must find
// exactly these blocks, over before well before under, each needing only variables of
// earlier subsystems. (The blocks of an over or under part depend on the matching unless
// the block is a single equation or a single variable; those are the ones built here.)
TEST(DecomposerKnownAnswer, FindsTheBlocksOfBlockTriangularStructures) {
  std::uint32_t state = 7u;
  auto below = [&](unsigned int k) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % k;
  };
  for (int trial = 0; trial < 120; ++trial) {
    unsigned int K = 1 + below(8);
    bool over = K >= 2 && trial % 4 >= 2, under = K >= 2 && trial % 2 == 1;
    std::vector<unsigned int> sizes;
    unsigned int total = 0;
    for (unsigned int k = 0; k < K; ++k) {
      sizes.push_back(1 + below(4));
      total += sizes.back();
    }
    if (over) {
      total -= sizes.front() - 1;
      sizes.front() = 1;
    }
    if (under) {
      total -= sizes.back() - 1;
      sizes.back() = 1;
    }
    unsigned int m = total + (over ? 1 : 0), n = total + (under ? 1 : 0);
    std::vector<unsigned int> eqPerm(m), varPerm(n);
    for (unsigned int i = 0; i < m; ++i)
      eqPerm[i] = i;
    for (unsigned int i = 0; i < n; ++i)
      varPerm[i] = i;
    for (unsigned int i = m; i > 1; --i)
      std::swap(eqPerm[i - 1], eqPerm[below(i)]);
    for (unsigned int i = n; i > 1; --i)
      std::swap(varPerm[i - 1], varPerm[below(i)]);
    std::vector<Q*> builders(m);
    std::vector<std::unique_ptr<Q>> owned;
    std::vector<Block> expected;
    unsigned int first = 0;
    for (unsigned int k = 0; k < K; ++k) {
      Block block;
      for (unsigned int i = 0; i < sizes[k]; ++i) {
        unsigned int e = eqPerm[first + i];
        owned.emplace_back(new Q(n));
        Q& q = *owned.back();
        q.x(1.0, varPerm[first + i]);
        if (sizes[k] > 1)
          q.xy(1.0, varPerm[first + i], varPerm[first + (i + 1) % sizes[k]]);
        for (unsigned int c = 0; first > 0 && c < below(3); ++c)
          q.x(2.0, varPerm[below(first)]);
        if (under && k == K - 1 && i == 0) {
          q.x(3.0, varPerm[total]);
          block.variables.insert(varPerm[total]);
        }
        q.c(-1.0);
        builders[e] = &q;
        block.equations.insert(e);
        block.variables.insert(varPerm[first + i]);
      }
      if (over && k == 0) {
        owned.emplace_back(new Q(n));
        builders[eqPerm[total]] = &owned.back()->sq(1.0, varPerm[below(sizes[0])]).c(-4.0);
        block.equations.insert(eqPerm[total]);
      }
      expected.push_back(block);
      first += sizes[k];
    }
    SystemPtr system = makeSystemOf(n, builders);
    QNTEPDecomposerImp d;
    d.SetSystem(system.get());
    ASSERT_EQ(0, d.Decompose());
    std::vector<Block> found = blocksOf(d, m);
    ASSERT_EQ(K, found.size()) << "trial " << trial;
    if (over) {
      EXPECT_EQ(expected.front(), found.front()) << "trial " << trial;
    }
    EXPECT_EQ(over ? 1u : 0u, d.GetFirstWellSubSystem()) << "trial " << trial;
    if (under) {
      EXPECT_EQ(expected.back(), found.back()) << "trial " << trial;
    }
    EXPECT_EQ(under ? K - 1 : K, d.GetFirstUnderSubSystem()) << "trial " << trial;
    std::set<unsigned int> known;
    for (Block const& b : found) {
      EXPECT_NE(expected.end(), std::find(expected.begin(), expected.end(), b)) << "trial " << trial;
      for (unsigned int e : b.equations) {
        std::vector<unsigned int> vars(n);
        vars.resize(system->GetEquation(e)->GetPresentVariables(vars.data()));
        for (unsigned int v : vars)
          EXPECT_TRUE(b.variables.count(v) || known.count(v)) << "trial " << trial;
      }
      known.insert(b.variables.begin(), b.variables.end());
    }
  }
}

// A chain whose search would nest as deep as the system is long: the host's stack must not
// bound the size.
TEST(DecomposerKnownAnswer, LongChainNeedsNoDeepStack) {
  unsigned int const n = 300000;
  std::vector<QNTEPEquation*> equations;
  for (unsigned int i = 0; i < n; ++i) {
    Q q(n);
    q.x(1.0, i);
    if (i + 1 < n)
      q.x(1.0, i + 1);
    equations.push_back(q.c(-1.0).release());
  }
  SystemPtr system = makeSystem(n, equations);
  QNTEPDecomposerImp d;
  d.SetSystem(system.get());
  ASSERT_EQ(0, d.Decompose());
  ASSERT_EQ(n, d.GetNumberOfSubSystems());
  // The last equation holds one variable: it comes first, then back along the chain, each
  // block listed in the order its vertices leave the search's stack.
  EXPECT_EQ((std::vector<unsigned int>{n - 1, n + n - 1}), d.GetSubSystemVertices(0));
  EXPECT_EQ((std::vector<unsigned int>{n, 0}), d.GetSubSystemVertices(n - 1));
}

}  // namespace
