/*
 * Stores one position and copies it into a new internal point on request. It uses the same
 * indexed-parameter helpers as the kinds that have a vector, passing null in place of the vector.
 * Construction and destruction keep the number of live points current.
 */
#include "model/QNT3DObjExtPoint.h"

#include "foundation/QNT3DTransformation.h"
#include "model/QNT3DGeomIntObject.h"

int QNT3DObjExtPoint::_nPoints = 0;

QNT3DObjExtPoint::QNT3DObjExtPoint(QNT3DContextOptions const& options) : QNT3DGeomExtObject(options) { ++_nPoints; }

// Copying is a construction of its own and must count, because the copy's destructor will take one
// off.
QNT3DObjExtPoint::QNT3DObjExtPoint(QNT3DObjExtPoint const& other) : QNT3DGeomExtObject(other), point_(other.point_) {
  ++_nPoints;
}

QNT3DObjExtPoint::~QNT3DObjExtPoint() { --_nPoints; }

char const* QNT3DObjExtPoint::stype() const { return "Point"; }

int QNT3DObjExtPoint::nObjects() const { return _nPoints; }

char const* QNT3DObjExtPoint::prefix() const { return "pt"; }

QNT3DGeomObject::ObjectType QNT3DObjExtPoint::type() const { return OBJ_EXT_POINT; }

bool QNT3DObjExtPoint::supportsMeasureMode() const { return false; }

unsigned int QNT3DObjExtPoint::typeAPI() const { return API_POINT; }

QNT3DGeomIntObject* QNT3DObjExtPoint::getInternalObject() const {
  QNT3DGeomIntObject* internal = createInternalObject(OBJ_INT_POINT);
  // A failed creation skips the setter and the null is returned as it is.
  if (internal) internal->setPoint(point_);
  return internal;
}

bool QNT3DObjExtPoint::readAddParameters(std::istringstream&) { return true; }

// The three coordinates, so valid indices run from 0 to 2.
unsigned int QNT3DObjExtPoint::getNbOfParameters() const { return 3; }

Math3Point QNT3DObjExtPoint::point() const { return point_; }

void QNT3DObjExtPoint::setPoint(double x, double y, double z) { point_.setCoord(x, y, z); }

void QNT3DObjExtPoint::setPoint(Math3Point const& point) { point_ = point; }

bool QNT3DObjExtPoint::applyTransfo(QNT3DTransformation const& transformation) {
  point_ = transformation * point_;
  return true;
}

// No vector exists here, hence the null; index 3 and above have no field to refer to.
double QNT3DObjExtPoint::getParam(unsigned int i) const { return pointVectorParam(point_, nullptr, i); }

void QNT3DObjExtPoint::setParam(unsigned int i, double value) { setPointVectorParam(point_, nullptr, i, value); }

QNT3DGeomExtObject* QNT3DObjExtPoint::cloneExt() const { return new QNT3DObjExtPoint(*this); }
