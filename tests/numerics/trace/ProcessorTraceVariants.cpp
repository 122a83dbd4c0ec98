// Runs in processes of its own (see tests/numerics/CMakeLists.txt): the settings are read
// once per process, so each trace bit and switch of the reduction, the decomposer, the
// solver and the processor gets its own process and working folder. Every expected text is
// written out from the trace formats, byte for byte.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "../ProcessorTestSupport.h"
#include "../TraceCapture.h"
#include "equations/QNTEPGlobalSettings.h"
#include "numerics/QNTEPDecomposerImp.h"
#include "numerics/QNTEPEquationReductionImp.h"
#include "numerics/QNTEPProcessorImp.h"
#include "numerics/QNTEPSolver.h"

namespace {

// The trace of one case. The stream starts each case with the precision of a fresh stream,
// so no case depends on the ones before it.
class FreshTraceCapture : public TraceCapture {
public:
  // Precision belongs to the shared stream and outlives a case, so it is reset here. The base
  // class is constructed first, so the reset acts on the stream being captured. Traces such as
  // -0.66666666666666662966 need far more than six digits, so the traced code changes the
  // precision as it runs.
  FreshTraceCapture() { traceStream().precision(6); }
};

// True if at least one bit of the mask is set. The cases assert this first, so a process started
// with other settings stops there instead of failing on an empty trace.
bool traceBit(int bit) { return (QNTEPGlobalSettings::GetInstance().GetTraceMode() & bit) != 0; }

// Processor time differs from run to run.
std::string withoutTimes(std::string text) {
  std::string const head = "Run() worked for ", tail = " secs.";
  // The search resumes one character past the last match, so it moves forward even though the text
  // has just changed length.
  for (size_t at = text.find(head); at != std::string::npos; at = text.find(head, at + 1)) {
    // A head without its tail ends the loop and leaves the rest of the text as it is.
    size_t end = text.find(tail, at + head.size());
    if (end == std::string::npos)
      break;
    // Only the characters between head and tail are replaced. In "Run() worked for 0.25 secs." the
    // head takes 17 characters and the tail starts at 21, so the four characters "0.25" become
    // "T".
    text.replace(at + head.size(), end - at - head.size(), "T");
  }
  return text;
}

// Line breaks are dropped, but trailing blanks stay and count in comparisons, as in "Solution: ".
// A final line break adds no empty last line, and an empty text gives an empty vector.
std::vector<std::string> lines(std::string const& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    result.push_back(line);
  return result;
}

// Each expected line, in order, is a line of the text or (ending in "...") a line's start.
::testing::AssertionResult hasLinesInOrder(std::string const& text, std::vector<std::string> const& expected) {
  std::vector<std::string> all = lines(text);
  // The position is shared by all expected lines and only moves forward. Unlisted lines in between
  // are skipped, and an empty list succeeds.
  size_t at = 0;
  for (std::string const& want : expected) {
    // The size test must come first: for a text shorter than three characters, such as " ", size()
    // - 3 would wrap around and compare() would throw.
    bool prefix = want.size() >= 3 && want.compare(want.size() - 3, 3, "...") == 0;
    std::string stem = prefix ? want.substr(0, want.size() - 3) : want;
    // compare() cuts its range at the end of the line, so a line shorter than the stem is simply
    // unequal.
    while (at < all.size() && !(prefix ? all[at].compare(0, stem.size(), stem) == 0 : all[at] == stem))
      ++at;
    if (at == all.size())
      return ::testing::AssertionFailure() << "missing line \"" << want << "\" in:\n" << text;
    // The matched line is used up, so two equal expected lines need two separate lines in the
    // text.
    ++at;
  }
  return ::testing::AssertionSuccess();
}

std::string const dashes(105, '-');

}  // namespace

