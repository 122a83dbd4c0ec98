#include "model/QNT3DObjExtCircle.h"

#include <sstream>

#include "foundation/QNT3DTransformation.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DRadiusText.h"

int QNT3DObjExtCircle::_nCircles = 0;

namespace {

constexpr unsigned int RADIUS = 6;

}  // namespace

QNT3DObjExtCircle::QNT3DObjExtCircle(QNT3DContextOptions const& options)
    : QNT3DGeomExtObject(options), radius_(0.0), radiusFixed_(1) {
  ++_nCircles;
}

QNT3DObjExtCircle::QNT3DObjExtCircle(QNT3DObjExtCircle const& other)
    : QNT3DGeomExtObject(other),
      centre_(other.centre_),
      normal_(other.normal_),
      radius_(other.radius_),
      radiusFixed_(other.radiusFixed_) {
  ++_nCircles;
}

QNT3DObjExtCircle::~QNT3DObjExtCircle() { --_nCircles; }

char const* QNT3DObjExtCircle::stype() const { return "Circle"; }

int QNT3DObjExtCircle::nObjects() const { return _nCircles; }

char const* QNT3DObjExtCircle::prefix() const { return "ci"; }

QNT3DGeomObject::ObjectType QNT3DObjExtCircle::type() const { return OBJ_EXT_CIRCLE; }

bool QNT3DObjExtCircle::supportsMeasureMode() const { return true; }

unsigned int QNT3DObjExtCircle::typeAPI() const { return API_CIRCLE; }

QNT3DGeomIntObject* QNT3DObjExtCircle::getInternalObject() const {
  QNT3DGeomIntObject* internal = createInternalObject(OBJ_INT_CIRCLE);
  if (!internal) return nullptr;
  internal->setPoint(centre_);
  internal->setVector(normal_);
  internal->setRadius(radius_);
  internal->fixRadius(radiusFixed_);
  return internal;
}

bool QNT3DObjExtCircle::readAddParameters(std::istringstream& in) { return QNT3DReadRadiusText(in, radius_); }

unsigned int QNT3DObjExtCircle::getNbOfParameters() const { return 7; }

double QNT3DObjExtCircle::radius() const { return radius_; }

void QNT3DObjExtCircle::setRadius(double radius) { radius_ = radius; }

bool QNT3DObjExtCircle::isRadiusFixed() const { return radiusFixed_ != 0; }

void QNT3DObjExtCircle::fixRadius(unsigned char fixed) { radiusFixed_ = fixed; }

Math3Point QNT3DObjExtCircle::point() const { return centre_; }

Math3Vector QNT3DObjExtCircle::vector() const { return normal_; }

void QNT3DObjExtCircle::setPoint(double x, double y, double z) { centre_.setCoord(x, y, z); }

void QNT3DObjExtCircle::setVector(double x, double y, double z) { normal_.setCoord(x, y, z); }

void QNT3DObjExtCircle::setPoint(Math3Point const& point) { centre_ = point; }

void QNT3DObjExtCircle::setVector(Math3Vector const& vector) { normal_ = vector; }

bool QNT3DObjExtCircle::applyTransfo(QNT3DTransformation const& transformation) {
  centre_ = transformation * centre_;
  normal_ = transformation * normal_;
  return true;
}

bool QNT3DObjExtCircle::normalizeVector(double) { return normalizeDirection(normal_); }

double QNT3DObjExtCircle::getParam(unsigned int i) const {
  return i == RADIUS ? radius_ : pointVectorParam(centre_, &normal_, i);
}

void QNT3DObjExtCircle::setParam(unsigned int i, double value) {
  if (i == RADIUS)
    radius_ = value;
  else
    setPointVectorParam(centre_, &normal_, i, value);
}

QNT3DGeomExtObject* QNT3DObjExtCircle::cloneExt() const { return new QNT3DObjExtCircle(*this); }
