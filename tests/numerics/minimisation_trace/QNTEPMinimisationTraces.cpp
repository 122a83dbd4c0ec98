// Runs in processes of its own (see tests/numerics/CMakeLists.txt): the settings are read
// once per process, so each trace mode gets its own process and working folder. The texts
// of the minimisations are compared byte for byte; the equations' own text comes from their
// Write, and values from the stream's format at the time they are written.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../MinimisationProblems.h"
#include "../TraceCapture.h"
#include "equations/QNTEPGlobalSettings.h"
#include "equations/QNTEPQuadraticEquation.h"
#include "equations/QNTEPSystem.h"
#include "numerics/QNTEPGradientMethod.h"
#include "numerics/QNTEPLagrangeMethodImp.h"

namespace {

// The tests compare these titles as text and also search for them to tell how often a listing was
// written.
char const* const kLagrangeTitle = "-=====================Lagrange method trace===================-";
char const* const kGradientTitle = "-=====================Gradient method trace===================-";

// Each test asserts this first, because the expected texts hold only in a process whose settings
// have the methods bit set, or clear for the silent test.
bool tracesMethods() { return (QNTEPGlobalSettings::GetInstance().GetTraceMode() & QNTEP_TRACE_METHODS) != 0; }

// Uses a fresh stream in default format, so the result does not depend on what a solve did to the
// trace stream's precision.
std::string text(QNTEPEquation const& equation) {
  std::ostringstream out;
  equation.Write(out);
  return out.str();
}

// The listing of a problem, written out from the format.
std::string listing(char const* title, QNTEPSystem const& system, QNTEPEquation const& objective) {
  std::string out = std::string(title) + "\nObjective function:\n\n" + text(objective) + "\n\nConstraints:\n\n";
  for (unsigned int k = 0; k < system.GetNumberOfEquations(); ++k)
    out += "eq" + std::to_string(k + 1) + " = " + text(*system.GetEquation(k)) + "\n";
  return out + "\n";
}

// The closing solution list, each value in the trace stream's format of the moment.
std::string solutionList(std::vector<double> const& x) {
  std::ostringstream out;
  // Takes over precision and flags as they stand now, so call this after Solve, when the stream
  // has the format the closing list was written in. For the point (2, -1) the text is "x1 = 2,"
  // and "x2 = -1" on lines of their own, with no comma after the last.
  out.copyfmt(traceStream());
  out << "Solution: \n";
  for (size_t i = 0; i < x.size(); ++i) {
    out << "x" << i + 1 << " = " << x[i];
    if (i + 1 < x.size())
      out << ",";
    out << "\n";
  }
  return out.str();
}

// compare clips the range to the length of s, so a string shorter than the prefix is simply
// unequal.
bool startsWith(std::string const& s, std::string const& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }
bool endsWith(std::string const& s, std::string const& suffix) {
  // The size test must come first: the unsigned subtraction would wrap for a short s, and compare
  // throws when its position lies past the end.
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

TEST(MinimisationTrace, LagrangeListingOfMissingParts) {
  ASSERT_TRUE(tracesMethods());
  QNTEPLagrangeMethodImp method(nullptr, nullptr);
  QNTEPSystem* empty = CreateQNTEPSystem(2, 0, nullptr);
  QNTEPSystem* oneEmptySlot = CreateQNTEPSystem(2, 1, nullptr);
  TraceCapture capture;
  // PrintTrace is called directly, without binding a problem, to reach three cases: a system
  // without equations, no system at all, and a system whose single slot is empty.
  method.PrintTrace(empty, nullptr);
  method.PrintTrace(nullptr, nullptr);
  method.PrintTrace(oneEmptySlot, nullptr);
  std::string none = std::string(kLagrangeTitle) + "\nObjective function:\n<none>\nConstraints:\n<none>\n\n";
  EXPECT_EQ(none + none + kLagrangeTitle + "\nObjective function:\n<none>\nConstraints:\n\neq1 = 0\n\n",
            capture.text());
  RemoveQNTEPSystem(empty);
  RemoveQNTEPSystem(oneEmptySlot);
}

TEST(MinimisationTrace, LagrangeWithEveryVariableFixedByTheReduction) {
  ASSERT_TRUE(tracesMethods());
  // x1 - 2 = 0 and x2 + 1 = 0 leave nothing to solve: the whole trace is the method's own.
  std::unique_ptr<Problem> problem(new Problem("fixed", 2, squaredDistance(2, {5.0, 7.0}),
                                               {affine(2, {1.0}, -2.0), affine(2, {0.0, 1.0}, 1.0)},
                                               {0.0, 0.0}, {2.0, -1.0}));
  QNTEPLagrangeMethodImp method(nullptr, nullptr);
  method.SetSystem(problem->objective.get(), problem->system);
  method.SetPrecision(1e-8);
  method.SetStartPoint(problem->start.data(), nullptr);
  // Created after the setup and right before Solve, so the captured text starts with what the
  // solve writes.
  TraceCapture capture;
  ASSERT_EQ(0, method.Solve());
  std::string trace = capture.text();
  // The reduced objective is a constant over no variable, written as the equation writes it.
  std::string opening = listing(kLagrangeTitle, *problem->system, *problem->objective) +
                        "After equations reduction:\n" + kLagrangeTitle + "\nObjective function:\n\n";
  std::string closing = "\n\nConstraints:\n<none>\n\nSolution: \nx1 = 2,\nx2 = -1\n";
  ASSERT_TRUE(startsWith(trace, opening)) << trace;
  ASSERT_TRUE(endsWith(trace, closing)) << trace;
  // Guards the subtraction below: if the opening and closing overlapped in a short trace, the
  // unsigned length would wrap and substr would take far too much.
  ASSERT_GE(trace.size(), opening.size() + closing.size());
  // What remains between the two known ends is the reduced objective. Its exact wording is left to
  // the equation, so it is only required to be non-empty and on one line.
  std::string objective = trace.substr(opening.size(), trace.size() - opening.size() - closing.size());
  EXPECT_FALSE(objective.empty());
  EXPECT_EQ(std::string::npos, objective.find('\n')) << objective;
}

TEST(MinimisationTrace, LagrangeSolveOpensAndClosesWithItsListings) {
  ASSERT_TRUE(tracesMethods());
  std::unique_ptr<Problem> problem = circleProblem();
  QNTEPLagrangeMethodImp method(nullptr, nullptr);
  method.SetSystem(problem->objective.get(), problem->system);
  method.SetPrecision(1e-8);
  method.SetStartPoint(problem->start.data(), nullptr);
  TraceCapture capture;
  ASSERT_EQ(0, method.Solve());
  std::string trace = capture.text();
  std::vector<double> x(2);
  // Read after the solve, so that the closing list can be rebuilt from the very values the method
  // reports.
  method.GetExtremalPoint(x.data());
  // Nothing is reduced; the working objective is the reduction's copy, written as that copy
  // writes itself (one line).
  std::string bound = listing(kLagrangeTitle, *problem->system, *problem->objective);
  std::string working = std::string("After equations reduction:\n") + kLagrangeTitle + "\nObjective function:\n\n";
  std::string constraints = "\n\nConstraints:\n\neq1 = " + text(*problem->system->GetEquation(0)) + "\n\n";
  ASSERT_TRUE(startsWith(trace, bound + working)) << trace.substr(0, bound.size() + working.size() + 200);
  // The text of the working objective is not known in advance, so its end is found as the first
  // line break after the heading. This relies on the objective being written on one line.
  size_t objectiveEnd = trace.find('\n', bound.size() + working.size());
  ASSERT_NE(std::string::npos, objectiveEnd);
  EXPECT_GT(objectiveEnd, bound.size() + working.size());
  // The comparison starts at that line break itself, which is why the expected constraints text
  // begins with one.
  EXPECT_EQ(constraints, trace.substr(objectiveEnd, constraints.size()));
  std::string opening = trace.substr(0, objectiveEnd + constraints.size());
  std::string closing = solutionList(x);
  // On failure the last 400 characters are shown; the test on the size keeps the start position
  // from wrapping for a shorter trace.
  EXPECT_TRUE(endsWith(trace, closing)) << trace.substr(trace.size() > 400 ? trace.size() - 400 : 0);
  // The inner solves trace in between (the same bit); the listings appear only once each.
  EXPECT_GT(trace.size(), opening.size() + closing.size());
  // The opening holds the title twice, for the bound and for the working problem, so the search
  // begins behind it.
  EXPECT_EQ(std::string::npos, trace.find(kLagrangeTitle, opening.size()));
}

TEST(MinimisationTrace, LagrangeWithoutReductionListsOnce) {
  ASSERT_TRUE(tracesMethods());
  std::unique_ptr<Problem> problem = sphereProblem();
  QNTEPLagrangeMethodImp method(nullptr, nullptr);
  method.SetSystem(problem->objective.get(), problem->system);
  // With the reduction off there is no second, working problem, so the listing of the bound one is
  // followed by no "After equations reduction:" part.
  method.EnableSolverER(0);
  method.SetPrecision(1e-8);
  method.SetStartPoint(problem->start.data(), nullptr);
  TraceCapture capture;
  ASSERT_EQ(0, method.Solve());
  std::string trace = capture.text();
  std::vector<double> x(3);
  method.GetExtremalPoint(x.data());
  std::string opening = listing(kLagrangeTitle, *problem->system, *problem->objective);
  EXPECT_TRUE(startsWith(trace, opening)) << trace.substr(0, opening.size() + 200);
  EXPECT_EQ(std::string::npos, trace.find("After equations reduction:"));
  EXPECT_TRUE(endsWith(trace, solutionList(x)));
}

TEST(MinimisationTrace, GradientOpensWithItsListing) {
  ASSERT_TRUE(tracesMethods());
  struct Case {
    unsigned int mode;
    bool refines;  // calculation mode 2 refines by Lagrange, which lists the problem again
  };
  // Mode 0 must leave the Lagrange listing out and mode 2 must contain it, so the same search is
  // checked for both outcomes.
  Case const cases[] = {{0, false}, {2, true}};
  for (Case const& c : cases) {
    std::unique_ptr<Problem> problem = circleProblem();
    QNTEPGradientMethod method(nullptr, nullptr);
    method.SetSystem(problem->objective.get(), problem->system);
    method.SetCalcMode(c.mode);
    method.SetPrecision(1e-8);
    method.SetStartPoint(problem->start.data(), nullptr);
    TraceCapture capture;
    ASSERT_EQ(0, method.Solve());
    std::string trace = capture.text();
    std::string opening = listing(kGradientTitle, *problem->system, *problem->objective);
    EXPECT_TRUE(startsWith(trace, opening)) << "mode " << c.mode << "\n" << trace.substr(0, opening.size() + 200);
    EXPECT_EQ(std::string::npos, trace.find(kGradientTitle, opening.size())) << "mode " << c.mode;
    // Searches for the whole listing and not just the title, which shows that the refinement works
    // on the same system and objective that were bound here.
    size_t lagrange = trace.find(listing(kLagrangeTitle, *problem->system, *problem->objective), opening.size());
    EXPECT_EQ(c.refines, lagrange != std::string::npos) << "mode " << c.mode;
  }
}

TEST(MinimisationTraceOff, OtherBitsLeaveTheMinimisationsSilent) {
  ASSERT_FALSE(tracesMethods());
  // Some other trace bit has to be on. With tracing off altogether the silence checked below would
  // prove nothing.
  ASSERT_NE(0, QNTEPGlobalSettings::GetInstance().GetTraceMode());
  std::unique_ptr<Problem> problem = circleProblem();
  TraceCapture capture;
  {
    QNTEPLagrangeMethodImp method(nullptr, nullptr);
    method.SetSystem(problem->objective.get(), problem->system);
    method.SetPrecision(1e-8);
    method.SetStartPoint(problem->start.data(), nullptr);
    ASSERT_EQ(0, method.Solve());
  }
  {
    QNTEPGradientMethod method(nullptr, nullptr);
    method.SetSystem(problem->objective.get(), problem->system);
    method.SetPrecision(1e-8);
    method.SetStartPoint(problem->start.data(), nullptr);
    ASSERT_EQ(0, method.Solve());
  }
  std::string trace = capture.text();
  // Text from other components shows that the stream was working during both solves.
  EXPECT_FALSE(trace.empty()) << "the other components trace";
  // This phrase is part of both titles, so one search covers the Lagrange and the gradient
  // listing.
  EXPECT_EQ(std::string::npos, trace.find("method trace"));
  EXPECT_EQ(std::string::npos, trace.find("After equations reduction:"));
}