TEST(ReductionTrace, UnivariateCascade) {
  ASSERT_TRUE(traceBit(QNTEP_TRACE_REDUCTION));
  // The builder takes the coefficient first and then variable indices from 0, while the trace
  // counts from 1: x(1, 0) prints as x1 and xy(1, 1, 2) as x2*x3. Each equation becomes univariate
  // once the one before it is solved.
  SystemPtr system = makeSystem(3, {&Q(3).x(1, 0).c(-1), &Q(3).x(1, 0).x(1, 1).c(-3), &Q(3).xy(1, 1, 2).c(-2)});
  QNTEPEquationReductionImp reduction;
  reduction.SetSystem(system.get());
  double start[] = {0, 0, 0};
  reduction.SetStartPoint(start);
  FreshTraceCapture capture;
  // In these cases the result is 8 when no equation is left to solve, 1 when a reduced system
  // remains and 4 when the system is inconsistent.
  EXPECT_EQ(8, reduction.RunReduction(127, false));
  // The SystemPtr takes over the returned system. The call comes before the text is read, so a
  // line traced by it would fail the comparison.
  SystemPtr reduced(reduction.GetReductedSystem());
  // Fixed values are put into the later equations without merging constants: with x1 = 1, eq2
  // prints as 1 + x2 - 3. That gives x2 = 2, which turns x2*x3 - 2 into 2*x3 - 2 and gives x3 = 1.
  // A solved equation is absent from the next listing.
  EXPECT_EQ("-----System for reduction-----\n"
            "  eq1 = x1 - 1\n"
            "  eq2 = x1 + x2 - 3\n"
            "  eq3 = x2*x3 - 2\n"
            "ReduceUnivariateLinear (1) : x1 = 1\n"
            "  eq2 = 1 + x2 - 3\n"
            "  eq3 = x2*x3 - 2\n"
            "ReduceUnivariateLinear (2) : x2 = 2\n"
            "  eq3 = 2*x3 - 2\n"
            "ReduceUnivariateLinear (3) : x3 = 1\n",
            capture.text());
}

TEST(ReductionTrace, SumOfSquaresSubstitutionRootAndLooseVariable) {
  ASSERT_TRUE(traceBit(QNTEP_TRACE_REDUCTION));
  // Three rules run in turn. x3^2 + 2*x4^2 = 0 forces both variables to 0. The first equation
  // gives x2 = -2/3*x1 + 2, and putting that into x1^2 - 3*x2 leaves x1^2 + 2*x1 - 6. No equation
  // mentions x5.
  SystemPtr system = makeSystem(5, {&Q(5).x(2, 0).x(3, 1).c(-6), &Q(5).sq(1, 0).x(-3, 1), &Q(5).sq(1, 2).sq(2, 3)});
  QNTEPEquationReductionImp reduction;
  reduction.SetSystem(system.get());
  // The quadratic has the roots -1 + sqrt(7) = 1.6457 and -1 - sqrt(7) = -3.6457. The start value
  // 1 lies nearer the first, which is the one expected. The unused x5 keeps its start value 7.
  double start[] = {1, 0, 0, 0, 7};
  reduction.SetStartPoint(start);
  FreshTraceCapture capture;
  EXPECT_EQ(8, reduction.RunReduction(127, false));
  EXPECT_EQ("-----System for reduction-----\n"
            "  eq1 = 2*x1 + 3*x2 - 6\n"
            "  eq2 = x1^2 - 3*x2\n"
            "  eq3 = x3^2 + 2*x4^2\n"
            "ReduceSumOfSquares (3) : x3, x4 = 0\n"
            "  eq1 = 2*x1 + 3*x2 - 6\n"
            "  eq2 = x1^2 - 3*x2\n"
            "ReduceLinear (1) : x2 =  -0.66666666666666662966*x1 + 2\n"
            "  eq2 = x1^2 + 2*x1 - 6\n"
            "ReduceUnivariateQuadratic (2) : x1 = 1.6457513110645907162\n"
            "Fixed not presented variable x5 = 7\n",
            capture.text());
}

TEST(ReductionTrace, DuplicatesAndTheReducedNumbering) {
  ASSERT_TRUE(traceBit(QNTEP_TRACE_REDUCTION));
  // The second equation is three times the first, so the two match only after scaling. The last
  // two are identical. One of each pair is dropped.
  SystemPtr system = makeSystem(3, {&Q(3).sq(1, 0).sq(1, 1).c(-1), &Q(3).sq(3, 0).sq(3, 1).c(-3),
                                    &Q(3).xy(1, 0, 1).c(-0.25), &Q(3).sq(1, 2).c(-2), &Q(3).sq(1, 2).c(-2)});
  QNTEPEquationReductionImp reduction;
  reduction.SetSystem(system.get());
  double start[] = {1, 1, 1};
  reduction.SetStartPoint(start);
  FreshTraceCapture capture;
  // Three equations in three variables remain, so the result is 1 and not 8.
  EXPECT_EQ(1, reduction.RunReduction(127, false));
  SystemPtr reduced(reduction.GetReductedSystem());
  // The last lines map old numbers to reduced ones. No variable is removed, so 1, 2 and 3 keep
  // their numbers, while equations 1, 3 and 4 close up to 1, 2 and 3.
  EXPECT_EQ("-----System for reduction-----\n"
            "  eq1 = x1^2 + x2^2 - 1\n"
            "  eq2 = 3*x1^2 + 3*x2^2 - 3\n"
            "  eq3 = x1*x2 - 0.25\n"
            "  eq4 = x3^2 - 2\n"
            "  eq5 = x3^2 - 2\n"
            "Equations 1 and 2 are the same OTT!\n"
            "Equations 4 and 5 are the same univariate quadratic!\n"
            "var 1->1\n"
            "var 2->2\n"
            "var 3->3\n"
            "eq1->1\n"
            "eq3->2\n"
            "eq4->3\n",
            capture.text());
}

