#include "numerics/QNTEPGaussJordan.h"

#include "equations/QNTEPGlobalSettings.h"
#include "foundation/QNTMath.h"

#include <cmath>
#include <iomanip>
#include <ostream>
#include <vector>

namespace {

std::ostream* pStream = QNTEPGlobalSettings::GetInstance().GetTraceStream();

// Variables at this priority and above are only chosen in natural column order.
constexpr int kUnorderedPriority = 10000;
// The weighted projection is used for kernels up to this dimension only.
constexpr unsigned int kMaxWeightedKernel = 49;

bool tracing() { return (QNTEPGlobalSettings::GetInstance().GetTraceMode() & QNTEP_TRACE_METHODS) != 0; }

void traceRows(double** rows, unsigned int count, unsigned int length, int width) {
  for (unsigned int i = 0; i < count; ++i) {
    for (unsigned int j = 0; j < length; ++j)
      *pStream << std::setw(width) << rows[i][j] << " ";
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

// The elimination state of one call: the augmented flat copy of the system and the column
// bookkeeping, all owned by the call.
class Elimination {
public:
  Elimination(double** A, double const* b, unsigned int m, unsigned int n, int const* priorities, bool classPivoting);
  ~Elimination();
  Elimination(Elimination const&) = delete;
  Elimination& operator=(Elimination const&) = delete;

  void traceOpening(double** A, double const* b) const;
  void traceReducedForm() const;
  void run(double eps);
  // 2 when a row without pivot keeps a right side above eps, else 1.
  int consistency(double eps) const;
  unsigned int pivotCount() const { return static_cast<unsigned int>(lastPivotRow + 1); }
  void backSubstitute(double* x) const;
  void buildKernel(double** kernel) const;

private:
  double& at(unsigned int i, unsigned int j) { return M[i * cols + j]; }
  double at(unsigned int i, unsigned int j) const { return M[i * cols + j]; }
  int priority(unsigned int variable) const { return priorities != nullptr ? priorities[variable] : 0; }

  void sortOrderByPriority();
  // Looks for a pivot in row r from column position c on, freeing the positions that give
  // none; true with c at the pivot position, false when the columns ran out.
  bool findPivot(unsigned int r, unsigned int& c, double eps);
  void choosePlain(unsigned int r, unsigned int c, unsigned int& pr, unsigned int& pc, double& best) const;
  void chooseInClass(unsigned int r, unsigned int c, unsigned int& pr, unsigned int& pc, double& best);
  void firstLargest(unsigned int r, unsigned int col, unsigned int& row, double& value) const;
  void swapColumns(unsigned int a, unsigned int b);
  void eliminateColumn(unsigned int r, unsigned int c);

  unsigned int m;
  unsigned int n;
  unsigned int cols;
  int const* priorities;
  bool classPivoting;
  double* M;
  double* rowBuffer;
  unsigned int* permutation;  // variable standing at each column position
  unsigned int* position;     // column position of each variable
  unsigned char* pivotFlags;
  unsigned int* order;        // variables by ascending priority (class pivoting)
  int lastPivotRow;
};

Elimination::Elimination(double** A, double const* b, unsigned int rows, unsigned int variables,
                         int const* priorityArray, bool byClass)
    : m(rows), n(variables), cols(variables + 1), priorities(priorityArray), classPivoting(byClass),
      M(new double[static_cast<unsigned long>(rows) * (variables + 1)]), rowBuffer(new double[variables + 1]),
      permutation(new unsigned int[variables]), position(new unsigned int[variables]),
      pivotFlags(new unsigned char[variables]), order(nullptr), lastPivotRow(-1) {
  for (unsigned int i = 0; i < m; ++i) {
    for (unsigned int j = 0; j < n; ++j)
      at(i, j) = A[i][j];
    at(i, n) = b[i];
  }
}

Elimination::~Elimination() {
  delete[] M;
  delete[] rowBuffer;
  delete[] permutation;
  delete[] position;
  delete[] pivotFlags;
  delete[] order;
}

void Elimination::traceOpening(double** A, double const* b) const {
  std::ostream& out = *pStream;
  out << std::endl;
  out << "---=== Trace of QNTEPSolveGaussJordan ===---" << std::endl;
  out << std::endl;
  out << "Initial system of equations: " << std::endl;
  traceRows(A, m, n, 10);
  out << std::endl;
  out << "Right Side: " << std::endl;
  for (unsigned int i = 0; i < m; ++i)
    out << std::setw(10) << b[i] << std::endl;
  out << std::endl;
  out << "Copied system of equations: " << std::endl;
  for (unsigned int i = 0; i < m; ++i) {
    for (unsigned int j = 0; j < cols; ++j)
      out << std::setw(10) << at(i, j) << " ";
    out << std::endl;
  }
  out << std::endl;
}

void Elimination::traceReducedForm() const {
  std::ostream& out = *pStream;
  out << " System in REF: " << std::endl;
  for (unsigned int i = 0; i < m; ++i) {
    for (unsigned int j = 0; j < cols; ++j)
      out << std::setw(20) << at(i, j) << " ";
    out << std::endl;
  }
  out << std::endl;
}

void Elimination::sortOrderByPriority() {
  // A bubble sort keeps equal priorities in their given order.
  for (unsigned int i = n - 1; i >= 1; --i)
    for (unsigned int j = 0; j < i; ++j)
      if (priorities[order[j]] > priorities[order[j + 1]]) {
        unsigned int kept = order[j];
        order[j] = order[j + 1];
        order[j + 1] = kept;
      }
}

void Elimination::run(double eps) {
  for (unsigned int j = 0; j < n; ++j) {
    pivotFlags[j] = 0;
    permutation[j] = j;
    position[j] = j;
  }
  if (classPivoting) {
    order = new unsigned int[n];
    for (unsigned int j = 0; j < n; ++j)
      order[j] = j;
    if (priorities != nullptr)
      sortOrderByPriority();
  }
  unsigned int c = 0;
  for (unsigned int r = 0; r < m && c < n; ++r) {
    if (!findPivot(r, c, eps))
      break;
    eliminateColumn(r, c);
    ++c;
  }
}

bool Elimination::findPivot(unsigned int r, unsigned int& c, double eps) {
  while (c < n) {
    double best = 0.0;
    unsigned int pr = r;
    unsigned int pc = c;
    if (classPivoting)
      chooseInClass(r, c, pr, pc, best);
    else
      choosePlain(r, c, pr, pc, best);
    if (pc != c)
      swapColumns(pc, c);
    if (best > eps) {
      InterchangeRows(M, rowBuffer, m, cols, pr, r);
      return true;
    }
    ++c;
  }
  return false;
}

void Elimination::choosePlain(unsigned int r, unsigned int c, unsigned int& pr, unsigned int& pc,
                              double& best) const {
  if (priorities != nullptr) {
    int smallest = kUnorderedPriority;
    for (unsigned int j = c; j < n; ++j) {
      int p = priorities[permutation[j]];
      if (p < smallest) {
        smallest = p;
        pc = j;
      }
    }
  }
  firstLargest(r, pc, pr, best);
}

void Elimination::chooseInClass(unsigned int r, unsigned int c, unsigned int& pr, unsigned int& pc,
                                double& best) {
  int classPriority = priority(order[c]);
  unsigned int chosen = c;
  // The column of order[c] is the candidate even when no member gives a non-zero entry, so
  // that the freed position holds the variable the order moves past. Freeing whatever
  // variable stands at c instead lets the order and the columns drift apart: a column with
  // entries is then left free and the kernel and solution come out wrong.
  pc = position[order[c]];
  for (unsigned int k = c; k < n && priority(order[k]) == classPriority; ++k) {
    unsigned int col = position[order[k]];
    unsigned int row = r;
    double value = 0.0;
    firstLargest(r, col, row, value);
    if (value > best) {
      best = value;
      chosen = k;
      pr = row;
      pc = col;
    }
  }
  unsigned int kept = order[c];
  order[c] = order[chosen];
  order[chosen] = kept;
}

void Elimination::firstLargest(unsigned int r, unsigned int col, unsigned int& row, double& value) const {
  value = 0.0;
  row = r;
  for (unsigned int i = r; i < m; ++i) {
    double magnitude = QNTFabs(at(i, col));
    if (magnitude > value) {
      value = magnitude;
      row = i;
    }
  }
}

void Elimination::swapColumns(unsigned int a, unsigned int b) {
  InterchangeCols(M, m, cols, a, b);
  unsigned int kept = permutation[a];
  permutation[a] = permutation[b];
  permutation[b] = kept;
  position[permutation[a]] = a;
  position[permutation[b]] = b;
}

void Elimination::eliminateColumn(unsigned int r, unsigned int c) {
  pivotFlags[c] = 1;
  lastPivotRow = static_cast<int>(r);
  double p = 1.0 / at(r, c);
  for (unsigned int step = 1; step < m; ++step) {
    // Rows below the pivot first, then those above it.
    unsigned int i = (r + step) < m ? r + step : r + step - m;
    if (at(i, c) == 0.0)
      continue;
    double f = -at(i, c) * p;
    at(i, c) = 0.0;
    for (unsigned int j = c + 1; j <= n; ++j)
      at(i, j) += f * at(r, j);
  }
  for (unsigned int j = c + 1; j <= n; ++j)
    at(r, j) *= p;
  at(r, c) = 1.0;
}

int Elimination::consistency(double eps) const {
  // Every row without a pivot is tested, row 0 included when no column gave a pivot. Written
  // so that a NaN right side fails the test.
  for (unsigned int i = static_cast<unsigned int>(lastPivotRow + 1); i < m; ++i)
    if (!(QNTFabs(at(i, n)) <= eps))
      return 2;
  return 1;
}

// A NaN or infinite solution solves nothing: such a system counts as inconsistent.
int withFiniteSolution(int result, double const* x, unsigned int n) {
  for (unsigned int j = 0; j < n; ++j)
    if (!std::isfinite(x[j]))
      return 2;
  return result;
}

void Elimination::backSubstitute(double* x) const {
  int row = lastPivotRow;
  for (unsigned int k = n; k-- > 0;) {
    unsigned int variable = permutation[k];
    if (pivotFlags[k] == 0) {
      x[variable] = 0.0;
      continue;
    }
    double sum = 0.0;
    for (unsigned int j = k + 1; j < n; ++j)
      sum += at(static_cast<unsigned int>(row), j) * x[permutation[j]];
    x[variable] = at(static_cast<unsigned int>(row), n) - sum;
    --row;
  }
}

void Elimination::buildKernel(double** kernel) const {
  for (unsigned int i = 0; i < n; ++i)
    for (unsigned int j = 0; j < n; ++j)
      kernel[i][j] = 0.0;
  unsigned int q = 0;
  for (unsigned int k = 0; k < n; ++k) {
    if (pivotFlags[k] != 0)
      continue;
    double* vector = kernel[q++];
    vector[permutation[k]] = 1.0;
    unsigned int t = 0;
    for (unsigned int j = 0; j < k; ++j)
      if (pivotFlags[j] != 0)
        vector[permutation[j]] = -at(t++, k);
  }
}

void correctToMinimumNorm(double* x, double** kernel, unsigned int kernelDimension, double const* weights,
                          unsigned int n) {
  double* v = new double[n];
  double* projection = new double[n];
  for (unsigned int j = 0; j < n; ++j) {
    v[j] = -x[j];
    projection[j] = 0.0;
  }
  if (weights != nullptr && kernelDimension <= kMaxWeightedKernel)
    VectProjWeighed(projection, v, kernel, weights, n, kernelDimension);
  else
    VectProj(projection, v, kernel, n, kernelDimension);
  for (unsigned int j = 0; j < n; ++j)
    x[j] += projection[j];
  delete[] v;
  delete[] projection;
}

}  // namespace

int QNTEPSolveGaussJordan(double** A, double const* b, double* x, unsigned int m, unsigned int n,
                          unsigned int& kernelDimension, double**& kernel, int const* priorities,
                          double const* /*ignored*/, double const* weights, unsigned int mode, double eps,
                          unsigned char classPivoting) {
  if (A == nullptr || b == nullptr || x == nullptr || m == 0 || n == 0)
    return 0;
  if (mode > 4)
    mode = 4;
  bool trace = tracing();
  Elimination elimination(A, b, m, n, priorities, classPivoting != 0);
  if (trace)
    elimination.traceOpening(A, b);
  for (unsigned int j = 0; j < n; ++j)
    x[j] = 0.0;
  elimination.run(eps);
  if (trace)
    elimination.traceReducedForm();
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

// The same step over non-zero entries only (support[j] lists those of V[j] in increasing order:
// of the finished vector for j < i, of the unchanged one for i), every sum in the dense order.
// Needs finite entries.
void subtractProjectionsSparse(double** V, unsigned int n, unsigned int i, double* coefficients,
                               std::vector<std::vector<unsigned int>> const& support, double* sums) {
  bool finite = true;
  for (unsigned int j = 0; j < i; ++j) {
    double dot = 0.0;
    // A product with a zero on either side adds nothing: the shorter list of positions will do.
    std::vector<unsigned int> const& positions = support[i].size() < support[j].size() ? support[i] : support[j];
    for (unsigned int l : positions)
      dot += V[j][l] * V[i][l];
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
    for (unsigned int l : support[j])
      sums[l] += c * V[j][l];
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
  bool sparse = true;
  for (unsigned int i = 0; i < k && sparse; ++i)
    sparse = allFinite(V[i], n);
  normalise(V[0], n);
  std::vector<std::vector<unsigned int>> support(k);
  double* coefficients = new double[k];
  double* sums = new double[n];
  for (unsigned int i = 1; i < k; ++i) {
    sparse = sparse && allFinite(V[i - 1], n);
    if (sparse) {
      support[i - 1].clear();
      for (unsigned int row : {i - 1, i})
        for (unsigned int l = 0; l < n; ++l)
          if (V[row][l] != 0.0)
            support[row].push_back(l);
      subtractProjectionsSparse(V, n, i, coefficients, support, sums);
    } else {
      subtractProjectionsDense(V, n, i, coefficients);
    }
    normalise(V[i], n);
  }
  delete[] coefficients;
  delete[] sums;
  return 1;
}

int VectProj(double* out, double const* v, double** B, unsigned int n, unsigned int k) {
  if (k == 0 || n == 0 || out == nullptr || v == nullptr || B == nullptr)
    return 0;
  for (unsigned int i = 0; i < n; ++i)
    out[i] = 0.0;
  for (unsigned int q = 0; q < k; ++q) {
    double dot = 0.0;
    for (unsigned int i = 0; i < n; ++i)
      dot += B[q][i] * v[i];
    for (unsigned int i = 0; i < n; ++i)
      out[i] += dot * B[q][i];
  }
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
