/*
 * Solves dense linear systems, square or not, by singular value decomposition, then uses the
 * freedom of a rank-deficient system to keep chosen unknowns unmoved. SVDFactorize reduces the
 * matrix to bidiagonal form, accumulates the right and left factors and diagonalizes by implicit
 * QR, overwriting its input with U. SolveSVD turns negligible singular values into exact zeros;
 * the priority correction finds the null space by those zeros, so it needs w and V as SolveSVD
 * left them. Failures come back as -1.
 */
#include "numerics/QNTEPSVD.h"

#include "equations/QNTEPGlobalSettings.h"
#include "foundation/QNTMath.h"
#include "numerics/QNTEPMatrix.h"

#include <climits>
#include <cmath>
#include <iomanip>
#include <ostream>

double const SvdDiagZeroingCoeff = 1e-14;

namespace {

// Taken once at static initialisation, whereas tracing() reads the mode anew at each call.
std::ostream* pStream = QNTEPGlobalSettings::GetInstance().GetTraceStream();

constexpr double kMachineEpsilon = 2.220446049250313e-16;
// The last pass only tests for convergence, so a singular value gets at most 29 sweeps before
// diagonalize gives up.
constexpr int kMaxSweeps = 30;
// A corrected variable closer to zero than this counts as unmoved.
constexpr double kUnmovedShift = 1e-8;

bool tracing() { return (QNTEPGlobalSettings::GetInstance().GetTraceMode() & QNTEP_TRACE_METHODS) != 0; }

// A zero sign counts as positive, so in sweep f + signOf(g, f) adds two magnitudes and, with g at
// least 1, cannot vanish as a divisor.
double signOf(double magnitude, double sign) { return sign >= 0.0 ? QNTFabs(magnitude) : -QNTFabs(magnitude); }

void rotateColumns(double** a, int rows, int p, int q, double c, double s) {
  for (int j = 0; j < rows; ++j) {
    double y = a[j][p];
    double z = a[j][q];
    a[j][p] = y * c + z * s;
    a[j][q] = z * c - y * s;
  }
}

// Builds V from the row reflections, whose vectors still lie in a to the right of the diagonal.
// Going from the last row up, each reflection touches only the block from l on that is already
// built. Inside the loop g is e[i + 1], set at the end of the previous pass; the value passed in
// is replaced before it is used.
void accumulateRight(double** a, double** v, double const* e, int n, double g) {
  int l = n;
  for (int i = n - 1; i >= 0; --i) {
    if (i < n - 1) {
      if (g != 0.0) {
        // Double division avoids a possible underflow.
        for (int j = l; j < n; ++j)
          v[j][i] = (a[i][j] / a[i][l]) / g;
        for (int j = l; j < n; ++j) {
          double s = 0.0;
          for (int k = l; k < n; ++k)
            s += a[i][k] * v[k][j];
          for (int k = l; k < n; ++k)
            v[k][j] += s * v[k][i];
        }
      }
      for (int j = l; j < n; ++j)
        v[i][j] = v[j][i] = 0.0;
    }
    v[i][i] = 1.0;
    g = e[i];
    l = i;
  }
}

// Replaces the reflection vectors in a by the columns of U. With m < n the loop starts at m - 1,
// and the columns from m on end as zeros, matching the zeros the reduction left in w there.
void accumulateLeft(double** a, double const* w, int m, int n) {
  for (int i = (m < n ? m : n) - 1; i >= 0; --i) {
    int l = i + 1;
    double g = w[i];
    for (int j = l; j < n; ++j)
      a[i][j] = 0.0;
    if (g != 0.0) {
      g = 1.0 / g;
      for (int j = l; j < n; ++j) {
        double s = 0.0;
        for (int k = l; k < m; ++k)
          s += a[k][i] * a[k][j];
        // The product a[i][i] * w[i] equals the reflection's h up to the scaling: as g * g = s, f
        // * g - s is g * (f - g). So h need not be stored.
        double f = (s / a[i][i]) * g;
        for (int k = i; k < m; ++k)
          a[k][j] += f * a[k][i];
      }
      for (int j = i; j < m; ++j)
        a[j][i] *= g;
    } else {
      for (int j = i; j < m; ++j)
        a[j][i] = 0.0;
    }
    a[i][i] += 1.0;
  }
}

// Zeroes e[l-1] by rotations when w[l-1] is negligible.
void cancel(double** a, double* w, double* e, int m, int l, int k, double tolerance) {
  int nm = l - 1;
  // Starting with c = 0 makes the first pass set e[l] to 0 and move its whole value into f. Each
  // rotation with column l - 1 then pushes the remainder one place further, until it is negligible
  // or k is done.
  double c = 0.0;
  double s = 1.0;
  for (int i = l; i <= k; ++i) {
    double f = s * e[i];
    e[i] = c * e[i];
    if (QNTFabs(f) <= tolerance)
      break;
    double g = w[i];
    double h = pythag(f, g);
    w[i] = h;
    c = g / h;
    s = -f / h;
    rotateColumns(a, m, nm, i, c, s);
  }
}

// One implicit QR sweep from l to k with the shift of the bottom 2 by 2 minor.
void sweep(double** a, double** v, double* w, double* e, int m, int n, int l, int k) {
  double x = w[l];
  int nm = k - 1;
  double y = w[nm];
  double z = w[k];
  double g = e[nm];
  double h = e[k];
  // The search in diagonalize stops at l == k when e[k] or w[k - 1] is negligible, and then no
  // sweep follows; so the divisor h * y is built from values that passed that test.
  double f = ((y - z) * (y + z) + (g - h) * (g + h)) / (2.0 * h * y);
  g = pythag(f, 1.0);
  f = ((x - z) * (x + z) + h * ((y / (f + signOf(g, f))) - h)) / x;
  double c = 1.0;
  double s = 1.0;
  for (int j = l; j <= nm; ++j) {
    int i = j + 1;
    g = e[i];
    y = w[i];
    h = s * g;
    g = c * g;
    z = pythag(f, h);
    e[j] = z;
    // A zero z would make c and s quotients of zero by zero, so the previous values stay.
    if (z != 0.0) {
      c = f / z;
      s = h / z;
    }
    f = x * c + g * s;
    g = g * c - x * s;
    h = y * s;
    y *= c;
    rotateColumns(v, n, j, i, c, s);
    z = pythag(f, h);
    w[j] = z;
    if (z != 0.0) {
      c = f / z;
      s = h / z;
    }
    f = c * g + s * y;
    x = c * y - s * g;
    rotateColumns(a, m, j, i, c, s);
  }
  e[l] = 0.0;
  e[k] = f;
  w[k] = x;
}

// Settles the singular values from the last to the first; once w[k] is accepted, later passes
// leave it alone. The values are not sorted, so zeros may stand at any index.
int diagonalize(double** a, double** v, double* w, double* e, int m, int n, double anorm) {
  double tolerance = kMachineEpsilon * anorm;
  for (int k = n - 1; k >= 0; --k) {
    for (int iteration = 1; iteration <= kMaxSweeps; ++iteration) {
      bool cancellation = true;
      int l = k;
      // Searches from k towards 0 for the start l of the block to sweep. A negligible e[l] already
      // separates it; a negligible w[l - 1] does so only after cancel has removed e[l]. Testing l
      // == 0 first also keeps w[l - 1] inside the array.
      for (; l >= 0; --l) {
        // e[0] is always zero: the split never reaches below the first row.
        if (l == 0 || QNTFabs(e[l]) <= tolerance) {
          cancellation = false;
          break;
        }
        if (QNTFabs(w[l - 1]) <= tolerance)
          break;
      }
      if (cancellation)
        cancel(a, w, e, m, l, k, tolerance);
      if (l == k) {
        // Negating w[k] together with its column of V leaves the product unchanged and gives
        // SolveSVD the nonnegative values its search for the maximum relies on.
        if (w[k] < 0.0) {
          w[k] = -w[k];
          for (int j = 0; j < n; ++j)
            v[j][k] = -v[j][k];
        }
        break;
      }
      if (iteration == kMaxSweeps)
        return -1;
      sweep(a, v, w, e, m, n, l, k);
    }
  }
  return 0;
}

// Like traceFactors, called only under tracing(), since it writes through pStream.
void traceBidiagonal(double const* e, double const* w, int n) {
  std::ostream& out = *pStream;
  out << "After bidiagonalization : " << std::endl;
  out << "  tempvector: ";
  for (int i = 0; i < n; ++i)
    out << std::setw(10) << e[i];
  out << "\n";
  out << "  oW:         ";
  for (int i = 0; i < n; ++i)
    out << std::setw(10) << w[i];
  out << "\n";
}

void traceFactors(double** U, double** V, double const* w, int m, int n) {
  std::ostream& out = *pStream;
  out << "Singular Value Decomposition was succesful\n";
  for (int i = 0; i < m; ++i) {
    for (int j = 0; j < n; ++j)
      out << U[i][j] << "\t";
    out << "\n";
  }
  out << "\n";
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j)
      out << V[i][j] << "\t";
    out << "\n";
  }
  out << "\n";
  for (int j = 0; j < n; ++j)
    out << w[j] << "\t\t";
  out << "\n";
}

