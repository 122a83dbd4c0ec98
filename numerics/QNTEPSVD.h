#ifndef QNTEPSVD_H
#define QNTEPSVD_H

// Singular value decomposition A = U diag(w) V^T of dense row-pointer matrices, the
// least-squares minimum-norm solve through it, and the correction that uses the kernel it
// finds to keep high-priority variables still.

// Relative threshold below which a singular value counts as zero.
extern double const SvdDiagZeroingCoeff;

// sqrt(a^2 + b^2) without overflow.
double pythag(double a, double b);
// Householder reduction of a (m by n) to upper bidiagonal form: diagonal in w, superdiagonal
// in e (e[0] = 0). The caller starts anorm at 0; g and f are work values of the phases.
void BiDiagonalization(double**& a, double*& w, double*& e, int m, int n, double& g, double& f, double& anorm);
// Decomposes a in place: a becomes U (m by n), v receives V (n by n, caller-allocated), w the
// n unsorted non-negative singular values. 0, or -1 when a singular value does not converge
// within 30 iterations (a, v and w then hold partial results) or when the factors are not
// finite (subnormal or non-finite entries). The second matrix is unused.
int SVDFactorize(double**& a, double**& unused, double**& v, double*& w, int m, int n);
// x (n values, caller-allocated) := V diag(1/w) U^T b, after zeroing in w every singular value
// below SvdDiagZeroingCoeff times the largest.
void SolveSVD(double** U, double** V, double* w, double* b, double*& x, int m, int n);
// Factorises A (overwritten with U) and solves A x = b in the least-squares minimum-norm
// sense. 0, or -1 when the factorisation fails or the solution is not finite.
int SVDSolver(double** A, double* b, double* x, int m, int n);

// Copies into the columns 0, 1, ... of K (n rows) the columns of V whose singular value is
// exactly 0, in column order.
void SetOptMatrix(double** V, double* w, double** K, unsigned int n, unsigned int k);
// The largest priority among the variables with a non-zero dx when it is at least level;
// 0 otherwise (also when every dx is 0).
int FindMaxPriority(int* priorities, double* dx, unsigned int n, int level);
// S[r] := K[idx[r]] (cols entries each) for r < rows.
void SetOptSubMatrix(unsigned int* idx, double** K, double** S, unsigned int rows, unsigned int cols);
// dx += K y (K n by k).
void SolutionOptimization(double** K, double* y, double* dx, unsigned int n, unsigned int k);
// Moves dx inside the kernel spanned by the columns of V whose singular value is exactly 0 so
// that the shifts of the highest priority classes vanish, class after class, without moving
// unshifted variables. level (held by the caller across calls) rises past a class whose
// correction fails. 0, or -1 for an empty kernel (dx unchanged) or a failed factorisation.
int SolveSVDWithPriorityAndWeight(double* w, double** V, int* priorities, double* dx, unsigned int n, int& level);

#endif
