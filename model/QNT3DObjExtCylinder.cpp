#include "model/QNT3DObjExtCylinder.h"

#include <sstream>

#include "foundation/QNT3DTransformation.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DRadiusText.h"

int QNT3DObjExtCylinder::_nCylinders = 0;

namespace {

constexpr unsigned int RADIUS = 6;

}  // namespace

QNT3DObjExtCylinder::QNT3DObjExtCylinder(QNT3DContextOptions const& options)
    : QNT3DGeomExtObject(options), radius_(0.0), radiusFixed_(1) {
  ++_nCylinders;
}

QNT3DObjExtCylinder::QNT3DObjExtCylinder(QNT3DObjExtCylinder const& other)
    : QNT3DGeomExtObject(other),
      axisPoint_(other.axisPoint_),
      axis_(other.axis_),
      radius_(other.radius_),
      radiusFixed_(other.radiusFixed_) {
  ++_nCylinders;
}

QNT3DObjExtCylinder::~QNT3DObjExtCylinder() { --_nCylinders; }

char const* QNT3DObjExtCylinder::stype() const { return "Cylinder"; }

int QNT3DObjExtCylinder::nObjects() const { return _nCylinders; }

char const* QNT3DObjExtCylinder::prefix() const { return "cy"; }

QNT3DGeomObject::ObjectType QNT3DObjExtCylinder::type() const { return OBJ_EXT_CYLINDER; }

bool QNT3DObjExtCylinder::supportsMeasureMode() const { return true; }

unsigned int QNT3DObjExtCylinder::typeAPI() const { return API_CYLINDER; }

QNT3DGeomIntObject* QNT3DObjExtCylinder::getInternalObject() const {
  QNT3DGeomIntObject* internal = createInternalObject(OBJ_INT_CYLINDER);
  if (!internal) return nullptr;
  internal->setPoint(axisPoint_);
  internal->setVector(axis_);
  internal->setRadius(radius_);
  internal->fixRadius(radiusFixed_);
  return internal;
}

bool QNT3DObjExtCylinder::readAddParameters(std::istringstream& in) { return QNT3DReadRadiusText(in, radius_); }

unsigned int QNT3DObjExtCylinder::getNbOfParameters() const { return 7; }

double QNT3DObjExtCylinder::radius() const { return radius_; }

void QNT3DObjExtCylinder::setRadius(double radius) { radius_ = radius; }

bool QNT3DObjExtCylinder::isRadiusFixed() const { return radiusFixed_ != 0; }

void QNT3DObjExtCylinder::fixRadius(unsigned char fixed) { radiusFixed_ = fixed; }

Math3Point QNT3DObjExtCylinder::point() const { return axisPoint_; }

Math3Vector QNT3DObjExtCylinder::vector() const { return axis_; }

void QNT3DObjExtCylinder::setPoint(double x, double y, double z) { axisPoint_.setCoord(x, y, z); }

void QNT3DObjExtCylinder::setVector(double x, double y, double z) { axis_.setCoord(x, y, z); }

void QNT3DObjExtCylinder::setPoint(Math3Point const& point) { axisPoint_ = point; }

void QNT3DObjExtCylinder::setVector(Math3Vector const& vector) { axis_ = vector; }

bool QNT3DObjExtCylinder::applyTransfo(QNT3DTransformation const& transformation) {
  axisPoint_ = transformation * axisPoint_;
  axis_ = transformation * axis_;
  return true;
}

bool QNT3DObjExtCylinder::normalizeVector(double) { return normalizeDirection(axis_); }

double QNT3DObjExtCylinder::getParam(unsigned int i) const {
  return i == RADIUS ? radius_ : pointVectorParam(axisPoint_, &axis_, i);
}

void QNT3DObjExtCylinder::setParam(unsigned int i, double value) {
  if (i == RADIUS)
    radius_ = value;
  else
    setPointVectorParam(axisPoint_, &axis_, i, value);
}

QNT3DGeomExtObject* QNT3DObjExtCylinder::cloneExt() const { return new QNT3DObjExtCylinder(*this); }