TEST(ReductionTrace, ConstantsAndInconsistency) {
  ASSERT_TRUE(traceBit(QNTEP_TRACE_REDUCTION));
  // One object serves all three systems, so SetSystem() must leave nothing behind from the run
  // before.
  QNTEPEquationReductionImp reduction;
  // A constant of 5e-9 counts as zero and its equation is dropped, whereas the remainder -1 in the
  // next system is a contradiction. x1 occurs in no equation and is fixed at its start value 0.5.
  SystemPtr tiny = makeSystem(1, {&Q(1).c(5e-9)});
  reduction.SetSystem(tiny.get());
  double half[] = {0.5};
  reduction.SetStartPoint(half);
  FreshTraceCapture first;
  EXPECT_EQ(8, reduction.RunReduction(127, false));
  EXPECT_EQ("-----System for reduction-----\n"
            "  eq1 = 5.0000000000000001046e-09\n"
            "ReduceConstant (1)\n"
            "Fixed not presented variable x1 = 0.5\n",
            first.text());

  // The first equation fixes x1 = 1, which turns the second into 1 - 2 = -1. The conflict shows
  // only after the substitution.
  SystemPtr contradiction = makeSystem(1, {&Q(1).x(1, 0).c(-1), &Q(1).x(1, 0).c(-2)});
  reduction.SetSystem(contradiction.get());
  // The earlier capture is still alive, but its text has been compared already. The new one must
  // hold only what is traced from here on.
  FreshTraceCapture second;
  EXPECT_EQ(4, reduction.RunReduction(127, false));
  EXPECT_EQ("-----System for reduction-----\n"
            "  eq1 = x1 - 1\n"
            "  eq2 = x1 - 2\n"
            "ReduceUnivariateLinear (1) : x1 = 1\n"
            "  eq2 = 1 - 2\n"
            "Inconsistent system : (eq2) 0 =  -1\n"
            "ReduceConstant\n",
            second.text());

  // Both squares have positive coefficients and the constant is positive, so the left side is at
  // least 2 and has no real root. The rule finds this without fixing a variable.
  SystemPtr squares = makeSystem(2, {&Q(2).sq(1, 0).sq(1, 1).c(2)});
  reduction.SetSystem(squares.get());
  FreshTraceCapture third;
  EXPECT_EQ(4, reduction.RunReduction(127, false));
  EXPECT_EQ("-----System for reduction-----\n"
            "  eq1 = x1^2 + x2^2 + 2\n"
            "Inconsistent system : (eq1) 0 = x1^2 + x2^2 + 2\n"
            "ReduceSumOfSquares\n",
            third.text());
}

