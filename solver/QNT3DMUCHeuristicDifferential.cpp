/*
 * Moves items by integrating a path in the space of the model's variables. Both SolveMUC forms
 * lead to solveByBranch, which builds a model, turns the requested motions into target
 * displacements and calls integrate. There a fourth-order Runge-Kutta scheme follows the target's
 * projection on the kernel of the constraint Jacobian, so that each step keeps the constraints to
 * first order. The last accepted state is written to the process's solution. The model and the
 * geometry pointer live in members for one call, and resetMUC releases them on the way out.
 */
#include "solver/QNT3DMUCHeuristicDifferential.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "foundation/Math3Point.h"
#include "foundation/QNT3DTolerances.h"
#include "foundation/QNT3DTransformation.h"
#include "foundation/QNT3DTransformations.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGeometryCM.h"
#include "modelisation/QNT3DCMDOFRR.h"
#include "solver/QNT3DMUCItems.h"
#include "solver/QNT3DMUCProcess.h"

namespace {

constexpr unsigned int STEPS = 50;
// Entry s scales the step that leads from stage s to the next stage's point: half, half, then the
// full step. The fourth stage needs none, as no stage follows it.
constexpr double STAGE_COEFFICIENTS[3] = {0.5, 0.5, 1.0};
constexpr double ROTATION_LIMIT = 100.0;
// The first three of an item's six targets are treated as translations by the projection and the
// problem size.
constexpr unsigned int TARGETS_PER_ITEM = 6;

void axpy(double* y, double a, double const* x, unsigned int n) {
  for (unsigned int i = 0; i < n; ++i) y[i] += a * x[i];
}

// m as an unsigned step count: negative values give 0, huge ones the largest count.
unsigned int truncatedCount(double m) {
  // Written as a negation so that NaN gives 0 too. Converting a double outside the unsigned range
  // is undefined, hence both bounds; in between the fraction is dropped, so 3.9 gives 3.
  if (!(m > 0.0)) return 0;
  if (m >= 4294967295.0) return 4294967295u;
  return static_cast<unsigned int>(m);
}

}  // namespace

// Everything one call works with, from the model's build to its end.
struct QNT3DMUCHeuristicDifferential::Arrays {
  explicit Arrays(unsigned int n) : n(n), A(10, 10, 1), T(10, 10, 1), R(10, 10, 1) {}
  bool allocate(unsigned int items) {
    try {
      storage.assign(static_cast<std::size_t>(n) * n, 0.0);
      rows.resize(n);
      // Row pointers into one block. The orthonormalization swaps these pointers instead of
      // copying vectors, so row i need not stay at offset i * n.
      for (unsigned int i = 0; i < n; ++i) rows[i] = storage.data() + static_cast<std::size_t>(i) * n;
      for (auto* v : {&x0, &x1, &k1, &k2, &k3, &k4, &dx, &y, &u}) v->assign(n, 0.0);
      marks.assign(n, 0);
      rigidSets.assign(items, -1);
      centres.assign(items, Math3Point());
    } catch (std::bad_alloc const&) {
      return false;
    }
    return true;
  }
  // The target array is allocated by the model's getMUCtargetParameters and released here, which
  // covers each return from solveByBranch.
  ~Arrays() { delete[] target; }

  unsigned int n;
  std::vector<double> storage;
  std::vector<double*> rows;
  // x0 is the last accepted state and x1 the candidate; k1 to k4 are the stage velocities, dx is a
  // displacement, y the point of the current stage, and u the requested displacement spread over
  // all n variables.
  std::vector<double> x0, x1, k1, k2, k3, k4, dx, y, u;
  std::vector<int> marks;
  std::vector<int> rigidSets;
  std::vector<Math3Point> centres;
  double* target = nullptr;
  unsigned int targetCount = 0;
  // Variable indices: A lists the target variables in the order of target, while T and R pick out
  // the translational and the rotational ones.
  CVectorImp_int A, T, R;
  bool withCentres = false;
  // Length that one unit of rotation counts for when translations and rotations are measured
  // together.
  double w = 1.0;
  double tNorm = 0.0;
};

