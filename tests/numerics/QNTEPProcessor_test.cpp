#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "NumericsTestSupport.h"
#include "ProcessorTestSupport.h"
#include "numerics/QNTEPProcessor.h"
#include "numerics/QNTEPProcessorImp.h"
#include "numerics/QNTEPSolverMethod.h"

namespace {

// Processors whose interrupt callback counts its polls; reduction and decomposition on by default.
class Processor : public ::testing::Test {
protected:
  ProcessorPtr make(SystemPtr const& system, std::vector<double> const& start, unsigned int er = 1,
                    unsigned int decomp = 1, QNTEPProcessorMode mode = QNTEP_PROCESSOR_NORMAL) {
    return makeProcessor(system, start, er, decomp, PollCounter::poll, &counter, mode);
  }
  static std::vector<double> point(ProcessorPtr const& p) {
    std::vector<double> x(p->GetSystem()->GetNumberOfVariables());
    p->GetPoint(x.data());
    return x;
  }
  PollCounter counter;
};

// A chain of points on circles: P0 fixed, |Pk - Pk-1| = dk and |Pk| = Rk, solved block by
// block; the answer is built first.
SystemPtr circleChain(unsigned int points, std::vector<double>& answer, std::vector<double>& start) {
  unsigned int n = 2 * points;
  answer.assign(n, 0.0);
  for (unsigned int k = 0; k < points; ++k) {
    double angle = 0.3 * k, radius = 1.0 + 0.1 * k;
    answer[2 * k] = radius * std::cos(angle);
    answer[2 * k + 1] = radius * std::sin(angle);
  }
  std::vector<QNTEPEquation*> equations;
  equations.push_back(Q(n).x(1, 0).c(-answer[0]).release());
  equations.push_back(Q(n).x(1, 1).c(-answer[1]).release());
  for (unsigned int k = 1; k < points; ++k) {
    unsigned int u = 2 * k, v = u + 1, pu = u - 2, pv = u - 1;
    double du = answer[u] - answer[pu], dv = answer[v] - answer[pv];
    equations.push_back(Q(n).sq(1, u).xy(-2, u, pu).sq(1, pu).sq(1, v).xy(-2, v, pv).sq(1, pv).c(-(du * du + dv * dv)).release());
    equations.push_back(Q(n).sq(1, u).sq(1, v).c(-(answer[u] * answer[u] + answer[v] * answer[v])).release());
  }
  start = answer;
  for (unsigned int i = 2; i < n; ++i)
    start[i] += 0.05 * std::sin(1.0 + i);
  return makeSystem(n, equations);
}

TEST_F(Processor, PrecisionMapping) {
  struct Case {
    double p, working;
  };
  Case const cases[] = {{1e-8, 1e-12}, {1e-6, 1e-12}, {1e-3, 1e-7}, {0.0, 1e-15}, {1e-10, 1e-14}, {1e-13, 1e-15}};
  QNTEPProcessorImp processor(nullptr, nullptr, QNTEP_PROCESSOR_NORMAL);
  EXPECT_EQ(1e-8, processor.GetMinimalPrecision());
  EXPECT_EQ(1e-12, processor.GetWorkingPrecision());
  for (Case const& c : cases) {
    processor.SetPrecision(c.p);
    EXPECT_DOUBLE_EQ(c.working, processor.GetWorkingPrecision()) << c.p;
    EXPECT_EQ(c.p, processor.GetMinimalPrecision());
  }
}

TEST_F(Processor, RunResults) {
  std::vector<double> answer, start;
  SystemPtr chain = circleChain(4, answer, start);
  ProcessorPtr solved = make(chain, start);
  EXPECT_EQ(0, solved->Run());
  EXPECT_EQ(0, solved->GetDecompResult());
  std::vector<double> x = point(solved);
  for (unsigned int i = 0; i < x.size(); ++i)
    EXPECT_NEAR(answer[i], x[i], 1e-9) << i;

  ProcessorPtr unbound(CreateQNTEPProcessor(nullptr, nullptr, nullptr, QNTEP_PROCESSOR_NORMAL));
  EXPECT_EQ(1, unbound->Run());

  SystemPtr inconsistent = makeSystem(1, {&Q(1).x(1, 0).c(-1), &Q(1).x(1, 0).c(-2)});
  ProcessorPtr reduced = make(inconsistent, {3});
  EXPECT_EQ(2, reduced->Run());
  EXPECT_EQ(std::vector<double>{3}, point(reduced));

  SystemPtr noRoot = makeSystem(1, {&Q(1).sq(1, 0).x(1e-3, 0).c(1)});
  ProcessorPtr notSolved = make(noRoot, {0.5}, 0, 0);
  EXPECT_EQ(2, notSolved->Run());
  EXPECT_EQ(2, notSolved->GetDecompResult());

  counter.stopAt = 1;
  ProcessorPtr interruptedWhole = make(chain, start, 1, 0);
  EXPECT_EQ(3, interruptedWhole->Run());
  ProcessorPtr interruptedBlocks = make(chain, start, 1, 1);
  EXPECT_EQ(3, interruptedBlocks->Run());
  counter.stopAt = 0;
}

// Stopped at the first poll, before any step, with the reduction on: the point handed out is
// the start in the caller's numbering, x1 as the reduction fixed it, in blocks or whole.
TEST_F(Processor, InterruptedRunHandsOutThePointOfTheCallersVariables) {
  SystemPtr system = makeSystem(3, {&Q(3).x(1, 0).c(-5), &Q(3).sq(1, 1).sq(1, 2).c(-4), &Q(3).xy(1, 1, 2).c(-1.5)});
  for (unsigned int decomp : {0u, 1u}) {
    counter.polls = 0;
    counter.stopAt = 1;
    ProcessorPtr p = make(system, {-7, 3, 0.1}, 1, decomp);
    EXPECT_EQ(QNTEP_RUN_INTERRUPTED, p->Run()) << "decomposition " << decomp;
    EXPECT_EQ((std::vector<double>{5, 3, 0.1}), point(p)) << "decomposition " << decomp;
  }
  counter.stopAt = 0;
}

// A NaN threshold passes no "above the precision" test and an infinite one passes every
// finite discrepancy: both would answer "solved" for an inconsistent system.
TEST_F(Processor, PrecisionThatIsNotANonNegativeNumberIsRefused) {
  SystemPtr inconsistent = makeSystem(1, {&Q(1).x(1, 0).c(-1), &Q(1).x(1, 0).c(-2)});
  double const values[] = {std::nan(""), HUGE_VAL, -HUGE_VAL, -1e-8};
  for (double value : values) {
    ProcessorPtr p = make(inconsistent, {3}, 0, 0);
    p->SetPrecision(1e-6);
    p->SetPrecision(value);
    QNTEPProcessorImp* imp = static_cast<QNTEPProcessorImp*>(p.get());
    EXPECT_EQ(1e-6, imp->GetMinimalPrecision()) << value;
    EXPECT_EQ(1e-12, imp->GetWorkingPrecision()) << value;
    EXPECT_EQ(QNTEP_RUN_NOT_SOLVED, p->Run()) << value;
  }
}

TEST_F(Processor, NonFiniteValuesAreNeverReportedAsSolved) {
  // 1e-11 x1 + 1e300 = 0 would fix x1 to -1e311, which overflows: inconsistent, not solved.
  SystemPtr overflowing = makeSystem(1, {&Q(1).x(1e-11, 0).c(1e300)});
  ProcessorPtr fixed = make(overflowing, {0});
  EXPECT_EQ(QNTEP_RUN_NOT_SOLVED, fixed->Run());
  EXPECT_TRUE(std::isfinite(point(fixed)[0]));

  // Every value the reduction fixes is finite, but the one mapped back through x1 = -x2 - 1e308
  // overflows: the caller's system is not solved there.
  SystemPtr mapped = makeSystem(2, {&Q(2).x(1, 0).x(1, 1).c(1e308), &Q(2).x(1, 1).c(-1e308)});
  ProcessorPtr overflowed = make(mapped, {0, 0});
  EXPECT_EQ(QNTEP_RUN_NOT_SOLVED, overflowed->Run());

  // A NaN start coordinate is taken as unset, like one beyond 1e12.
  SystemPtr line = makeSystem(1, {&Q(1).x(1, 0).c(-1)});
  ProcessorPtr nanStart = make(line, {std::nan("")}, 0, 0);
  EXPECT_EQ(std::vector<double>{0.0}, point(nanStart));
  EXPECT_EQ(QNTEP_RUN_SOLVED, nanStart->Run());
  EXPECT_NEAR(1.0, point(nanStart)[0], 1e-12);
}

// A run that fails hands out a finite point however far its working values overflowed.
TEST_F(Processor, FailedRunHandsOutAFinitePoint) {
  struct Case {
    char const* name;
    SystemPtr system;
    std::vector<double> start;
    unsigned int er;
  };
  Case cases[] = {
      // The reduction settles x3 near 5.6e307; x1 mapped back through x3 is beyond the doubles.
      {"mapped back",
       makeSystem(3, {&Q(3).x(0.6, 0).x(-0.4, 2).c(-1e308), &Q(3).x(2, 1).x(0.4, 2).c(-1),
                      &Q(3).x(1.1, 2).x(-0.3, 0).c(-1)}),
       {-0.4, 0.3, 0.5},
       1},
      // Solved on the solver's own reduced system but not on this one; the retry without the
      // reduction overflows.
      {"retried",
       makeSystem(3, {&Q(3).x(0.75, 0).x(-0.75, 2).c(-0.5), &Q(3).x(0.75, 1).c(0.25),
                      &Q(3).x(0.25, 2).x(-1e308, 1).c(0.5)}),
       {0.1, -0.6, 0.9},
       0},
  };
  for (Case& c : cases) {
    ProcessorPtr p = make(c.system, c.start, c.er, 0);
    EXPECT_EQ(QNTEP_RUN_NOT_SOLVED, p->Run()) << c.name;
    std::vector<double> x = point(p);
    EXPECT_TRUE(QNTEPIsFinitePoint(3, x.data())) << c.name << ": " << x[0] << ", " << x[1] << ", " << x[2];
  }
}

TEST_F(Processor, DecompositionAloneSolvesADecomposableSystem) {
  std::vector<double> answer, start;
  SystemPtr chain = circleChain(6, answer, start);
  for (unsigned int er : {0u, 1u}) {
    ProcessorPtr p = make(chain, start, er, 1);
    EXPECT_EQ(0, p->Run()) << er;
    EXPECT_EQ(0, p->GetDecompResult()) << er;
    std::vector<double> x = point(p);
    for (unsigned int i = 0; i < x.size(); ++i)
      EXPECT_NEAR(answer[i], x[i], 1e-9) << er << " " << i;
  }
  ProcessorPtr whole = make(chain, start, 1, 0);
  EXPECT_EQ(0, whole->Run());
  EXPECT_EQ(2, whole->GetDecompResult());
  std::vector<double> x = point(whole);
  for (unsigned int i = 0; i < x.size(); ++i)
    EXPECT_NEAR(answer[i], x[i], 1e-9) << i;
}

// With the decomposition for well-constrained systems only, a square chain is solved block by
// block as with the decomposition on; the chain without its last equation is under-determined
// and is solved as with the decomposition off, to the bit (and not as block by block, which
// gives another point).
TEST_F(Processor, OnlyAWellConstrainedSystemIsDecomposedWhenAskedSo) {
  std::vector<double> answer, start;
  SystemPtr square = circleChain(6, answer, start);
  std::vector<QNTEPEquation*> shorter;
  for (unsigned int i = 0; i + 1 < square->GetNumberOfEquations(); ++i)
    shorter.push_back(square->GetEquation(i)->Clone());
  SystemPtr under = makeSystem(square->GetNumberOfVariables(), shorter);
  struct Case {
    char const* name;
    SystemPtr const& system;
    unsigned int sameAs;
    int decompResult;
  };
  Case const cases[] = {{"square", square, QNTEP_DECOMP_ON, 0}, {"under-determined", under, QNTEP_DECOMP_OFF, 2}};
  for (Case const& c : cases) {
    ProcessorPtr onlyWell = make(c.system, start, 0, QNTEP_DECOMP_WHEN_WELL_CONSTRAINED);
    ProcessorPtr same = make(c.system, start, 0, c.sameAs);
    ProcessorPtr other = make(c.system, start, 0, c.sameAs == QNTEP_DECOMP_ON ? QNTEP_DECOMP_OFF : QNTEP_DECOMP_ON);
    EXPECT_EQ(0, onlyWell->Run()) << c.name;
    EXPECT_EQ(0, same->Run()) << c.name;
    EXPECT_EQ(0, other->Run()) << c.name;
    EXPECT_EQ(c.decompResult, onlyWell->GetDecompResult()) << c.name;
    EXPECT_TRUE(sameBits(point(same), point(onlyWell))) << c.name;
    EXPECT_FALSE(sameBits(point(other), point(onlyWell))) << c.name;
  }
}

TEST_F(Processor, FailedBlockFallsBackToTheWholeSystem) {
  // The first block x^2 + 1e-3 x + 1 = 0 has no root; the whole solve ends not solved, no
  // worse than the start.
  SystemPtr system = makeSystem(2, {&Q(2).sq(1, 0).x(1e-3, 0).c(1), &Q(2).x(1, 1).x(-1, 0).c(-1)});
  ProcessorPtr p = make(system, {0.5, 0}, 0, 1);
  EXPECT_EQ(2, p->Run());
  EXPECT_EQ(2, p->GetDecompResult());
}

TEST_F(Processor, StartPointThatMeetsThePrecision) {
  // 2e12 is taken as unset (0), 1e12 stays.
  SystemPtr system = makeSystem(3, {&Q(3).xy(1, 0, 1).c(-1e12), &Q(3).x(1, 2)});
  ProcessorPtr p = make(system, {1.0, 1e12, 2e12}, 0, 0);
  EXPECT_EQ(0, p->Run());
  EXPECT_EQ((std::vector<double>{1.0, 1e12, 0.0}), point(p));
  EXPECT_EQ(0, counter.polls);

  SystemPtr empty = makeSystem(2, std::vector<QNTEPEquation*>{});
  ProcessorPtr none = make(empty, {4, 5});
  EXPECT_EQ(0, none->Run());
  EXPECT_EQ((std::vector<double>{4, 5}), point(none));
}

// With the reduction on and nothing solving, the point mapped back is the reduced start
// point, not the full start point read as a reduced one.
TEST_F(Processor, ReducedStartPointIsWhatIsMappedBack) {
  // x1 = 1 is fixed by the reduction; x2 x3 = 6 remains and holds at the start.
  SystemPtr system = makeSystem(3, {&Q(3).x(1, 0).c(-1), &Q(3).xy(1, 1, 2).c(-6)});
  for (unsigned int decomp : {0u, 1u}) {
    ProcessorPtr p = make(system, {1, 2, 3}, 1, decomp);
    EXPECT_EQ(0, p->Run()) << decomp;
    EXPECT_EQ((std::vector<double>{1, 2, 3}), point(p)) << decomp;
  }
  ProcessorPtr moved = make(system, {1 + 1e-9, 2, 3}, 1, 0);
  EXPECT_EQ(0, moved->Run());
  EXPECT_EQ((std::vector<double>{1, 2, 3}), point(moved));
}

TEST_F(Processor, EmptySlotWithoutReductionFailsInsteadOfReachingTheDecomposer) {
  SystemPtr system = makeSystem(2, {&Q(2).x(1, 0).c(-1), nullptr, &Q(2).xy(1, 0, 1).c(-2)});
  ProcessorPtr p = make(system, {0, 0}, 0, 1);
  EXPECT_EQ(1, p->Run());
  EXPECT_EQ((std::vector<double>{0, 0}), point(p));
  // The reduction drops the empty slot; the decomposition then works.
  ProcessorPtr reduced = make(system, {0, 0}, 1, 1);
  EXPECT_EQ(0, reduced->Run());
  EXPECT_EQ((std::vector<double>{1, 2}), point(reduced));
  // Without decomposition the solver takes the slot as the zero equation.
  ProcessorPtr whole = make(system, {0.5, 0.5}, 0, 0);
  EXPECT_EQ(0, whole->Run());
  EXPECT_NEAR(1.0, point(whole)[0], 1e-9);
  EXPECT_NEAR(2.0, point(whole)[1], 1e-9);
}

TEST_F(Processor, FastModeLimitsNewtonToThreeIterations) {
  // A root far from the start: 3 iterations per attempt cannot reach it.
  SystemPtr system = makeSystem(2, {&Q(2).sq(1, 0).sq(1, 1).c(-1e4), &Q(2).xy(1, 0, 1).c(-2000)});
  ProcessorPtr p = make(system, {1, 0.2}, 0, 0, QNTEP_PROCESSOR_FAST);
  EXPECT_EQ(2, p->Run());
  EXPECT_GT(counter.polls, 0);
  EXPECT_LE(counter.polls, 6);
  counter.polls = 0;
  ProcessorPtr normal = make(system, {1, 0.2}, 0, 0);
  EXPECT_EQ(0, normal->Run());
  EXPECT_GT(counter.polls, 6);
}

TEST_F(Processor, StartPointWithoutWeightsIgnoresLaterStartPoints) {
  SystemPtr system = makeSystem(1, {&Q(1).sq(1, 0).c(-4)});
  ProcessorPtr p(CreateQNTEPProcessor(system.get(), nullptr, nullptr, QNTEP_PROCESSOR_NORMAL));
  double x[] = {1.5}, y[] = {-1.5}, w[] = {1.0};
  p->SetStartPoint(x, nullptr);
  p->SetStartPoint(y, w);
  double out[1];
  p->GetPoint(out);
  EXPECT_EQ(1.5, out[0]);
  EXPECT_EQ(0, p->Run());
  p->GetPoint(out);
  EXPECT_NEAR(2.0, out[0], 1e-12);
}

int countCalls(void* data, double const*) {
  ++*static_cast<int*>(data);
  return 0;
}

TEST_F(Processor, SystemWithAPreprocessorIsSolvedWithoutTheSolversReduction) {
  // The solver's reduction would solve x^2 = 4 alone; with a preprocessor the Newton
  // method must see the system itself.
  for (bool preprocessed : {false, true}) {
    SystemPtr system = makeSystem(1, {&Q(1).sq(1, 0).c(-4)});
    int calls = 0;
    if (preprocessed)
      system->SetPreprocessor(&calls, countCalls);
    counter.polls = 0;
    ProcessorPtr p = make(system, {1.5}, 0, 0);
    EXPECT_EQ(0, p->Run());
    EXPECT_NEAR(2.0, point(p)[0], 1e-12);
    EXPECT_EQ(preprocessed, counter.polls > 0);
  }
}

TEST_F(Processor, UnderdeterminedSystemTakesMinimumNormSteps) {
  // xy + x + y = 3 from the origin: minimum-norm steps stay on the diagonal, to (1, 1).
  SystemPtr system = makeSystem(2, {&Q(2).xy(1, 0, 1).x(1, 0).x(1, 1).c(-3)});
  for (unsigned int decomp : {0u, 1u}) {
    ProcessorPtr p = make(system, {0, 0}, 1, decomp);
    p->SetMethod(QNTEP_SOLVER_NEWTON);
    EXPECT_EQ(0, p->Run());
    EXPECT_NEAR(1.0, point(p)[0], 1e-9);
    EXPECT_NEAR(1.0, point(p)[1], 1e-9);
  }
}

TEST_F(Processor, SystemWithAnEquationWiderThanItsSpaceIsRefused) {
  SystemPtr wide = widenedSystem();
  ProcessorPtr p(CreateQNTEPProcessor(nullptr, nullptr, nullptr, QNTEP_PROCESSOR_NORMAL));
  EXPECT_EQ(1, p->SetSystem(wide.get()));
  EXPECT_EQ(nullptr, p->GetSystem());
  EXPECT_EQ(QNTEP_RUN_FAILED, p->Run());
}

// What a run leaves in a processor (its solver's reduction, Newton method and arrays) does not
// reach the next system bound to it: the point is the one a new processor finds, to the bit.
TEST_F(Processor, ProcessorKeptFromOneSystemToTheNextFindsTheSamePointAsANewOne) {
  std::vector<double> answer, chainStart;
  SystemPtr chain = circleChain(4, answer, chainStart);
  SystemPtr small = makeSystem(3, {&Q(3).sq(1, 0).sq(1, 1).sq(1, 2).c(-1), &Q(3).x(1, 0).x(-1, 2).c(-0.25)});
  std::vector<double> const smallStart = {1.0, 0.5, 0.0};
  ProcessorPtr kept = make(chain, chainStart);
  EXPECT_EQ(0, kept->Run());
  counter.polls = 0;
  for (int round = 0; round < 2; ++round) {
    SystemPtr const& system = round == 0 ? small : chain;
    std::vector<double> const& start = round == 0 ? smallStart : chainStart;
    PollCounter own;
    kept->SetSystem(system.get());
    kept->SetInterruptProc(PollCounter::poll, &own);
    std::vector<double> weights(start.size(), 1.0);
    kept->SetStartPoint(start.data(), weights.data());
    kept->SetPriority(nullptr);
    kept->SetPrecision(1e-8);
    ProcessorPtr fresh = make(system, start);
    EXPECT_EQ(fresh->Run(), kept->Run());
    std::vector<double> const expected = point(fresh), found = point(kept);
    for (unsigned int i = 0; i < expected.size(); ++i)
      EXPECT_EQ(expected[i], found[i]) << "round " << round << ", x" << i + 1;
    EXPECT_GT(own.polls, 0);
    EXPECT_EQ(counter.polls, own.polls);
    counter.polls = 0;
  }
}

TEST(ProcessorLifecycle, SwitchesAndRebinding) {
  RemoveQNTEPProcessor(nullptr);
  QNTEPProcessorImp processor(nullptr, nullptr, QNTEP_PROCESSOR_NORMAL);
  EXPECT_EQ(0u, processor.GetER());
  EXPECT_EQ(1u, processor.GetDecomp());  // QNTEP_NO_DECOMPOSER is not set for this suite
  processor.EnableER(7);
  processor.EnableDecomp(QNTEP_DECOMP_WHEN_WELL_CONSTRAINED);
  EXPECT_EQ(2u, processor.GetDecomp());
  processor.EnableDecomp(7);
  EXPECT_EQ(1u, processor.GetDecomp());
  processor.EnableDecomp(0);
  EXPECT_EQ(1u, processor.GetER());
  EXPECT_EQ(0u, processor.GetDecomp());
  EXPECT_EQ(2, processor.GetDecompResult());
  SystemPtr system = makeSystem(2, {&Q(2).x(1, 0).c(-1)});
  EXPECT_EQ(0, processor.SetSystem(system.get()));
  EXPECT_EQ(system.get(), processor.GetSystem());
  int priorities[] = {3, 4};
  processor.SetPriority(priorities);
  EXPECT_EQ(0, processor.SetSystem(nullptr));
  EXPECT_EQ(nullptr, processor.GetSystem());
  EXPECT_EQ(1, processor.Run());
}

}  // namespace
