/*
 * Stores a point, a direction and a radius, and copies them into a new internal line on request.
 * The setters write the fields directly and unchecked; normalizeVector is a separate step that
 * getInternalObject does not run, so the direction goes over at whatever length it has then.
 * Constructors and destructor keep a shared count of live lines.
 */
#include "model/QNT3DObjExtLine.h"

#include "foundation/QNT3DTransformation.h"
#include "model/QNT3DGeomIntObject.h"

// Both constructors add one and the destructor takes one off. A further constructor must do the
// same, or the count falls too low.
int QNT3DObjExtLine::_nLines = 0;

QNT3DObjExtLine::QNT3DObjExtLine(QNT3DContextOptions const& options) : QNT3DGeomExtObject(options), radius_(0.0) {
  ++_nLines;
}

QNT3DObjExtLine::QNT3DObjExtLine(QNT3DObjExtLine const& other)
    : QNT3DGeomExtObject(other), point_(other.point_), direction_(other.direction_), radius_(other.radius_) {
  ++_nLines;
}

QNT3DObjExtLine::~QNT3DObjExtLine() { --_nLines; }

char const* QNT3DObjExtLine::stype() const { return "Line"; }

int QNT3DObjExtLine::nObjects() const { return _nLines; }

char const* QNT3DObjExtLine::prefix() const { return "ln"; }

QNT3DGeomObject::ObjectType QNT3DObjExtLine::type() const { return OBJ_EXT_LINE; }

bool QNT3DObjExtLine::supportsMeasureMode() const { return false; }

unsigned int QNT3DObjExtLine::typeAPI() const { return API_LINE; }

QNT3DGeomIntObject* QNT3DObjExtLine::getInternalObject() const {
  QNT3DGeomIntObject* internal = createInternalObject(OBJ_INT_LINE);
  // Nothing has been allocated that would need freeing at this point, so null is simply passed on.
  // Otherwise the caller receives the new object and owns it.
  if (!internal) return nullptr;
  internal->setPoint(point_);
  internal->setVector(direction_);
  internal->setRadius(radius_);
  return internal;
}

bool QNT3DObjExtLine::readAddParameters(std::istringstream&) { return true; }

// Three point coordinates and three direction coordinates; the radius is reached only through
// radius and setRadius.
unsigned int QNT3DObjExtLine::getNbOfParameters() const { return 6; }

double QNT3DObjExtLine::radius() const { return radius_; }

void QNT3DObjExtLine::setRadius(double radius) { radius_ = radius; }

Math3Point QNT3DObjExtLine::point() const { return point_; }

Math3Vector QNT3DObjExtLine::vector() const { return direction_; }

void QNT3DObjExtLine::setPoint(double x, double y, double z) { point_.setCoord(x, y, z); }

void QNT3DObjExtLine::setVector(double x, double y, double z) { direction_.setCoord(x, y, z); }

void QNT3DObjExtLine::setPoint(Math3Point const& point) { point_ = point; }

void QNT3DObjExtLine::setVector(Math3Vector const& vector) { direction_ = vector; }

bool QNT3DObjExtLine::applyTransfo(QNT3DTransformation const& transformation) {
  // Point and direction must go through the same transformation to stay consistent with each
  // other. The radius is left as it is.
  point_ = transformation * point_;
  direction_ = transformation * direction_;
  return true;
}

// The tolerance argument is ignored; the result is that of normalizeDirection.
bool QNT3DObjExtLine::normalizeVector(double) { return normalizeDirection(direction_); }

double QNT3DObjExtLine::getParam(unsigned int i) const { return pointVectorParam(point_, &direction_, i); }

void QNT3DObjExtLine::setParam(unsigned int i, double value) { setPointVectorParam(point_, &direction_, i, value); }

QNT3DGeomExtObject* QNT3DObjExtLine::cloneExt() const { return new QNT3DObjExtLine(*this); }
