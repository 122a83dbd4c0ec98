/*
 * Holds a caller's distance and translates it into the internal constraint for its pair of
 * arguments. The value and variable slots forward to dimension_, while the help point methods
 * answer as if there were none. getInternalConstraint() asks internalType() for the code, creates
 * the object and then gives it the value. A static counter follows the constructors and the
 * destructor.
 */
#include "constraints/QNT3DConDistance.h"

#include "constraints/QNT3DConPairCodes.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DGeomIntConstraint.h"

char const* QNT3DConDistance::_stype = "Distance";
int QNT3DConDistance::_nDistances = 0;

QNT3DConDistance::QNT3DConDistance(QNT3DContextOptions const& options, double value)
    : QNT3DConExtWithoutAxis(options), dimension_(value) {
  ++_nDistances;
}

// A copy has to count itself, since its destructor decrements like that of any other instance;
// cloneExt() comes through here as well.
QNT3DConDistance::QNT3DConDistance(QNT3DConDistance const& other)
    : QNT3DConExtWithoutAxis(other), dimension_(other.dimension_) {
  ++_nDistances;
}

QNT3DConDistance::~QNT3DConDistance() { --_nDistances; }

char const* QNT3DConDistance::stype() const { return _stype; }

int QNT3DConDistance::nObjects() const { return _nDistances; }

char const* QNT3DConDistance::prefix() const { return "di"; }

QNT3DGeomConstraint::ConstraintType QNT3DConDistance::type() const { return CON_DISTANCE; }

unsigned int QNT3DConDistance::getNbOfParameters() const { return 1; }

bool QNT3DConDistance::isDimensional() const { return true; }

bool QNT3DConDistance::supportsMeasureMode() const { return true; }

unsigned int QNT3DConDistance::getNbOfHelpPoints() const { return 0; }

Math3Point QNT3DConDistance::getHelpPoint(unsigned int) const { return Math3Point(); }

bool QNT3DConDistance::useHelpPoint(unsigned int) const { return false; }

bool QNT3DConDistance::setHelpPoint(unsigned int, Math3Point const&) { return false; }

bool QNT3DConDistance::setUseHelpPoint(unsigned int, unsigned char) { return false; }

double QNT3DConDistance::getParam(unsigned int i) const { return dimension_.getParam(i); }

bool QNT3DConDistance::setParam(unsigned int i, double v) { return dimension_.setParam(i, v); }

QNT3DIntVariable* QNT3DConDistance::getVariable(unsigned int i) { return dimension_.getVariable(i); }

QNT3DIntVariable const* QNT3DConDistance::getVariable(unsigned int i) const { return dimension_.getVariable(i); }

int QNT3DConDistance::getVariableIdx(unsigned int i) const { return dimension_.getVariableIdx(i); }

unsigned int QNT3DConDistance::getVarsCount() const { return dimension_.getVarsCount(); }

void QNT3DConDistance::setVariable(unsigned int i, QNT3DIntVariable* variable) {
  dimension_.setVariable(i, variable);
}

QNT3DGeomExtConstraint* QNT3DConDistance::cloneExt() const { return new QNT3DConDistance(*this); }

QNT3DGeomConstraint::ConstraintType QNT3DConDistance::internalType(QNT3DTolerances const& tolerances) const {
  QNT3DConPairCodes::Row const* row = QNT3DConPairCodes::of(*this);
  if (row == nullptr) return CON_NONE;
  // A bound variable rules out the coincidence even at value 0, because the distance may change
  // with it. Otherwise the sign is ignored and the bound is strict: with a tolerance of 0.001,
  // 0.0005 and -0.0005 count as zero, 0.001 does not.
  bool const zero = !dimension_.hasVariable() && QNTFabs(dimension_.value()) < tolerances.getLinearTolerance();
  // For these pairs a zero distance is a coincidence only with an argument measured by its model.
  bool const modeAllows = !row->modeDecides || getMMode(0) == 1 || getMMode(1) == 1;
  // A zero distance that the modes do not allow as a coincidence stays an ordinary distance of the
  // pair.
  return zero && modeAllows ? row->zeroDistance : row->distance;
}

QNT3DGeomIntConstraint* QNT3DConDistance::getInternalConstraint(QNT3DTolerances const& tolerances) const {
  ConstraintType const code = internalType(tolerances);
  if (code == CON_NONE) return nullptr;
  QNT3DGeomIntConstraint* internal = createInternalConstraint(code, tolerances);
  // This is the stored value, not target(): after a change made directly on a bound variable the
  // two differ.
  if (internal != nullptr) internal->setParam(0, dimension_.value());
  return internal;
}
