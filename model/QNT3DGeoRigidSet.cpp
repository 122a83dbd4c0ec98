/*
 * Presents a rigid set to the solver as three variables, when translation is all that is wanted or
 * its item type permits it, and otherwise as twelve: nine entries of a row-order matrix and three
 * more. attachObject maintains the mean position and the item type from which is3VarsRS decides,
 * so objects must be attached before CMGenEquations reserves the variables. That method then adds
 * the rotation conditions where they are needed and appends the start values. A static counter
 * tracks the live sets.
 */
#include "model/QNT3DGeoRigidSet.h"

#include <memory>

#include "foundation/QNT3DTolerances.h"
#include "foundation/QNT3DTransformation.h"
#include "model/QNT3DEquationLinearForm.h"
#include "model/QNT3DEquationMonomial.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DEquations.h"

int QNT3DGeoRigidSet::_nRigidSets = 0;

namespace {

constexpr unsigned int FULL_VARIABLES = 12;
constexpr unsigned int TRANSLATION_VARIABLES = 3;

// The rotation conditions on the row-order matrix entries x0..x8: row k of the table gives the
// quadratic Q_k (three products, constant) and the monomial P_k of the determinant's rule of
// Sarrus, which enters with + for k < 3 and - for k >= 3.
struct RotationRow {
  unsigned int pairs[3][2];
  double constant;
  unsigned int monomial[3];
};

constexpr RotationRow ROTATION_ROWS[6] = {
    {{{0, 0}, {1, 1}, {2, 2}}, -1.0, {0, 4, 8}},  // row 0 has length 1
    {{{3, 3}, {4, 4}, {5, 5}}, -1.0, {1, 5, 6}},  // row 1 has length 1
    {{{6, 6}, {7, 7}, {8, 8}}, -1.0, {2, 3, 7}},  // row 2 has length 1
    {{{0, 3}, {1, 4}, {2, 5}}, 0.0, {2, 4, 6}},   // rows 0 and 1 orthogonal
    {{{0, 6}, {1, 7}, {2, 8}}, 0.0, {1, 3, 8}},   // rows 0 and 2 orthogonal
    {{{3, 6}, {4, 7}, {5, 8}}, 0.0, {0, 5, 7}},   // rows 1 and 2 orthogonal
};

}  // namespace

QNT3DGeoRigidSet::QNT3DGeoRigidSet(QNT3DContextOptions const& options, int index, QNTString const& name,
                                   unsigned char fixed, int globalIndex, Math3Vector const* shift)
    : QNT3DCommonObject(options),
      globalIndex_(globalIndex),
      fixed_(fixed),
      status_(0),
      nbFixedObjects_(0),
      nbOfObjects_(0),
      itemType_(0) {
  ++_nRigidSets;
  setIdx(index);
  // A set starts unnamed; most are named by number afterwards.
  if (!name.isEmpty()) setName(name);
  if (shift) shift_ = *shift;
}

// A copy keeps the flags and the variable position but not what attachObject gathered: shift,
// object count and item type start afresh.
QNT3DGeoRigidSet::QNT3DGeoRigidSet(QNT3DGeoRigidSet const& other)
    : QNT3DCommonObject(other),
      globalIndex_(other.globalIndex_),
      fixed_(other.fixed_),
      firstVariable_(other.firstVariable_),
      status_(other.status_),
      nbFixedObjects_(other.nbFixedObjects_),
      nbOfObjects_(0),
      itemType_(0) {
  ++_nRigidSets;
}

// Resets the same state as the copy constructor, and leaves _nRigidSets alone because no set comes
// into being.
QNT3DGeoRigidSet& QNT3DGeoRigidSet::operator=(QNT3DGeoRigidSet const& other) {
  if (this == &other) return *this;
  setIdx(other.idx());
  takeNameOf(other);
  globalIndex_ = other.globalIndex_;
  fixed_ = other.fixed_;
  firstVariable_ = other.firstVariable_;
  status_ = other.status_;
  nbFixedObjects_ = other.nbFixedObjects_;
  shift_ = Math3Vector();
  nbOfObjects_ = 0;
  itemType_ = 0;
  return *this;
}

QNT3DGeoRigidSet::~QNT3DGeoRigidSet() { --_nRigidSets; }

char const* QNT3DGeoRigidSet::stype() const { return "RigidSet"; }

int QNT3DGeoRigidSet::nObjects() const { return _nRigidSets; }

bool QNT3DGeoRigidSet::operator==(QNT3DGeoRigidSet const& other) const {
  return idx() == other.idx() && fixed_ == other.fixed_;
}

void QNT3DGeoRigidSet::setShift(Math3Vector const* shift) { shift_ = shift ? *shift : Math3Vector(); }