TEST(DecomposerTrace, TriangularSystemAndItsSubsystems) {
  ASSERT_TRUE(traceBit(QNTEP_TRACE_DECOMPOSER));
  // Each equation brings in one new variable, so the single 3x3 part splits into three 1x1 blocks
  // that can be solved in order.
  SystemPtr system = makeSystem(3, {&Q(3).x(1, 0).c(-1), &Q(3).x(1, 0).x(1, 1).c(-3), &Q(3).x(1, 1).x(1, 2).c(-5)});
  QNTEPDecomposerImp d;
  d.SetSystem(system.get());
  FreshTraceCapture capture;
  // The calls below work on the finished decomposition, so a failure must end the case here.
  ASSERT_EQ(0, d.Decompose());
  // The array one holds the solution of the first block, x1 = 1, and is handed over when the
  // second block is generated.
  double start[] = {0, 0, 0}, one[] = {1}, solution[3];
  int priorities[3];
  d.SetStartPoint(start);
  QNTEPSystem* sub = nullptr;
  d.GenerateFirstSubSystem(sub, solution, priorities);
  // The caller owns each generated system and must remove it before the pointer is used again for
  // the next one.
  RemoveQNTEPSystem(sub);
  d.GenerateNextSubSystem(one, sub, solution, priorities);
  RemoveQNTEPSystem(sub);
  // This call traces a mapping of all three variables and no "Generating next subsystem" line,
  // unlike the two calls before it.
  d.RegenerateSubSystem(sub, solution, priorities);
  RemoveQNTEPSystem(sub);
  // The first-subsystem numbers count from 0, in the order over, well, under. Well blocks start at
  // 0 and under blocks at 3, which equals the total, so all three are well. Each mapping line
  // gives the system's variable and then its number inside the block, so x2 alone in the second
  // block prints as 2->1. The spelling "SubSysytem" belongs to the compared text.
  EXPECT_EQ("----====Decomposition on parts(O-W-U)====----\n"
            "Part 1 (3x3 well) :\n"
            "    Equations : 1, 2, 3, \n"
            "    Variables : 1, 2, 3, \n"
            "----====Decomposition on subsystems====----\n"
            "  Well first subsystem : 0\n"
            "  Under first subsystem : 3\n"
            "  Total subsystems : 3\n"
            "SubSysytem 1 (1x1 well) :\n"
            "    Equations : 1, \n"
            "    Variables : 1, \n"
            "SubSysytem 2 (1x1 well) :\n"
            "    Equations : 2, \n"
            "    Variables : 2, \n"
            "SubSysytem 3 (1x1 well) :\n"
            "    Equations : 3, \n"
            "    Variables : 3, \n"
            "Generating next subsystem\n"
            "mapping of variables:\n"
            "1->1\n"
            "Generating next subsystem\n"
            "mapping of variables:\n"
            "2->1\n"
            "mapping of variables:\n"
            "1->1\n"
            "2->2\n"
            "3->3\n",
            capture.text());
}

TEST(DecomposerTrace, OverAndUnderParts) {
  ASSERT_TRUE(traceBit(QNTEP_TRACE_DECOMPOSER));
  // x1 = 1 twice over (an over part); x2 + x3 = 1 (an under part).
  SystemPtr system = makeSystem(3, {&Q(3).x(1, 0).c(-1), &Q(3).x(2, 0).c(-2), &Q(3).x(1, 1).x(1, 2).c(-1)});
  QNTEPDecomposerImp d;
  d.SetSystem(system.get());
  FreshTraceCapture capture;
  ASSERT_EQ(0, d.Decompose());
  // Sizes are equations by variables: 2x1 is over and 1x2 is under. Well and under blocks both
  // start at 1, so there is no well block between them.
  EXPECT_EQ("----====Decomposition on parts(O-W-U)====----\n"
            "Part 1 (2x1 over) :\n"
            "    Equations : 1, 2, \n"
            "    Variables : 1, \n"
            "Part 2 (1x2 under) :\n"
            "    Equations : 3, \n"
            "    Variables : 2, 3, \n"
            "----====Decomposition on subsystems====----\n"
            "  Well first subsystem : 1\n"
            "  Under first subsystem : 1\n"
            "  Total subsystems : 2\n"
            "SubSysytem 1 (2x1 over) :\n"
            "    Equations : 1, 2, \n"
            "    Variables : 1, \n"
            "SubSysytem 2 (1x2 under) :\n"
            "    Equations : 3, \n"
            "    Variables : 2, 3, \n",
            capture.text());
}

namespace {

// Hands the solver back to RemoveQNTEPSolver(), the counterpart of CreateQNTEPSolver(), where
// unique_ptr would otherwise use delete.
struct SolverDeleter {
  void operator()(QNTEPSolver* s) const { RemoveQNTEPSolver(s); }
};

// Runs one solve and returns its trace. A wrong result code is reported without ending the case,
// so the caller still compares the text.
std::string solveTraced(SystemPtr const& system, std::vector<double> const& start, unsigned int er,
                        QNTEPSolverMethod method, int expected) {
  std::unique_ptr<QNTEPSolver, SolverDeleter> solver(CreateQNTEPSolver(nullptr, nullptr, nullptr));
  solver->SetSystem(system.get());
  solver->SetPrecision(1e-12, 1e-8);
  solver->SetStartPoint(start.data(), nullptr);
  solver->SetER(er);
  solver->SetMethod(method);
  // Capturing starts after the setup, so the text holds the trace of Solve() alone.
  FreshTraceCapture capture;
  EXPECT_EQ(expected, solver->Solve());
  return capture.text();
}

// The system part of the dump is the same for every start point, so it is kept apart from the
// start point lines. The two blanks after EQSYSTEM are part of the format.
std::string const oneVariableDump =
    "#!VARIABLES 1\n\nVariables := [\nx1\n];\n\n#!EQSYSTEM  1\n\nEqSystem := [\neq1 = x1 - 1\n];\n";
std::string const productDump =
    "#!VARIABLES 2\n\nVariables := [\nx1,x2\n];\n\n#!EQSYSTEM  1\n\nEqSystem := [\neq1 = x1*x2 - 2\n];\n";

}  // namespace