// The work arrays of the priority correction, sized once for the whole call.
struct PriorityWork {
  // S and U get n rows because a pass may select up to n variables; a smaller pass uses just the
  // first r rows.
  PriorityWork(unsigned int n, unsigned int d)
      : n(n), d(d), K(nullptr), S(nullptr), U(nullptr), V(nullptr), unused(nullptr), w(new double[d]),
        y(new double[d]), targets(new double[n]), saved(new double[n]), selected(new unsigned int[n]) {
    CreateMatrix(K, static_cast<int>(n), static_cast<int>(d));
    CreateMatrix(S, static_cast<int>(n), static_cast<int>(d));
    CreateMatrix(U, static_cast<int>(n), static_cast<int>(d));
    CreateMatrix(V, static_cast<int>(d), static_cast<int>(d));
  }
  ~PriorityWork() {
    DeleteMatrix(K, static_cast<int>(n), static_cast<int>(d));
    DeleteMatrix(S, static_cast<int>(n), static_cast<int>(d));
    DeleteMatrix(U, static_cast<int>(n), static_cast<int>(d));
    DeleteMatrix(V, static_cast<int>(d), static_cast<int>(d));
    delete[] w;
    delete[] y;
    delete[] targets;
    delete[] saved;
    delete[] selected;
  }
  PriorityWork(PriorityWork const&) = delete;
  PriorityWork& operator=(PriorityWork const&) = delete;

