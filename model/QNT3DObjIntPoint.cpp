/*
 * Holds a point by its three coordinates and answers the solver's questions about it. Having no
 * direction, it passes a null vector to the helpers that the parameter access and CMGenEquations
 * use. Its three variables are also its whole fixation: CMGetFixedVars names them all, so
 * CMGenFixation has nothing to add. The constructors and the destructor keep the count that
 * nObjects returns.
 */
#include "model/QNT3DObjIntPoint.h"

#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNT3DTolerances.h"
#include "foundation/QNT3DTransformation.h"
#include "foundation/QNTMath.h"

int QNT3DObjIntPoint::_nPoints = 0;

namespace {

constexpr unsigned int OWN_VARIABLES = 3;

// A point in the origin stays there under every rotation.
constexpr QNT3DDOFRRVariables DOF_SIX[] = {DOFRR_R3, DOFRR_R4, DOFRR_R5};
// The nine-variable form needs six rotation entries where the other has three; no slide is listed
// in either, as a slide would move the point.
constexpr QNT3DDOFRRVariables DOF_NINE[] = {DOFRR_R3, DOFRR_R4, DOFRR_R5, DOFRR_R6, DOFRR_R7, DOFRR_R8};

}  // namespace

QNT3DObjIntPoint::QNT3DObjIntPoint(QNT3DContextOptions const& options) : QNT3DGeomIntObject(options) { ++_nPoints; }

QNT3DObjIntPoint::QNT3DObjIntPoint(QNT3DObjIntPoint const& other) : QNT3DGeomIntObject(other), point_(other.point_) {
  // Copies are counted like new points, which balances the decrement in the destructor.
  ++_nPoints;
}

QNT3DObjIntPoint::~QNT3DObjIntPoint() { --_nPoints; }

char const* QNT3DObjIntPoint::stype() const { return "Point"; }

int QNT3DObjIntPoint::nObjects() const { return _nPoints; }

char const* QNT3DObjIntPoint::prefix() const { return "pt"; }

QNT3DGeomObject::ObjectType QNT3DObjIntPoint::type() const { return OBJ_INT_POINT; }

bool QNT3DObjIntPoint::supportsMeasureMode() const { return false; }

unsigned int QNT3DObjIntPoint::typeAPI() const { return API_POINT; }

bool QNT3DObjIntPoint::readAddParameters(std::istringstream&) { return true; }

unsigned int QNT3DObjIntPoint::getNbOfParameters() const { return 3; }

Math3Point QNT3DObjIntPoint::point() const { return point_; }

void QNT3DObjIntPoint::setPoint(double x, double y, double z) { point_.setCoord(x, y, z); }

void QNT3DObjIntPoint::setPoint(Math3Point const& point) { point_ = point; }

bool QNT3DObjIntPoint::applyTransfo(QNT3DTransformation const& transformation) {
  point_ = transformation * point_;
  return true;
}

double QNT3DObjIntPoint::getParam(unsigned int i) const { return pointVectorParam(point_, nullptr, i); }

void QNT3DObjIntPoint::setParam(unsigned int i, double value) { setPointVectorParam(point_, nullptr, i, value); }

bool QNT3DObjIntPoint::isObjectMoved(QNT3DTransformation const& transformation,
                                     QNT3DTolerances const& tolerances) const {
  // Compares the point with its own image, so a rotation about the point itself gives 0 and is no
  // move.
  double const distance = QNT3DCalcPointPointDistance(point_, transformation * point_);
  // A distance equal to the tolerance still counts as unmoved.
  return QNTFabs(distance) > tolerances.getLinearTolerance();
}

unsigned int QNT3DObjIntPoint::getNbDOF(unsigned char sixVariables) const {
  // Gives 3 for a nonzero flag and 6 for zero, the length of the table that getDOFVars copies.
  return sixVariables ? sizeof DOF_SIX / sizeof DOF_SIX[0] : sizeof DOF_NINE / sizeof DOF_NINE[0];
}

bool QNT3DObjIntPoint::getDOFVars(unsigned char sixVariables, QNT3DDOFRRVariables* variables) const {
  return copyDOFVars(sixVariables ? DOF_SIX : DOF_NINE, getNbDOF(sixVariables), variables);
}

QNT3DGeomIntObject* QNT3DObjIntPoint::cloneInt() const { return new QNT3DObjIntPoint(*this); }

unsigned int QNT3DObjIntPoint::CMGetVarNum(bool) const { return OWN_VARIABLES; }

bool QNT3DObjIntPoint::CMGenEquations(bool translationOnly, bool movingUnderConstraints, QNT3DEquations& system,
                                      QNT3DTolerances const& tolerances, bool normalise) {
  return CMGenCommonEquations(translationOnly, movingUnderConstraints, system, &point_, nullptr, tolerances,
                              normalise);
}

bool QNT3DObjIntPoint::CMGenFixation(QNT3DEquations&, int) { return true; }

// The range is inclusive and relative to the object's own variables: 0 to 2 covers x, y and z. It
// is the same whether or not only translations are allowed.
bool QNT3DObjIntPoint::CMGetFixedVars(bool, unsigned int& first, unsigned int& last) const {
  first = 0;
  last = 2;
  return true;
}