TEST(SolverTrace, StagesThatEndBeforeTheNumericalMethods) {
  ASSERT_TRUE(traceBit(QNTEP_TRACE_METHODS));
  // Reduction alone finds x1 = 1, so the trace ends before the start point is tested.
  SystemPtr fixed = makeSystem(1, {&Q(1).x(1, 0).c(-1)});
  EXPECT_EQ("-----=======System========----- \n" + oneVariableDump +
                "\n#!STARTPOINTS 1\n\nStartPoint[1] := [\nx1 = 0\n];\n"
                "-----=====================----- \n"
                "System is solved by ER.\n",
            solveTraced(fixed, {0}, 1, QNTEP_SOLVER_DEFAULT, 0));

  // At (1, 2) the equation x1*x2 - 2 is already zero. Reduction is off here, so the start point
  // test is what ends the solve.
  SystemPtr product = makeSystem(2, {&Q(2).xy(1, 0, 1).c(-2)});
  EXPECT_EQ("-----=======System========----- \n" + productDump +
                "\n#!STARTPOINTS 1\n\nStartPoint[1] := [\nx1 = 1,\nx2 = 2\n];\n"
                "-----=====================----- \n"
                "StartPoint is the solution !\n",
            solveTraced(product, {1, 2}, 0, QNTEP_SOLVER_DEFAULT, 0));

  // At (1, 1) the equation gives 1 - 2 = -1. Reduction finds nothing to remove and no method is
  // selected, so the reported precision is the untouched residual 1.
  EXPECT_EQ("-----=======System========----- \n" + productDump +
                "\n#!STARTPOINTS 1\n\nStartPoint[1] := [\nx1 = 1,\nx2 = 1\n];\n"
                "-----=====================----- \n"
                "System is not reducted.\n"
                "!!!Current precision of Solver = 1\n",
            solveTraced(product, {1, 1}, 1, QNTEP_SOLVER_NONE, 0));

  // Solve() returns 0 here too, just as for the solved systems. Only the trace tells these
  // outcomes apart.
  SystemPtr contradiction = makeSystem(1, {&Q(1).x(1, 0).c(-1), &Q(1).x(1, 0).c(-2)});
  EXPECT_EQ("-----=======System========----- \n"
            "#!VARIABLES 1\n\nVariables := [\nx1\n];\n\n#!EQSYSTEM  2\n\nEqSystem := [\neq1 = x1 - 1,\neq2 = x1 - 2\n];\n"
            "\n#!STARTPOINTS 1\n\nStartPoint[1] := [\nx1 = 0\n];\n"
            "-----=====================----- \n"
            "Inconsistent system.\n",
            solveTraced(contradiction, {0}, 1, QNTEP_SOLVER_DEFAULT, 0));
}

