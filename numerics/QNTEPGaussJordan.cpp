#include "numerics/QNTEPGaussJordan.h"

#include "equations/QNTEPGlobalSettings.h"
#include "foundation/QNTMath.h"
#include "numerics/QNTEPGaussJordanElimination.h"

#include <cmath>
#include <cstddef>
#include <iomanip>
#include <ostream>

namespace {

std::ostream* pStream = QNTEPGlobalSettings::GetInstance().GetTraceStream();

// The weighted projection is used for kernels up to this dimension only.
constexpr unsigned int kMaxWeightedKernel = 49;
// Up to this length the kernel vectors are orthonormalised by the plain dense sums.
constexpr unsigned int kDenseOrthNorm = 8;

bool tracing() { return (QNTEPGlobalSettings::GetInstance().GetTraceMode() & QNTEP_TRACE_METHODS) != 0; }

// Scratch values of one call: on the stack for the small systems that are the common case, so
// that a tiny solve allocates nothing for them.
template <class T>
class Scratch {
public:
  explicit Scratch(std::size_t count) : data_(count <= kLocal ? local_ : new T[count]) {}
  ~Scratch() {
    if (data_ != local_)
      delete[] data_;
  }
  Scratch(Scratch const&) = delete;
  Scratch& operator=(Scratch const&) = delete;
  T* get() { return data_; }

private:
  static constexpr std::size_t kLocal = 128;
  T local_[kLocal];
  T* data_;
};

void traceRows(double** rows, unsigned int count, unsigned int length, int width) {
  for (unsigned int i = 0; i < count; ++i) {
    for (unsigned int j = 0; j < length; ++j)
      *pStream << std::setw(width) << rows[i][j] << " ";
    *pStream << std::endl;
  }
}

void traceAugmented(QNTEPGaussJordanElimination const& elimination, int width) {
  unsigned int cols = elimination.variables() + 1;
  for (unsigned int i = 0; i < elimination.rows(); ++i) {
    double const* row = elimination.row(i);
    for (unsigned int j = 0; j < cols; ++j)
      *pStream << std::setw(width) << row[j] << " ";
    *pStream << std::endl;
  }
}

void traceSolution(char const* title, double** A, double const* b, double const* x, unsigned int m, unsigned int n) {
  std::ostream& out = *pStream;
  out << title << std::endl;
  for (unsigned int j = 0; j < n; ++j)
    out << std::setw(20) << x[j] << std::endl;
  out << std::endl;
  out << "Calculated right side  :  Specified right side" << std::endl;
  for (unsigned int i = 0; i < m; ++i) {
    double value = 0.0;
    for (unsigned int j = 0; j < n; ++j)
      value += A[i][j] * x[j];
    out << std::setw(20) << value << " : " << std::setw(20) << b[i] << std::endl;
  }
  out << std::endl;
}

void traceOpening(QNTEPGaussJordanElimination const& elimination, double** A, double const* b) {
  std::ostream& out = *pStream;
  unsigned int m = elimination.rows(), cols = elimination.variables() + 1;
  out << std::endl;
  out << "---=== Trace of QNTEPSolveGaussJordan ===---" << std::endl;
  out << std::endl;
  out << "Initial system of equations: " << std::endl;
  traceRows(A, m, cols - 1, 10);
  out << std::endl;
  out << "Right Side: " << std::endl;
  for (unsigned int i = 0; i < m; ++i)
    out << std::setw(10) << b[i] << std::endl;
  out << std::endl;
  out << "Copied system of equations: " << std::endl;
  traceAugmented(elimination, 10);
  out << std::endl;
}

void traceReducedForm(QNTEPGaussJordanElimination const& elimination) {
  *pStream << " System in REF: " << std::endl;
  traceAugmented(elimination, 20);
  *pStream << std::endl;
}

// A NaN or infinite solution solves nothing: such a system counts as inconsistent.
int withFiniteSolution(int result, double const* x, unsigned int n) {
  for (unsigned int j = 0; j < n; ++j)
    if (!std::isfinite(x[j]))
      return 2;
  return result;
}

// out += the projection of v on the k orthonormal rows of B.
void addProjection(double* out, double const* v, double** B, unsigned int n, unsigned int k) {
  for (unsigned int q = 0; q < k; ++q) {
    double dot = 0.0;
    for (unsigned int i = 0; i < n; ++i)
      dot += B[q][i] * v[i];
    for (unsigned int i = 0; i < n; ++i)
      out[i] += dot * B[q][i];
  }
}

// x += the projection of -x on the k orthonormal rows of B, as addProjection into a zeroed
// vector would give it: every coefficient from the unchanged x, each entry's sum from +0.0.
void subtractProjection(double* x, double** B, unsigned int n, unsigned int k) {
  Scratch<double> scratch(k);
  double* dots = scratch.get();
  for (unsigned int q = 0; q < k; ++q) {
    double const* row = B[q];
    double dot = 0.0;
    for (unsigned int i = 0; i < n; ++i)
      dot += row[i] * -x[i];
    dots[q] = dot;
  }
  for (unsigned int i = 0; i < n; ++i) {
    double projection = 0.0;
    for (unsigned int q = 0; q < k; ++q)
      projection += dots[q] * B[q][i];
    x[i] += projection;
  }
}

void correctToMinimumNorm(double* x, double** kernel, unsigned int kernelDimension, double const* weights,
                          unsigned int n) {
  if (weights == nullptr || kernelDimension > kMaxWeightedKernel) {
    subtractProjection(x, kernel, n, kernelDimension);  // VectProj on checked arguments
    return;
  }
  Scratch<double> scratch(2 * static_cast<std::size_t>(n));
  double* v = scratch.get();
  double* projection = v + n;
  for (unsigned int j = 0; j < n; ++j) {
    v[j] = -x[j];
    projection[j] = 0.0;
  }
  VectProjWeighed(projection, v, kernel, weights, n, kernelDimension);
  for (unsigned int j = 0; j < n; ++j)
    x[j] += projection[j];
}

// What follows the reduction of A and b, for a new elimination as for a replayed one.
int solveReduced(QNTEPGaussJordanElimination const& elimination, double** A, double const* b, double* x,
                 unsigned int& kernelDimension, double**& kernel, double const* weights, unsigned int mode,
                 double eps, bool trace) {
  unsigned int m = elimination.rows(), n = elimination.variables();
  if (trace)
    traceReducedForm(elimination);
  int result = elimination.consistency(eps);
  if (mode < 4)
    kernelDimension = n - elimination.pivotCount();
  elimination.backSubstitute(x);
  if (trace)
    traceSolution("Solution in REF: ", A, b, x, m, n);
  if (mode >= 1 && mode <= 3) {
    if (kernelDimension == 0 || kernel == nullptr)
      return withFiniteSolution(result, x, n);
    elimination.buildKernel(kernel);
    if (trace) {
      *pStream << "Kernel: " << std::endl;
      traceRows(kernel, kernelDimension, n, 20);
      *pStream << std::endl;
    }
    if (mode >= 2)
      OrthNorm(kernel, n, kernelDimension);
  }
  bool kernelAvailable = kernel != nullptr || kernelDimension == 0;
  if (mode >= 1 && trace && kernelAvailable) {
    *pStream << "Orthonormal Kernel: " << std::endl;
    traceRows(kernel, kernelDimension, n, 10);
    *pStream << std::endl;
  }
  bool useRefOptimize = QNTEPGlobalSettings::GetInstance().UseRefOptimize();
  if (mode >= 3 && useRefOptimize && kernelDimension > 0 && kernel != nullptr)
    correctToMinimumNorm(x, kernel, kernelDimension, weights, n);
  if (trace && useRefOptimize)
    traceSolution("Optimized Solution in REF: ", A, b, x, m, n);
  return withFiniteSolution(result, x, n);
}

int solve(double** A, double const* b, double* x, unsigned int m, unsigned int n, unsigned int& kernelDimension,
          double**& kernel, int const* priorities, double const* weights, unsigned int mode, double eps,
          unsigned char classPivoting, QNTEPGaussJordanElimination& elimination, bool kept) {
  if (A == nullptr || b == nullptr || x == nullptr || m == 0 || n == 0)
    return 0;
  if (mode > 4)
    mode = 4;
  bool trace = tracing();
  elimination.load(A, b, m, n, priorities, classPivoting != 0);
  if (trace)
    traceOpening(elimination, A, b);
  for (unsigned int j = 0; j < n; ++j)
    x[j] = 0.0;
  // Modes 3 and 4 hand out the solution, which passing over zeros leaves as it is, and a
  // kernel that is only projected on; the trace and the kernels of the lower modes show the
  // reduced matrix itself, signs of zeros included.
  elimination.run(eps, !trace && mode >= 3, kept);
  return solveReduced(elimination, A, b, x, kernelDimension, kernel, weights, mode, eps, trace);
}

}  // namespace