QNT3DMUCHeuristicDifferential::QNT3DMUCHeuristicDifferential(QNT3DContextOptions& options, QNT3DMUCProcess& process)
    : QNT3DMUCHeuristic(options, process),
      solveBranch_(QNT3DSolver::BRANCH_DOF),
      modeler_(nullptr),
      geometry_(nullptr),
      numberOfVariables_(0),
      variableTypes_(10, 10, 1) {}

QNT3DMUCHeuristicDifferential::~QNT3DMUCHeuristicDifferential() { resetMUC(0); }

QNT3DMUCHeuristic* QNT3DMUCHeuristicDifferential::Clone() const {
  return new (std::nothrow) QNT3DMUCHeuristicDifferential(getContextOptions(), getMUCProcess());
}

int QNT3DMUCHeuristicDifferential::SolveMUC(QNT3DGeometryCM* geometry, unsigned int item,
                                            QNT3DTransformation const* motion) {
  if (motion == nullptr) return resetMUC(FAILED);
  // Wraps the single item as lists of one, which must outlive the call because the list form takes
  // them by reference.
  QNT3DMUCItems one(item, *motion);
  return SolveMUC(geometry, one.indices, &one.motions);
}

int QNT3DMUCHeuristicDifferential::SolveMUC(QNT3DGeometryCM* geometry, CVectorImp_int& items,
                                            QNT3DTransformations* motions) {
  if (modeler_ != nullptr || geometry_ != nullptr || geometry == nullptr || motions == nullptr || items.Count() == 0)
    return resetMUC(FAILED);
  geometry_ = geometry;
  int result = solveByBranch(items, *motions, solveBranch_);
  // Whatever went wrong inside, the container is to try the next heuristic.
  if (result != SETTLED && result != INTERRUPTED) result = NOT_SETTLED;
  return resetMUC(result);
}

int QNT3DMUCHeuristicDifferential::resetMUC(int result) {
  geometry_ = nullptr;
  // The model is owned and is cleared before it is deleted; the geometry belongs to the caller and
  // is merely forgotten. With both pointers null again the object is ready for the next call.
  if (modeler_ != nullptr) {
    modeler_->clear_CM();
    delete modeler_;
    modeler_ = nullptr;
  }
  return result;
}

bool QNT3DMUCHeuristicDifferential::fillTransformsFromMUC(double const* x) const {
  QNT3DSolution* solution = getMUCProcess().getSolution();
  if (solution == nullptr || x == nullptr || geometry_ == nullptr || modeler_ == nullptr) return false;
  return modeler_->fillSolution(*solution, x, 1) != 0;
}

