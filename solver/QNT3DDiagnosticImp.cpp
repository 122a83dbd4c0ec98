/*
 * Diagnoses a geometry through the Jacobian of its equations. With a geometry, run builds a
 * temporary model, takes its equations and equation-to-constraint table, and fills the Jacobian.
 * The null space of that matrix then tells which objects can move, and dependencies among its rows
 * tell which constraints are over-defined. Without a geometry, only the second question is
 * answered, from a system and table set beforehand. Results stay readable until the next run.
 */
#include "solver/QNT3DDiagnosticImp.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "context/QNT3DContextOptions.h"
#include "foundation/CVectorImp_int.h"
#include "foundation/QNT3DTolerances.h"
#include "foundation/QNT3DTransformation.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGeometryCM.h"
#include "modelisation/QNT3DCMDOFRR.h"
#include "numerics/QNTEPGaussJordan.h"

namespace {

constexpr double KERNEL_TOLERANCE = 1e-11;

double dot(std::vector<double> const& a, std::vector<double> const& b) {
  double sum = 0.0;
  for (std::size_t k = 0; k < a.size(); ++k) sum += a[k] * b[k];
  return sum;
}

}  // namespace

QNT3DDiagnostic* QNT3DCreateDiagnostic(QNT3DContextOptions const& options) {
  return new (std::nothrow) QNT3DDiagnosticImp(options);
}

QNT3DDiagnosticImp::QNT3DDiagnosticImp(QNT3DContextOptions const& options)
    : underdefined_(0),
      welldefined_(0),
      geometry_(nullptr),
      system_(nullptr),
      nbEquations_(0),
      nbUnknowns_(0),
      options_(options),
      zeroTolerance_(QNT3DDiagnosticZeroMultiplier) {}

int QNT3DDiagnosticImp::GetIndexesOverdefinedConstraints(int* out) const {
  // A null out only asks for the count, so a caller can size its array first.
  if (out != nullptr)
    for (std::size_t k = 0; k < overdefined_.size(); ++k) out[k] = overdefined_[k];
  return static_cast<int>(overdefined_.size());
}

int QNT3DDiagnosticImp::GetIndexesOverdefinedConstraints(CVectorImp_int& out) const {
  for (int index : overdefined_) out.Add(index);
  return static_cast<int>(overdefined_.size());
}

unsigned int QNT3DDiagnosticImp::GetObjectStates(unsigned int* out) const {
  if (out != nullptr)
    for (std::size_t k = 0; k < states_.size(); ++k) out[k] = states_[k];
  return static_cast<unsigned int>(states_.size());
}

void QNT3DDiagnosticImp::SetGeometry(QNT3DGeometryCM* geometry) {
  geometry_ = geometry;
  // Binding a geometry, even null, scales the zero tolerance by the library's tolerance; both the
  // row lengths and the remainders of the over-defined test are measured against it.
  zeroTolerance_ = QNT3DDiagnosticZeroMultiplier * QNT3DTolerances::QNTEPTolerance;
}

void QNT3DDiagnosticImp::SetSystem(QNT3DEquations const* system) {
  system_ = system;
  nbEquations_ = system == nullptr ? 0 : system->getNumberOfEqs();
  nbUnknowns_ = system == nullptr ? 0 : static_cast<int>(system->getNumberOfVars());
  if (nbEquations_ < 0) nbEquations_ = 0;
}

void QNT3DDiagnosticImp::SetStates(unsigned int count, unsigned int const* states) {
  // A null pointer gives an empty list whatever the count, as no offset is added to it.
  states_.assign(states, states + (states == nullptr ? 0 : count));
}

void QNT3DDiagnosticImp::SetConstraints(unsigned int count, int const* table) {
  equationConstraints_.assign(table, table + (table == nullptr ? 0 : count));
}

// The states are left alone here; run clears them itself on each of its paths.
void QNT3DDiagnosticImp::freeResults() {
  overdefined_.clear();
  jacobian_.clear();
  underdefined_ = welldefined_ = 0;
}

int QNT3DDiagnosticImp::run() {
  freeResults();
  if (geometry_ == nullptr) {
    states_.clear();
    // Nothing to diagnose counts as success, with empty results.
    if (system_ == nullptr || equationConstraints_.empty()) return 0;
    if (GenerateJacobiMatrix() != 0) return 1;
    return OverDefinedDiagnostic();
  }
  states_.clear();
  equationConstraints_.clear();
  if (geometry_->getNbOfConstraints() == 0) return 0;
  QNT3DCMDOFRR model(geometry_, 1, geometry_->getContextOptions());
  int const built = model.buildDiag();
  if (built != 0) return built;
  // The equations belong to the local model, so this pointer is valid only while run is active; it
  // is reset before returning.
  SetSystem(model.getSystemOfEquations());
  int count = 0;
  int const* table = model.getIndexesConstraintForEquations(count);
  if (table != nullptr && count > 0) equationConstraints_.assign(table, table + count);
  int result = 0;
  if (!equationConstraints_.empty()) {
    result = GenerateJacobiMatrix();
    if (result == 0) {
      WellDefinedDiagnostic(model);
      result = OverDefinedDiagnostic();
    }
  }
  system_ = nullptr;
  return result;
}