TEST(SolverTrace, NumericalStages) {
  ASSERT_TRUE(traceBit(QNTEP_TRACE_METHODS));
  // The Gauss-Jordan and SVD traces share this bit; the solver's own lines come in order.
  SystemPtr linear = makeSystem(2, {&Q(2).x(1, 0).x(1, 1).c(-3), &Q(2).x(1, 0).x(-1, 1).c(-1)});
  EXPECT_TRUE(hasLinesInOrder(solveTraced(linear, {0, 0}, 0, QNTEP_SOLVER_DEFAULT, 0),
                              {"-----=======System========----- ", "-----=====================----- ",
                               "SVD method is used!", "System was solved by SVD method with current precision = ..."}));
  // The start is close to the root near (1.932, 0.518): the residuals there are 1.9^2 + 0.6^2 - 4
  // = -0.03 and 1.9*0.6 - 1 = 0.14. One Newton attempt is enough, so no perturbed start is
  // expected.
  SystemPtr circle = makeSystem(2, {&Q(2).sq(1, 0).sq(1, 1).c(-4), &Q(2).xy(1, 0, 1).c(-1)});
  EXPECT_TRUE(hasLinesInOrder(solveTraced(circle, {1.9, 0.6}, 1, QNTEP_SOLVER_DEFAULT, 0),
                              {"System is not reducted.", "NEWTONSVD method is used!",
                               "System was solved by NEWTONSVD method with current precision = ...", "Solution: ",
                               "x1 = ...", "x2 = ..."}));
  // No root: both attempts fail, then the better point is chosen.
  SystemPtr none = makeSystem(1, {&Q(1).sq(1, 0).x(1e-3, 0).c(1)});
  // The perturbed start is compared to eight decimals, so the perturbation must come out the same
  // in every run. Residuals and solution values are matched by their beginnings only.
  EXPECT_TRUE(hasLinesInOrder(solveTraced(none, {0.5}, 0, QNTEP_SOLVER_DEFAULT, 0),
                              {"NEWTONSVD method is used!",
                               "System wasn't solved by NEWTONSVD method with current precision = ...",
                               "NEWTONSVD method is used with PerturbationStartPoint!", "Perturbated Start Point:",
                               "1.17850405...", "System was solved by NEWTONSVD method with current precision = ...", "Solution: ", "x1 = ...",
                               "!!!Current precision of Solver = ..."}));
}

TEST(ProcessorTrace, ReducedAndDecomposedRun) {
  ASSERT_TRUE(traceBit(QNTEP_TRACE_PROCESSOR));
  // The first equation is solved by the reduction. The other two form a chain: x2 comes from its
  // own equation, and x3 then follows from x2*x3 = 6.
  SystemPtr system = makeSystem(3, {&Q(3).x(1, 0).c(-1), &Q(3).sq(1, 1).c(-4), &Q(3).xy(1, 1, 2).c(-6)});
  ProcessorPtr p = makeProcessor(system, {0, 1.5, 2.5}, 1, 1);
  // Created after the processor, so its construction and settings leave nothing in the text.
  FreshTraceCapture capture;
  EXPECT_EQ(0, p->Run());
  // At the start the equations give 0 - 1 = -1, 2.25 - 4 = -1.75 and 3.75 - 6 = -2.25, and the
  // discrepancy is the largest absolute value, 2.25. After the reduction x2 and x3 are called x1
  // and x2, and inside each block the numbering starts at 1 again. The first block's result 2
  // turns the second into 2*x1 - 6. The final solution is back in the original numbering, at the
  // distance sqrt(1 + 0.25 + 0.25) = 1.2247 from the start.
  EXPECT_EQ("Min precision: 1e-08\n"
            "Precision: 1e-12\n"
            "-========================System===============================-\n"
            "#QNTEP_PROCESSOR_TRACE\n"
            "#1\n"
            "\n"
            "#!VARIABLES 3\n\nVariables := [\nx1,x2,x3\n];\n\n#!EQSYSTEM  3\n\n"
            "EqSystem := [\neq1 = x1 - 1,\neq2 = x2^2 - 4,\neq3 = x2*x3 - 6\n];\n"
            "\n#!STARTPOINTS 1\n\nStartPoint[1] := [\nx1(0) = 0,\nx2(0) = 1.5,\nx3(0) = 2.5\n];\n"
            "-=============================================================-\n"
            "Equations discrepancy at start point:\n"
            "eq1=-1\n"
            "eq2=-1.75\n"
            "eq3=-2.25\n"
            "-----======System after ER======-----\n"
            "#!VARIABLES 2\n\nVariables := [\nx1,x2\n];\n\n#!EQSYSTEM  2\n\n"
            "EqSystem := [\neq1 = x1^2 - 4,\neq2 = x1*x2 - 6\n];\n"
            "\n#!STARTPOINTS 1\n\nStartPoint[1] := [\nx1 = 1.5,\nx2 = 2.5\n];\n"
            "-----===========================-----\n"
            "\n"
            "System(3 x 3)\n"
            "StartPoint discrepancy : 2.25\n"
            "----------==SubSystem 1 (1 x 1 ) ==----------\n"
            "eq1 = x1^2 - 4\n"
            "Startpoint: \n"
            "x1 = 1.5\n"
            "Equations discrepancy:\n"
            "eq1=0\n"
            "SubSystem 1 discrepancy : 0\n"
            "Solution: \n"
            "x1 = 2\n"
            "----------==SubSystem 2 (1 x 1 ) ==----------\n"
            "eq1 = 2*x1 - 6\n"
            "Startpoint: \n"
            "x1 = 2.5\n"
            "Equations discrepancy:\n"
            "eq1=0\n"
            "SubSystem 2 discrepancy : 0\n"
            "Solution: \n"
            "x1 = 3\n"
            "Equations discrepancy :\n"
            "eq1=0\n"
            "eq2=0\n"
            "Discrepancy : 0\n"
            "DecompSolve() returned value : 0\n"
            "Solution:\n"
            " \n"
            "x =\n"
            " {x1 -> 1,\n"
            "x2 -> 2,\n"
            "x3 -> 3\n"
            "};\n"
            "Distance from start point : 1.2247448713915889407\n"
            "Run() worked for T secs.\n"
            "Run() returned value : 0\n" +
                dashes + "\n",
            withoutTimes(capture.text()));
  // The run's notebook file replays the system.
  EXPECT_NE(std::string::npos,
            fileText(".trace.0000.nb").find("sol=FindMinimum[eq.eq,Transpose[{x,x/.x0}],MaxIterations->1000]"));
}