int QNT3DMUCHeuristicDifferential::solveByBranch(CVectorImp_int const& items, QNT3DTransformations const& motions,
                                                 QNT3DSolveBranch branch) {
  if (branch != QNT3DSolver::BRANCH_DOF) return NOT_SETTLED;
  QNT3DCMDOFRR* model = new (std::nothrow) QNT3DCMDOFRR(geometry_, 1, getContextOptions());
  if (model == nullptr) return FAILED;
  // Stored at once so that resetMUC frees the model on whichever path this function returns.
  modeler_ = model;
  model->setForDiffMUC(1);
  int const built = model->buildMUC(items);
  if (built != 0) return built;
  QNT3DEquations const* system = model->getSystemOfEquations();
  unsigned int const n = system != nullptr ? system->getNumberOfVars() : 0;
  if (n == 0) return NOT_SETTLED;
  numberOfVariables_ = n;
  // Type 0 counts as translational. The list must have n entries before getVariableType fills in
  // the real types.
  variableTypes_.Flush();
  for (unsigned int i = 0; i < n; ++i)
    if (!variableTypes_.Add(0)) return FAILED;

  Arrays a(n);
  if (!a.allocate(items.Count())) return FAILED;
  unsigned int const objects = geometry_->getNbOfObjects();
  for (unsigned int c = 0; c < items.Count(); ++c) {
    int const item = items[c];
    // Indices below the object count name objects, the rest name rigid sets: with 5 objects, item
    // 3 yields the set of object 3 and item 7 yields set 2.
    if (item >= 0 && static_cast<unsigned int>(item) < objects)
      a.rigidSets[c] = geometry_->getObjectInt(static_cast<unsigned int>(item))->idxRigidSet();
    else
      a.rigidSets[c] = item - static_cast<int>(objects);
  }
  a.withCentres = GetConvRotToTransMode() != 0;
  if (model->getMUCtargetParameters(items, &motions, a.target, a.A, a.T, a.R, a.targetCount) == 0 ||
      !calcCentersOfGravity(items, a.centres.data(), nullptr) || model->getVariableType(variableTypes_) == 0)
    return FAILED;
  // Two items must bring exactly 12 targets. Later code indexes target by six times the item
  // position and relies on this check.
  if (a.A.Count() != a.targetCount || a.targetCount != TARGETS_PER_ITEM * items.Count()) return FAILED;

  double const* start = system->getStartPointsArray();
  // Variables without a start value keep the zero from allocate.
  for (unsigned int i = 0; i < n && start != nullptr && i < system->getStartPointsCount(); ++i) a.x0[i] = start[i];
  QNT3DTolerances const& tolerances = geometry_->getTolerances();
  a.w = calculateProblemSize(items, a.target, tolerances.getLinearTolerance(), tolerances.getAngularTolerance());
  // The conversion and the scalar products address entries by variable index, so the compact
  // target is spread over a full-length vector first.
  for (unsigned int j = 0; j < a.A.Count(); ++j) a.u[static_cast<unsigned int>(a.A[j])] = a.target[j];
  if (a.withCentres) {
    // A rotation that cannot be expressed as translations leaves nothing sound to integrate.
    for (unsigned int c = 0; c < items.Count(); ++c) {
      double point[3];
      a.centres[c].getCoord(point);
      if (model->convertRotationsToTranslations(point, a.x0.data(), a.rigidSets[c], a.u.data()) == 0)
        return NOT_SETTLED;
    }
    // The conversion worked on u, so the compact target is read back to hold the translations of
    // the centres.
    for (unsigned int j = 0; j < a.A.Count(); ++j) a.target[j] = a.u[static_cast<unsigned int>(a.A[j])];
  } else {
    // Without the conversion, the target variables are handed to the kernel calculation as
    // priorities.
    for (unsigned int j = 0; j < a.A.Count(); ++j) a.marks[static_cast<unsigned int>(a.A[j])] = 1;
  }
  a.tNorm = std::sqrt(scalarProduct(a.u.data(), a.u.data(), a.T, a.R, a.w));

  bool error = false;
  bool const accepted = integrate(a, error);
  if (error) return FAILED;
  if (!accepted) return NOT_SETTLED;
  // Accepted steps count even if the path ended early: x0 then holds the farthest accepted state.
  // An error in the projection discards them.
  return fillTransformsFromMUC(a.x0.data()) ? SETTLED : FAILED;
}