int QNT3DDiagnosticImp::GenerateJacobiMatrix() {
  // Refused only when both dimensions exceed the limit: 600 equations in 400 unknowns pass, 600 in
  // 500 do not.
  if (nbEquations_ > MAX_DIMENSION && nbUnknowns_ > MAX_DIMENSION) return 1;
  if (system_ == nullptr) return 1;
  try {
    jacobian_.assign(static_cast<std::size_t>(nbEquations_), std::vector<double>(static_cast<std::size_t>(nbUnknowns_), 0.0));
  } catch (std::bad_alloc const&) {
    jacobian_.clear();
    return 1;
  }
  // The system writes through an array of row pointers, which point straight into jacobian_.
  std::vector<double*> rows(jacobian_.size());
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = jacobian_[i].data();
  if (!rows.empty() && !system_->generateJacobiMatrix(rows.data(), nullptr)) return 1;
  // The table and the system must describe the same equations.
  if (equationConstraints_.size() < jacobian_.size()) equationConstraints_.resize(jacobian_.size(), -1);
  return 0;
}

void QNT3DDiagnosticImp::OrthogonalizeMatrix(std::vector<std::vector<double> >& rows, unsigned int first,
                                             unsigned int last, std::vector<unsigned char>* flags) const {
  for (unsigned int i = first; i <= last && i < rows.size(); ++i) {
    double norm = std::sqrt(dot(rows[i], rows[i]));
    for (unsigned int j = first; j < i; ++j) {
      // Once a row has shrunk to the tolerance it is treated as dependent, and further projections
      // would only work on rounding noise.
      if (norm <= zeroTolerance_) break;
      double const squared = dot(rows[j], rows[j]);
      // A zeroed row spans nothing and would make the division below fail.
      if (std::sqrt(squared) <= zeroTolerance_) continue;
      double const factor = dot(rows[i], rows[j]) / squared;
      // Subtracts the part of row i along row j. Rows (1,0), (1,1), (2,3) become (1,0), (0,1),
      // (0,0), and the third is flagged.
      for (std::size_t k = 0; k < rows[i].size(); ++k) rows[i][k] -= factor * rows[j][k];
      norm = std::sqrt(dot(rows[i], rows[i]));
    }
    if (norm > zeroTolerance_) continue;
    for (double& value : rows[i]) value = 0.0;
    if (flags != nullptr) (*flags)[i] = 1;
  }
}

void QNT3DDiagnosticImp::preExclude(std::vector<unsigned char>& flags) const {
  // Bit 1 of the diagnosis mask keeps all equations in the test; without a geometry the kind of
  // constraint cannot be looked up.
  if (geometry_ == nullptr || (options_.getDiagMask() & 1u) != 0) return;
  for (std::size_t e = 0; e < flags.size(); ++e) {
    int const index = equationConstraints_[e];
    QNT3DGeomIntConstraint const* c = index < 0 ? nullptr : geometry_->getConstraintInt(static_cast<unsigned int>(index));
    // Only dimensional and white-box constraints can be reported. The others are flagged out, so a
    // dependency on them alone is not seen either.
    if (c != nullptr && !c->isDimensional() && !c->isWhiteBoxConstraint()) flags[e] = 1;
  }
}

// Finds every equation that takes part in some dependency, not just the last of a dependent group.
// An equation is independent of the rest exactly when its unit vector lies in the column space of
// the kept rows. For rows (1,0), (1,0), (0,1) the columns are (1,1,0) and (0,0,1): the first two
// unit vectors leave a remainder of length 0.71 and are reported, the third leaves none.
int QNT3DDiagnosticImp::OverDefinedDiagnostic() {
  unsigned int const m = static_cast<unsigned int>(jacobian_.size());
  if (m == 0) return 0;
  std::vector<std::vector<double> > rows = jacobian_;
  std::vector<unsigned char> flags(m, 0);
  preExclude(flags);
  // Equations of one constraint that depend on each other say nothing about other constraints.
  unsigned int s = 0;
  for (unsigned int i = 1; i < m; ++i) {
    // A run ends at the first unflagged equation of another constraint. With the table 4, 4, 7 the
    // runs are rows 0 to 1 and row 2.
    if (equationConstraints_[i] == equationConstraints_[s] || flags[i]) continue;
    OrthogonalizeMatrix(rows, s, i - 1, &flags);
    s = i;
  }
  // The last run has no successor to close it inside the loop.
  if (!flags[s]) OrthogonalizeMatrix(rows, s, m - 1, &flags);
  std::vector<unsigned int> kept;
  for (unsigned int e = 0; e < m; ++e)
    if (!flags[e]) kept.push_back(e);
  unsigned int const k = static_cast<unsigned int>(kept.size());
  if (k == 0) return 0;
  // Transposed on purpose: each basis vector is one unknown's column over the k kept equations, so
  // orthogonalizing these spans the column space.
  std::vector<std::vector<double> > basis(static_cast<std::size_t>(nbUnknowns_), std::vector<double>(k, 0.0));
  for (unsigned int u = 0; u < basis.size(); ++u)
    for (unsigned int j = 0; j < k; ++j) basis[u][j] = rows[kept[j]][u];
  if (!basis.empty()) OrthogonalizeMatrix(basis, 0, static_cast<unsigned int>(basis.size()) - 1, nullptr);
  for (unsigned int j = 0; j < k; ++j) {
    std::vector<double> remainder(k, 0.0);
    remainder[j] = 1.0;
    for (std::vector<double> const& b : basis) {
      double const squared = dot(b, b);
      // Compares squares to save the root; columns that were zeroed as dependent are skipped
      // before the division.
      if (squared <= zeroTolerance_ * zeroTolerance_) continue;
      double const factor = dot(remainder, b) / squared;
      for (unsigned int t = 0; t < k; ++t) remainder[t] -= factor * b[t];
    }
    if (std::sqrt(dot(remainder, remainder)) <= zeroTolerance_) continue;
    int const constraint = equationConstraints_[kept[j]];
    // Several equations of one constraint may be dependent, but its index is listed once.
    bool known = false;
    for (int c : overdefined_) known = known || c == constraint;
    if (!known) overdefined_.push_back(constraint);
  }
  return 0;
}

