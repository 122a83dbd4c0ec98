// Runs in processes of its own (see tests/numerics/CMakeLists.txt): the settings are read
// once per process, so each trace bit and switch gets its own process and working folder.
// Every expected text is written out from the trace formats, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../TraceCapture.h"
#include "equations/QNTEPGlobalSettings.h"
#include "equations/QNTEPQuadraticEquation.h"
#include "equations/QNTEPSystem.h"
#include "numerics/QNTEPGaussJordan.h"
#include "numerics/QNTEPNewton.h"
#include "numerics/QNTEPSVD.h"

namespace {

// Tests one bit of the mode. The tests assert the bits they need, since a wrong setting would
// otherwise show up as a puzzling text difference.
bool traceBit(int bit) { return (QNTEPGlobalSettings::GetInstance().GetTraceMode() & bit) != 0; }

}  // namespace

// Traces x1 + x2 = 2 through the full path. The particular solution is (2, 0) and the kernel
// direction (-1, 1), normalised to (-0.707107, 0.707107). The projection of (2, 0) on it is
// -1.41421, and taking that part away leaves (1, 1), the solution of least norm.
TEST(GaussJordanTrace, MinimumNormSolveOfOneEquation) {
  ASSERT_TRUE(traceBit(QNTEP_TRACE_METHODS));
  // The optimised solution at the end of the text is printed only with this switch on; the process
  // without it keeps (2, 0).
  ASSERT_TRUE(QNTEPGlobalSettings::GetInstance().UseRefOptimize());
  double row[] = {1.0, 1.0};
  double* A[] = {row};
  double const b[] = {2.0};
  double x[2];
  double k0[2], k1[2];
  double* rows[] = {k0, k1};
  double** kernel = rows;
  unsigned int dimension = 0;
  TraceCapture capture;
  // Success is 1 here, unlike the 0 that SVDSolver and Newton return below.
  EXPECT_EQ(1, QNTEPSolveGaussJordan(A, b, x, 1, 2, dimension, kernel, nullptr, nullptr, nullptr, 3, 1e-11, 0));
  // Column widths are part of the format: the input matrices and the orthonormal kernel use 10
  // characters per number, the reduced form, the solutions and the plain kernel 20.
  EXPECT_EQ("\n"
            "---=== Trace of QNTEPSolveGaussJordan ===---\n"
            "\n"
            "Initial system of equations: \n"
            "         1          1 \n"
            "\n"
            "Right Side: \n"
            "         2\n"
            "\n"
            "Copied system of equations: \n"
            "         1          1          2 \n"
            "\n"
            " System in REF: \n"
            "                   1                    1                    2 \n"
            "\n"
            "Solution in REF: \n"
            "                   2\n"
            "                   0\n"
            "\n"
            "Calculated right side  :  Specified right side\n"
            "                   2 :                    2\n"
            "\n"
            "Kernel: \n"
            "                  -1                    1 \n"
            "\n"
            "Orthonormal Kernel: \n"
            " -0.707107   0.707107 \n"
            "\n"
            "Optimized Solution in REF: \n"
            "                   1\n"
            "                   1\n"
            "\n"
            "Calculated right side  :  Specified right side\n"
            "                   2 :                    2\n"
            "\n",
            capture.text());
}

TEST(GaussJordanTrace, RegularSystemEndsAfterTheBackSubstitution) {
  ASSERT_TRUE(traceBit(QNTEP_TRACE_METHODS));
  double row[] = {2.0};
  double* A[] = {row};
  double const b[] = {4.0};
  double x[1];
  double k0[1];
  double* rows[] = {k0};
  double** kernel = rows;
  // Starts at a wrong value on purpose of the check below: the call must overwrite it with 0, as 2
  // * x1 = 4 leaves no free variable.
  unsigned int dimension = 5;
  TraceCapture capture;
  EXPECT_EQ(1, QNTEPSolveGaussJordan(A, b, x, 1, 1, dimension, kernel, nullptr, nullptr, nullptr, 1, 1e-11, 0));
  EXPECT_EQ(0u, dimension);
  // With an empty kernel the text ends after the first comparison of right sides; the kernel and
  // optimisation parts do not appear.
  EXPECT_EQ("\n"
            "---=== Trace of QNTEPSolveGaussJordan ===---\n"
            "\n"
            "Initial system of equations: \n"
            "         2 \n"
            "\n"
            "Right Side: \n"
            "         4\n"
            "\n"
            "Copied system of equations: \n"
            "         2          4 \n"
            "\n"
            " System in REF: \n"
            "                   1                    2 \n"
            "\n"
            "Solution in REF: \n"
            "                   2\n"
            "\n"
            "Calculated right side  :  Specified right side\n"
            "                   4 :                    4\n"
            "\n",
            capture.text());
}

