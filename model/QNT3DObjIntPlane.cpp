/*
 * Holds a plane as a point and a normal and answers the solver's questions about it. Parameters 0
 * to 2 are the point and 3 to 5 the normal, and CMGenFixation reads them by these indices. For a
 * solve, CMGenEquations hands both to CMGenCommonEquations. Holding the plane takes two calls that
 * belong together: CMGetFixedVars gives the range of variables to fix, and CMGenFixation adds the
 * one equation that keeps the point in the plane.
 */
#include "model/QNT3DObjIntPlane.h"

#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNT3DTolerances.h"
#include "foundation/QNT3DTransformation.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DEquations.h"

int QNT3DObjIntPlane::_nPlanes = 0;

namespace {

constexpr unsigned int OWN_VARIABLES = 6;

// A plane with its normal along x stays in place under the rotation about x and the slides
// along y and z.
constexpr QNT3DDOFRRVariables DOF_SIX[] = {DOFRR_R3, DOFRR_TY, DOFRR_TZ};
// One rotation entry more than the six-variable table; the two slides are the same in both.
constexpr QNT3DDOFRRVariables DOF_NINE[] = {DOFRR_R3, DOFRR_R4, DOFRR_TY, DOFRR_TZ};

}  // namespace

QNT3DObjIntPlane::QNT3DObjIntPlane(QNT3DContextOptions const& options) : QNT3DGeomIntObject(options) { ++_nPlanes; }

QNT3DObjIntPlane::QNT3DObjIntPlane(QNT3DObjIntPlane const& other)
    : QNT3DGeomIntObject(other), point_(other.point_), normal_(other.normal_) {
  // The copy must be counted as well, or its destructor would take the count below the number of
  // living planes.
  ++_nPlanes;
}

QNT3DObjIntPlane::~QNT3DObjIntPlane() { --_nPlanes; }

char const* QNT3DObjIntPlane::stype() const { return "Plane"; }

int QNT3DObjIntPlane::nObjects() const { return _nPlanes; }

char const* QNT3DObjIntPlane::prefix() const { return "pl"; }

QNT3DGeomObject::ObjectType QNT3DObjIntPlane::type() const { return OBJ_INT_PLANE; }

bool QNT3DObjIntPlane::supportsMeasureMode() const { return false; }

unsigned int QNT3DObjIntPlane::typeAPI() const { return API_PLANE; }

bool QNT3DObjIntPlane::readAddParameters(std::istringstream&) { return true; }

unsigned int QNT3DObjIntPlane::getNbOfParameters() const { return 6; }

Math3Point QNT3DObjIntPlane::point() const { return point_; }

Math3Vector QNT3DObjIntPlane::vector() const { return normal_; }

void QNT3DObjIntPlane::setPoint(double x, double y, double z) { point_.setCoord(x, y, z); }

void QNT3DObjIntPlane::setVector(double x, double y, double z) { normal_.setCoord(x, y, z); }

void QNT3DObjIntPlane::setPoint(Math3Point const& point) { point_ = point; }

void QNT3DObjIntPlane::setVector(Math3Vector const& vector) { normal_ = vector; }

bool QNT3DObjIntPlane::applyTransfo(QNT3DTransformation const& transformation) {
  point_ = transformation * point_;
  normal_ = transformation * normal_;
  return true;
}

// Works on the normal in place and ignores the tolerance argument.
bool QNT3DObjIntPlane::normalizeVector(double) { return normalizeDirection(normal_); }

double QNT3DObjIntPlane::getParam(unsigned int i) const { return pointVectorParam(point_, &normal_, i); }

void QNT3DObjIntPlane::setParam(unsigned int i, double value) { setPointVectorParam(point_, &normal_, i, value); }

bool QNT3DObjIntPlane::isObjectMoved(QNT3DTransformation const& transformation,
                                     QNT3DTolerances const& tolerances) const {
  double const linear = tolerances.getLinearTolerance();
  // The moved point is measured against the unmoved plane: for the plane z = 0, a shift of (3, 4,
  // 0) gives 0 and one of (0, 0, 2) gives 2.
  double const distance = QNT3DCalcPointPlaneDistance(transformation * point_, point_, normal_, linear);
  // The absolute value makes a shift to either side count, and a distance equal to the tolerance
  // is already a move.
  if (QNTFabs(distance) >= linear) return true;
  // Tilting the plane about point_ leaves the distance at 0, so only this test notices it.
  return isVectorTurned(normal_, transformation * normal_, tolerances.getAngularTolerance());
}

unsigned int QNT3DObjIntPlane::getNbDOF(unsigned char sixVariables) const {
  // Gives 3 for a nonzero flag and 4 for zero; getDOFVars passes the same count to copyDOFVars.
  return sixVariables ? sizeof DOF_SIX / sizeof DOF_SIX[0] : sizeof DOF_NINE / sizeof DOF_NINE[0];
}

bool QNT3DObjIntPlane::getDOFVars(unsigned char sixVariables, QNT3DDOFRRVariables* variables) const {
  return copyDOFVars(sixVariables ? DOF_SIX : DOF_NINE, getNbDOF(sixVariables), variables);
}

QNT3DGeomIntObject* QNT3DObjIntPlane::cloneInt() const { return new QNT3DObjIntPlane(*this); }

unsigned int QNT3DObjIntPlane::CMGetVarNum(bool) const { return OWN_VARIABLES; }

bool QNT3DObjIntPlane::CMGenEquations(bool translationOnly, bool movingUnderConstraints, QNT3DEquations& system,
                                      QNT3DTolerances const& tolerances, bool normalise) {
  return CMGenCommonEquations(translationOnly, movingUnderConstraints, system, &point_, &normal_, tolerances,
                              normalise);
}

// n . (x - p) = 0, also for a degenerate normal (then all zero, the plane being fixed whole).
bool QNT3DObjIntPlane::CMGenFixation(QNT3DEquations& system, int first) {
  QNT3DEquationQuadratic* equation = system.getNewQuadraticEquation();
  if (!equation) return false;
  unsigned int const f = static_cast<unsigned int>(first);
  // Builds the equation one coordinate at a time, the constants adding up to -n . p. With normal
  // (0, 0, 1), point (1, 2, 5) and first 10, the only nonzero terms are 1 on variable 12 and the
  // constant -5, which says z = 5.
  for (unsigned int k = 0; k < 3; ++k) {
    equation->addLinear(getParam(3 + k), f + k);
    equation->addConstant(-getParam(3 + k) * getParam(k));
  }
  return true;
}

// The normal stays; the point may slide in the plane. A degenerate plane is fixed whole.
bool QNT3DObjIntPlane::CMGetFixedVars(bool translationOnly, unsigned int& first, unsigned int& last) const {
  getVectorFixedVars(translationOnly, first, last);
  return true;
}