  unsigned int n;
  unsigned int d;
  double** K;
  double** S;
  double** U;
  double** V;
  double** unused;
  double* w;
  double* y;
  double* targets;
  double* saved;
  unsigned int* selected;
};

// Selects the unshifted variables (to stay at 0) and the shifted ones of class p (to be
// cancelled), in index order; returns their number.
unsigned int selectPass(int const* priorities, double const* dx, unsigned int n, int p, PriorityWork& work) {
  unsigned int r = 0;
  for (unsigned int i = 0; i < n; ++i) {
    // The exact comparison works because settleSelected writes true zeros: variables settled in an
    // earlier pass are held at 0 in the later ones.
    if (dx[i] == 0.0) {
      work.selected[r] = i;
      work.targets[r++] = 0.0;
    } else if (priorities[i] == p) {
      work.selected[r] = i;
      work.targets[r++] = -dx[i];
    }
  }
  return r;
}

// True when every selected variable ends within the unmoved threshold (and is set to 0).
bool settleSelected(double* dx, unsigned int const* selected, unsigned int r) {
  for (unsigned int s = 0; s < r; ++s) {
    double& value = dx[selected[s]];
    // Written as a negation so that NaN counts as not settled. A failure may leave some values
    // already zeroed; the caller restores them from its saved copy.
    if (!(QNTFabs(value) < kUnmovedShift))
      return false;
    value = 0.0;
  }
  return true;
}