int QNTEPSolveGaussJordan(double** A, double const* b, double* x, unsigned int m, unsigned int n,
                          unsigned int& kernelDimension, double**& kernel, int const* priorities,
                          double const* /*ignored*/, double const* weights, unsigned int mode, double eps,
                          unsigned char classPivoting) {
  QNTEPGaussJordanElimination elimination;
  return solve(A, b, x, m, n, kernelDimension, kernel, priorities, weights, mode, eps, classPivoting, elimination,
               false);
}

int QNTEPSolveGaussJordan(double** A, double const* b, double* x, unsigned int m, unsigned int n,
                          unsigned int& kernelDimension, double**& kernel, int const* priorities,
                          double const* /*ignored*/, double const* weights, unsigned int mode, double eps,
                          unsigned char classPivoting, QNTEPGaussJordanElimination& elimination) {
  return solve(A, b, x, m, n, kernelDimension, kernel, priorities, weights, mode, eps, classPivoting, elimination,
               true);
}

int QNTEPResolveGaussJordan(QNTEPGaussJordanElimination& elimination, double** A, double const* b, double* x,
                            unsigned int& kernelDimension, double**& kernel, double const* weights, double eps) {
  if (!elimination.loaded() || !elimination.recorded() || A == nullptr || b == nullptr || x == nullptr)
    return 0;
  // A traced solve shows its elimination: it is made again, to the same numbers.
  if (tracing())
    return QNTEPSolveGaussJordan(A, b, x, elimination.rows(), elimination.variables(), kernelDimension, kernel,
                                 elimination.priorities(), nullptr, weights, 4, eps,
                                 elimination.classPivoting() ? 1 : 0, elimination);
  // The back substitution writes every entry of x before it reads any.
  elimination.replay(b);
  return solveReduced(elimination, A, b, x, kernelDimension, kernel, weights, 4, eps, false);
}

