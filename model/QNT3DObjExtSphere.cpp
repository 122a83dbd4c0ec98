/*
 * Stores a centre, a radius and a byte telling whether the radius is fixed, and copies all three
 * into a new internal sphere on request. The radius can arrive through setRadius, as parameter 3
 * or as text through readAddParameters; all three write the same field, so the last one wins. The
 * constructors and the destructor maintain a count of live spheres.
 */
#include "model/QNT3DObjExtSphere.h"

#include <sstream>

#include "foundation/QNT3DTransformation.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DRadiusText.h"

int QNT3DObjExtSphere::_nSpheres = 0;

namespace {

// The centre takes indices 0 to 2, so the radius comes next and the parameter count is 4.
constexpr unsigned int RADIUS = 3;

}  // namespace

QNT3DObjExtSphere::QNT3DObjExtSphere(QNT3DContextOptions const& options)
    : QNT3DGeomExtObject(options), radius_(0.0), radiusFixed_(1) {
  ++_nSpheres;
}

QNT3DObjExtSphere::QNT3DObjExtSphere(QNT3DObjExtSphere const& other)
    : QNT3DGeomExtObject(other), centre_(other.centre_), radius_(other.radius_), radiusFixed_(other.radiusFixed_) {
  ++_nSpheres;
}

QNT3DObjExtSphere::~QNT3DObjExtSphere() { --_nSpheres; }

char const* QNT3DObjExtSphere::stype() const { return "Sphere"; }

int QNT3DObjExtSphere::nObjects() const { return _nSpheres; }

char const* QNT3DObjExtSphere::prefix() const { return "sp"; }

QNT3DGeomObject::ObjectType QNT3DObjExtSphere::type() const { return OBJ_EXT_SPHERE; }

bool QNT3DObjExtSphere::supportsMeasureMode() const { return true; }

unsigned int QNT3DObjExtSphere::typeAPI() const { return API_SPHERE; }

QNT3DGeomIntObject* QNT3DObjExtSphere::getInternalObject() const {
  QNT3DGeomIntObject* internal = createInternalObject(OBJ_INT_SPHERE);
  if (!internal) return nullptr;
  internal->setPoint(centre_);
  internal->setRadius(radius_);
  // The stored byte is passed on, not the bool from isRadiusFixed, so the internal sphere gets the
  // exact value given to fixRadius.
  internal->fixRadius(radiusFixed_);
  return internal;
}

// The reader is given radius_ itself, so the text changes the sphere directly.
bool QNT3DObjExtSphere::readAddParameters(std::istringstream& in) { return QNT3DReadRadiusText(in, radius_); }

unsigned int QNT3DObjExtSphere::getNbOfParameters() const { return 4; }

double QNT3DObjExtSphere::radius() const { return radius_; }

void QNT3DObjExtSphere::setRadius(double radius) { radius_ = radius; }

bool QNT3DObjExtSphere::isRadiusFixed() const { return radiusFixed_ != 0; }

void QNT3DObjExtSphere::fixRadius(unsigned char fixed) { radiusFixed_ = fixed; }

Math3Point QNT3DObjExtSphere::point() const { return centre_; }

void QNT3DObjExtSphere::setPoint(double x, double y, double z) { centre_.setCoord(x, y, z); }

void QNT3DObjExtSphere::setPoint(Math3Point const& point) { centre_ = point; }

bool QNT3DObjExtSphere::applyTransfo(QNT3DTransformation const& transformation) {
  // Only the centre moves; the radius keeps its value.
  centre_ = transformation * centre_;
  return true;
}

double QNT3DObjExtSphere::getParam(unsigned int i) const {
  // The radius is picked out first because the helper is given no vector and knows only the
  // centre: getParam(3) returns radius_, getParam(2) the last centre coordinate.
  return i == RADIUS ? radius_ : pointVectorParam(centre_, nullptr, i);
}

void QNT3DObjExtSphere::setParam(unsigned int i, double value) {
  // Must split the indices just as getParam does, or a value written would not be read back.
  if (i == RADIUS)
    radius_ = value;
  else
    setPointVectorParam(centre_, nullptr, i, value);
}

QNT3DGeomExtObject* QNT3DObjExtSphere::cloneExt() const { return new QNT3DObjExtSphere(*this); }