TEST(ProcessorTrace, InconsistentSystem) {
  ASSERT_TRUE(traceBit(QNTEP_TRACE_PROCESSOR));
  SystemPtr system = makeSystem(1, {&Q(1).x(1, 0).c(-1), &Q(1).x(1, 0).c(-2)});
  ProcessorPtr p = makeProcessor(system, {0}, 1, 1);
  FreshTraceCapture capture;
  // Unlike Solve(), which returns 0 for the same two equations, Run() reports the contradiction
  // with its result 2.
  EXPECT_EQ(2, p->Run());
  // The start discrepancies are still listed, since they come before the reduction. After the
  // contradiction there is no reduced system, block or solution section, but the time, the result
  // and the closing dashes still appear.
  EXPECT_EQ("Min precision: 1e-08\n"
            "Precision: 1e-12\n"
            "-========================System===============================-\n"
            "#QNTEP_PROCESSOR_TRACE\n"
            "#1\n"
            "\n"
            "#!VARIABLES 1\n\nVariables := [\nx1\n];\n\n#!EQSYSTEM  2\n\n"
            "EqSystem := [\neq1 = x1 - 1,\neq2 = x1 - 2\n];\n"
            "\n#!STARTPOINTS 1\n\nStartPoint[1] := [\nx1(0) = 0\n];\n"
            "-=============================================================-\n"
            "Equations discrepancy at start point:\n"
            "eq1=-1\n"
            "eq2=-2\n"
            "Run() worked for T secs.\n"
            "Inconsistent system.\n"
            "Run() returned value : 2\n" +
                dashes + "\n",
            withoutTimes(capture.text()));
}

TEST(ProcessorTrace, WholeSystemSolve) {
  ASSERT_TRUE(traceBit(QNTEP_TRACE_PROCESSOR));
  SystemPtr system = makeSystem(2, {&Q(2).xy(1, 0, 1).c(-2)});
  // Reduction and decomposition are both off, so the system goes to one solve as it stands.
  ProcessorPtr p = makeProcessor(system, {1, 1}, 0, 0);
  FreshTraceCapture capture;
  EXPECT_EQ(0, p->Run());
  // This heading gives variables before equations: two variables and one equation print as 2 x 1,
  // the reverse of the decomposer's part sizes. One equation in two unknowns has a whole curve of
  // solutions, so the values reached are left open.
  EXPECT_TRUE(hasLinesInOrder(withoutTimes(capture.text()),
                              {"System(2 x 1)", "StartPoint discrepancy : 1", "Solving the whole system...",
                               "Equations discrepancy :", "eq1=...", "Discrepancy : ...", "Solution:", " ", "x =",
                               " {x1 -> ...", "x2 -> ...", "};", "Distance from start point : ...",
                               "Run() worked for T secs.", "Run() returned value : 0", dashes}));
  // The ordered search ignores extra lines, so the absence of the reduction section needs its own
  // check.
  EXPECT_EQ(std::string::npos, capture.text().find("System after ER"));
}

