/*
 * Holds a sphere as a centre and a radius, where the radius may be a given value or an unknown of
 * the solve. The centre always supplies the three own variables. Whether the radius is free is
 * read from the object's free parameters, not from a flag here, and isRadiusFixed steers both the
 * equations and the extra variables. QNT3DFreeRadius does the work for a free radius, and
 * updateParamsOfObject tidies the radius once the solved values are in.
 */
#include "model/QNT3DObjIntSphere.h"

#include <sstream>

#include "foundation/QNT3DTransformation.h"
#include "model/QNT3DFreeRadius.h"
#include "model/QNT3DRadiusText.h"

int QNT3DObjIntSphere::_nSpheres = 0;

namespace {

constexpr unsigned int OWN_VARIABLES = 3;
// Index of the radius among the four parameters, right after the centre's 0 to 2. It is not one of
// the three own variables.
constexpr unsigned int RADIUS = 3;

}  // namespace

QNT3DObjIntSphere::QNT3DObjIntSphere(QNT3DContextOptions const& options) : QNT3DGeomIntObject(options), radius_(0.0) {
  ++_nSpheres;
}

QNT3DObjIntSphere::QNT3DObjIntSphere(QNT3DObjIntSphere const& other)
    : QNT3DGeomIntObject(other), centre_(other.centre_), radius_(other.radius_) {
  ++_nSpheres;
}

QNT3DObjIntSphere::~QNT3DObjIntSphere() { --_nSpheres; }

char const* QNT3DObjIntSphere::stype() const { return "Sphere"; }

int QNT3DObjIntSphere::nObjects() const { return _nSpheres; }

char const* QNT3DObjIntSphere::prefix() const { return "sp"; }

QNT3DGeomObject::ObjectType QNT3DObjIntSphere::type() const { return OBJ_INT_SPHERE; }

bool QNT3DObjIntSphere::supportsMeasureMode() const { return true; }

unsigned int QNT3DObjIntSphere::typeAPI() const { return API_SPHERE; }

// Reads straight into radius_, so text without a number changes the member as well as returning
// false.
bool QNT3DObjIntSphere::readAddParameters(std::istringstream& in) { return QNT3DReadRadiusText(in, radius_); }

unsigned int QNT3DObjIntSphere::getNbOfParameters() const { return 4; }

double QNT3DObjIntSphere::radius() const { return radius_; }

void QNT3DObjIntSphere::setRadius(double radius) { radius_ = radius; }

bool QNT3DObjIntSphere::isRadiusFixed() const { return !isFreeFormParameter(RADIUS); }

// Changes the state that isRadiusFixed reads, so it has to come before the variables are counted
// and the equations are generated.
void QNT3DObjIntSphere::fixRadius(unsigned char fixed) { QNT3DFreeRadius::fix(*this, RADIUS, fixed); }

Math3Point QNT3DObjIntSphere::point() const { return centre_; }

void QNT3DObjIntSphere::setPoint(double x, double y, double z) { centre_.setCoord(x, y, z); }

void QNT3DObjIntSphere::setPoint(Math3Point const& point) { centre_ = point; }

bool QNT3DObjIntSphere::applyTransfo(QNT3DTransformation const& transformation) {
  centre_ = transformation * centre_;
  return true;
}

double QNT3DObjIntSphere::getParam(unsigned int i) const {
  // Index 3 must be caught here, since the helper gets a null vector and knows only the centre.
  return i == RADIUS ? radius_ : pointVectorParam(centre_, nullptr, i);
}

void QNT3DObjIntSphere::setParam(unsigned int i, double value) {
  if (i == RADIUS)
    radius_ = value;
  else
    setPointVectorParam(centre_, nullptr, i, value);
}

QNT3DGeomIntObject* QNT3DObjIntSphere::cloneInt() const { return new QNT3DObjIntSphere(*this); }

unsigned int QNT3DObjIntSphere::CMGetVarNum(bool) const { return OWN_VARIABLES; }

bool QNT3DObjIntSphere::CMGenEquations(bool translationOnly, bool movingUnderConstraints, QNT3DEquations& system,
                                       QNT3DTolerances const& tolerances, bool normalise) {
  if (!CMGenCommonEquations(translationOnly, movingUnderConstraints, system, &centre_, nullptr, tolerances, normalise))
    return false;
  // Reached only when the centre's equations succeeded; a fixed radius ends here with true and
  // adds nothing.
  return isRadiusFixed() || QNT3DFreeRadius::genEquations(*this, radius_, system);
}

// Holding the centre holds the sphere; the radius pair stays free.
bool QNT3DObjIntSphere::CMGenFixation(QNT3DEquations&, int) { return true; }

bool QNT3DObjIntSphere::CMGetFixedVars(bool, unsigned int& first, unsigned int& last) const {
  first = 0;
  last = 2;
  return true;
}

bool QNT3DObjIntSphere::updateParamsOfObject(CVectorImp_double const& values) {
  if (!QNT3DGeomIntObject::updateParamsOfObject(values)) return false;
  // Must follow the base update, so that it works on the value the solve left behind: -0.5 becomes
  // 0.0. When the base update fails, this step is skipped.
  radius_ = QNT3DFreeRadius::kept(radius_);
  return true;
}

// A free radius takes two variables, a fixed one none; DOFRRSetupVars follows the same test, so
// the count and the setup agree.
unsigned int QNT3DObjIntSphere::DOFRRGetVarNum() const { return isRadiusFixed() ? 0 : 2; }

bool QNT3DObjIntSphere::DOFRRSetupVars(unsigned int*, double* bounds, double*, QNT3DEquations& system,
                                       QNT3DTolerances const&) {
  return isRadiusFixed() || QNT3DFreeRadius::setupVariables(*this, radius_, bounds, system);
}