bool allFinite(double const* values, int n) {
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(values[i]))
      return false;
  return true;
}

// Subnormal or huge entries can overflow a reciprocal in the accumulation; factors that are
// not numbers would only give a solution that is not one.
bool finiteFactors(double** a, double** v, double const* w, int m, int n) {
  for (int i = 0; i < m; ++i)
    if (!allFinite(a[i], n))
      return false;
  for (int i = 0; i < n; ++i)
    if (!allFinite(v[i], n))
      return false;
  return allFinite(w, n);
}

bool allZero(double const* dx, unsigned int n) {
  for (unsigned int i = 0; i < n; ++i)
    if (dx[i] != 0.0)
      return false;
  return true;
}

}  // namespace

// Returns sqrt(a * a + b * b), dividing by the larger magnitude so that the squares cannot
// overflow: for 3 and 4 the ratio is 0.75 and the result 4 * 1.25 = 5.
double pythag(double a, double b) {
  double absA = QNTFabs(a);
  double absB = QNTFabs(b);
  if (absA > absB) {
    double ratio = absB / absA;
    return absA * std::sqrt(1.0 + ratio * ratio);
  }
  if (absB == 0.0)
    return 0.0;
  double ratio = absA / absB;
  return absB * std::sqrt(1.0 + ratio * ratio);
}

// Alternates a reflection of column i with one of row i, leaving the diagonal in w, the
// superdiagonal in e with e[0] = 0, and the reflection vectors in a. The caller must pass anorm as
// 0, since it only grows here; it sets the scale of the convergence tolerance.
void BiDiagonalization(double**& a, double*& w, double*& e, int m, int n, double& g, double& f, double& anorm) {
  double scale = 0.0;
  g = 0.0;
  for (int i = 0; i < n; ++i) {
    int l = i + 1;
    e[i] = scale * g;
    double s = 0.0;
    g = scale = 0.0;
    if (i < m) {
      for (int k = i; k < m; ++k)
        scale += QNTFabs(a[k][i]);
      if (scale != 0.0) {
        for (int k = i; k < m; ++k) {
          a[k][i] /= scale;
          s += a[k][i] * a[k][i];
        }
        f = a[i][i];
        // The sign opposite to f keeps f - g from cancelling. For a column (3, 4) the scale is 7,
        // f = 3/7, s = 25/49 and g = -5/7, so w[i] becomes -5, the column's length with a sign.
        g = f >= 0.0 ? -std::sqrt(s) : std::sqrt(s);
        double h = f * g - s;
        a[i][i] = f - g;
        for (int j = l; j < n; ++j) {
          s = 0.0;
          for (int k = i; k < m; ++k)
            s += a[k][i] * a[k][j];
          f = s / h;
          for (int k = i; k < m; ++k)
            a[k][j] += f * a[k][i];
        }
        for (int k = i; k < m; ++k)
          a[k][i] *= scale;
      }
    }
    w[i] = scale * g;
    s = 0.0;
    g = scale = 0.0;
    if (i < m && i != n - 1) {
      for (int k = l; k < n; ++k)
        scale += QNTFabs(a[i][k]);
      if (scale != 0.0) {
        for (int k = l; k < n; ++k) {
          a[i][k] /= scale;
          s += a[i][k] * a[i][k];
        }
        f = a[i][l];
        g = f >= 0.0 ? -std::sqrt(s) : std::sqrt(s);
        double h = f * g - s;
        a[i][l] = f - g;
        // The part of e from l on is scratch space here; each entry gets its final value when its
        // own row starts.
        for (int k = l; k < n; ++k)
          e[k] = a[i][k] / h;
        for (int j = l; j < m; ++j) {
          s = 0.0;
          for (int k = l; k < n; ++k)
            s += a[j][k] * a[i][k];
          for (int k = l; k < n; ++k)
            a[j][k] += s * e[k];
        }
        for (int k = l; k < n; ++k)
          a[i][k] *= scale;
      }
    }
    anorm = QNTMax(anorm, QNTFabs(w[i]) + QNTFabs(e[i]));
  }
}