bool QNT3DMUCHeuristicDifferential::integrate(Arrays& a, bool& error) {
  unsigned int const n = a.n;
  QNT3DEquations const* system = modeler_->getSystemOfEquations();
  double const linear = geometry_->getTolerances().getLinearTolerance();
  std::vector<double>* stages[4] = {&a.k1, &a.k2, &a.k3, &a.k4};
  bool check = false;
  bool accepted = false;
  unsigned int t = 0;
  // t counts fiftieths of the path. An attempt starts from x0 and either advances t, returns, or
  // is repeated once with check switched on, so the loop ends.
  while (t < STEPS) {
    a.y = a.x0;
    double h = 1.0 / STEPS;
    unsigned int m = 1;
    for (unsigned int s = 0; s < 4; ++s) {
      unsigned int count = 0;
      int const* priorities = a.withCentres ? nullptr : a.marks.data();
      // The kernel is computed afresh at each stage point, since the free directions change along
      // the path. No free direction means the items cannot go further.
      if (system->calcJacobianKernel(a.rows.data(), count, a.y.data(), 0, priorities) == 0 || count == 0)
        return accepted;
      std::vector<double>& ks = *stages[s];
      if (!calcProjectionOnKernel(a, a.y.data(), ks.data(), count, check)) {
        error = true;
        return accepted;
      }
      if (s == 0) {
        // Half of the first stage velocity serves as the measure of what can still be moved; d
        // looks at the target variables, dFull at all variables.
        for (unsigned int i = 0; i < n; ++i) a.dx[i] = 0.5 * ks[i];
        double const d = std::sqrt(scalarProduct(a.dx.data(), a.dx.data(), a.T, a.R, a.w));
        double const dFull = std::sqrt(scalarProductFull(a.dx.data(), a.dx.data(), n, variableTypes_, a.w));
        if (linear > d) return accepted;  // nothing left to move
        // A slow projected velocity against the requested displacement: one longer step.
        if (a.tNorm * 0.1 / STEPS > dFull) {
          // With tNorm 100 the threshold is 0.2; a dFull of 0.06 gives 10 / 3, cut to 3, so h
          // becomes 0.06 and t will advance by 3. The ratio exceeds 1 here, so m stays at least 1,
          // and the cap keeps t from passing STEPS.
          m = std::min(truncatedCount(a.tNorm * 0.1 / (STEPS * dFull)), STEPS - t);
          h *= m;
        }
      }
      if (s < 3) {
        // Stage points are measured from x0, not from the previous stage point.
        a.y = a.x0;
        axpy(a.y.data(), STAGE_COEFFICIENTS[s] * h, ks.data(), n);
      }
    }
    for (unsigned int i = 0; i < n; ++i) {
      a.dx[i] = (a.k1[i] + 2.0 * a.k2[i] + 2.0 * a.k3[i] + a.k4[i]) * h / 6.0;
      a.x1[i] = a.x0[i] + a.dx[i];
    }
    if (m * linear / STEPS > std::sqrt(std::sqrt(scalarProduct(a.dx.data(), a.dx.data(), a.T, a.R, a.w))))
      return accepted;  // a negligible step
    // The constraints hold to first order along the kernel, so the finished step is tested against
    // the equations themselves before it replaces x0.
    if (system->getMaxDiscrepancy(a.x1.data()) < QNT3DTolerances::QNTEPTolerance) {
      a.x0 = a.x1;
      t += m;
      accepted = true;
    } else if (check) {
      return accepted;
    } else {
      // x0 and t are unchanged, so the same step is tried again. The flag stays set for the rest
      // of the path, and the next rejection ends it.
      check = true;  // once more, without the suspicious kernel directions
    }
  }
  return accepted;
}

