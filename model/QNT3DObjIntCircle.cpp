#include "model/QNT3DObjIntCircle.h"

#include <sstream>

#include "foundation/QNT3DTransformation.h"
#include "model/QNT3DFreeRadius.h"
#include "model/QNT3DRadiusText.h"

int QNT3DObjIntCircle::_nCircles = 0;

namespace {

constexpr unsigned int OWN_VARIABLES = 6;
constexpr unsigned int RADIUS = 6;

}  // namespace

QNT3DObjIntCircle::QNT3DObjIntCircle(QNT3DContextOptions const& options) : QNT3DGeomIntObject(options), radius_(0.0) {
  ++_nCircles;
}

QNT3DObjIntCircle::QNT3DObjIntCircle(QNT3DObjIntCircle const& other)
    : QNT3DGeomIntObject(other), centre_(other.centre_), normal_(other.normal_), radius_(other.radius_) {
  ++_nCircles;
}

QNT3DObjIntCircle::~QNT3DObjIntCircle() { --_nCircles; }

char const* QNT3DObjIntCircle::stype() const { return "Circle"; }

int QNT3DObjIntCircle::nObjects() const { return _nCircles; }

char const* QNT3DObjIntCircle::prefix() const { return "ci"; }

QNT3DGeomObject::ObjectType QNT3DObjIntCircle::type() const { return OBJ_INT_CIRCLE; }

bool QNT3DObjIntCircle::supportsMeasureMode() const { return true; }

unsigned int QNT3DObjIntCircle::typeAPI() const { return API_CIRCLE; }

bool QNT3DObjIntCircle::readAddParameters(std::istringstream& in) { return QNT3DReadRadiusText(in, radius_); }

unsigned int QNT3DObjIntCircle::getNbOfParameters() const { return 7; }

double QNT3DObjIntCircle::radius() const { return radius_; }

void QNT3DObjIntCircle::setRadius(double radius) { radius_ = radius; }

bool QNT3DObjIntCircle::isRadiusFixed() const { return !isFreeFormParameter(RADIUS); }

void QNT3DObjIntCircle::fixRadius(unsigned char fixed) {
  if (fixed)
    deleteFreeFormParameter(RADIUS);
  else
    addFreeFormParameter(RADIUS);
}

Math3Point QNT3DObjIntCircle::point() const { return centre_; }

Math3Vector QNT3DObjIntCircle::vector() const { return normal_; }

void QNT3DObjIntCircle::setPoint(double x, double y, double z) { centre_.setCoord(x, y, z); }

void QNT3DObjIntCircle::setVector(double x, double y, double z) { normal_.setCoord(x, y, z); }

void QNT3DObjIntCircle::setPoint(Math3Point const& point) { centre_ = point; }

void QNT3DObjIntCircle::setVector(Math3Vector const& vector) { normal_ = vector; }

bool QNT3DObjIntCircle::applyTransfo(QNT3DTransformation const& transformation) {
  centre_ = transformation * centre_;
  normal_ = transformation * normal_;
  return true;
}

bool QNT3DObjIntCircle::normalizeVector(double) { return normalizeDirection(normal_); }

double QNT3DObjIntCircle::getParam(unsigned int i) const {
  return i == RADIUS ? radius_ : pointVectorParam(centre_, &normal_, i);
}

void QNT3DObjIntCircle::setParam(unsigned int i, double value) {
  if (i == RADIUS)
    radius_ = value;
  else
    setPointVectorParam(centre_, &normal_, i, value);
}

QNT3DGeomIntObject* QNT3DObjIntCircle::cloneInt() const { return new QNT3DObjIntCircle(*this); }

unsigned int QNT3DObjIntCircle::CMGetVarNum(bool) const { return OWN_VARIABLES; }

bool QNT3DObjIntCircle::CMGenEquations(bool translationOnly, bool movingUnderConstraints, QNT3DEquations& system,
                                       QNT3DTolerances const& tolerances, bool normalise) {
  if (!CMGenCommonEquations(translationOnly, movingUnderConstraints, system, &centre_, &normal_, tolerances, normalise))
    return false;
  return isRadiusFixed() || QNT3DFreeRadius::genEquations(*this, radius_, system);
}

// Holding centre and normal holds the circle; the radius pair stays free.
bool QNT3DObjIntCircle::CMGenFixation(QNT3DEquations&, int) { return true; }

bool QNT3DObjIntCircle::CMGetFixedVars(bool translationOnly, unsigned int& first, unsigned int& last) const {
  first = 0;
  last = translationOnly ? 2 : 5;
  return true;
}

bool QNT3DObjIntCircle::updateParamsOfObject(CVectorImp_double const& values) {
  if (!QNT3DGeomIntObject::updateParamsOfObject(values)) return false;
  if (radius_ < 0.0) radius_ = 0.0;
  return true;
}

unsigned int QNT3DObjIntCircle::DOFRRGetVarNum() const { return isRadiusFixed() ? 0 : 2; }

bool QNT3DObjIntCircle::DOFRRSetupVars(unsigned int*, double* bounds, double*, QNT3DEquations& system,
                                       QNT3DTolerances const&) {
  return isRadiusFixed() || QNT3DFreeRadius::setupVariables(*this, radius_, bounds, system);
}