TEST(SVDTrace, SolverOfADiagonalMatrix) {
  ASSERT_TRUE(traceBit(QNTEP_TRACE_METHODS));
  // The system is 3 * x1 = 3 and 4 * x2 = 8, so the solution is (1, 2) and the singular values are
  // the diagonal entries 3 and 4.
  double r0[] = {3.0, 0.0}, r1[] = {0.0, 4.0};
  double* A[] = {r0, r1};
  double b[] = {3.0, 8.0};
  double x[2];
  TraceCapture capture;
  EXPECT_EQ(0, SVDSolver(A, b, x, 2, 2));
  // Householder steps leave -3 and -4 on the diagonal; the sign flips of the diagonalisation
  // negate the columns of V, with signed zeros where a zero was scaled by a negative factor.
  EXPECT_EQ("After bidiagonalization : \n"
            "  tempvector:          0         0\n"
            "  oW:                 -3        -4\n"
            "Singular Value Decomposition was succesful\n"
            "-1\t0\t\n"
            "-0\t-1\t\n"
            "\n"
            "-1\t-0\t\n"
            "-0\t-1\t\n"
            "\n"
            "3\t\t4\t\t\n"
            "Solution\n"
            "1\t2\t\n",
            capture.text());
  // The trace prints rounded values, so these exact comparisons catch a small error that the text
  // would hide.
  EXPECT_EQ(1.0, x[0]);
  EXPECT_EQ(2.0, x[1]);
}

TEST(NewtonTrace, LinearEquationSolvedInOneStep) {
  ASSERT_TRUE(traceBit(QNTEP_TRACE_NEWTON));
  // The methods bit must be off: with it on, the trace of the linear solve inside a step would be
  // mixed into the text compared below.
  ASSERT_FALSE(traceBit(QNTEP_TRACE_METHODS));
  QNTEPQuadraticEquation* e = new QNTEPQuadraticEquation(1);
  // 2 * x1 - 4 at the start 0 is -4 with slope 2, so the first step is 4 / 2 = 2 and lands on the
  // root. That explains shift norm 2, distance 2 and discrepancy 0 in the text.
  e->AddLinear(2.0, 0), e->AddConstant(-4.0);
  QNTEPEquation* equations[] = {e};
  QNTEPSystem* system = CreateQNTEPSystem(1, 1, equations);
  QNTEPNewton newton;
  newton.SetSystem(system);
  double const start[] = {0.0};
  newton.SetStartPoint(start, nullptr);
  newton.SetPrecision(1e-8);
  TraceCapture capture;
  EXPECT_EQ(0, newton.Solve());
  // The iteration heading counts from 0 while the closing summary gives the number of steps done,
  // so one step shows as "Iteration 0" and as 1.
  EXPECT_EQ("--==System( 1 x 1 )==--\n"
            "eq1 = 2*x1 - 4\n"
            "Start Point:\n"
            "x1(0) = 0\n"
            "OldMaxPriority = 0\n"
            "Shift vector: \n"
            "  dx1 = 2\n"
            "Current approximation: \n"
            "  x1 = 2\n"
            "\n"
            "--================= Iteration 0: ============= \n"
            "|_aRightSide| = 0\n"
            "ShiftNorm =2\n"
            "Distance from start point = 2\n"
            "\n"
            "Solution:\n"
            "x1 = 2\n"
            "Number of iterations = 1\n"
            "Reached discrepancy = 0\n"
            "\n",
            capture.text());
  // The test does not delete the equation itself; it was handed to the system, which is removed
  // here.
  RemoveQNTEPSystem(system);
}

// The same equation x1 + x2 = 2 as in the minimum-norm trace, but with the optimisation off: the
// free variable stays 0 and the pivot variable takes the whole right side, giving (2, 0).
TEST(NoRefOptimize, GaussJordanKeepsTheParticularSolution) {
  ASSERT_FALSE(QNTEPGlobalSettings::GetInstance().UseRefOptimize());
  double row[] = {1.0, 1.0};
  double* A[] = {row};
  double const b[] = {2.0};
  double x[2];
  double k0[2], k1[2];
  double* rows[] = {k0, k1};
  double** kernel = rows;
  unsigned int dimension = 0;
  EXPECT_EQ(1, QNTEPSolveGaussJordan(A, b, x, 1, 2, dimension, kernel, nullptr, nullptr, nullptr, 3, 1e-11, 0));
  // The kernel is still reported with its one dimension; only the shift of the solution along it
  // is left out.
  EXPECT_EQ(1u, dimension);
  EXPECT_EQ(2.0, x[0]);
  EXPECT_EQ(0.0, x[1]);
}

// Shows the switch reaching Newton through its linear solve. From (0, 0) the residual is -2 and
// the step is (2, 0), not the shortest step (1, 1), so the second variable does not move.
TEST(NoRefOptimize, NewtonStepsAlongTheFirstColumn) {
  ASSERT_FALSE(QNTEPGlobalSettings::GetInstance().UseRefOptimize());
  QNTEPQuadraticEquation* e = new QNTEPQuadraticEquation(2);
  e->AddLinear(1.0, 0), e->AddLinear(1.0, 1), e->AddConstant(-2.0);
  QNTEPEquation* equations[] = {e};
  QNTEPSystem* system = CreateQNTEPSystem(2, 1, equations);
  QNTEPNewton newton;
  newton.SetSystem(system);
  double const start[] = {0.0, 0.0};
  newton.SetStartPoint(start, nullptr);
  newton.SetPrecision(1e-12);
  EXPECT_EQ(0, newton.Solve());
  double x[2];
  newton.GetSolution(x);
  // Both values are reached by exact arithmetic on small integers, so no tolerance is needed.
  EXPECT_EQ(2.0, x[0]);
  EXPECT_EQ(0.0, x[1]);
  RemoveQNTEPSystem(system);
}