int InterchangeRows(double* M, double* tmp, unsigned int /*rows*/, unsigned int cols, unsigned int i,
                    unsigned int j) {
  if (i == j)
    return 0;
  double* rowI = M + static_cast<unsigned long>(i) * cols;
  double* rowJ = M + static_cast<unsigned long>(j) * cols;
  for (unsigned int k = 0; k < cols; ++k)
    tmp[k] = rowI[k];
  for (unsigned int k = 0; k < cols; ++k)
    rowI[k] = rowJ[k];
  for (unsigned int k = 0; k < cols; ++k)
    rowJ[k] = tmp[k];
  return 0;
}

int InterchangeCols(double* M, unsigned int rows, unsigned int cols, unsigned int i, unsigned int j) {
  for (unsigned int r = 0; r < rows; ++r) {
    double* row = M + static_cast<unsigned long>(r) * cols;
    double kept = row[i];
    row[i] = row[j];
    row[j] = kept;
  }
  return 0;
}

double EuclidNorm(unsigned int n, double const* v) {
  double sum = 0.0;
  for (unsigned int i = 0; i < n; ++i)
    sum += v[i] * v[i];
  return std::sqrt(sum);
}

namespace {

bool allFinite(double const* v, unsigned int n) {
  for (unsigned int l = 0; l < n; ++l)
    if (!std::isfinite(v[l]))
      return false;
  return true;
}

void normalise(double* v, unsigned int n) {
  double scale = 1.0 / EuclidNorm(n, v);
  for (unsigned int l = 0; l < n; ++l)
    v[l] *= scale;
}

// Classical Gram-Schmidt step for V[i]: every coefficient from the unchanged vector first.
void subtractProjectionsDense(double** V, unsigned int n, unsigned int i, double* coefficients) {
  for (unsigned int j = 0; j < i; ++j) {
    double dot = 0.0;
    for (unsigned int l = 0; l < n; ++l)
      dot += V[j][l] * V[i][l];
    coefficients[j] = dot;
  }
  for (unsigned int l = 0; l < n; ++l) {
    double sum = 0.0;
    for (unsigned int j = 0; j < i; ++j)
      sum += coefficients[j] * V[j][l];
    V[i][l] -= sum;
  }
}

// The positions of the non-zero entries of each vector, in increasing order: row j holds
// count[j] positions from support + j * n.
struct Support {
  unsigned int* positions;
  unsigned int* count;
  unsigned int n;

