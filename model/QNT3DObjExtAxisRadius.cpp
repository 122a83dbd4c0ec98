/*
 * Stores a point, an axis and a radius for the derived classes and hands them on through
 * makeInternalObject, which takes the internal type to create. Parameters share one index: 6 is
 * the radius, and other indices go to the point and vector helpers of the base. The setters store
 * what they get unchecked, so an axis keeps its given length until normalizeVector is called.
 */
#include "model/QNT3DObjExtAxisRadius.h"

#include <sstream>

#include "foundation/QNT3DTransformation.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DRadiusText.h"

namespace {

constexpr unsigned int RADIUS = 6;

}  // namespace

// A new object starts with radius 0 held as a datum; fixRadius(0) is needed to leave the radius to
// the solver.
QNT3DObjExtAxisRadius::QNT3DObjExtAxisRadius(QNT3DContextOptions const& options)
    : QNT3DGeomExtObject(options), radius_(0.0), radiusFixed_(1) {}

QNT3DObjExtAxisRadius::QNT3DObjExtAxisRadius(QNT3DObjExtAxisRadius const& other)
    : QNT3DGeomExtObject(other),
      point_(other.point_),
      axis_(other.axis_),
      radius_(other.radius_),
      radiusFixed_(other.radiusFixed_) {}

QNT3DObjExtAxisRadius::~QNT3DObjExtAxisRadius() {}

bool QNT3DObjExtAxisRadius::supportsMeasureMode() const { return true; }

bool QNT3DObjExtAxisRadius::readAddParameters(std::istringstream& in) { return QNT3DReadRadiusText(in, radius_); }

unsigned int QNT3DObjExtAxisRadius::getNbOfParameters() const { return 7; }

double QNT3DObjExtAxisRadius::radius() const { return radius_; }

void QNT3DObjExtAxisRadius::setRadius(double radius) { radius_ = radius; }

bool QNT3DObjExtAxisRadius::isRadiusFixed() const { return radiusFixed_ != 0; }

void QNT3DObjExtAxisRadius::fixRadius(unsigned char fixed) { radiusFixed_ = fixed; }

Math3Point QNT3DObjExtAxisRadius::point() const { return point_; }

Math3Vector QNT3DObjExtAxisRadius::vector() const { return axis_; }

void QNT3DObjExtAxisRadius::setPoint(double x, double y, double z) { point_.setCoord(x, y, z); }

void QNT3DObjExtAxisRadius::setVector(double x, double y, double z) { axis_.setCoord(x, y, z); }

void QNT3DObjExtAxisRadius::setPoint(Math3Point const& point) { point_ = point; }

void QNT3DObjExtAxisRadius::setVector(Math3Vector const& vector) { axis_ = vector; }

// Only the point and the axis change; the radius keeps its value whatever the transformation.
bool QNT3DObjExtAxisRadius::applyTransfo(QNT3DTransformation const& transformation) {
  point_ = transformation * point_;
  axis_ = transformation * axis_;
  return true;
}

// The tolerance argument is ignored; normalizeDirection alone decides the result.
bool QNT3DObjExtAxisRadius::normalizeVector(double) { return normalizeDirection(axis_); }

double QNT3DObjExtAxisRadius::getParam(unsigned int i) const {
  // Of the seven parameters, 0 to 5 are left to the helper, which also receives an index of 7 or
  // more.
  return i == RADIUS ? radius_ : pointVectorParam(point_, &axis_, i);
}

void QNT3DObjExtAxisRadius::setParam(unsigned int i, double value) {
  if (i == RADIUS)
    radius_ = value;
  else
    setPointVectorParam(point_, &axis_, i, value);
}

QNT3DGeomIntObject* QNT3DObjExtAxisRadius::makeInternalObject(ObjectType internalType) const {
  QNT3DGeomIntObject* internal = createInternalObject(internalType);
  if (!internal) return nullptr;
  internal->setPoint(point_);
  internal->setVector(axis_);
  // The radius is copied even when its flag is 0, so a free radius carries its current value
  // along.
  internal->setRadius(radius_);
  internal->fixRadius(radiusFixed_);
  return internal;
}
