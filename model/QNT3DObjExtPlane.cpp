/*
 * Stores a point and a normal, both changed in place by the setters, the transformation and the
 * indexed parameters, and copies them into a new internal plane when asked. The internal plane
 * receives the values as they are at that moment, so later changes here do not reach it. A normal
 * that has to be of unit length must be normalised before that call, since getInternalObject does
 * not do it.
 */
#include "model/QNT3DObjExtPlane.h"

#include "foundation/QNT3DTransformation.h"
#include "model/QNT3DGeomIntObject.h"

// Number of live planes, copies included, as the copy constructor counts too.
int QNT3DObjExtPlane::_nPlanes = 0;

QNT3DObjExtPlane::QNT3DObjExtPlane(QNT3DContextOptions const& options) : QNT3DGeomExtObject(options) { ++_nPlanes; }

QNT3DObjExtPlane::QNT3DObjExtPlane(QNT3DObjExtPlane const& other)
    : QNT3DGeomExtObject(other), point_(other.point_), normal_(other.normal_) {
  ++_nPlanes;
}

QNT3DObjExtPlane::~QNT3DObjExtPlane() { --_nPlanes; }

char const* QNT3DObjExtPlane::stype() const { return "Plane"; }

int QNT3DObjExtPlane::nObjects() const { return _nPlanes; }

char const* QNT3DObjExtPlane::prefix() const { return "pl"; }

QNT3DGeomObject::ObjectType QNT3DObjExtPlane::type() const { return OBJ_EXT_PLANE; }

bool QNT3DObjExtPlane::supportsMeasureMode() const { return false; }

unsigned int QNT3DObjExtPlane::typeAPI() const { return API_PLANE; }

QNT3DGeomIntObject* QNT3DObjExtPlane::getInternalObject() const {
  QNT3DGeomIntObject* internal = createInternalObject(OBJ_INT_PLANE);
  // Tested before the setters, which would otherwise be called through a null pointer.
  if (!internal) return nullptr;
  internal->setPoint(point_);
  internal->setVector(normal_);
  return internal;
}

// Succeeds without reading, so the stream stays where it was.
bool QNT3DObjExtPlane::readAddParameters(std::istringstream&) { return true; }

unsigned int QNT3DObjExtPlane::getNbOfParameters() const { return 6; }

Math3Point QNT3DObjExtPlane::point() const { return point_; }

Math3Vector QNT3DObjExtPlane::vector() const { return normal_; }

void QNT3DObjExtPlane::setPoint(double x, double y, double z) { point_.setCoord(x, y, z); }

void QNT3DObjExtPlane::setVector(double x, double y, double z) { normal_.setCoord(x, y, z); }

void QNT3DObjExtPlane::setPoint(Math3Point const& point) { point_ = point; }

void QNT3DObjExtPlane::setVector(Math3Vector const& vector) { normal_ = vector; }

bool QNT3DObjExtPlane::applyTransfo(QNT3DTransformation const& transformation) {
  // The normal has to follow the point through the same transformation, or the plane would keep
  // its old orientation at the new place.
  point_ = transformation * point_;
  normal_ = transformation * normal_;
  return true;
}

bool QNT3DObjExtPlane::normalizeVector(double) { return normalizeDirection(normal_); }

double QNT3DObjExtPlane::getParam(unsigned int i) const { return pointVectorParam(point_, &normal_, i); }

// Indices 0 to 2 address the point and 3 to 5 the normal: setParam(4, v) changes the second
// coordinate of the normal and leaves the point alone.
void QNT3DObjExtPlane::setParam(unsigned int i, double value) { setPointVectorParam(point_, &normal_, i, value); }

QNT3DGeomExtObject* QNT3DObjExtPlane::cloneExt() const { return new QNT3DObjExtPlane(*this); }