bool QNT3DMUCHeuristicDifferential::calcProjectionOnKernel(Arrays& a, double const* y, double* out,
                                                           unsigned int count, bool check) {
  unsigned int const n = a.n;
  // T and R together must account for all target variables; otherwise the lengths measured below
  // would leave some out.
  if (a.target == nullptr || out == nullptr || count == 0 || a.A.Count() == 0 ||
      a.A.Count() != a.T.Count() + a.R.Count())
    return false;
  std::fill(out, out + n, 0.0);
  unsigned int kept = 0;
  unsigned int const m = a.A.Count();
  if (!a.withCentres) {
    if (!createOrthonormedVectorSystem(a.rows.data(), count, n, kept, a.A, a.T, a.R, nullptr, a.w,
                                       QNT3DTolerances::QNTEPTolerance, check, variableTypes_))
      return false;
    std::vector<double> spread(n, 0.0);
    for (unsigned int j = 0; j < m; ++j) spread[static_cast<unsigned int>(a.A[j])] = a.target[j];
    // With an orthonormal system the projection is the sum of each vector times its product with
    // the target: target (1, 1) on the single vector (1, 0) gives (1, 0).
    for (unsigned int k = 0; k < kept; ++k)
      axpy(out, scalarProduct(spread.data(), a.rows[k], a.T, a.R, a.w), a.rows[k], n);
    return true;
  }
  // The kernel vectors' rotations become translations of the items' centres; their own entries
  // on the target variables are kept aside and put back once the vectors are orthonormal.
  std::vector<double> companionStorage(static_cast<std::size_t>(count) * m);
  std::vector<double*> companions(count);
  for (unsigned int k = 0; k < count; ++k) {
    companions[k] = companionStorage.data() + static_cast<std::size_t>(k) * m;
    for (unsigned int j = 0; j < m; ++j) companions[k][j] = a.rows[k][static_cast<unsigned int>(a.A[j])];
    for (unsigned int c = 0; c < a.centres.size(); ++c) {
      double point[3];
      a.centres[c].getCoord(point);
      // The conversion depends on the current position, so it uses the stage point y and not the
      // start of the path.
      if (modeler_->convertRotationsToTranslations(point, y, a.rigidSets[c], a.rows[k]) == 0) return false;
    }
  }
  // After the conversion the items' motion is expressed in translations alone, so an empty list
  // stands in for the rotational variables.
  CVectorImp_int const none(1, 1, 1);
  if (!createOrthonormedVectorSystem(a.rows.data(), count, n, kept, a.A, a.T, none, companions.data(), a.w,
                                     QNT3DTolerances::QNTEPTolerance, check, variableTypes_))
    return false;
  for (unsigned int k = 0; k < kept; ++k) {
    double* v = a.rows[k];
    double p = 0.0;
    for (unsigned int c = 0; c < a.centres.size(); ++c)
      for (unsigned int i = 0; i < 3; ++i) {
        // Takes the three translations of each item's six targets: item 1 uses entries 6, 7 and 8.
        unsigned int const j = TARGETS_PER_ITEM * c + i;
        p += a.target[j] * v[static_cast<unsigned int>(a.A[j])];
      }
    // The product p needs the converted entries, whereas the resulting velocity needs the model's
    // own ones, so they are put back between the two steps.
    for (unsigned int j = 0; j < m; ++j) v[static_cast<unsigned int>(a.A[j])] = companions[k][j];
    axpy(out, p, v, n);
  }
  return true;
}

double QNT3DMUCHeuristicDifferential::scalarProduct(double const* a, double const* b, CVectorImp_int const& T,
                                                    CVectorImp_int const& R, double w) {
  double translational = 0.0;
  for (unsigned int k = 0; k < T.Count(); ++k) translational += a[T[k]] * b[T[k]];
  double rotational = 0.0;
  for (unsigned int k = 0; k < R.Count(); ++k) rotational += a[R[k]] * b[R[k]];
  // The weight is squared because it applies to both factors: a translation of 3 and a rotation of
  // 0.1 with w = 40 give 9 + 16 = 25, a length of 5.
  return translational + w * w * rotational;
}

double QNT3DMUCHeuristicDifferential::scalarProductFull(double const* a, double const* b, unsigned int n,
                                                        CVectorImp_QNTBool const& types, double w) {
  double sum = 0.0;
  for (unsigned int i = 0; i < n; ++i) {
    // A variable beyond the end of the type list counts as translational.
    bool const rotational = i < types.Count() && types[i] != 0;
    sum += (rotational ? w * w : 1.0) * a[i] * b[i];
  }
  return sum;
}