// Expects a with m rows and n columns, v as n by n and w with n entries. On success a holds U;
// after a failure a, v and w are overwritten but not usable.
int SVDFactorize(double**& a, double**& /*unused*/, double**& v, double*& w, int m, int n) {
  if (n <= 0)
    return 0;
  double* e = new double[n]();
  double g = 0.0;
  double f = 0.0;
  double anorm = 0.0;
  BiDiagonalization(a, w, e, m, n, g, f, anorm);
  if (tracing())
    traceBidiagonal(e, w, n);
  // V must come first: accumulateLeft clears the row vectors that accumulateRight reads.
  accumulateRight(a, v, e, n, g);
  accumulateLeft(a, w, m, n);
  int result = diagonalize(a, v, w, e, m, n, anorm);
  delete[] e;
  if (result == 0 && !finiteFactors(a, v, w, m, n))
    return -1;
  return result;
}

// Computes x = V * (U^T b / w), skipping zero singular values, which gives the least-squares
// solution of smallest norm. Values below 1e-14 of the largest are set to 0 in the caller's w:
// with a largest of 100, all below 1e-12. If every w is 0, x is 0.
void SolveSVD(double** U, double** V, double* w, double* b, double*& x, int m, int n) {
  double wmax = 0.0;
  for (int j = 0; j < n; ++j)
    if (w[j] > wmax)
      wmax = w[j];
  double threshold = SvdDiagZeroingCoeff * wmax;
  for (int j = 0; j < n; ++j)
    if (QNTFabs(w[j]) < threshold)
      w[j] = 0.0;
  double* t = new double[n > 0 ? n : 0];
  for (int j = 0; j < n; ++j) {
    double s = 0.0;
    if (w[j] != 0.0) {
      for (int i = 0; i < m; ++i)
        s += U[i][j] * b[i];
      s /= w[j];
    }
    t[j] = s;
  }
  for (int k = 0; k < n; ++k) {
    double s = 0.0;
    for (int j = 0; j < n; ++j)
      s += V[k][j] * t[j];
    x[k] = s;
  }
  delete[] t;
  if (tracing()) {
    *pStream << "Solution\n";
    for (int k = 0; k < n; ++k)
      *pStream << x[k] << "\t";
    *pStream << std::endl;
  }
}

// Destroys A, which ends up holding U. When the factorization fails x is not written; when x comes
// out non-finite it is written, yet the result is still -1.
int SVDSolver(double** A, double* b, double* x, int m, int n) {
  double** V = nullptr;
  double** unused = nullptr;
  CreateMatrix(V, n, n);
  double* w = new double[n > 0 ? n : 0];
  int result = SVDFactorize(A, unused, V, w, m, n);
  if (result == 0) {
    if (tracing())
      traceFactors(A, V, w, m, n);
    SolveSVD(A, V, w, b, x, m, n);
    if (!allFinite(x, n))
      result = -1;  // a right side that is not a number, or a quotient that overflowed
  }
  DeleteMatrix(V, n, n);
  delete[] w;
  return result == 0 ? 0 : -1;
}