int QNT3DDiagnosticImp::WellDefinedDiagnostic(QNT3DCMDOFRR const& model) {
  underdefined_ = welldefined_ = 0;
  unsigned int const nbObjects = geometry_->getNbOfObjects();
  states_.assign(nbObjects, 0);
  unsigned int const m = static_cast<unsigned int>(jacobian_.size());
  unsigned int const n = static_cast<unsigned int>(nbUnknowns_);
  // The elimination gets a copy, because OverDefinedDiagnostic still needs the Jacobian
  // afterwards.
  std::vector<std::vector<double> > a = jacobian_;
  std::vector<double*> rows(m);
  for (unsigned int i = 0; i < m; ++i) rows[i] = a[i].data();
  // The null space has at most n dimensions, so n rows of n values hold any basis.
  std::vector<std::vector<double> > kernelRows(n, std::vector<double>(n, 0.0));
  std::vector<double*> kernelPointers(n);
  for (unsigned int i = 0; i < n; ++i) kernelPointers[i] = kernelRows[i].data();
  double** kernel = kernelPointers.data();
  // The right-hand side is zero: the null vectors are the motions that keep all equations
  // satisfied to first order.
  std::vector<double> b(m, 0.0), x(n, 0.0);
  unsigned int dimension = 0;
  if (QNTEPSolveGaussJordan(rows.data(), b.data(), x.data(), m, n, dimension, kernel, nullptr, nullptr, nullptr, 1,
                            KERNEL_TOLERANCE, 0) != 1)
    return 1;
  std::vector<QNT3DTransformation> motions;
  std::vector<unsigned char> open(geometry_->getNbOfRigidSets(), 0);  // sets with objects not yet flagged
  for (unsigned int q = 0; q < dimension && q < n; ++q) {
    // Sets whose objects are all flagged already are left out, so no motion is asked for them in
    // this direction.
    std::fill(open.begin(), open.end(), 0);
    bool any = false;
    for (unsigned int i = 0; i < nbObjects; ++i) {
      QNT3DGeomIntObject const* object = geometry_->getObjectInt(i);
      int const r = object == nullptr ? -1 : object->idxRigidSet();
      if ((states_[i] & UNDERDEFINED) || r < 0 || static_cast<unsigned int>(r) >= open.size()) continue;
      open[static_cast<unsigned int>(r)] = 1;
      any = true;
    }
    // Every object in a valid rigid set is flagged, so further directions cannot change a state.
    if (!any) break;
    model.firstOrderMotions(kernel[q], open, motions);
    for (unsigned int i = 0; i < nbObjects; ++i) {
      QNT3DGeomIntObject const* object = geometry_->getObjectInt(i);
      if ((states_[i] & UNDERDEFINED) || object == nullptr || object->idxRigidSet() < 0) continue;
      unsigned int const set = static_cast<unsigned int>(object->idxRigidSet());
      QNT3DTransformation const& motion = set < motions.size() ? motions[set] : identityTransformation();
      // A set that the direction leaves in place moves none of its objects, of whatever kind.
      if (motion.isMatrixIdentical() && motion.isVectorNull()) continue;
      // One direction that moves the object is enough, and the flag is never taken back.
      if (object->isObjectMoved(motion, geometry_->getTolerances())) states_[i] |= UNDERDEFINED;
    }
  }
  for (unsigned int& state : states_) {
    if (state & UNDERDEFINED) {
      ++underdefined_;
    } else {
      // Whatever no direction moved ends here, including objects without a rigid set. With an
      // empty null space every object is well-defined.
      state |= WELLDEFINED;
      ++welldefined_;
    }
  }
  return 0;
}
