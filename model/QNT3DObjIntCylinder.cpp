#include "model/QNT3DObjIntCylinder.h"

#include <sstream>

#include "foundation/QNT3DTransformation.h"
#include "foundation/QNTMath.h"
#include "model/QNT3DFreeRadius.h"
#include "model/QNT3DRadiusText.h"

int QNT3DObjIntCylinder::_nCylinders = 0;

namespace {

constexpr unsigned int OWN_VARIABLES = 6;
constexpr unsigned int RADIUS = 6;

}  // namespace

QNT3DObjIntCylinder::QNT3DObjIntCylinder(QNT3DContextOptions const& options)
    : QNT3DGeomIntObject(options), radius_(0.0) {
  ++_nCylinders;
}

QNT3DObjIntCylinder::QNT3DObjIntCylinder(QNT3DObjIntCylinder const& other)
    : QNT3DGeomIntObject(other), axisPoint_(other.axisPoint_), axis_(other.axis_), radius_(other.radius_) {
  ++_nCylinders;
}

QNT3DObjIntCylinder::~QNT3DObjIntCylinder() { --_nCylinders; }

char const* QNT3DObjIntCylinder::stype() const { return "Cylinder"; }

int QNT3DObjIntCylinder::nObjects() const { return _nCylinders; }

char const* QNT3DObjIntCylinder::prefix() const { return "cy"; }

QNT3DGeomObject::ObjectType QNT3DObjIntCylinder::type() const { return OBJ_INT_CYLINDER; }

bool QNT3DObjIntCylinder::supportsMeasureMode() const { return true; }

unsigned int QNT3DObjIntCylinder::typeAPI() const { return API_CYLINDER; }

bool QNT3DObjIntCylinder::readAddParameters(std::istringstream& in) { return QNT3DReadRadiusText(in, radius_); }

unsigned int QNT3DObjIntCylinder::getNbOfParameters() const { return 7; }

double QNT3DObjIntCylinder::radius() const { return radius_; }

void QNT3DObjIntCylinder::setRadius(double radius) { radius_ = radius; }

bool QNT3DObjIntCylinder::isRadiusFixed() const { return !isFreeFormParameter(RADIUS); }

void QNT3DObjIntCylinder::fixRadius(unsigned char fixed) {
  if (fixed)
    deleteFreeFormParameter(RADIUS);
  else
    addFreeFormParameter(RADIUS);
}

Math3Point QNT3DObjIntCylinder::point() const { return axisPoint_; }

Math3Vector QNT3DObjIntCylinder::vector() const { return axis_; }

void QNT3DObjIntCylinder::setPoint(double x, double y, double z) { axisPoint_.setCoord(x, y, z); }

void QNT3DObjIntCylinder::setVector(double x, double y, double z) { axis_.setCoord(x, y, z); }

void QNT3DObjIntCylinder::setPoint(Math3Point const& point) { axisPoint_ = point; }

void QNT3DObjIntCylinder::setVector(Math3Vector const& vector) { axis_ = vector; }

bool QNT3DObjIntCylinder::applyTransfo(QNT3DTransformation const& transformation) {
  axisPoint_ = transformation * axisPoint_;
  axis_ = transformation * axis_;
  return true;
}

bool QNT3DObjIntCylinder::normalizeVector(double) { return normalizeDirection(axis_); }

double QNT3DObjIntCylinder::getParam(unsigned int i) const {
  return i == RADIUS ? radius_ : pointVectorParam(axisPoint_, &axis_, i);
}

void QNT3DObjIntCylinder::setParam(unsigned int i, double value) {
  if (i == RADIUS)
    radius_ = value;
  else
    setPointVectorParam(axisPoint_, &axis_, i, value);
}

QNT3DGeomIntObject* QNT3DObjIntCylinder::cloneInt() const { return new QNT3DObjIntCylinder(*this); }

unsigned int QNT3DObjIntCylinder::CMGetVarNum(bool) const { return OWN_VARIABLES; }

bool QNT3DObjIntCylinder::CMGenEquations(bool translationOnly, bool movingUnderConstraints, QNT3DEquations& system,
                                         QNT3DTolerances const& tolerances, bool normalise) {
  if (!CMGenCommonEquations(translationOnly, movingUnderConstraints, system, &axisPoint_, &axis_, tolerances,
                            normalise))
    return false;
  return isRadiusFixed() || QNT3DFreeRadius::genEquations(*this, radius_, system);
}

// The radius pair stays free.
bool QNT3DObjIntCylinder::CMGenFixation(QNT3DEquations& system, int first) {
  unsigned int const pivot = GetMaxVectorCoord();
  if (QNTFabs(getParam(pivot)) < DEGENERATE_COORDINATE) return true;
  return genLineFixation(system, first, pivot - 3);
}

// The axis stays; the axis point may slide along it. A degenerate axis is fixed whole.
bool QNT3DObjIntCylinder::CMGetFixedVars(bool translationOnly, unsigned int& first, unsigned int& last) const {
  getVectorFixedVars(translationOnly, first, last);
  return true;
}

bool QNT3DObjIntCylinder::updateParamsOfObject(CVectorImp_double const& values) {
  if (!QNT3DGeomIntObject::updateParamsOfObject(values)) return false;
  if (radius_ < 0.0) radius_ = 0.0;
  return true;
}

unsigned int QNT3DObjIntCylinder::DOFRRGetVarNum() const { return isRadiusFixed() ? 0 : 2; }

bool QNT3DObjIntCylinder::DOFRRSetupVars(unsigned int*, double* bounds, double*, QNT3DEquations& system,
                                         QNT3DTolerances const&) {
  return isRadiusFixed() || QNT3DFreeRadius::setupVariables(*this, radius_, bounds, system);
}