// Keeps shift_ as the running mean of the attached points: after x = 2, a second point at x = 4
// gives (2 * 1 + 4) / 2 = 3. For the first object the factor 0 drops a shift set earlier.
void QNT3DGeoRigidSet::attachObject(Math3Point const& point, unsigned int type) {
  double const n = static_cast<double>(nbOfObjects_);
  double const* p = point.getCoords();
  shift_.setCoord((shift_.getX() * n + p[0]) / (n + 1), (shift_.getY() * n + p[1]) / (n + 1),
                  (shift_.getZ() * n + p[2]) / (n + 1));
  ++nbOfObjects_;
  itemType_ = nbOfObjects_ == 1 ? type : SEVERAL_OBJECTS;
}

void QNT3DGeoRigidSet::applyTransfo(QNT3DTransformation const& transformation) {
  shift_ = Math3Vector(transformation * Math3Point(shift_));
}

// Item type 0, as in a set without objects, does not qualify, so such a set gets twelve variables
// unless translationOnly is set.
bool QNT3DGeoRigidSet::is3VarsRS(bool translationOnly) const {
  return translationOnly || itemType_ == 1 || itemType_ == 128;
}

unsigned int QNT3DGeoRigidSet::CMGetVarNum(bool translationOnly) const {
  return is3VarsRS(translationOnly) ? TRANSLATION_VARIABLES : FULL_VARIABLES;
}

// The values are appended, so they line up with their variables only if the variables before this
// set already have start values. The identity meets the rotation conditions exactly.
bool QNT3DGeoRigidSet::fillStartPoints(bool translationOnly, QNT3DEquations& system) {
  static double const IDENTITY[FULL_VARIABLES] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  bool const full = !translationOnly && !is3VarsRS(false);
  unsigned int const count = full ? FULL_VARIABLES : CMGetVarNum(translationOnly);
  for (unsigned int i = 0; i < count; ++i)
    if (!system.addStartPoint(full ? IDENTITY[i] : 0.0)) return false;
  return true;
}

bool QNT3DGeoRigidSet::CMGenEquations(bool translationOnly, bool /*movingUnderConstraints*/, QNT3DEquations& system,
                                      QNT3DTolerances const& tolerances, bool normalise) {
  // The old count becomes the set's first variable. Counting the new ones must come before the
  // equations are made, since a new equation takes the current count.
  long const first = static_cast<long>(system.getNumberOfVars());
  firstVariable_ = QNT3DEquationVariable(first);
  system.addNumberOfUsedVars(CMGetVarNum(translationOnly));
  // A fixed set keeps its twelve variables at the identity through the model's fixation.
  if (translationOnly || isFixed() || is3VarsRS(translationOnly)) return fillStartPoints(translationOnly, system);
  // Scaling turns a residual as large as the angular tolerance into exactly QNTEPTolerance, the
  // precision solveSystemOfEquations sets.
  double const scale = normalise ? QNT3DTolerances::QNTEPTolerance / tolerances.getAngularTolerance() : 1.0;
  if (!genRotationEquations(system, first, scale, normalise)) return false;
  return fillStartPoints(translationOnly, system);
}

// scale * (det M - 1) = 0 first, then the six row conditions, each scaled when normalising.
bool QNT3DGeoRigidSet::genRotationEquations(QNT3DEquations& system, long first, double scale, bool normalise) {
  // The six row conditions alone admit mirrored frames: diag(1, 1, -1) satisfies them but has
  // determinant -1, which this equation rules out.
  QNT3DEquationLinearForm* determinant = system.getNewLinearFormEquation();
  if (!determinant) return false;
  unsigned int const s = static_cast<unsigned int>(first);
  for (int k = 0; k < 6; ++k) {
    RotationRow const& row = ROTATION_ROWS[k];
    QNT3DEquationQuadratic* condition = system.getNewQuadraticEquation();
    if (!condition) return false;
    std::unique_ptr<QNT3DEquationMonomial> product(QNT3DCreateEquationMonomial(system.getNumberOfVars(), 1.0));
    if (!product) return false;
    for (int m = 0; m < 3; ++m) {
      condition->addQuadratic(1.0, s + row.pairs[m][0], s + row.pairs[m][1]);
      product->addMultiplier(s + row.monomial[m], 1);
    }
    condition->addConstant(row.constant);
    if (!determinant->addEquationTerm(k < 3 ? scale : -scale, product.get())) return false;
    if (normalise) condition->multiplyByScalar(scale);
  }
  // A monomial without multipliers stands for the constant 1. At the identity x0*x4*x8 is the one
  // nonzero product, so the sum is scale - scale = 0.
  std::unique_ptr<QNT3DEquationMonomial> one(QNT3DCreateEquationMonomial(system.getNumberOfVars(), 1.0));
  return one && determinant->addEquationTerm(-scale, one.get());
}