bool QNT3DMUCHeuristicDifferential::isVectorSuspicious(double const* vector, unsigned int n, double scale,
                                                       CVectorImp_int const& A, CVectorImp_QNTBool const& types,
                                                       double const* companion, unsigned int companionLength,
                                                       double limit) {
  auto exceeds = [&](double value, unsigned int variable) {
    bool const rotational = variable < types.Count() && types[variable] != 0;
    // Tests the value the entry would have after normalization, without changing the vector. If
    // the target part has length 0.001, an entry of 5 elsewhere becomes 5000: a tiny motion of the
    // item would drag that variable very far.
    return std::fabs(value * scale) > (rotational ? ROTATION_LIMIT : limit);
  };
  for (unsigned int i = 0; i < n; ++i)
    if (exceeds(vector[i], i)) return true;
  if (companion == nullptr) return false;
  for (unsigned int j = 0; j < companionLength && j < A.Count(); ++j)
    if (exceeds(companion[j], static_cast<unsigned int>(A[j]))) return true;
  return false;
}

int QNT3DMUCHeuristicDifferential::getNextVectorForOrthonormalization(
    double** vectors, unsigned int count, unsigned int k, unsigned int n, CVectorImp_int const& A,
    CVectorImp_int const& T, CVectorImp_int const& R, double** companions, double w, double tolerance, bool check,
    CVectorImp_QNTBool const& types, double& norm) {
  int best = -1;
  double bestValue = 0.0;
  for (unsigned int j = k; j < count; ++j) {
    // Candidates are ranked with weight 1, while the norm handed back uses w, the measure in which
    // the system is made orthonormal.
    double const value = scalarProduct(vectors[j], vectors[j], T, R, 1.0);
    if (!(value > bestValue)) continue;
    if (check) {
      double const length = std::sqrt(scalarProduct(vectors[j], vectors[j], T, R, w));
      double const* companion = companions != nullptr ? companions[j] : nullptr;
      // With check on, a suspicious vector is passed over and the next longest one can win.
      if (length > 0.0 && isVectorSuspicious(vectors[j], n, 1.0 / length, A, types, companion, A.Count(), w)) continue;
    }
    best = static_cast<int>(j);
    bestValue = value;
  }
  // The remaining vectors barely touch the target variables; dividing by such a length would
  // magnify rounding errors. In this case norm is left unset.
  if (best < 0 || bestValue < tolerance * tolerance) return -1;
  norm = std::sqrt(scalarProduct(vectors[best], vectors[best], T, R, w));
  return best;
}

bool QNT3DMUCHeuristicDifferential::createOrthonormedVectorSystem(double** vectors, unsigned int count, unsigned int n,
                                                                  unsigned int& resultCount, CVectorImp_int const& A,
                                                                  CVectorImp_int const& T, CVectorImp_int const& R,
                                                                  double** companions, double w, double tolerance,
                                                                  bool check, CVectorImp_QNTBool const& types) {
  resultCount = 0;
  if (vectors == nullptr || A.Count() == 0 || (T.Count() == 0 && R.Count() == 0)) return false;
  unsigned int const m = A.Count();
  unsigned int k = 0;
  // Gram-Schmidt with the longest remaining vector picked each time. Vectors before k are
  // finished. From (3, 0) and (1, 2) with unit weight, the first becomes (1, 0), the second loses
  // its part along it and becomes (0, 2), then (0, 1).
  while (k < count) {
    double norm = 0.0;
    int const picked = getNextVectorForOrthonormalization(vectors, count, k, n, A, T, R, companions, w, tolerance,
                                                          check, types, norm);
    if (picked < 0 || !(norm > 0.0)) break;
    unsigned int const p = static_cast<unsigned int>(picked);
    double* v = vectors[p];
    // The norm measures target variables, but all n entries are scaled so that the vector remains
    // a direction of the kernel.
    for (unsigned int i = 0; i < n; ++i) v[i] /= norm;
    if (companions != nullptr)
      for (unsigned int j = 0; j < m; ++j) companions[p][j] /= norm;
    for (unsigned int j = k; j < count; ++j) {
      if (j == p) continue;
      double const projection = scalarProduct(vectors[j], v, T, R, w);
      axpy(vectors[j], -projection, v, n);
      // Companions go through the same divisions and subtractions, so each stays the same
      // combination of kernel vectors as its row.
      if (companions != nullptr) axpy(companions[j], -projection, companions[p], m);
    }
    // Swapped after the subtraction loop, which still finds the picked vector at p.
    std::swap(vectors[p], vectors[k]);
    if (companions != nullptr) std::swap(companions[p], companions[k]);
    ++k;
  }
  // May be less than count, even zero; callers use just the first resultCount vectors.
  resultCount = k;
  return true;
}