// Gathers the columns of V with a zero singular value, a basis of the null space, side by side in
// K. K needs as many columns as w has exact zeros.
void SetOptMatrix(double** V, double* w, double** K, unsigned int n, unsigned int /*k*/) {
  unsigned int column = 0;
  for (unsigned int j = 0; j < n; ++j) {
    if (w[j] != 0.0)
      continue;
    for (unsigned int i = 0; i < n; ++i)
      K[i][column] = V[i][j];
    ++column;
  }
}

// Gives the highest priority among the variables that moved, or 0 when none moved or that priority
// is below level. With priorities {5, 3} and dx {0, 0.2}, level 1 gives 3 and level 4 gives 0.
int FindMaxPriority(int* priorities, double* dx, unsigned int n, int level) {
  if (priorities == nullptr || dx == nullptr)
    return 0;
  bool found = false;
  int largest = 0;
  for (unsigned int i = 0; i < n; ++i) {
    if (dx[i] == 0.0)
      continue;
    if (!found || priorities[i] > largest)
      largest = priorities[i];
    found = true;
  }
  return found && largest >= level ? largest : 0;
}

void SetOptSubMatrix(unsigned int* idx, double** K, double** S, unsigned int rows, unsigned int cols) {
  for (unsigned int r = 0; r < rows; ++r)
    for (unsigned int c = 0; c < cols; ++c)
      S[r][c] = K[idx[r]][c];
}

// Since the columns of K span the null space, adding K * y changes dx without changing the left
// sides of the linear system.
void SolutionOptimization(double** K, double* y, double* dx, unsigned int n, unsigned int k) {
  for (unsigned int i = 0; i < n; ++i) {
    double s = 0.0;
    for (unsigned int j = 0; j < k; ++j)
      s += K[i][j] * y[j];
    dx[i] += s;
  }
}

// Cancels the shifts class by class, highest priority first, moving dx only within the null space.
// Take x0 + x1 = 1 with dx = (0.5, 0.5), priorities (2, 1) and level 1: the first pass reaches (0,
// 1); the second cannot zero both, so (0, 1) is restored and level becomes 2. With no zero in w
// there is no freedom, and the result is -1 with dx untouched.
int SolveSVDWithPriorityAndWeight(double* w, double** V, int* priorities, double* dx, unsigned int n, int& level) {
  unsigned int d = 0;
  for (unsigned int j = 0; j < n; ++j)
    if (w[j] == 0.0)
      ++d;
  if (d == 0)
    return -1;
  PriorityWork work(n, d);
  SetOptMatrix(V, w, work.K, n, d);
  int rows = 0;
  int cols = static_cast<int>(d);
  for (;;) {
    int p = FindMaxPriority(priorities, dx, n, level);
    if (p == 0)
      break;
    for (unsigned int i = 0; i < n; ++i)
      work.saved[i] = dx[i];
    unsigned int r = selectPass(priorities, dx, n, p, work);
    rows = static_cast<int>(r);
    // Copied afresh from K in each pass, because the factorization overwrites S.
    SetOptSubMatrix(work.selected, work.K, work.S, r, d);
    if (SVDFactorize(work.S, work.unused, work.V, work.w, rows, cols) != 0)
      return -1;
    MakeEqual(work.U, work.S, rows, cols);
    SolveSVD(work.U, work.V, work.w, work.targets, work.y, rows, cols);
    SolutionOptimization(work.K, work.y, dx, n, d);
    bool settled = settleSelected(dx, work.selected, r);
    // A pass that misses a target, or would leave no variable moved at all, is undone. A
    // successful pass zeroes the whole class p, so the next one finds a lower priority and the
    // loop ends.
    if (!settled || allZero(dx, n)) {
      // Class p was the highest still moving, so p + 1 makes FindMaxPriority return 0 for this dx;
      // the test keeps the sum from overflowing.
      level = p < INT_MAX ? p + 1 : INT_MAX;
      for (unsigned int i = 0; i < n; ++i)
        dx[i] = work.saved[i];
      break;
    }
  }
  return 0;
}
