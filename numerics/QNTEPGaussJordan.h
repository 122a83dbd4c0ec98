#ifndef QNTEPGAUSSJORDAN_H
#define QNTEPGAUSSJORDAN_H

class QNTEPGaussJordanElimination;

// Dense Gauss-Jordan solve of A x = b (m equations, n variables, any shape and rank) with
// variable priorities, the kernel of A and the minimum-norm correction of the solution.
//
// mode 0: kernel dimension only; 1: kernel built; 2: kernel orthonormalised; 3: and the
// solution corrected by its component in the kernel; 4 and above: kernel and its dimension
// taken from the caller, solution corrected. The correction is skipped when
// QNTEP_NO_REF_OPTIMIZE is set. The kernel is the caller's array of n rows of n doubles;
// kernel vector q is row q, indexed by variable. Priorities (smaller eliminated first) and
// weights (used squared) are optional; `ignored` is accepted for the callers' sake and never
// read.
//
// In modes 3 and 4 (untraced) the elimination passes over the zeros of each pivot row: the
// solution is the same to the bit, a zero entry of the kernel may carry the other sign.
//
// Returns 0 for null A, b or x or an empty system (nothing written), 2 for an inconsistent
// system (the solution is still computed), 1 otherwise. NaN fails the consistency test, and a
// solution that is not finite counts as inconsistent.
int QNTEPSolveGaussJordan(double** A, double const* b, double* x, unsigned int m, unsigned int n,
                          unsigned int& kernelDimension, double**& kernel, int const* priorities,
                          double const* ignored, double const* weights, unsigned int mode, double eps,
                          unsigned char classPivoting);
// The same solve, leaving its elimination of A in `elimination` for QNTEPResolveGaussJordan.
int QNTEPSolveGaussJordan(double** A, double const* b, double* x, unsigned int m, unsigned int n,
                          unsigned int& kernelDimension, double**& kernel, int const* priorities,
                          double const* ignored, double const* weights, unsigned int mode, double eps,
                          unsigned char classPivoting, QNTEPGaussJordanElimination& elimination);
// Solves A x = b for the matrix A that `elimination` holds, with the same priorities, pivoting
// and eps, as mode 4 with that kernel and dimension would: the same results as a new
// elimination, at the cost of replaying its row operations on b. A is read only by the trace
// (a traced call eliminates again, to show it). 0 when nothing is eliminated or a pointer is
// null, else as QNTEPSolveGaussJordan.
int QNTEPResolveGaussJordan(QNTEPGaussJordanElimination& elimination, double** A, double const* b, double* x,
                            unsigned int& kernelDimension, double**& kernel, double const* weights, double eps);

// Swaps rows i and j of the flat matrix M (row length cols) through tmp (cols doubles).
int InterchangeRows(double* M, double* tmp, unsigned int rows, unsigned int cols, unsigned int i, unsigned int j);
// Swaps columns i and j over the rows of the flat matrix M (row length cols).
int InterchangeCols(double* M, unsigned int rows, unsigned int cols, unsigned int i, unsigned int j);
double EuclidNorm(unsigned int n, double const* v);
// Classical Gram-Schmidt over the k vectors V[0..k-1] of length n, in place. 0 for nothing
// to do (k or n zero, V null), else 1. Zero vectors are not guarded against.
int OrthNorm(double** V, unsigned int n, unsigned int k);
// out := sum over the k orthonormal basis vectors B_q of (B_q . v) B_q.
int VectProj(double* out, double const* v, double** B, unsigned int n, unsigned int k);
// out := sum of c_q B_q, each c_q the weighted least-squares coefficient of B_q alone.
int VectProjWeighed(double* out, double const* v, double** B, double const* w, unsigned int n, unsigned int k);

#endif