  unsigned int const* of(unsigned int j) const { return positions + static_cast<std::size_t>(j) * n; }
  void take(double const* v, unsigned int j) {
    unsigned int* row = positions + static_cast<std::size_t>(j) * n;
    count[j] = 0;
    for (unsigned int l = 0; l < n; ++l)
      if (v[l] != 0.0)
        row[count[j]++] = l;
  }
};

// The same step over non-zero entries only (the support of V[j]: of the finished vector for
// j < i, of the unchanged one for i), every sum in the dense order. Needs finite entries.
void subtractProjectionsSparse(double** V, unsigned int n, unsigned int i, double* coefficients,
                               Support const& support, double* sums) {
  bool finite = true;
  for (unsigned int j = 0; j < i; ++j) {
    double dot = 0.0;
    // A product with a zero on either side adds nothing: the shorter list of positions will do.
    unsigned int const shorter = support.count[i] < support.count[j] ? i : j;
    unsigned int const* positions = support.of(shorter);
    for (unsigned int p = 0; p < support.count[shorter]; ++p) {
      unsigned int const l = positions[p];
      dot += V[j][l] * V[i][l];
    }
    coefficients[j] = dot;
    finite = finite && std::isfinite(dot);
  }
  if (!finite) {
    subtractProjectionsDense(V, n, i, coefficients);
    return;
  }
  for (unsigned int l = 0; l < n; ++l)
    sums[l] = 0.0;
  for (unsigned int j = 0; j < i; ++j) {
    double const c = coefficients[j];
    if (c == 0.0)
      continue;
    unsigned int const* positions = support.of(j);
    for (unsigned int p = 0; p < support.count[j]; ++p)
      sums[positions[p]] += c * V[j][positions[p]];
  }
  for (unsigned int l = 0; l < n; ++l)
    V[i][l] -= sums[l];
}

}  // namespace

// Kernel vectors are mostly zeros. A sum that starts at +0.0 is never -0.0, so adding a term
// that is a zero times a finite value leaves it bit for bit as it was: while every value is
// finite the zero terms are skipped, which gives the dense results at a fraction of the cost.
// From the first non-finite value on, the dense sums run as they are.
int OrthNorm(double** V, unsigned int n, unsigned int k) {
  if (k == 0 || n == 0 || V == nullptr)
    return 0;
  if (n <= kDenseOrthNorm && k <= kDenseOrthNorm) {
    // Short vectors: the positions cost more than the zeros they skip.
    normalise(V[0], n);
    double coefficients[kDenseOrthNorm];
    for (unsigned int i = 1; i < k; ++i) {
      subtractProjectionsDense(V, n, i, coefficients);
      normalise(V[i], n);
    }
    return 1;
  }
  bool sparse = true;
  for (unsigned int i = 0; i < k && sparse; ++i)
    sparse = allFinite(V[i], n);
  normalise(V[0], n);
  Scratch<double> values(static_cast<std::size_t>(k) + n);
  double* coefficients = values.get();
  double* sums = coefficients + k;
  Scratch<unsigned int> positions(static_cast<std::size_t>(k) * n + k);
  Support support{positions.get(), positions.get() + static_cast<std::size_t>(k) * n, n};
  for (unsigned int i = 1; i < k; ++i) {
    sparse = sparse && allFinite(V[i - 1], n);
    if (sparse) {
      for (unsigned int row : {i - 1, i})
        support.take(V[row], row);
      subtractProjectionsSparse(V, n, i, coefficients, support, sums);
    } else {
      subtractProjectionsDense(V, n, i, coefficients);
    }
    normalise(V[i], n);
  }
  return 1;
}

int VectProj(double* out, double const* v, double** B, unsigned int n, unsigned int k) {
  if (k == 0 || n == 0 || out == nullptr || v == nullptr || B == nullptr)
    return 0;
  for (unsigned int i = 0; i < n; ++i)
    out[i] = 0.0;
  addProjection(out, v, B, n, k);
  return 1;
}

int VectProjWeighed(double* out, double const* v, double** B, double const* w, unsigned int n, unsigned int k) {
  if (k == 0 || n == 0 || out == nullptr || v == nullptr || B == nullptr || w == nullptr)
    return 0;
  for (unsigned int i = 0; i < n; ++i)
    out[i] = 0.0;
  for (unsigned int q = 0; q < k; ++q) {
    double numerator = 0.0;
    double denominator = 0.0;
    for (unsigned int i = 0; i < n; ++i) {
      double w2 = w[i] * w[i];
      numerator += w2 * B[q][i] * v[i];
      denominator += w2 * B[q][i] * B[q][i];
    }
    double coefficient = numerator / denominator;
    for (unsigned int i = 0; i < n; ++i)
      out[i] += coefficient * B[q][i];
  }
  return 1;
}