double QNT3DMUCHeuristicDifferential::calculateProblemSize(CVectorImp_int const& items, double const* target,
                                                           double linearTolerance, double angularTolerance) const {
  double size = 0.0;
  if (geometry_ != nullptr)
    for (unsigned int i = 0; i < geometry_->getNbOfObjects(); ++i) {
      Math3Point const p = geometry_->getObjectInt(i)->point();
      double c[3];
      p.getCoord(c);
      size = std::max(size, std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]));
    }
  if (target != nullptr)
    for (unsigned int c = 0; c < items.Count(); ++c)
      for (unsigned int i = 0; i < 3; ++i) size = std::max(size, std::fabs(target[TARGETS_PER_ITEM * c + i]));
  // The tolerance ratio is the length at which both tolerances weigh the same. It is used while
  // the size is within a factor of ten of it: tolerances 0.001 and 0.0001 give 10, so size 50
  // yields 10 but size 500 yields 500. The lower bound keeps the weight from vanishing when all
  // points lie at the origin.
  double const ratio = linearTolerance / angularTolerance;
  double const q = size / ratio;
  double const result = (q > 10.0 || q < 0.1) ? size : ratio;
  return std::max(result, linearTolerance);
}

bool QNT3DMUCHeuristicDifferential::calcCentersOfGravity(CVectorImp_int const& items, Math3Point* centres,
                                                         unsigned char* flags) const {
  if (geometry_ == nullptr || centres == nullptr) return false;
  unsigned int const objects = geometry_->getNbOfObjects();
  for (unsigned int c = 0; c < items.Count(); ++c) {
    int const item = items[c];
    if (item >= 0 && static_cast<unsigned int>(item) < objects) {
      QNT3DGeomIntObject const* object = geometry_->getObjectInt(static_cast<unsigned int>(item));
      // An object's own point serves as its centre; for a rigid set the geometry calculates one.
      centres[c] = object->point();
      if (flags != nullptr) {
        QNT3DGeomObject::ObjectType const type = object->type();
        flags[c] = type == QNT3DGeomObject::OBJ_INT_POINT || type == QNT3DGeomObject::OBJ_INT_CIRCLE ||
                           type == QNT3DGeomObject::OBJ_INT_SPHERE
                       ? 1
                       : 0;
      }
      continue;
    }
    unsigned char pointLike = 0;
    // Fails as a whole if one set has no centre; entries before it are already filled.
    if (geometry_->calcRScenterOfGravity(item - static_cast<int>(objects), centres[c], pointLike) == 0) return false;
    if (flags != nullptr) flags[c] = pointLike;
  }
  return true;
}

QNT3DMUCHeuristic* QNT3DCreateMUCHeuristicDifferential(QNT3DContextOptions& options, QNT3DMUCProcess& process) {
  // Gives null instead of throwing when memory runs out, as Clone does, so the caller has to test
  // the result.
  return new (std::nothrow) QNT3DMUCHeuristicDifferential(options, process);
}