// With the reduction on, the redundant-variable flags reach the decomposer in the reduced
// numbering: x3 (the reduced x2) is redundant, so x2 x3 = 6 joins the block of x2^2 = 4.
TEST(ProcessorTrace, RedundantFlagsFollowTheReducedNumbering) {
  ASSERT_TRUE(traceBit(QNTEP_TRACE_PROCESSOR));
  SystemPtr system = makeSystem(3, {&Q(3).x(1, 0).c(-1), &Q(3).sq(1, 1).c(-4), &Q(3).xy(1, 1, 2).c(-6)});
  // The run without the flag is the control: it shows that the two blocks join because of the flag
  // and not because of the system.
  for (bool redundantThird : {false, true}) {
    ProcessorPtr p = makeProcessor(system, {0, 1.5, 2.5}, 1, 1);
    // The flags use the original numbering, so index 2 means x3, although x3 is the second
    // variable once x1 has been removed.
    bool redundant[] = {false, false, redundantThird};
    p->SetRedundantVariables(redundant);
    FreshTraceCapture capture;
    EXPECT_EQ(0, p->Run());
    std::string text = capture.text();
    if (redundantThird) {
      EXPECT_TRUE(hasLinesInOrder(text, {"----------==SubSystem 1 (2 x 2 ) ==----------", "eq1 = x1^2 - 4",
                                         "eq2 = x1*x2 - 6", "Startpoint: ", "x1 = 1.5,", "x2 = 2.5"}));
      // The opening bracket limits the search to block headings.
      EXPECT_EQ(std::string::npos, text.find("SubSystem 2 ("));
    } else {
      EXPECT_TRUE(hasLinesInOrder(text, {"----------==SubSystem 1 (1 x 1 ) ==----------",
                                         "----------==SubSystem 2 (1 x 1 ) ==----------"}));
    }
    double x[3];
    p->GetPoint(x);
    // Compared without a tolerance: both ways of splitting must reach exactly 1, 2 and 3. The
    // point includes x1, which the reduction had removed.
    EXPECT_EQ((std::vector<double>{1, 2, 3}), std::vector<double>(x, x + 3));
  }
}

TEST(NoDecomposer, SwitchOffComesFromTheEnvironment) {
  ASSERT_FALSE(QNTEPGlobalSettings::GetInstance().UseDecomposer());
  // No decomposition value is set on this processor, so GetDecomp() shows the default taken from
  // the process settings.
  QNTEPProcessorImp processor(nullptr, nullptr, QNTEP_PROCESSOR_NORMAL);
  EXPECT_EQ(0u, processor.GetDecomp());
  // A decomposable system is still solved, by the whole-system solve.
  SystemPtr system = makeSystem(2, {&Q(2).sq(1, 0).c(-4), &Q(2).xy(1, 0, 1).c(-6)});
  ProcessorPtr p(CreateQNTEPProcessor(system.get(), nullptr, nullptr, QNTEP_PROCESSOR_NORMAL));
  double start[] = {1.5, 2.5}, x[2];
  p->SetStartPoint(start, nullptr);
  EXPECT_EQ(0, p->Run());
  // With the decomposer off the result reads 2, while Run() itself still succeeds.
  EXPECT_EQ(2, p->GetDecompResult());
  p->GetPoint(x);
  // (-2, -3) solves the system as well. The positive start leads to (2, 3).
  EXPECT_NEAR(2.0, x[0], 1e-9);
  EXPECT_NEAR(3.0, x[1], 1e-9);
}

TEST(ProcessorNoRefOptimize, StepsAreNoLongerMinimumNorm) {
  ASSERT_FALSE(QNTEPGlobalSettings::GetInstance().UseRefOptimize());
  // xy + x + y = 3 from the origin: without the minimum-norm correction the steps leave the
  // diagonal, and the point reached is another solution than (1, 1).
  SystemPtr system = makeSystem(2, {&Q(2).xy(1, 0, 1).x(1, 0).x(1, 1).c(-3)});
  ProcessorPtr p = makeProcessor(system, {0, 0}, 1, 1);
  p->SetMethod(QNTEP_SOLVER_NEWTON);
  EXPECT_EQ(0, p->Run());
  double x[2];
  p->GetPoint(x);
  // Which solution is reached is left open, so the point is put back into the equation instead of
  // being compared with fixed values.
  EXPECT_NEAR(0.0, x[0] * x[1] + x[0] + x[1] - 3.0, 1e-8);
  // At (1, 1) the difference is 0, so a gap above 0.1 shows that the steps left the diagonal.
  EXPECT_GT(std::fabs(x[0] - x[1]), 0.1);
}
